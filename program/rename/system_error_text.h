// The system's words for an error number.
#pragma once

#include <windows.h>

#include <string>

namespace norvalex {

// The system's text for `error` (default language); the error number when the
// system has no text for it.
std::wstring SystemErrorText(DWORD error);

}  // namespace norvalex

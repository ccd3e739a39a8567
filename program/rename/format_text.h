// A text of the string table with its "%s" filled in, for the messages of
// the batch and the undo that name a folder.
#pragma once

#include <windows.h>

#include <string>

#include "language.h"

namespace norvalex {

// Text `id` with its "%s" replaced by `value`.
inline std::wstring FormatText(UINT id, const std::wstring& value) {
    std::wstring text = LoadText(id);
    const std::size_t at = text.find(L"%s");
    if (at != std::wstring::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

}  // namespace norvalex

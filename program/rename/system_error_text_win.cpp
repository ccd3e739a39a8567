/*
 * Turns a system error number into the system's own message text, falling back to "Error" and the
 * number when the system has none.
 */
#include "system_error_text.h"

namespace norvalex {

std::wstring SystemErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length)
                                                        : L"Error " + std::to_wstring(error);
    // Frees the buffer the system allocated; a null one is ignored.
    LocalFree(buffer);
    return text;
}

}  // namespace norvalex

#include "clipboard.h"

#include <algorithm>

#include "message_box.h"

namespace norvalex {

bool CopyTextToClipboard(HWND owner, const std::wstring& text) {
    if (!::OpenClipboard(owner)) {
        AppMessageBox(owner, L"Can not open clip board!!", MB_OK);
        return false;
    }
    // Taking the clipboard over drops what another program left in other formats.
    ::EmptyClipboard();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    bool placed = false;
    if (memory != nullptr) {
        if (void* target = ::GlobalLock(memory)) {
            std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(target));
            ::GlobalUnlock(memory);
            placed = ::SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        // The clipboard owns the memory only once it was placed.
        if (!placed) {
            ::GlobalFree(memory);
        }
    }
    if (!placed) {
        AppMessageBox(owner, L"Unable to set Clipboard data!!", MB_OK);
    }
    ::CloseClipboard();
    return placed;
}

}  // namespace norvalex

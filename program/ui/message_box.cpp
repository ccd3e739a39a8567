#include "message_box.h"

#include <utility>

#include "language.h"
#include "resource.h"

namespace norvalex {
namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

}  // namespace

int AppMessageBox(HWND owner, const std::wstring& text, UINT type) {
    if (Hook()) {
        return Hook()(owner, text, type);
    }
    return MessageBoxW(owner, text.c_str(), LoadText(IDS_APP_NAME).c_str(), type);
}

int AppMessageBox(HWND owner, UINT textId, UINT type) {
    return AppMessageBox(owner, LoadText(textId), type);
}

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

}  // namespace norvalex

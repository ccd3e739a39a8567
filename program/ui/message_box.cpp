/*
 * Shows every message box of the program through one function. The requested owner is first
 * swapped by the redirect that RedirectBoxes sets. The text then goes to the hook when one is set,
 * or else to MessageBoxW with the application name as caption. The hook and the redirect are
 * function-local statics, shared by every call.
 */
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

struct Redirect {
    HWND from = nullptr;
    HWND to = nullptr;
};

Redirect& BoxRedirect() {
    static Redirect redirect;
    return redirect;
}

HWND BoxOwner(HWND owner) {
    const Redirect& redirect = BoxRedirect();
    // An owner inside `from`, whether `from` itself or any descendant as IsChild checks, goes to
    // `to`. A null owner stays null, so ownerless boxes are never redirected, and a redirect whose
    // `to` is null changes nothing.
    if (redirect.to != nullptr && owner != nullptr &&
        (owner == redirect.from || ::IsChild(redirect.from, owner))) {
        return redirect.to;
    }
    return owner;
}

}  // namespace

void RedirectBoxes(HWND from, HWND to) { BoxRedirect() = {from, to}; }

int AppMessageBox(HWND requestedOwner, const std::wstring& text, UINT type) {
    const HWND owner = BoxOwner(requestedOwner);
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

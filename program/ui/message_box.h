// Every message box of the program goes through here: the caption is the
// application's name (string 102) and tests can script the answers.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace norvalex {

// Receives what MessageBoxW would get (owner, text, type) and returns the
// button id the "user" chose.
using MessageBoxHook = std::function<int(HWND owner, const std::wstring& text, UINT type)>;

int AppMessageBox(HWND owner, const std::wstring& text, UINT type);

// The text is LoadText(textId).
int AppMessageBox(HWND owner, UINT textId, UINT type);

// While a long run shows its progress window `to`, the boxes asked for with
// `from` (the main window) or a window inside it as owner are owned by `to`
// instead: they stand over it, and it waits for them. Null ends it.
void RedirectBoxes(HWND from, HWND to);

// Replaces the real message box by `hook`; nullptr restores MessageBoxW.
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace norvalex

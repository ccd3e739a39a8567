// Norvalex.exe: a Windows bulk file renamer. The program is one modal dialog;
// the process ends when it closes, and the settings object saves itself then.
#include <windows.h>

#include "main_app.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
    norvalex::theApp.InitInstance();
    return 0;
}

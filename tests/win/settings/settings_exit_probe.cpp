// Runs as its own process: loads the settings file named on the command line
// into the program's global settings object, changes LastPath to the second
// argument and returns, leaving the save to the object's destructor.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "app_settings.h"

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 3) return 2;
    norvalex::theSettings.SetFile(argv[1]);
    norvalex::theSettings.Load();
    norvalex::theSettings.LastPath = argv[2];
    LocalFree(argv);
    return 0;
}

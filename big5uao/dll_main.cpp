// Vantoul keeps no state besides its constant tables: loading and unloading
// need no work.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

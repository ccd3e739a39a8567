/*
 * Gives the running program's folder: its module path cut just after the last backslash, which is
 * kept.
 */
#include "test_program_folder.h"

#include <windows.h>

namespace norvalex::test {

std::wstring TestProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring program(path, length);
    return program.substr(0, program.rfind(L'\\') + 1);
}

}  // namespace norvalex::test

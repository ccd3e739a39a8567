// Where the running test program lies: the build puts the helper programs and
// modules that tests load beside it.
#pragma once

#include <string>

namespace norvalex::test {

// The folder of the running program, ending with "\".
std::wstring TestProgramFolder();

}  // namespace norvalex::test

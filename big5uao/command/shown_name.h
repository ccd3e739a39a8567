// A file name as the terminal is shown it: UTF-8 as it is, every other byte
// (and every control character, and the backslash) as \xHH, so that a name of
// Big5-UAO bytes can be read and told apart from any other.
#pragma once

#include <string>
#include <string_view>

namespace vantoul_command {

std::string ShownName(std::string_view name);

}  // namespace vantoul_command

// Runs the vantoul command of this build (VANTOUL_COMMAND).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "run_process.h"

namespace vantoul_test {

inline ProcessResult Vantoul(std::vector<std::string> args, const std::string& input = "",
                             const std::vector<std::pair<std::string, std::string>>& env = {}) {
    args.insert(args.begin(), VANTOUL_COMMAND);
    return RunProcess(args, input, env);
}

}  // namespace vantoul_test

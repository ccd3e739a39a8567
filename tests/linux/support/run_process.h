// Runs a program with given arguments, standard input and environment
// additions, and collects its exit status and outputs.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vantoul_test {

struct ProcessResult {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = "",
                         const std::vector<std::pair<std::string, std::string>>& environment = {});

}  // namespace vantoul_test

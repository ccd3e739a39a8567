// The published Big5-UAO decoding table, read from the dependency cache (never
// copied into the tree), for the tests that hold Vantoul to it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

// Code -> unit from lines "0xBIG5 0xUNICODE"; '#' starts a comment line. A
// line that is neither fails the test.
inline std::map<unsigned, char16_t> ReadPublishedTable(const char* path) {
    std::map<unsigned, char16_t> table;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#' || line == "\r") continue;
        std::istringstream fields(line);
        unsigned code = 0, unit = 0;
        fields >> std::hex >> code >> unit;
        EXPECT_FALSE(fields.fail()) << line;
        EXPECT_TRUE(table.emplace(code, static_cast<char16_t>(unit)).second) << line;
    }
    return table;
}

// Byte strings written as lists of byte values, for tests of byte-level
// conversions.
#pragma once

#include <initializer_list>
#include <string>

namespace big5uao_streams_test {

inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

}  // namespace big5uao_streams_test

// The same inputs through one library's stream functions, mark detection and
// file conversion, with every result and output written to a folder: run once
// against Vantoul.dll under Wine and once against libvantoul.so, so that the
// two folders can be compared byte for byte (compare_outputs.py).
#pragma once

#include <cstdint>
#include <string>

#include "conversion_vectors.h"

namespace big5uao_compare {

// What one call gave: its result (the stream function's success as 0 or 1, the
// mark, the file conversion's result) and the bytes it wrote (for the mark,
// the file position afterwards, in decimal).
struct Outcome {
    int result;
    std::string bytes;
};

// One library's functions, each on fresh real files.
class Library {
public:
    virtual Outcome Stream(big5uao_streams_test::StreamFunction stream, const std::string& input,
                           uint32_t count) = 0;
    virtual Outcome DetectBom(const std::string& content) = 0;
    virtual Outcome FileConversion(const std::string& source, int sourceType, int target) = 0;

protected:
    ~Library() = default;
};

// Runs every input through the library and writes folder/results.tsv (a line
// per call: name, result, size of the output) and folder/NAME.out (the
// output). False when a file cannot be written.
bool DumpOutputs(Library& library, const std::string& folder);

}  // namespace big5uao_compare

// The whole-file conversion's rules over content read once from its start,
// with no going back (the Linux library's files and pipes): the byte-order
// mark is taken from the first bytes read, and the conversion goes on from
// there.
#pragma once

#include <cstdint>
#include <optional>

#include "stream_buffer.h"
#include "vantoul_streams.h"

namespace vantoul {

struct ContentOptions {
    bool writeMark = false;        // start UTF-8 or UTF-16LE output with its mark
    Lenience* lenience = nullptr;  // leave out what cannot be converted
};

// Targets: Big5, Utf16, and Utf8 (the rules of Utf16, the output in UTF-8).
bool IsContentTarget(int target);

// Converts what source gives (size bytes, when known beforehand; nothing
// means it cannot be told) as UaoFileConversion converts a file of that
// content, into sink. With writeMark and target Big5: ConvUnsupported.
VantoulConvResult ConvertContent(StreamSource& source, std::optional<uint64_t> size, int sourceType,
                                 int target, const ContentOptions& options, StreamSink& sink);

}  // namespace vantoul

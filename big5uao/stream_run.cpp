/*
 * Allocates an input block sized by InputByteLimit, fills it with one ReadUpTo, hands it to
 * ConvertStream and writes the result with WriteAll, returning false at the first step that fails.
 */
#include "stream_run.h"

#include <utility>

#include "stream_file_io.h"

namespace vantoul {

bool RunStream(StreamKind kind, HANDLE in, HANDLE out, uint32_t count) {
    const uint64_t limit = InputByteLimit(kind, count);
    HeapBlock input = AllocateBlock(limit);
    if (!input) return false;
    const std::optional<size_t> n = ReadUpTo(in, input.get(), limit);
    if (!n) return false;
    const std::optional<StreamOutput> output = ConvertStream(kind, std::move(input), *n);
    if (!output) return false;
    return WriteAll(out, output->block.get(), output->size);
}

}  // namespace vantoul

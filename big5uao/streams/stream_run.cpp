#include "stream_run.h"

#include <algorithm>
#include <utility>

#include "stream_codec.h"
#include "stream_file_io.h"

namespace vantoul {

namespace {

class HandleSink : public StreamSink {
public:
    explicit HandleSink(HANDLE file) : file_(file) {}
    bool Write(const void* data, size_t size) override { return WriteAll(file_, data, size); }

private:
    HANDLE file_;
};

}  // namespace

bool RunBig5ToUtf16InPieces(HANDLE in, HANDLE out, uint32_t count) {
    // One byte more than a piece: a lead byte held back from the previous
    // piece, whose trail byte has not been read yet.
    HeapBlock bytesBlock = AllocateBlock(kBig5PieceBytes + 1);
    HeapBlock unitsBlock = AllocateBlock((kBig5PieceBytes + 1) * sizeof(char16_t));
    if (!bytesBlock || !unitsBlock) return false;
    auto* bytes = static_cast<uint8_t*>(bytesBlock.get());
    auto* units = static_cast<char16_t*>(unitsBlock.get());
    size_t held = 0;
    uint64_t remaining = count;
    for (;;) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(remaining, kBig5PieceBytes));
        const std::optional<size_t> got = ReadUpTo(in, bytes + held, want);
        if (!got) return false;
        remaining -= *got;
        const bool atEnd = *got < want || remaining == 0;
        const size_t have = held + *got;
        // Until the end, the last byte waits: it may lead a two-byte code.
        const size_t stop = atEnd || have == 0 ? have : have - 1;
        const Big5Piece decoded = DecodeBig5(bytes, have, stop, units);
        if (!WriteAll(out, units, decoded.units * sizeof(char16_t))) return false;
        if (atEnd) return true;
        held = have - decoded.bytes;
        if (held != 0) bytes[0] = bytes[have - 1];
    }
}

bool RunStream(StreamKind kind, HANDLE in, HANDLE out, uint32_t count) {
    const uint64_t limit = InputByteLimit(kind, count);
    HeapBlock input = AllocateBlock(limit);
    if (!input) return false;
    const std::optional<size_t> n = ReadUpTo(in, input.get(), limit);
    if (!n) return false;
    HandleSink sink(out);
    return ConvertStream(kind, std::move(input), *n, sink);
}

}  // namespace vantoul

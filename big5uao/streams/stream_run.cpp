/*
 * Runs a conversion from a StreamSource to a StreamSink. Big5-UAO input is read and decoded a
 * piece at a time with one byte carried between pieces. Every other kind is read whole into one
 * block and converted by ConvertStream. RunPlannedConversion chooses between the two by the plan's
 * kind.
 */
#include "stream_run.h"

#include <algorithm>
#include <utility>

namespace vantoul {

bool RunBig5InPieces(StreamKind kind, StreamSource& in, StreamSink& out, uint32_t count,
                     Lenience* lenience) {
    // One byte more than a piece: a lead byte held back from the previous
    // piece, whose trail byte has not been read yet.
    HeapBlock bytesBlock = AllocateBlock(kBig5PieceBytes + 1);
    Big5PieceDecoder decoder(kBig5PieceBytes + 1, kind == StreamKind::Big5ToUtf8, lenience);
    if (!bytesBlock || !decoder.Ready()) return false;
    auto* bytes = static_cast<uint8_t*>(bytesBlock.get());
    size_t held = 0;
    uint64_t remaining = count;
    for (;;) {
        // For example, a count of 1,000,000 reads 524,288 bytes and then 475,712.
        const size_t want = static_cast<size_t>(std::min<uint64_t>(remaining, kBig5PieceBytes));
        const std::optional<size_t> got = in.Read(bytes + held, want);
        if (!got) return false;
        remaining -= *got;
        // A short read or a used-up count ends the run after this piece is decoded.
        const bool atEnd = *got < want || remaining == 0;
        const size_t have = held + *got;
        // Until the end, the last byte waits: it may lead a two-byte code.
        const size_t stop = atEnd || have == 0 ? have : have - 1;
        const std::optional<size_t> consumed = decoder.Decode(bytes, have, stop, out);
        if (!consumed) return false;
        if (atEnd) return true;
        // held is 0 or 1, because only the last byte can be left over.
        held = have - *consumed;
        // The carried byte moves to the front, and the next read lands right after it.
        if (held != 0) bytes[0] = bytes[have - 1];
    }
}

bool RunStream(StreamKind kind, StreamSource& in, StreamSink& out, uint32_t count,
               Lenience* lenience) {
    const uint64_t limit = InputByteLimit(kind, count);
    HeapBlock input = AllocateBlock(limit);
    if (!input) return false;
    const std::optional<size_t> n = in.Read(input.get(), limit);
    if (!n) return false;
    return ConvertStream(kind, std::move(input), *n, out, lenience);
}

bool RunPlannedConversion(const ConversionPlan& plan, StreamSource& source, StreamSink& destination,
                          Lenience* lenience) {
    // Only Big5-UAO input, which cannot fail to decode, goes piece by piece; other kinds must
    // convert whole before anything is written.
    if (plan.kind == StreamKind::Big5ToUtf16 || plan.kind == StreamKind::Big5ToUtf8) {
        return RunBig5InPieces(plan.kind, source, destination, plan.count, lenience);
    }
    return RunStream(plan.kind, source, destination, plan.count, lenience);
}

}  // namespace vantoul

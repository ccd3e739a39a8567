// DecodeBig5: decoding Big5-UAO bytes into UTF-16.
//
// Whether a byte begins a character depends on every byte before it (a byte
// that trails a two-byte code cannot lead another), which makes the plain
// byte-by-byte loop one long dependency chain. Text is therefore decoded in
// blocks of 64 bytes: the character boundaries of a block are computed at once
// with bit masks, after which every character is looked up independently, by
// the fastest path that the processor offers (big5_decoder_path.h).
#include "big5_decode.h"

#include <cstring>

#include "big5_decode_blocks.h"
#include "big5_decoder_path.h"

namespace vantoul {

namespace {

// The pair mask of a padded copy; the rest of a text is too short to be worth
// a vector path.
uint64_t PairsOf(const uint8_t* block) {
    uint64_t pairs = 0;
    for (size_t i = 0; i < kBlock; ++i) {
        const bool pair = block[i] - 0x81u < 0x7Eu && block[i + 1] - 0x40u < 0xBFu;
        pairs |= static_cast<uint64_t>(pair) << i;
    }
    return pairs;
}

}  // namespace

Big5Piece DecodeBig5(const uint8_t* in, size_t n, size_t stop, char16_t* out) {
    return DecodeBig5Part(in, n, false, stop, out);
}

Big5Piece DecodeBig5Part(const uint8_t* in, size_t n, bool firstTrails, size_t stop,
                         char16_t* out) {
    char16_t* const begin = out;
    uint64_t carry = firstTrails ? 1 : 0;
    // Blocks read in place: every character of theirs starts before stop, and
    // the byte after them, which their last pair needs, lies within in[0..n).
    const size_t blocks = stop < n ? stop / kBlock : (n == 0 ? 0 : (n - 1) / kBlock);
    out = ActiveDecodeBlocks()(in, blocks, carry, out);
    size_t pos = blocks * kBlock;
    if (pos < stop) {
        // The rest, at most one block: a copy padded with zero bytes, which
        // neither lead nor trail, so that nothing past in[n - 1] is read.
        uint8_t rest[kBlock + 1] = {};
        std::memcpy(rest, in + pos, n - pos < sizeof rest ? n - pos : sizeof rest);
        const size_t count = stop - pos;
        const uint64_t trailing = TrailingBytes(PairsOf(rest), carry);
        if (count < kBlock) {
            out = DecodeStarts(rest, ~trailing & ((uint64_t{1} << count) - 1), out);
            carry = trailing >> count & 1;  // in[stop] trails a code that starts at stop - 1
        } else {
            out = DecodeStarts(rest, ~trailing, out);
        }
        pos = stop;
    }
    return {pos + carry, static_cast<size_t>(out - begin)};
}

}  // namespace vantoul

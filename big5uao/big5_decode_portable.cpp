// The decoder path for processors without vector instructions that we use:
// the pair mask is built byte by byte.
#include "big5_decode_blocks.h"

namespace vantoul {
namespace {

constexpr bool IsLeadByte(unsigned byte) { return byte - 0x81u < 0x7Eu; }   // 81-FE
constexpr bool IsTrailByte(unsigned byte) { return byte - 0x40u < 0xBFu; }  // 40-FE

}  // namespace

char16_t* DecodeBlocksPortable(const uint8_t* in, size_t blocks, uint64_t& carry, char16_t* out) {
    for (; blocks != 0; --blocks, in += kBlock) {
        uint64_t pairs = 0;
        for (size_t i = 0; i < kBlock; ++i) {
            pairs |= static_cast<uint64_t>(IsLeadByte(in[i]) && IsTrailByte(in[i + 1])) << i;
        }
        out = DecodeStarts(in, ~TrailingBytes(pairs, carry), out);
    }
    return out;
}

}  // namespace vantoul

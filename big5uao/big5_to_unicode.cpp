// Big5ToUnicode: zero-terminated Big5-UAO bytes into UTF-16, through the
// explicit-length decoder.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "big5_decode.h"
#include "vantoul.h"

namespace {

constexpr size_t kChunk = 16384;

}  // namespace

extern "C" void Big5ToUnicode(const char* big5, char16_t* out) {
    // The terminator is looked for one chunk at a time, just ahead of the
    // decoding, so that the chunk is still in the cache when it is decoded.
    // Chunks keep their offsets: a code across a chunk edge is decoded with the
    // first chunk, and the second one starts with its trail byte.
    bool firstTrails = false;
    for (;; big5 += kChunk) {
        const size_t length = strnlen(big5, kChunk);
        const bool last = length < kChunk;
        // Before the last chunk, the byte after the chunk is content or the
        // terminator, and may trail a code that starts at the chunk's end.
        const vantoul::Big5Piece piece =
            vantoul::DecodeBig5Part(reinterpret_cast<const uint8_t*>(big5),
                                    last ? length : length + 1, firstTrails, length, out);
        out += piece.units;
        if (last) break;
        firstTrails = piece.bytes > length;
    }
    *out = 0;
}

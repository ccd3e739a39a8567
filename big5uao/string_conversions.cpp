// The repair and the encoding of UTF-16 strings over the generated tables
// (decoding is in big5_to_unicode.cpp). No state: any number of threads may
// call them at once.
#include "big5_encode.h"
#include "utf16_length.h"
#include "vantoul.h"

namespace {

constexpr size_t kChunk = 8192;  // units

// The n units at text with '?' for each unit without a code; clears complete
// when there is one. Returns the end of the bytes written.
char* EncodeWithSubstitutes(const char16_t* text, size_t n, char* out, bool& complete) {
    for (size_t i = 0; i < n; ++i) {
        const uint16_t code = vantoul::CodeOf(text[i]);
        if (code != vantoul::kNoCode) {
            out += vantoul::StoreBig5Code(code, out);
        } else {
            *out++ = '?';
            complete = false;
        }
    }
    return out;
}

}  // namespace

extern "C" {

char16_t* Big5UnicodeToUnicode(char16_t* text) {
    for (; *text != 0; ++text) *text = g_Big5UnicodeToUnicode[*text];
    return text;
}

bool UnicodeToBig5(const char16_t* text, char* out) {
    // The terminator is looked for one chunk at a time, just ahead of the
    // encoding, so that the chunk is still in the cache when it is encoded
    // by the processor's fastest encoder; a chunk with a unit that has no
    // code is encoded again unit by unit, with '?' for each such unit.
    bool complete = true;
    for (;; text += kChunk) {
        const size_t n = vantoul::Utf16LengthUpTo(text, kChunk);
        const std::optional<size_t> encoded =
            vantoul::EncodeBig5(text, n, reinterpret_cast<uint8_t*>(out));
        out = encoded ? out + *encoded : EncodeWithSubstitutes(text, n, out, complete);
        if (n < kChunk) break;
    }
    *out = 0;
    return complete;
}

}  // extern "C"

// The path choices of UTF-8 decoding and encoding, and the conversions
// through them.
#include "stream_paths.h"

#include "stream_utf8.h"
#include "stream_utf8_encode.h"

namespace vantoul {

DecodeUtf8Function DecodeUtf8Of(DecoderPath path) {
    switch (path) {
#if defined(__x86_64__) || defined(_M_X64)
        case DecoderPath::Avx512:
            return DecodeUtf8Avx512;
        case DecoderPath::Avx2:
            return DecodeUtf8Avx2;
        case DecoderPath::Sse2:
            return DecodeUtf8Sse2;
#endif
        // Covers the portable path and, outside x86-64, every path.
        default:
            return DecodeUtf8Portable;
    }
}

std::optional<size_t> DecodeUtf8Strict(const uint8_t* in, size_t n, char16_t* out) {
    // The function is chosen once, on the first call, as a static initialized in a thread-safe
    // way; later calls go straight to it.
    static const DecodeUtf8Function decode = DecodeUtf8Of(ActiveDecoderPath());
    return decode(in, n, out);
}

EncodeUtf8Function EncodeUtf8Of(DecoderPath path) {
#if defined(__x86_64__) || defined(_M_X64)
    // The paths from Avx2 upward take the SSSE3 encoder; every other path takes the portable one.
    if (path >= DecoderPath::Avx2) return EncodeUtf8Ssse3;
#endif
    // Keeps path used on builds without the x86-64 branch.
    static_cast<void>(path);
    return EncodeUtf8Portable;
}

std::optional<size_t> EncodeUtf8(const char16_t* in, size_t n, uint8_t* out, Lenience* lenience) {
    static const EncodeUtf8Function encode = EncodeUtf8Of(ActiveDecoderPath());
    return encode(in, n, out, lenience);
}

}  // namespace vantoul

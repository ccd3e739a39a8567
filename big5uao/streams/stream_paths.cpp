// The path choice of strict UTF-8 decoding, and the decoding through it.
#include "stream_paths.h"

#include "stream_utf8.h"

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
        default:
            return DecodeUtf8Portable;
    }
}

std::optional<size_t> DecodeUtf8Strict(const uint8_t* in, size_t n, char16_t* out) {
    static const DecodeUtf8Function decode = DecodeUtf8Of(ActiveDecoderPath());
    return decode(in, n, out);
}

}  // namespace vantoul

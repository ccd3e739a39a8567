// Big5 encoding: its plain rules, its portable and SSE2 paths (the AVX2 and
// AVX-512 ones are in big5_encode_avx2.cpp, big5_encode_avx512.cpp), and the
// choice among them.
#include "big5_encode.h"

namespace vantoul {
namespace {

constexpr size_t kRun = 8;  // units checked at once for ASCII

}  // namespace

std::optional<size_t> EncodeBig5From(const char16_t* in, size_t i, size_t n, uint8_t* out,
                                     size_t o) {
    if (i == n) return o;
    // Up to the last unit, each code is stored as two bytes, of which a
    // one-byte code's second is written over by the next code; the last unit
    // writes exactly its own bytes. Every unit is read before out, which may
    // be in's storage, is written over it.
    const size_t last = n - 1;
    for (; i < last; ++i) {
        const uint16_t code = CodeOf(in[i]);
        if (code == kNoCode) return std::nullopt;
        o += StoreBig5Code(code, out + o);
    }
    const uint16_t code = CodeOf(in[last]);
    if (code == kNoCode) return std::nullopt;
    out[o++] = static_cast<uint8_t>(code);
    if (code & 0x80) out[o++] = static_cast<uint8_t>(code >> 8);
    return o;
}

std::optional<size_t> EncodeBig5Portable(const char16_t* in, size_t n, uint8_t* out) {
    return EncodeBig5From(in, 0, n, out, 0);
}

#if defined(__x86_64__) || defined(_M_X64)
std::optional<size_t> EncodeBig5Sse2(const char16_t* in, size_t n, uint8_t* out) {
    size_t o = 0;
    size_t i = 0;
    for (__m128i units; i + kRun <= n;) {
        if (AllAsciiUnits(in + i, units)) {  // eight units, eight bytes
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + o), _mm_packus_epi16(units, units));
            o += kRun;
            i += kRun;
            continue;
        }
        for (const size_t end = i + kRun; i < end; ++i) {
            const uint16_t code = CodeOf(in[i]);
            if (code == kNoCode) return std::nullopt;
            o += StoreBig5Code(code, out + o);
        }
    }
    return EncodeBig5From(in, i, n, out, o);
}
#endif

EncodeBig5Function EncodeBig5Of(DecoderPath path) {
    switch (path) {
#if defined(__x86_64__) || defined(_M_X64)
        case DecoderPath::Avx512:
            return EncodeBig5Avx512;
        case DecoderPath::Avx2:
            return EncodeBig5Avx2;
        case DecoderPath::Sse2:
            return EncodeBig5Sse2;
#endif
        default:
            return EncodeBig5Portable;
    }
}

std::optional<size_t> EncodeBig5(const char16_t* in, size_t n, uint8_t* out) {
    static const EncodeBig5Function encode = EncodeBig5Of(ActiveDecoderPath());
    return encode(in, n, out);
}

}  // namespace vantoul

// Strict UTF-8 decoding for processors with AVX2: runs of ASCII checked and
// widened 32 bytes at a time, every other character by the plain rules.
// Compiled for AVX2 function by function (as the decoder's path), so that
// nothing of it runs on a processor the path selection did not find capable.
#include "stream_paths.h"
#include "stream_utf8_step.h"

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>

#define VANTOUL_AVX2 __attribute__((target("avx2")))

namespace vantoul {
namespace {

constexpr size_t kRun = 32;

VANTOUL_AVX2 inline bool WidenAsciiRun(const uint8_t* in, char16_t* out) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    if (_mm256_movemask_epi8(bytes) != 0) return false;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16),
                        _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)));
    return true;
}

}  // namespace

VANTOUL_AVX2 std::optional<size_t> DecodeUtf8Avx2(const uint8_t* in, size_t n, char16_t* out) {
    size_t i = 0;
    size_t o = 0;
    while (i < n) {
        if (in[i] < 0x80 && n - i >= kRun && WidenAsciiRun(in + i, out + o)) {
            i += kRun;
            o += kRun;
        } else if (!DecodeUtf8Character(in, n, i, out, o)) {
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace vantoul

#endif

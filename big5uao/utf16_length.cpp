#include "utf16_length.h"

#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace vantoul {
namespace {

size_t PlainLength(const char16_t* text, size_t limit) {
    size_t n = 0;
    while (n < limit && text[n] != 0) ++n;
    return n;
}

}  // namespace

#if defined(__x86_64__) || defined(_M_X64)
// Eight units at a time from 16-byte-aligned addresses, as the C library's
// strlen does: an aligned load never crosses into the next page, so reading
// the rest of the last one, past the terminator, cannot fault; it is also
// why the address sanitizer, which cannot know that, is told to let it be.
__attribute__((no_sanitize("address"))) size_t Utf16LengthUpTo(const char16_t* text, size_t limit) {
    const auto address = reinterpret_cast<uintptr_t>(text);
    if (address % sizeof(char16_t) != 0) return PlainLength(text, limit);  // units across loads
    const auto* block = reinterpret_cast<const __m128i*>(address & ~uintptr_t{15});
    const size_t skipped =
        (address & 15) / sizeof(char16_t);  // units of the first block before text
    const __m128i zero = _mm_setzero_si128();
    auto zeros =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_load_si128(block), zero)));
    zeros >>= 2 * skipped;
    size_t n = 0;
    for (size_t units = 8 - skipped;; units = 8) {
        if (zeros != 0) {
            n += static_cast<size_t>(__builtin_ctz(zeros)) / 2;
            return n < limit ? n : limit;
        }
        n += units;
        if (n >= limit) return limit;
        ++block;
        zeros =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_load_si128(block), zero)));
    }
}
#else
size_t Utf16LengthUpTo(const char16_t* text, size_t limit) { return PlainLength(text, limit); }
#endif

}  // namespace vantoul

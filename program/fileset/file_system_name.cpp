#include "file_system_name.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "char_class.h"

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace norvalex {
namespace {

char16_t Fold(char16_t unit) {
    if (unit < 0x80) {
        return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - 32) : unit;
    }
    return FileSystemUpperCase(unit);
}

// Four units in one word, unit i in bits 16i..16i+15; `count` below four
// leaves the high units zero.
std::uint64_t PackedUnits(const char16_t* units, std::size_t count) {
    std::uint64_t word = 0;
    if (count == 4 && std::endian::native == std::endian::little) {
        std::memcpy(&word, units, sizeof word);
        return word;
    }
    for (std::size_t i = 0; i < count; ++i) {
        word |= static_cast<std::uint64_t>(units[i]) << (16 * i);
    }
    return word;
}

// PackedUnits with letter case folded. A word of ASCII units, the common
// case, is folded at once: adding 0x1F to a unit below 0x80 sets its bit 7
// from 'a' on, adding 0x05 from '{' on, so the two differ there exactly for
// 'a'-'z'.
std::uint64_t FoldedWord(const char16_t* units, std::size_t count) {
    const std::uint64_t word = PackedUnits(units, count);
    if ((word & 0xFF80FF80FF80FF80ull) == 0) {
        const std::uint64_t lower =
            ((word + 0x001F001F001F001Full) ^ (word + 0x0005000500050005ull)) &
            0x0080008000800080ull;
        return word - (lower >> 2);
    }
    std::uint64_t folded = 0;
    for (std::size_t i = 0; i < count; ++i) {
        folded |= static_cast<std::uint64_t>(Fold(units[i])) << (16 * i);
    }
    return folded;
}

std::uint64_t MixedIn(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
    return hash ^ (hash >> 32);
}

}  // namespace

// The name's FoldedWords mixed in order, after its length. Every preview
// rebuild hashes every new name: eight ASCII units are folded at a time
// where the processor can, giving the same two words.
std::uint64_t FileSystemNameHash(std::u16string_view name) {
    std::uint64_t hash = MixedIn(14695981039346656037ull, name.size());
    std::size_t at = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    for (; at + 8 <= name.size(); at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name.data() + at));
        const __m128i ascii = _mm_cmpeq_epi16(
            _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80))), _mm_setzero_si128());
        if (_mm_movemask_epi8(ascii) != 0xFFFF) break;  // the words below fold the rest
        const __m128i lower = _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(u'a' - 1)),
                                            _mm_cmpgt_epi16(_mm_set1_epi16(u'z' + 1), units));
        const __m128i folded = _mm_sub_epi16(units, _mm_and_si128(lower, _mm_set1_epi16(0x20)));
        hash = MixedIn(hash, static_cast<std::uint64_t>(_mm_cvtsi128_si64(folded)));
        hash = MixedIn(hash, static_cast<std::uint64_t>(
                                 _mm_cvtsi128_si64(_mm_unpackhi_epi64(folded, folded))));
    }
#endif
    for (; at + 4 <= name.size(); at += 4) hash = MixedIn(hash, FoldedWord(name.data() + at, 4));
    if (at < name.size()) hash = MixedIn(hash, FoldedWord(name.data() + at, name.size() - at));
    return hash;
}

bool SameFileSystemName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && Fold(a[i]) != Fold(b[i])) return false;
    }
    return true;
}

}  // namespace norvalex

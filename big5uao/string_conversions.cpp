// The three string conversions over the generated tables. They keep no state,
// so any number of threads may call them at once.
#include "vantoul.h"

namespace {

// Stands in for a two-byte code that has no character: a zero unit there would
// end the decoded text early for every reader.
constexpr char16_t kReplacementCharacter = 0xFFFD;

constexpr bool IsLeadByte(unsigned byte) { return byte - 0x81u < 0x7Eu; }   // 81-FE
constexpr bool IsTrailByte(unsigned byte) { return byte - 0x40u < 0xBFu; }  // 40-FE

}  // namespace

extern "C" {

char16_t* Big5UnicodeToUnicode(char16_t* text) {
    for (; *text != 0; ++text) *text = g_Big5UnicodeToUnicode[*text];
    return text;
}

void Big5ToUnicode(const char* big5, char16_t* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(big5);
    // in[1] is always readable here: at worst it is the terminator.
    for (unsigned byte; (byte = in[0]) != 0;) {
        if (IsLeadByte(byte) && IsTrailByte(in[1])) {
            const char16_t unit = g_Big5ToUnicode[byte << 8 | in[1]];
            *out++ = unit != 0 ? unit : kReplacementCharacter;
            in += 2;
        } else {
            *out++ = static_cast<char16_t>(byte);
            ++in;
        }
    }
    *out = 0;
}

bool UnicodeToBig5(const char16_t* text, char* out) {
    bool complete = true;
    for (; *text != 0; ++text) {
        const char* slot = g_UnicodeToBig5[*text];
        if (slot[0] != 0) {
            *out++ = slot[0];
            *out++ = slot[1];
        } else if (slot[1] != 0) {
            *out++ = slot[1];
        } else {
            *out++ = '?';
            complete = false;
        }
    }
    *out = 0;
    return complete;
}

}  // extern "C"

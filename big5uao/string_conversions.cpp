// The repair and the encoding of UTF-16 strings over the generated tables
// (decoding is in big5_to_unicode.cpp). No state: any number of threads may
// call them at once.
#include "big5_encode.h"
#include "vantoul.h"

extern "C" {

char16_t* Big5UnicodeToUnicode(char16_t* text) {
    for (; *text != 0; ++text) *text = g_Big5UnicodeToUnicode[*text];
    return text;
}

bool UnicodeToBig5(const char16_t* text, char* out) {
    bool complete = true;
    for (; *text != 0; ++text) {
        const uint16_t code = vantoul::kUnicodeToBig5Word[*text];
        if (code != 0) {
            out += vantoul::StoreBig5Code(code, out);
        } else {
            *out++ = '?';
            complete = false;
        }
    }
    *out = 0;
    return complete;
}

}  // extern "C"

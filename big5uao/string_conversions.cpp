// The repair and the encoding of UTF-16 strings over the generated tables
// (decoding is in big5_to_unicode.cpp). No state: any number of threads may
// call them at once.
#include "vantoul.h"

extern "C" {

char16_t* Big5UnicodeToUnicode(char16_t* text) {
    for (; *text != 0; ++text) *text = g_Big5UnicodeToUnicode[*text];
    return text;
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

/* A C program built against the installed libvantoul: its header (as C99),
 * its pkg-config or CMake flags, and the library the system's loader finds.
 * Prints the version and a conversion; exit status 0 only when both are as
 * the header says. */
#include <stdio.h>
#include <string.h>
#include <vantoul/vantoul.h>

int main(void) {
    const char big5[] = "\xA4\xA4\xA4\xE5\xC6\xE8"; /* 中文あ */
    char utf8[16];
    size_t written = 0;
    if (strcmp(vantoul_version(), VANTOUL_VERSION_STRING) != 0) return 1;
    if (vantoul_convert_buffer(big5, strlen(big5), VANTOUL_BIG5, VANTOUL_UTF8, 0, utf8, &written,
                               NULL) != VANTOUL_OK) {
        return 1;
    }
    printf("libvantoul %s: %.*s\n", vantoul_version(), (int)written, utf8);
    return written == 9 && memcmp(utf8, "\xE4\xB8\xAD\xE6\x96\x87\xE3\x81\x82", 9) == 0 ? 0 : 1;
}

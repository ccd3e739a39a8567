/* libvantoul: conversions between Big5-UAO and Unicode (UTF-8 and UTF-16LE),
 * and the repair of text that was decoded from Big5-UAO bytes with the plain
 * Big5 code page, where the UAO characters came out as private-use or
 * substitute characters.
 *
 * The Linux form of Vantoul.dll: the same tables, and the same output byte for
 * byte, under names for C callers. UTF-16 text is uint16_t units in the
 * machine's byte order; UTF-16 files and streams are UTF-16LE. Nothing here
 * keeps state: every function may run on any number of threads at once (two
 * calls on one file descriptor share its position). Link with
 * `pkg-config --cflags --libs vantoul`. */
#ifndef VANTOUL_VANTOUL_H
#define VANTOUL_VANTOUL_H

#include <stddef.h>
#include <stdint.h>

#include "vantoul/vantoul_version.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The library's version, "MAJOR.MINOR" (VANTOUL_VERSION_STRING of the
 * library that is loaded, which may be newer than the header). */
const char* vantoul_version(void);

/* Encodings: the source types and targets of the file conversion (the same
 * numbers as Vantoul.dll's), and the two sides of vantoul_convert_buffer. */
enum vantoul_encoding {
    VANTOUL_AUTO_BIG5 = 0,  /* source only: by the byte-order mark, Big5 when there is none */
    VANTOUL_AUTO_UTF8 = 1,  /* source only: by the byte-order mark, UTF-8 when there is none */
    VANTOUL_BIG5 = 2,       /* Big5-UAO bytes */
    VANTOUL_BIG5_UTF8 = 3,  /* UTF-8 decoded from Big5-UAO with the plain code page: repaired */
    VANTOUL_BIG5_UTF16 = 4, /* UTF-16LE decoded from Big5-UAO with the plain code page: repaired */
    VANTOUL_UTF8 = 5,       /* UTF-8 */
    VANTOUL_UTF16 = 6       /* UTF-16LE */
};

/* Byte-order marks found by vantoul_detect_bom. */
enum vantoul_bom {
    VANTOUL_NO_BOM = 0, /* none recognised, or fewer than two bytes */
    VANTOUL_BOM_UTF8 = 1,
    VANTOUL_BOM_UTF16LE = 2,
    VANTOUL_BOM_UTF16BE = 3,
    VANTOUL_BOM_UTF32LE = 4,
    VANTOUL_BOM_UTF32BE = 5,
    VANTOUL_BOM_READ_ERROR = 6 /* the read or the repositioning failed */
};

/* Results of the conversions (Vantoul.dll's file-conversion results). */
enum vantoul_result {
    VANTOUL_OK = 0,
    VANTOUL_BOM_MISMATCH = 1, /* unknown source type, or the mark contradicts it */
    VANTOUL_UNSUPPORTED = 2,  /* no conversion for this pair, mark or size (4 GiB or more) */
    VANTOUL_FILE_ERROR = 3,   /* a file cannot be opened, created, read at its start or replaced */
    VANTOUL_FAILED = 4        /* reading, decoding, encoding, memory or writing failed */
};

/* Flags of vantoul_convert_buffer, vantoul_convert_fd and vantoul_convert_file. */
/* Leave out what cannot be converted instead of failing: each maximal part of
 * ill-formed UTF-8, a final odd byte of UTF-16, a character without a Big5
 * code, an unpaired surrogate bound for UTF-8, a two-byte Big5 code without a
 * character (otherwise U+FFFD). The count of what was left out is reported. */
#define VANTOUL_DISCARD 1u
/* Start UTF-8 or UTF-16LE output with its byte-order mark (none is written
 * otherwise). Not for Big5 output: VANTOUL_UNSUPPORTED. */
#define VANTOUL_WRITE_BOM 2u

/* ---- Zero-terminated strings: Vantoul.dll's three string functions ---- */

/* Big5UnicodeToUnicode: repairs zero-terminated UTF-16 text in place, unit for
 * unit; returns the address of its terminating zero. */
uint16_t* vantoul_repair_utf16(uint16_t* text);

/* Big5ToUnicode: decodes zero-terminated Big5-UAO bytes; out needs one unit
 * per input byte plus the terminator. A lead byte 81-FE followed by a trail
 * byte 40-FE is one code (U+FFFD when it has no character); every other byte
 * stands for itself. */
void vantoul_big5_to_utf16(const char* big5, uint16_t* out);

/* UnicodeToBig5: encodes zero-terminated UTF-16 text; out needs two bytes per
 * input unit plus the terminator. Returns 1 when every unit had a code, 0 when
 * at least one became '?'. */
int vantoul_utf16_to_big5(const uint16_t* text, char* out);

/* ---- Buffers of any bytes, zero bytes included ---- */

/* Converts the n bytes at in from one encoding to another into out and sets
 * *written to the bytes written (and *dropped, when not NULL, to what
 * VANTOUL_DISCARD left out). The pairs:
 *   from VANTOUL_BIG5, VANTOUL_BIG5_UTF8 or VANTOUL_BIG5_UTF16 to VANTOUL_UTF8 or VANTOUL_UTF16;
 *   from VANTOUL_UTF8 or VANTOUL_UTF16 to VANTOUL_BIG5.
 * out needs vantoul_buffer_room(n, from, to) bytes. Returns VANTOUL_OK,
 * VANTOUL_UNSUPPORTED for another pair or flag, VANTOUL_FAILED for input
 * that cannot be converted (without VANTOUL_DISCARD) or a lack of memory;
 * nothing is written unless VANTOUL_OK. No byte-order mark is read or
 * written. */
int vantoul_convert_buffer(const void* in, size_t n, int from, int to, unsigned flags, void* out,
                           size_t* written, size_t* dropped);

/* The room that vantoul_convert_buffer needs for n bytes (0 for a pair it
 * does not convert). */
size_t vantoul_buffer_room(size_t n, int from, int to);

/* ---- Streams on file descriptors: Vantoul.dll's five, and UTF-8 output ----
 * Each reads at most count bytes (UTF-16 units where the input is UTF-16)
 * from in's current position, converts the whole content read and writes it
 * at out's position, without a byte-order mark. Returns 1 on success, 0 on
 * failure; nothing is written unless the content converted entirely. */

int vantoul_stream_big5_to_utf16(int in, int out, uint32_t count);      /* StreamBig5ToUTF16 */
int vantoul_stream_big5_utf8_to_utf16(int in, int out, uint32_t count); /* StreamBig5UTF8ToUTF16 */
int vantoul_stream_big5_utf16_to_utf16(int in, int out,
                                       uint32_t count);            /* StreamBig5UTF16ToUTF16 */
int vantoul_stream_utf8_to_big5(int in, int out, uint32_t count);  /* StreamUTF8ToBig5 */
int vantoul_stream_utf16_to_big5(int in, int out, uint32_t count); /* StreamUTF16ToBig5 */
int vantoul_stream_big5_to_utf8(int in, int out, uint32_t count);
int vantoul_stream_big5_utf8_to_utf8(int in, int out, uint32_t count);
int vantoul_stream_big5_utf16_to_utf8(int in, int out, uint32_t count);

/* DetectBOM: reads up to four bytes from the current position and leaves the
 * file just after a recognised mark (an offset from the file's start), at
 * offset 0 when there is none. */
int vantoul_detect_bom(int fd);

/* ---- Whole files ---- */

/* UaoFileConversion: converts the file source (of type source_type) into the
 * file destination, target VANTOUL_BIG5 or VANTOUL_UTF16. The destination is
 * replaced only when the conversion succeeds: the new content is written
 * beside it and renamed over it. Returns a vantoul_result. */
int vantoul_file_conversion(const char* source, const char* destination, int source_type,
                            int target);

/* vantoul_file_conversion with target VANTOUL_UTF8 too (the rules of target
 * VANTOUL_UTF16, the output in UTF-8) and the flags above. The source may be
 * any file that can be read to its end (a pipe or a terminal too, such as
 * /dev/stdin). A destination that is a symbolic link keeps its link; one that
 * is not a regular file, or that this process may not write, is refused. */
int vantoul_convert_file(const char* source, const char* destination, int source_type, int target,
                         unsigned flags, size_t* dropped);

/* vantoul_convert_file from in's current position to its end (the input may
 * be standard input) into the file destination. */
int vantoul_convert_to_file(int in, const char* destination, int source_type, int target,
                            unsigned flags, size_t* dropped);

/* vantoul_convert_file from in's current position to its end, writing at
 * out's position. Only Big5 input is written as it is decoded, so after a
 * failure out may hold part of its text; other input fails before writing. */
int vantoul_convert_fd(int in, int out, int source_type, int target, unsigned flags,
                       size_t* dropped);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* VANTOUL_VANTOUL_H */

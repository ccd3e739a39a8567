// Vantoul: whole-content stream conversions between open files, byte-order-mark
// detection and the conversion of one file into another by path.
//
// Plain C exports (by name and by fixed ordinal, see Vantoul.def). The result
// and encoding codes below are part of the interface; the functions themselves
// exist only in the Windows library, because they work on Win32 file handles.
#pragma once

#include <cstdint>

// Encodings of UaoFileConversion: the same numbers serve as source type and
// as target.
enum VantoulEncoding : int {
    AutoBig5 = 0,   // source only: by the byte-order mark, Big5 when there is none
    AutoUtf8 = 1,   // source only: by the byte-order mark, UTF-8 when there is none
    Big5 = 2,       // Big5-UAO bytes; as target: convert to Big5
    Big5Utf8 = 3,   // UTF-8 decoded from Big5-UAO with the plain code page, to repair
    Big5Utf16 = 4,  // UTF-16LE decoded from Big5-UAO with the plain code page, to repair
    Utf8 = 5,       // UTF-8 text
    Utf16 = 6,      // UTF-16LE text; as target: convert to UTF-16LE
};

// Results of DetectBOM.
enum VantoulBom : int {
    NoBom = 0,  // none recognised, or fewer than two bytes
    BomUtf8 = 1,
    BomUtf16LE = 2,
    BomUtf16BE = 3,
    BomUtf32LE = 4,
    BomUtf32BE = 5,
    BomReadError = 6,  // the read (or the repositioning) failed
};

// Results of UaoFileConversion.
enum VantoulConvResult : int {
    ConvOk = 0,
    ConvBomMismatch = 1,  // unknown source type, or the mark contradicts it
    ConvUnsupported = 2,  // no conversion for this pair, mark or size
    ConvFileError = 3,    // a file cannot be opened, created, replaced or measured
    ConvFailed = 4,       // reading, decoding, encoding, memory or writing failed
};

#ifdef _WIN32
#include <windows.h>

extern "C" {

// Each stream function reads at most `count` bytes (or UTF-16 units, where
// noted) from the input's current position, converts the whole content read
// and writes it at the output's current position, without a byte-order mark.
// False on failure; nothing is written unless the content converted entirely.

// Big5-UAO bytes -> UTF-16LE.
bool StreamBig5ToUTF16(HANDLE in, HANDLE out, uint32_t count);
// UTF-8 -> UTF-16LE, repaired; fails on ill-formed UTF-8.
bool StreamBig5UTF8ToUTF16(HANDLE in, HANDLE out, uint32_t count);
// UTF-16LE -> UTF-16LE, repaired; count is in units; fails on an odd byte count.
bool StreamBig5UTF16ToUTF16(HANDLE in, HANDLE out, uint32_t count);
// UTF-8 -> Big5; fails on ill-formed UTF-8 or a character without a Big5 code.
bool StreamUTF8ToBig5(HANDLE in, HANDLE out, uint32_t count);
// UTF-16LE -> Big5; count is in units; fails on an odd byte count or a
// character without a Big5 code.
bool StreamUTF16ToBig5(HANDLE in, HANDLE out, uint32_t count);

// Reads up to four bytes from the current position and leaves the file just
// after a recognised mark, at offset 0 when there is none.
VantoulBom DetectBOM(HANDLE file);

// Converts sourcePath (of type sourceType) into destinationPath (target Big5
// or Utf16). The destination is replaced only when the conversion succeeds.
VantoulConvResult UaoFileConversion(const wchar_t* sourcePath, const wchar_t* destinationPath,
                                    int sourceType, int target);

}  // extern "C"
#endif

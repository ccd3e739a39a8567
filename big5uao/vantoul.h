// Vantoul: conversions between Big5-UAO and UTF-16, and the repair of UTF-16
// text that was decoded from Big5-UAO bytes with the plain Big5 code page.
//
// Plain C exports (by name and by fixed ordinal, see Vantoul.def). UTF-16 text
// is char16_t here; on Windows a wchar_t buffer may be passed with a
// reinterpret_cast, the two have the same size and representation.
#pragma once

#include <cstdint>

#if defined(_WIN32) && !defined(VANTOUL_STATIC)
#ifdef VANTOUL_BUILDING_DLL
#define VANTOUL_DATA __declspec(dllexport)
#else
#define VANTOUL_DATA __declspec(dllimport)
#endif
#else
#define VANTOUL_DATA
#endif

extern "C" {

// Two-byte Big5-UAO code (lead * 256 + trail) -> UTF-16 unit; 0 = no character.
VANTOUL_DATA extern const uint16_t g_Big5ToUnicode[65536];
// UTF-16 unit -> the same unit after encoding with the plain Big5 code page and
// decoding as Big5-UAO; units without a two-byte code map to themselves.
VANTOUL_DATA extern const uint16_t g_Big5UnicodeToUnicode[65536];
// UTF-16 unit -> address of a 4-byte slot: {lead, trail, 0, 0} for a two-byte
// code, {0, c, 0, 0} for the one-byte code c, {0, 0, 0, 0} for no code.
VANTOUL_DATA extern const char* const g_UnicodeToBig5[65536];

// Repairs a zero-terminated UTF-16 string in place, unit for unit; returns the
// address of its terminating zero.
char16_t* Big5UnicodeToUnicode(char16_t* text);
// Decodes zero-terminated Big5-UAO bytes; out needs one unit per input byte
// plus the terminator. A lead byte 81-FE with a trail byte 40-FE is one code
// (U+FFFD when it has no character), every other byte stands for itself.
void Big5ToUnicode(const char* big5, char16_t* out);
// Encodes zero-terminated UTF-16 text; out needs two bytes per input unit plus
// the terminator. False when some unit had no code and became '?'.
bool UnicodeToBig5(const char16_t* text, char* out);

}  // extern "C"

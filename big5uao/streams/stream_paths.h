// The stream conversions' own vector paths, taken with the decoder's
// (big5_decoder_path.h): the processor's best, within a test build's limit.
// Every path gives the same result, failures included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "big5_decoder_path.h"
#include "big5_encode.h"
#include "stream_lenience.h"

namespace vantoul {

// DecodeUtf8Strict (stream_utf8.h) as the function of one path.
using DecodeUtf8Function = std::optional<size_t> (*)(const uint8_t* in, size_t n, char16_t* out);

DecodeUtf8Function DecodeUtf8Of(DecoderPath path);

// EncodeUtf8 (stream_utf8.h) as the function of one path: the AVX2 and
// AVX-512 paths take the SSSE3 encoder (stream_utf8_encode.h).
using EncodeUtf8Function = std::optional<size_t> (*)(const char16_t* in, size_t n, uint8_t* out,
                                                     Lenience* lenience);
EncodeUtf8Function EncodeUtf8Of(DecoderPath path);

std::optional<size_t> DecodeUtf8Portable(const uint8_t* in, size_t n, char16_t* out);
#if defined(__x86_64__) || defined(_M_X64)
std::optional<size_t> DecodeUtf8Sse2(const uint8_t* in, size_t n, char16_t* out);
std::optional<size_t> DecodeUtf8Avx2(const uint8_t* in, size_t n, char16_t* out);
std::optional<size_t> DecodeUtf8Avx512(const uint8_t* in, size_t n, char16_t* out);
#endif

}  // namespace vantoul

// The stream conversions' own vector paths, taken with the decoder's
// (big5_decoder_path.h): the processor's best, within a test build's limit.
// Every path gives the same result, failures included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "big5_decoder_path.h"

namespace vantoul {

// EncodeBig5 (stream_codec.h) and DecodeUtf8Strict (stream_utf8.h) as
// functions of one path.
using EncodeBig5Function = std::optional<size_t> (*)(const char16_t* in, size_t n, uint8_t* out);
using DecodeUtf8Function = std::optional<size_t> (*)(const uint8_t* in, size_t n, char16_t* out);

EncodeBig5Function EncodeBig5Of(DecoderPath path);
DecodeUtf8Function DecodeUtf8Of(DecoderPath path);

std::optional<size_t> EncodeBig5Portable(const char16_t* in, size_t n, uint8_t* out);
std::optional<size_t> DecodeUtf8Portable(const uint8_t* in, size_t n, char16_t* out);
#if defined(__x86_64__) || defined(_M_X64)
std::optional<size_t> EncodeBig5Sse2(const char16_t* in, size_t n, uint8_t* out);
std::optional<size_t> EncodeBig5Avx2(const char16_t* in, size_t n, uint8_t* out);
std::optional<size_t> EncodeBig5Avx512(const char16_t* in, size_t n, uint8_t* out);
std::optional<size_t> DecodeUtf8Sse2(const uint8_t* in, size_t n, char16_t* out);
std::optional<size_t> DecodeUtf8Avx2(const uint8_t* in, size_t n, char16_t* out);
std::optional<size_t> DecodeUtf8Avx512(const uint8_t* in, size_t n, char16_t* out);
#endif

// What the vector paths leave to plain code: in[i..n) encoded after the o
// bytes already in out, exactly (nothing written past the last code).
std::optional<size_t> EncodeBig5From(const char16_t* in, size_t i, size_t n, uint8_t* out,
                                     size_t o);

}  // namespace vantoul

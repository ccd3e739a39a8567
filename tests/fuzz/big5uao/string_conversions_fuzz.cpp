// Feeds arbitrary bytes to the three string conversions: as Big5 bytes, and
// reinterpreted as UTF-16 units. Buffers get exactly the room the functions
// promise to need, so AddressSanitizer catches any overrun. Properties:
//  - decoding gives what the plain byte-by-byte rule gives, never more units
//    than bytes and no zero unit inside;
//  - the repair changes every unit to its table entry and keeps the length;
//  - decoding the encoding of a text gives its repair, with "?" where a unit
//    had no code, and the result says whether every unit had one;
//  - every decoder path that the processor runs decodes the input's whole
//    blocks as the portable path does, units and carry alike.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "big5_decoder_path.h"
#include "reference_big5_decoder.h"
#include "vantoul.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckDecoding(const uint8_t* data, size_t size) {
    std::string big5(reinterpret_cast<const char*>(data), size);
    big5.resize(big5.find('\0') == std::string::npos ? size : big5.find('\0'));
    std::vector<char16_t> out(big5.size() + 1);
    Big5ToUnicode(big5.c_str(), out.data());
    size_t length = 0;
    while (out[length] != 0) ++length;  // stops inside out, or ASan reports it
    // Every input byte is used: one unit per byte, or one per pair.
    Require(length <= big5.size() && 2 * length >= big5.size());
    Require(std::u16string(out.data(), length) == ReferenceBig5Decode(big5));
}

std::u16string UnitsOf(const uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (unit == 0) break;
        text.push_back(unit);
    }
    return text;
}

void CheckRepair(const std::u16string& text) {
    std::vector<char16_t> repaired(text.begin(), text.end());
    repaired.push_back(0);
    Require(Big5UnicodeToUnicode(repaired.data()) == repaired.data() + text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        Require(repaired[i] == g_Big5UnicodeToUnicode[text[i]]);
    }
}

void CheckEncodingRoundTrip(const std::u16string& text) {
    std::vector<char> big5(2 * text.size() + 1);
    const bool complete = UnicodeToBig5(text.c_str(), big5.data());
    std::vector<char16_t> decoded(big5.size());
    Big5ToUnicode(big5.data(), decoded.data());
    bool allHadCodes = true;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const char* slot = g_UnicodeToBig5[text[i]];
        const bool hasCode = slot[0] != 0 || slot[1] != 0;
        allHadCodes = allHadCodes && hasCode;
        Require(decoded[i] == (hasCode ? g_Big5UnicodeToUnicode[text[i]] : u'?'));
    }
    Require(decoded[i] == 0);
    Require(complete == allHadCodes);
}

void CheckDecoderPathsAgree(const uint8_t* data, size_t size) {
    using vantoul::DecoderPath;
    const size_t blocks = size / vantoul::kBlock;
    if (blocks == 0) return;
    // Exactly the bytes the blocks read: the whole blocks and one more.
    std::vector<uint8_t> bytes(data, data + blocks * vantoul::kBlock);
    bytes.push_back(size > bytes.size() ? data[bytes.size()] : 0);
    for (const uint64_t firstTrails : {uint64_t{0}, uint64_t{1}}) {
        std::vector<char16_t> expected(blocks * vantoul::kBlock);
        uint64_t expectedCarry = firstTrails;
        const char16_t* expectedEnd = vantoul::DecodeBlocksOf(DecoderPath::Portable)(
            bytes.data(), blocks, expectedCarry, expected.data());
        for (const DecoderPath path : {DecoderPath::Sse2, DecoderPath::Avx2, DecoderPath::Avx512}) {
            if (!vantoul::DecoderPathAvailable(path)) continue;
            std::vector<char16_t> decoded(blocks * vantoul::kBlock);
            uint64_t carry = firstTrails;
            const char16_t* end =
                vantoul::DecodeBlocksOf(path)(bytes.data(), blocks, carry, decoded.data());
            Require(carry == expectedCarry);
            Require(end - decoded.data() == expectedEnd - expected.data());
            Require(std::equal(static_cast<const char16_t*>(decoded.data()), end, expected.data()));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDecoding(data, size);
    CheckDecoderPathsAgree(data, size);
    const std::u16string text = UnitsOf(data, size);
    CheckRepair(text);
    CheckEncodingRoundTrip(text);
    return 0;
}

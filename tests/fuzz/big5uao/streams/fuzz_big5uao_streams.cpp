// Fuzzes the buffer conversions under Vantoul's stream functions: any input
// converts without reading or writing out of bounds, output sizes stay within
// the room the stream functions reserve, and the round trips hold:
// UTF-8 -> UTF-16 -> UTF-8, UTF-16 -> UTF-8 -> UTF-16, and
// UTF-16 -> Big5 -> UTF-16 (each unit comes back as the character its code
// decodes to in Big5-UAO); the conversions with UTF-8 output give the UTF-8
// of their UTF-16 counterparts' output. Every path the processor runs
// encodes and decodes UTF-8 as the portable one, failures included.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "stream_buffer.h"
#include "stream_codec.h"
#include "stream_paths.h"
#include "stream_utf8.h"
#include "vantoul.h"

namespace {

using vantoul::StreamKind;

void Require(bool condition) {
    if (!condition) std::abort();
}

class StringSink : public vantoul::StreamSink {
public:
    bool Write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
        return true;
    }
    std::string text;
};

// A heap copy of exactly the input, so that any read past it is caught.
std::optional<std::string> Convert(StreamKind kind, const uint8_t* data, size_t size) {
    vantoul::HeapBlock input = vantoul::AllocateBlock(size);
    Require(input != nullptr);
    if (size > 0) std::memcpy(input.get(), data, size);
    StringSink sink;
    if (!vantoul::ConvertStream(kind, std::move(input), size, sink)) {
        Require(sink.text.empty());
        return std::nullopt;
    }
    return sink.text;
}

// Independent UTF-8 encoder of well-formed UTF-16.
std::string EncodeUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            Require(i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else {
            Require(cp < 0xDC00 || cp > 0xDFFF);
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::u16string Units(const std::string& bytes) {
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    return units;
}

// The input read as UTF-16LE units, lone surrogates dropped, so it is well-formed.
std::u16string WellFormedUtf16(const uint8_t* data, size_t size) {
    std::u16string text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 3 < size) {
            const char16_t next = static_cast<char16_t>(data[i + 2] | data[i + 3] << 8);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                text += unit;
                text += next;
                i += 2;
            }
        } else if (!high && !low) {
            text += unit;
        }
    }
    return text;
}

void CheckUtf8(const uint8_t* data, size_t size) {
    const std::optional<std::string> utf16 = Convert(StreamKind::Big5Utf8ToUtf16, data, size);
    std::vector<char16_t> units(size + 1);
    const std::optional<size_t> decoded = vantoul::DecodeUtf8Strict(data, size, units.data());
    Require(utf16.has_value() == decoded.has_value());
    if (!decoded) {
        Require(!Convert(StreamKind::Utf8ToBig5, data, size));
        return;
    }
    Require(*decoded <= size && utf16->size() == 2 * *decoded);
    const std::u16string text(units.data(), *decoded);
    Require(EncodeUtf8(text) == std::string(reinterpret_cast<const char*>(data), size));
    std::u16string repaired = text;
    vantoul::RepairBig5Decoded(repaired.data(), repaired.size());
    Require(Units(*utf16) == repaired);
    // The same repair with UTF-8 output (the repair keeps surrogates).
    Require(Convert(StreamKind::Big5Utf8ToUtf8, data, size) == EncodeUtf8(repaired));

    const std::optional<std::string> big5 = Convert(StreamKind::Utf8ToBig5, data, size);
    if (big5) Require(big5->size() <= size);
}

void CheckUtf16(const uint8_t* data, size_t size) {
    const std::u16string text = WellFormedUtf16(data, size);
    const std::string utf8 = EncodeUtf8(text);
    std::vector<char16_t> back(utf8.size() + 1);
    const std::optional<size_t> decoded = vantoul::DecodeUtf8Strict(
        reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), back.data());
    Require(decoded && std::u16string(back.data(), *decoded) == text);

    const std::optional<std::string> repaired = Convert(StreamKind::Big5Utf16ToUtf16, data, size);
    const std::optional<std::string> big5 = Convert(StreamKind::Utf16ToBig5, data, size);
    if (size % 2 != 0) {
        Require(!repaired && !big5);
        return;
    }
    Require(repaired && repaired->size() == size);
    // UTF-8 output of the repaired units: refused exactly when one of them is
    // an unpaired surrogate.
    const std::u16string repairedUnits = Units(*repaired);
    const std::optional<std::string> repairedUtf8 =
        Convert(StreamKind::Big5Utf16ToUtf8, data, size);
    Require(repairedUtf8.has_value() ==
            (WellFormedUtf16(reinterpret_cast<const uint8_t*>(repaired->data()),
                             repaired->size()) == repairedUnits));
    if (repairedUtf8) Require(*repairedUtf8 == EncodeUtf8(repairedUnits));
    if (!big5) return;
    Require(big5->size() <= size);
    const std::optional<std::string> again = Convert(
        StreamKind::Big5ToUtf16, reinterpret_cast<const uint8_t*>(big5->data()), big5->size());
    Require(again.has_value());
    const std::u16string original = Units(std::string(reinterpret_cast<const char*>(data), size));
    std::u16string expected;
    for (char16_t unit : original) {
        const char* slot = g_UnicodeToBig5[unit];
        if (unit == 0 || slot[0] == 0) {
            expected += unit == 0 ? u'\0' : static_cast<char16_t>(slot[1]);
        } else {
            expected += g_Big5UnicodeToUnicode[unit];
        }
    }
    Require(Units(*again) == expected);
}

void CheckBig5(const uint8_t* data, size_t size) {
    const std::optional<std::string> utf16 = Convert(StreamKind::Big5ToUtf16, data, size);
    Require(utf16 && utf16->size() <= 2 * size);
    const std::u16string text = Units(*utf16);
    size_t zeroBytes = 0;
    for (size_t i = 0; i < size; ++i) zeroBytes += data[i] == 0;
    size_t zeroUnits = 0;
    for (char16_t unit : text) zeroUnits += unit == 0;
    Require(zeroBytes == zeroUnits);  // no zero comes from anything but a zero byte
    // UTF-8 output: the same characters (Big5-UAO has none above U+FFFF).
    Require(Convert(StreamKind::Big5ToUtf8, data, size) == EncodeUtf8(text));

    // Decoding in two pieces, split anywhere, gives the same units.
    if (size == 0) return;
    const size_t stop = data[0] % size;
    std::vector<char16_t> pieces(size + 1);
    const vantoul::Big5Piece first = vantoul::DecodeBig5(data, size, stop, pieces.data());
    Require(first.bytes >= stop && first.bytes <= stop + 1 && first.bytes <= size);
    const vantoul::Big5Piece rest = vantoul::DecodeBig5(
        data + first.bytes, size - first.bytes, size - first.bytes, pieces.data() + first.units);
    Require(first.bytes + rest.bytes == size);
    Require(std::u16string(pieces.data(), first.units + rest.units) == text);
}

void CheckPaths(const uint8_t* data, size_t size) {
    using vantoul::DecoderPath;
    std::vector<char16_t> expectedUnits(size + 1);
    const std::optional<size_t> decoded =
        vantoul::DecodeUtf8Of(DecoderPath::Portable)(data, size, expectedUnits.data());
    const size_t n = size / 2;
    std::vector<char16_t> units(n);
    if (n > 0) std::memcpy(units.data(), data, 2 * n);
    std::vector<uint8_t> expectedBytes(2 * n);
    const std::optional<size_t> encoded =
        vantoul::EncodeBig5Of(DecoderPath::Portable)(units.data(), n, expectedBytes.data());
    for (const DecoderPath path : {DecoderPath::Sse2, DecoderPath::Avx2, DecoderPath::Avx512}) {
        if (!vantoul::DecoderPathAvailable(path)) continue;
        std::vector<char16_t> pathUnits(size + 1);
        const std::optional<size_t> pathDecoded =
            vantoul::DecodeUtf8Of(path)(data, size, pathUnits.data());
        Require(pathDecoded == decoded);
        if (decoded) {
            Require(
                std::equal(pathUnits.begin(), pathUnits.begin() + *decoded, expectedUnits.begin()));
        }
        // In place, the way the UTF-16 -> Big5 stream encodes.
        std::vector<char16_t> inPlace = units;
        auto* out = reinterpret_cast<uint8_t*>(inPlace.data());
        const std::optional<size_t> pathEncoded =
            vantoul::EncodeBig5Of(path)(inPlace.data(), n, out);
        Require(pathEncoded == encoded);
        if (encoded) Require(std::equal(out, out + *encoded, expectedBytes.begin()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckBig5(data, size);
    CheckUtf8(data, size);
    CheckUtf16(data, size);
    CheckPaths(data, size);
    return 0;
}

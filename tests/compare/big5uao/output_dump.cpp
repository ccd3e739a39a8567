/*
 * Feeds one Library a fixed set of inputs (the shared test vectors, the mark detection cases, five
 * file conversion groups and whole-table texts) and records every call through Writer under a name
 * prefixed by its group. The generated texts are deterministic, the random ones coming from
 * std::mt19937 with fixed seeds, so the Linux and Windows builds give the library identical bytes.
 * Writer keeps one results.tsv stream open across all calls, along with a flag that turns false
 * once any output file fails. DumpOutputs reads both back through Ok at the end.
 */
#include "output_dump.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include "vantoul.h"

namespace big5uao_compare {
namespace {

using big5uao_streams_test::StreamFunction;

// A text of every two-byte Big5 code with a zero-free trail byte, each with
// both an even and an odd start within the decoder's blocks, and a few lone
// high bytes between.
std::string EveryBig5Code() {
    // The leading ASCII byte shifts every following pair by one byte. Each lead adds 255 pairs
    // plus one pair ending in 'A', which is 512 bytes, so the 126 leads from 0x81 to 0xFE give 1 +
    // 126 * 512 = 64513 bytes.
    std::string text = "x";
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        // Trail 0x00 is left out so that no zero byte enters the text; every other byte value
        // follows the lead, whether or not it is a valid trail.
        for (unsigned trail = 0x01; trail <= 0xFF; ++trail) {
            text += {static_cast<char>(lead), static_cast<char>(trail)};
        }
        text += {static_cast<char>(lead), 'A'};
    }
    return text;
}

// Every UTF-16 unit but U+0000, little-endian (lone surrogates included).
std::string EveryUnitUtf16() {
    std::string text;
    // Starting at 1 keeps the zero unit out. The low byte goes first, so unit 0x1234 becomes the
    // bytes 0x34, 0x12, and the 65535 units make 131070 bytes.
    for (unsigned u = 1; u <= 0xFFFF; ++u)
        text += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    return text;
}

bool HasBig5Code(unsigned unit) {
    // An entry of two zero bytes marks a unit with no Big5 code; any other entry counts as
    // encodable.
    return g_UnicodeToBig5[unit][0] != 0 || g_UnicodeToBig5[unit][1] != 0;
}

// Every unit that has a Big5 code, as UTF-16LE and as UTF-8.
std::string EncodableUtf16() {
    std::string text;
    for (unsigned u = 1; u <= 0xFFFF; ++u) {
        if (HasBig5Code(u)) {
            text += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        }
    }
    return text;
}

// Plain UTF-8 by range, with no check for surrogates or for values above 0x10FFFF, so callers pass
// only scalar values; for example, 0x20AC gives 0xE2, 0x82, 0xAC.
std::string Utf8Of(unsigned cp) {
    if (cp < 0x80) return std::string(1, static_cast<char>(cp));
    if (cp < 0x800)
        return {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
    if (cp < 0x10000) {
        return {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)),
                static_cast<char>(0x80 | (cp & 0x3F))};
    }
    return {static_cast<char>(0xF0 | cp >> 18), static_cast<char>(0x80 | (cp >> 12 & 0x3F)),
            static_cast<char>(0x80 | (cp >> 6 & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
}

// Every scalar value of the first three planes' edges and the whole BMP as UTF-8.
std::string EveryScalarUtf8() {
    std::string text;
    for (unsigned cp = 1; cp <= 0xFFFF; ++cp) {
        // Surrogates are skipped because they are not scalar values and have no well-formed UTF-8.
        if (cp < 0xD800 || cp > 0xDFFF) text += Utf8Of(cp);
    }
    // The first supplementary code point, one between and the last one, each four bytes long.
    for (unsigned cp : {0x10000u, 0x1F600u, 0x10FFFFu}) text += Utf8Of(cp);
    return text;
}

std::string EncodableUtf8() {
    std::string text;
    for (unsigned u = 1; u <= 0xFFFF; ++u) {
        if (HasBig5Code(u)) text += Utf8Of(u);
    }
    return text;
}

// Seeded random texts: any bytes, and Big5 text of common characters and ASCII.
std::string RandomBytes(size_t size, unsigned seed) {
    // std::mt19937 yields the same sequence for a given seed in every standard library, so both
    // dumps get the same bytes; each draw keeps only its low 8 bits.
    std::mt19937 random(seed);
    std::string text(size, '\0');
    for (char& c : text) c = static_cast<char>(random());
    return text;
}

std::string RandomBig5(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string text;
    // A pair appended when the text is one byte short makes it one byte longer than asked for.
    while (text.size() < size) {
        const unsigned draw = random();
        // One draw in five gives a printable ASCII byte from 0x20 to 0x7E; the rest give a lead
        // from 0x81 to 0xFE and one of 157 trails.
        if (draw % 5 == 0) {
            text.push_back(static_cast<char>(0x20 + (draw >> 8) % 0x5F));
        } else {
            // Trail indexes 0 to 62 map to 0x40 to 0x7E, and 63 to 156 map to 0xA1 to 0xFE: index
            // 62 gives 0x7E and index 63 gives 0xA1.
            const unsigned trail = (draw >> 8) % 157;
            text += {static_cast<char>(0x81 + (draw >> 16) % 0x7E),
                     static_cast<char>(trail < 63 ? 0x40 + trail : 0xA1 + trail - 63)};
        }
    }
    return text;
}

class Writer {
public:
    explicit Writer(const std::string& folder)
        : folder_(folder), results_(folder + "/results.tsv", std::ios::binary) {}

    void Add(const std::string& name, const Outcome& outcome) {
        // Writes to results_ are not checked here; a failure leaves the stream in a failed state,
        // which Ok sees when it flushes.
        results_ << name << '\t' << outcome.result << '\t' << outcome.bytes.size() << '\n';
        std::ofstream out(folder_ + "/" + name + ".out", std::ios::binary);
        out.write(outcome.bytes.data(), static_cast<std::streamsize>(outcome.bytes.size()));
        // Only a failed output file clears ok_, and once false it stays false for the rest of the
        // run.
        ok_ = ok_ && static_cast<bool>(out);
    }
    // Flushing pushes the buffered results.tsv lines out and returns the stream, whose state also
    // reflects any earlier failed write.
    bool Ok() { return ok_ && static_cast<bool>(results_.flush()); }

private:
    std::string folder_;
    std::ofstream results_;
    bool ok_ = true;
};

// The file name of each stream text carries the export name of the function it ran through, so
// names agree between the two dumps.
const char* StreamName(StreamFunction stream) {
    switch (stream) {
        case StreamFunction::Big5ToUtf16:
            return "StreamBig5ToUTF16";
        case StreamFunction::Big5Utf8ToUtf16:
            return "StreamBig5UTF8ToUTF16";
        case StreamFunction::Big5Utf16ToUtf16:
            return "StreamBig5UTF16ToUTF16";
        case StreamFunction::Utf8ToBig5:
            return "StreamUTF8ToBig5";
        case StreamFunction::Utf16ToBig5:
            return "StreamUTF16ToBig5";
    }
    // Reached only for a value outside the listed cases.
    return "?";
}

}  // namespace

// Runs the fixed vectors first, then the mark cases, the file conversion groups and the generated
// texts. The group prefix on each name keeps names from different groups from clashing.
bool DumpOutputs(Library& library, const std::string& folder) {
    using namespace big5uao_streams_test;
    Writer writer(folder);
    for (const StreamVector& c : StreamVectors()) {
        writer.Add(std::string("vector.") + c.name, library.Stream(c.stream, c.input, c.count));
    }
    for (const BomVector& c : BomVectors()) {
        writer.Add(std::string("bom.") + c.name, library.DetectBom(c.content));
    }
    // Each group pairs a name prefix with the function that returns its vectors, so one loop
    // covers all five file conversion groups.
    const struct {
        const char* name;
        const std::vector<FileConversionVector>& (*vectors)();
    } groups[] = {{"types", EverySourceTypeVectors},
                  {"zeros", ZeroCharacterVectors},
                  {"mismatch", MarkMismatchVectors},
                  {"unsupported", UnsupportedVectors},
                  {"unconvertible", UnconvertibleVectors}};
    for (const auto& group : groups) {
        for (const FileConversionVector& c : group.vectors()) {
            writer.Add(std::string("file.") + group.name + "." + c.name,
                       library.FileConversion(c.source, c.sourceType, c.target));
        }
    }

    // Whole tables' worth of text through each stream function and the file
    // conversion of its source type.
    struct Text {
        const char* name;
        std::string bytes;
        StreamFunction stream;
        int sourceType;
        int target;
    };
    // Every text is built before the loop. The two random Big5-side texts hold 1 << 20 = 1048576
    // and 3 << 19 = 1572864 bytes (the latter possibly one more), and the random UTF-8 one holds
    // 4096.
    const Text texts[] = {
        {"every-big5-code", EveryBig5Code(), StreamFunction::Big5ToUtf16, Big5, Utf16},
        {"random-bytes-as-big5", RandomBytes(1 << 20, 1), StreamFunction::Big5ToUtf16, Big5, Utf16},
        {"random-big5", RandomBig5(3 << 19, 2), StreamFunction::Big5ToUtf16, AutoBig5, Utf16},
        {"every-unit-repaired", EveryUnitUtf16(), StreamFunction::Big5Utf16ToUtf16, Big5Utf16,
         Utf16},
        {"every-scalar-repaired", EveryScalarUtf8(), StreamFunction::Big5Utf8ToUtf16, Big5Utf8,
         Utf16},
        {"every-unit-to-big5", EveryUnitUtf16(), StreamFunction::Utf16ToBig5, Utf16, Big5},
        {"encodable-utf16-to-big5", EncodableUtf16(), StreamFunction::Utf16ToBig5, Utf16, Big5},
        {"encodable-utf8-to-big5", EncodableUtf8(), StreamFunction::Utf8ToBig5, Utf8, Big5},
        {"random-bytes-as-utf8", RandomBytes(4096, 3), StreamFunction::Utf8ToBig5, AutoUtf8, Big5},
    };
    for (const Text& text : texts) {
        // The whole text length is passed as the count, so each stream function converts all of it
        // in one call.
        const auto size = static_cast<uint32_t>(text.bytes.size());
        writer.Add(std::string("text.") + text.name + "." + StreamName(text.stream),
                   library.Stream(text.stream, text.bytes, size));
        writer.Add(std::string("text.") + text.name + ".UaoFileConversion",
                   library.FileConversion(text.bytes, text.sourceType, text.target));
    }
    // True when every file was written; what the library returned plays no part in it.
    return writer.Ok();
}

}  // namespace big5uao_compare

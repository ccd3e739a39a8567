// vantoul convert: the whole-file conversion of libvantoul between Big5-UAO
// and UTF-8 or UTF-16LE (or the repair of Unicode text), from a file or
// standard input to a file or standard output. A file named by -o is
// replaced only once the whole text has converted.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "command_line.h"
#include "commands.h"
#include "exit_codes.h"
#include "vantoul/vantoul.h"

namespace vantoul_command {
namespace {

enum class Encoding { Auto, Big5, Utf8, Utf16 };

// The name is taken by value so it can be lower-cased in place; "UTF-8", "Big5" and "Auto" are
// accepted.
std::optional<Encoding> ParseEncoding(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name == "big5-uao" || name == "big5uao" || name == "big5") return Encoding::Big5;
    if (name == "utf-8" || name == "utf8") return Encoding::Utf8;
    if (name == "utf-16le" || name == "utf16le") return Encoding::Utf16;
    if (name == "auto") return Encoding::Auto;
    return std::nullopt;
}

// Both fields hold the library's VANTOUL_ constants and are passed unchanged to vantoul_convert_fd
// or vantoul_convert_to_file.
struct Conversion {
    int sourceType;
    int target;
};

// The library's source type and target for the encodings asked for; nothing
// for a pair it does not convert.
std::optional<Conversion> ConversionOf(Encoding from, Encoding to, bool repair) {
    const int unicodeTarget = to == Encoding::Utf8 ? VANTOUL_UTF8 : VANTOUL_UTF16;
    const bool unicodeFrom = from == Encoding::Utf8 || from == Encoding::Utf16;
    const bool unicodeTo = to == Encoding::Utf8 || to == Encoding::Utf16;
    // Repair is checked before the other cases, so --repair with a Big5 side or with auto is
    // refused rather than ignored. For "-f utf-8 -t utf-16le --repair" the result is
    // {VANTOUL_BIG5_UTF8, VANTOUL_UTF16}.
    if (repair) {
        if (!unicodeFrom || !unicodeTo) return std::nullopt;
        return Conversion{from == Encoding::Utf8 ? VANTOUL_BIG5_UTF8 : VANTOUL_BIG5_UTF16,
                          unicodeTarget};
    }
    // From auto, the result is {VANTOUL_AUTO_BIG5, VANTOUL_BIG5} for -t big5, or that source type
    // with the Unicode target otherwise. Auto to auto, Big5 to Big5, and Unicode to Unicode
    // without --repair all fall through to nothing.
    if (from == Encoding::Auto && to != Encoding::Auto) {
        return Conversion{VANTOUL_AUTO_BIG5, to == Encoding::Big5 ? VANTOUL_BIG5 : unicodeTarget};
    }
    if (from == Encoding::Big5 && unicodeTo) return Conversion{VANTOUL_BIG5, unicodeTarget};
    if (unicodeFrom && to == Encoding::Big5) {
        return Conversion{from == Encoding::Utf8 ? VANTOUL_UTF8 : VANTOUL_UTF16, VANTOUL_BIG5};
    }
    return std::nullopt;
}

int Usage(const std::string& text) {
    Complain(text + " (vantoul convert --help)");
    return kExitUsage;
}

// toFile widens the file-error text: with -o, the failure may lie in writing or replacing the
// output, not only in reading.
std::string FailureText(int result, const std::string& input, bool toFile) {
    switch (result) {
        case VANTOUL_BOM_MISMATCH:
            return input + ": its byte-order mark does not match -f";
        case VANTOUL_UNSUPPORTED:
            return input + " cannot be converted this way (its byte-order mark, or 4 GiB or more)";
        case VANTOUL_FILE_ERROR:
            return toFile ? "cannot read " + input +
                                " or write the output (-o must name a regular file that may be "
                                "written, in a folder that may be written)"
                          : "cannot read " + input;
        default:
            return "cannot convert " + input +
                   ": it is not valid text of -f, holds a character that -t has no code for "
                   "(-c leaves such parts out), or the output could not be written";
    }
}

}  // namespace

int RunConvert(const std::vector<std::string>& args) {
    // Parsing comes first, so an unknown option is reported even beside --help. Help is answered
    // before -f and -t are required, so "convert --help" alone works.
    static constexpr OptionForm kOptions[] = {
        {"from", 'f', true}, {"to", 't', true},    {"output", 'o', true}, {"discard", 'c', false},
        {"bom", 0, false},   {"no-bom", 0, false}, {"repair", 0, false},  {"help", 'h', false},
    };
    std::string error;
    const std::optional<ParsedArgs> parsed = ParseArgs(args, kOptions, error);
    if (!parsed) return Usage(error);
    if (parsed->Has("help")) {
        PrintHelp("convert");
        return kExitDone;
    }
    const std::optional<std::string> fromName = parsed->Value("from");
    const std::optional<std::string> toName = parsed->Value("to");
    if (!fromName || !toName) return Usage("convert needs -f and -t");
    const std::optional<Encoding> from = ParseEncoding(*fromName);
    const std::optional<Encoding> to = ParseEncoding(*toName);
    if (!from || !to) return Usage("-f and -t take big5-uao, utf-8, utf-16le (or -f auto)");
    const std::optional<Conversion> conversion = ConversionOf(*from, *to, parsed->Has("repair"));
    if (!conversion) {
        return Usage(
            "convert turns Big5-UAO into UTF-8 or UTF-16LE, or those into Big5-UAO; with "
            "--repair, UTF-8 or UTF-16LE into either");
    }
    // Neither flag gives an empty view, which means no byte-order mark. When both are given, the
    // later one wins.
    const bool bom = parsed->LastOf({"bom", "no-bom"}) == "bom";
    // The target is VANTOUL_BIG5 both for Unicode to Big5 and for auto to Big5, so the check
    // covers both.
    if (bom && conversion->target == VANTOUL_BIG5)
        return Usage("--bom is for UTF-8 or UTF-16LE output");
    if (parsed->operands.size() > 1) return Usage("convert takes one input");

    const std::string inName = parsed->operands.empty() ? "-" : parsed->operands[0];
    const std::string input = inName == "-" ? "standard input" : inName;
    const std::string outName = parsed->Value("output").value_or("-");
    // Descriptor 0 is used for "-" or no operand. O_CLOEXEC keeps the opened file from being
    // inherited across exec.
    const int in = inName == "-" ? 0 : open(inName.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        Complain("cannot open " + inName + ": " + std::strerror(errno));
        return kExitStopped;
    }
    const unsigned flags =
        (parsed->Has("discard") ? VANTOUL_DISCARD : 0u) | (bom ? VANTOUL_WRITE_BOM : 0u);
    // The library call fills in dropped. A nonzero count turns an otherwise successful result into
    // exit status 1.
    size_t dropped = 0;
    // A file output is replaced by the library only once the text is whole.
    const int result =
        outName == "-"
            ? vantoul_convert_fd(in, 1, conversion->sourceType, conversion->target, flags, &dropped)
            : vantoul_convert_to_file(in, outName.c_str(), conversion->sourceType,
                                      conversion->target, flags, &dropped);
    // Standard input is left open; a named input is closed before either outcome is reported.
    if (in != 0) close(in);
    if (result != VANTOUL_OK) {
        Complain(FailureText(result, input, outName != "-"));
        return kExitStopped;
    }
    if (dropped != 0) {
        Complain(std::to_string(dropped) + " part" + (dropped == 1 ? "" : "s") + " of " + input +
                 " could not be converted and " + (dropped == 1 ? "was" : "were") + " left out");
        return kExitPartly;
    }
    return kExitDone;
}

}  // namespace vantoul_command

// The one check of a new file or folder name: every refused form, and names
// that look close to one but must pass.
#include "file_name_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace norvalex {
namespace {

// Copies printable ASCII (0x20 to 0x7E) as it is and writes every other unit as <U+XXXX>. That way
// control units, zeros and non-ASCII units show in failure messages. Twelve bytes hold "<U+FFFF>"
// and its terminator.
std::string Printable(const std::u16string& text) {
    std::string out;
    for (char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
        } else {
            char code[12];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(unit));
            out += code;
        }
    }
    return out;
}

// A name is refused if it is empty, made only of dots, or ends in a dot or space. It is also
// refused if it holds a separator, colon, wildcard, quote, angle bracket or bar, or has a device
// name as its whole stem, in any case, even before " .txt". A name longer than 255 units is
// refused too.
TEST(FileNameCheck, RefusesEveryFormThatWouldNotStayAsWritten) {
    std::vector<std::u16string> refused = {
        u"",
        u".",
        u"..",
        u"...",
        u"b.",
        u"summer ",
        u"a.txt.",
        u"a.txt ",
        u" ",
        u". ",
        u"..\\a.txt",
        u"sub\\a.txt",
        u"\\a.txt",
        u"a/b",
        u"../a.txt",
        u"C:a.txt",
        u"a.txt:stream",
        u"a*.txt",
        u"a?.txt",
        u"\"a\".txt",
        u"<a>.txt",
        u"a|b.txt",
        u"CON",
        u"con",
        u"CON.txt",
        u"Con.tar.gz",
        u"CON .txt",
        u"PRN",
        u"aux.mp3",
        u"NUL",
        u"nul.",
        u"COM1",
        u"com9.log",
        u"LPT1",
        u"Lpt9.txt",
        u"COM\u00B9",
        u"LPT\u00B3.txt",
        u"CONIN$",
        u"conout$",
        u"CONOUT$.txt",
        u"Conin$ .log",
        std::u16string(256, u'a'),
        std::u16string(252, u'a') + u".txt",
    };
    // Each control unit from 0x01 to 0x1F, placed inside an ordinary name.
    for (char16_t control = 0x01; control < 0x20; ++control) {
        refused.push_back(std::u16string(u"a") + control + u"b.txt");
    }
    // The length-taking constructor keeps the zero unit, which a plain literal would end at.
    refused.push_back(std::u16string(u"a\0b", 3));
    for (const std::u16string& name : refused) {
        EXPECT_FALSE(IsValidFileName(name)) << Printable(name);
    }
}

// The limit counts UTF-16 units, so 255 ideographs pass as 255 ASCII letters do. Device names are
// refused only as the whole stem, so prefixes, suffixes, longer words and the digits 0 or 10 pass.
TEST(FileNameCheck, PassesNamesThatOnlyLookUnusual) {
    const std::vector<std::u16string> passed = {
        u"a.txt",
        u"a..b",
        u".profile",
        u"x .txt",
        u" leading.txt",
        u"a b",
        u"...a",
        u"\u6F22\u5B57.txt",
        u"\u6F22\u5B57",
        u"\uFF0E\uFF0E\uFF3C\uFF0E\uFF0E\uFF3Cx.txt",
        u"AC\uFF0FDC.mp3",
        u"a\u007F.txt",
        u"CONSOLE.txt",
        u"ACON.txt",
        u"xCON",
        u"CON_1.txt",
        u"COM10",
        u"COM0",
        u"LPT",
        u"COM",
        u"CONIN",
        u"CONOUT",
        u"CONIN$x",
        u"xCONOUT$",
        u"NULL.txt",
        u"prn1.txt",
        u"COMA.txt",
        std::u16string(255, u'a'),
        std::u16string(251, u'a') + u".txt",
        std::u16string(255, u'\u6F22'),
    };
    for (const std::u16string& name : passed) {
        EXPECT_TRUE(IsValidFileName(name)) << Printable(name);
    }
}

TEST(FileNameCheck, FindsAReservedUnitAtAnyPlaceOfAnyLength) {
    // Every unit below U+0080, and units above it that share their low bits
    // with a reserved one, at each place of names of 1 to 40 units.
    std::vector<char16_t> units;
    for (char16_t unit = 0; unit < 0x80; ++unit) units.push_back(unit);
    // Each of these has the low byte of a reserved character, so a check that compared only low
    // bytes would refuse them.
    for (char16_t unit : {u'\u013F', u'\u017C', u'\u022A', u'\uFF3C', u'\uFF1F', u'\u3E3E'}) {
        units.push_back(unit);
    }
    const std::u16string reserved = u"\\/:*?\"<>|";
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t place = 0; place < length; ++place) {
            for (char16_t unit : units) {
                std::u16string name(length, u'n');
                name[place] = unit;
                // A final dot or space is refused for its own reason, which would break the
                // expectation below.
                if (place + 1 == length && (unit == u'.' || unit == u' ')) continue;
                // Only units below 0x20 and the nine reserved characters are refused, so 0x7F and
                // the high units must pass.
                const bool refused = unit < 0x20 || reserved.find(unit) != std::u16string::npos;
                // 820 name places times 134 units gives 109,880 checks; ASSERT stops at the first
                // mismatch instead of flooding the output.
                ASSERT_EQ(IsValidFileName(name), !refused) << Printable(name);
            }
        }
    }
}

}  // namespace
}  // namespace norvalex

// nvx convert against Vantoul's own UaoFileConversion (of the Vantoul.dll
// shipped beside nvx.exe) on the same files, through files and through
// standard input and output.
#include <gtest/gtest.h>

#include <string>

#include "console_fixture.h"
#include "file_bytes.h"
#include "vantoul_streams.h"

namespace console_test {
namespace {

using norvalex::test::ReadBytes;
using norvalex::test::WriteBytes;

// Chinese, Big5's own symbols and phonetic letters, and the euro sign of
// Big5-UAO, in UTF-8 (this file's own encoding).
const std::string kText = "中文 測試 碁銹 ㄅㄆ € ○△ 丟乂 Big5-UAO\r\n";

// Fixture that checks nvx against the library it ships with. SetUp loads Vantoul.dll from the
// copied program folder and looks up UaoFileConversion. It then has the library write the
// reference files lib.big5 and lib.utf16 from kText, so each test compares nvx's bytes with the
// library's own output for the same input.
class Convert : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        library_ = LoadLibraryW(program_.Path(L"Vantoul.dll").c_str());
        ASSERT_NE(library_, nullptr);
        convert_ = reinterpret_cast<Conversion>(
            reinterpret_cast<void*>(GetProcAddress(library_, "UaoFileConversion")));
        ASSERT_NE(convert_, nullptr);
        ASSERT_TRUE(WriteBytes(Work() + L"text.utf8", kText));
        // The order matters: lib.utf16 is made from lib.big5, so the Big5 file has to exist first.
        ASSERT_EQ(Library(L"text.utf8", L"lib.big5", Utf8, Big5), ConvOk);
        ASSERT_EQ(Library(L"lib.big5", L"lib.utf16", Big5, Utf16), ConvOk);
    }
    void TearDown() override { FreeLibrary(library_); }

    VantoulConvResult Library(const std::wstring& in, const std::wstring& out, int from, int to) {
        return convert_((Work() + in).c_str(), (Work() + out).c_str(), from, to);
    }
    // A file that is missing or cannot be read gives "?", so a missing output shows up as a
    // mismatch in the EXPECT message.
    std::string Bytes(const std::wstring& name) { return ReadBytes(Work() + name).value_or("?"); }

    using Conversion = VantoulConvResult (*)(const wchar_t*, const wchar_t*, int, int);
    HMODULE library_ = nullptr;
    Conversion convert_ = nullptr;
};

// Swaps each pair of bytes, which turns UTF-16LE into UTF-16BE and back. For example, U+4E2D as LE
// bytes 2D 4E becomes 4E 2D. A last odd byte stays where it is.
std::string Swapped(std::string bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

TEST_F(Convert, FilesGiveTheLibrarysBytes) {
    struct Case {
        const wchar_t* in;
        const wchar_t* from;
        const wchar_t* to;
        const wchar_t* expected;  // the library's output of the same input
    };
    const Case cases[] = {
        {L"text.utf8", L"utf-8", L"big5-uao", L"lib.big5"},
        {L"lib.big5", L"big5-uao", L"utf-16le", L"lib.utf16"},
        {L"lib.utf16", L"utf-16le", L"big5-uao", L"lib.big5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.from) + L" -> " + c.to);
        // Removes the previous case's output, so a stale "out" cannot make this case pass.
        DeleteFileW((Work() + L"out").c_str());
        // "out" has no folder, so it lands in the work folder, which Run uses as nvx's current
        // directory.
        const auto run = Run({L"convert", Work() + c.in, L"out", L"--from", c.from, L"--to", c.to});
        EXPECT_EQ(run.exitCode, 0u) << run.err;
        EXPECT_EQ(Bytes(L"out"), Bytes(c.expected));
    }
    // The Unicode forms the library does not write are its UTF-16LE re-encoded.
    const auto utf8 =
        Run({L"convert", Work() + L"lib.big5", L"-", L"--from", L"big5-uao", L"--to", L"utf-8"});
    EXPECT_EQ(utf8.exitCode, 0u) << utf8.err;
    EXPECT_EQ(utf8.out, kText);
    const auto utf16be = Run({L"convert", Work() + L"lib.big5", L"out.be", L"--from", L"big5-uao",
                              L"--to", L"utf-16be"});
    EXPECT_EQ(utf16be.exitCode, 0u) << utf16be.err;
    EXPECT_EQ(Bytes(L"out.be"), Swapped(Bytes(L"lib.utf16")));
}

TEST_F(Convert, StandardInputAndOutput) {
    ASSERT_TRUE(WriteBytes(Work() + L"text.be", Swapped(Bytes(L"lib.utf16"))));
    // Both operands are "-". Run feeds text.be to standard input, and the Big5 result comes back
    // on standard output.
    const auto run = Run({L"convert", L"-", L"-", L"--from", L"utf-16be", L"--to", L"big5-uao"},
                         Work() + L"text.be");
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.out, Bytes(L"lib.big5"));
}

TEST_F(Convert, AFailedConversionLeavesTheDestinationAsItWas) {
    // C3 starts a two-byte UTF-8 sequence, but 28 is not a continuation byte, so the input cannot
    // be decoded.
    ASSERT_TRUE(WriteBytes(Work() + L"bad.utf8", "ok \xC3\x28 not UTF-8"));
    ASSERT_TRUE(WriteBytes(Work() + L"kept", "kept"));
    // Covers a destination that already exists and one that does not. In both cases exit code 3 is
    // expected.
    for (const wchar_t* to : {L"kept", L"new"}) {
        const auto run =
            Run({L"convert", Work() + L"bad.utf8", to, L"--from", L"utf-8", L"--to", L"big5-uao"});
        EXPECT_EQ(run.exitCode, 3u);
        EXPECT_NE(run.Err().find(L"cannot convert"), std::wstring::npos) << run.err;
    }
    EXPECT_EQ(Bytes(L"kept"), "kept");
    EXPECT_FALSE(norvalex::test::FileExists(Work() + L"new"));
}

}  // namespace
}  // namespace console_test

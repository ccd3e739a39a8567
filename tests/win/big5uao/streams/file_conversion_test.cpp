// UaoFileConversion on real files: every result code and source type, and
// that only a successful conversion touches the destination: a failure leaves
// an existing destination as it was, creates none, and leaves no stray file.
#include <gtest/gtest.h>

#include <vector>

#include "conversion_vectors.h"
#include "folder_entries.h"
#include "stream_buffer.h"
#include "stream_test_files.h"
#include "symbolic_link.h"
#include "vantoul_streams.h"

namespace {

using namespace big5uao_streams_test;
using norvalex::test::ListNames;
using norvalex::test::MakeSymbolicLink;
using namespace big5uao_streams_test::vectors;

const std::string kOldDestination = "an older destination, longer than any converted text here";

using Case = FileConversionVector;

// Converts source into a destination that is absent or holds kOldDestination,
// then checks the destination and that the folder holds nothing else.
void Check(const Case& c, bool destinationExists) {
    SCOPED_TRACE(testing::Message() << c.name << (destinationExists ? " (replacing)" : " (new)"));
    TempFolder folder;
    const std::wstring source = folder.Path(L"source.txt");
    const std::wstring destination = folder.Path(L"destination.txt");
    ASSERT_TRUE(WriteBytes(source, c.source));
    if (destinationExists) {
        ASSERT_TRUE(WriteBytes(destination, kOldDestination));
    }

    EXPECT_EQ(UaoFileConversion(source.c_str(), destination.c_str(), c.sourceType, c.target),
              c.result);

    std::optional<std::string> expected = c.converted;
    if (c.result != ConvOk) {
        expected = destinationExists ? std::optional<std::string>(kOldDestination) : std::nullopt;
    }
    EXPECT_EQ(ReadBytes(destination), expected);
    EXPECT_EQ(ReadBytes(source), c.source);
    std::vector<std::wstring> names = {L"source.txt"};
    if (expected) names.insert(names.begin(), L"destination.txt");
    EXPECT_EQ(folder.Names(), names);
}

void CheckAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Check(c, false);
        Check(c, true);
    }
}

TEST(UaoFileConversion, ConvertsEverySourceType) { CheckAll(EverySourceTypeVectors()); }

TEST(UaoFileConversion, ZeroCharactersAreConvertedLikeAnyOther) {
    CheckAll(ZeroCharacterVectors());
}

TEST(UaoFileConversion, MarkContradictingTheSourceType) { CheckAll(MarkMismatchVectors()); }

TEST(UaoFileConversion, UnsupportedPairsAndMarks) { CheckAll(UnsupportedVectors()); }

TEST(UaoFileConversion, ContentThatCannotBeConverted) { CheckAll(UnconvertibleVectors()); }

TEST(UaoFileConversion, TargetOutsideTheTwoOpensNothing) {
    TempFolder folder;
    const std::wstring destination = folder.Path(L"destination.txt");
    EXPECT_EQ(UaoFileConversion(folder.Path(L"missing.txt").c_str(), destination.c_str(), Big5, 3),
              ConvUnsupported);
    EXPECT_TRUE(folder.Names().empty());
}

TEST(UaoFileConversion, FilesThatCannotBeOpenedOrCreated) {
    TempFolder folder;
    const std::wstring source = folder.Path(L"source.txt");
    const std::wstring destination = folder.Path(L"destination.txt");
    ASSERT_TRUE(WriteBytes(source, "A"));

    EXPECT_EQ(
        UaoFileConversion(folder.Path(L"missing.txt").c_str(), destination.c_str(), Big5, Utf16),
        ConvFileError);
    EXPECT_EQ(UaoFileConversion(nullptr, destination.c_str(), Big5, Utf16), ConvFileError);
    EXPECT_EQ(UaoFileConversion(source.c_str(), nullptr, Big5, Utf16), ConvFileError);
    EXPECT_EQ(UaoFileConversion(source.c_str(), folder.Path(L"no\\such\\folder.txt").c_str(), Big5,
                                Utf16),
              ConvFileError);
    EXPECT_EQ(UaoFileConversion(source.c_str(), source.c_str(), Big5, Utf16), ConvFileError);
    EXPECT_EQ(ReadBytes(source), "A");

    ASSERT_TRUE(CreateDirectoryW(folder.Path(L"folder").c_str(), nullptr));
    EXPECT_EQ(UaoFileConversion(source.c_str(), folder.Path(L"folder").c_str(), Big5, Utf16),
              ConvFileError);

    ASSERT_TRUE(WriteBytes(destination, kOldDestination));
    ASSERT_TRUE(SetFileAttributesW(destination.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(UaoFileConversion(source.c_str(), destination.c_str(), Big5, Utf16), ConvFileError);
    ASSERT_TRUE(SetFileAttributesW(destination.c_str(), FILE_ATTRIBUTE_NORMAL));
    {
        Handle inUse(OpenForReading(destination));
        EXPECT_EQ(UaoFileConversion(source.c_str(), destination.c_str(), Big5, Utf16),
                  ConvFileError);
    }
    EXPECT_EQ(ReadBytes(destination), kOldDestination);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::wstring>{L"destination.txt", L"folder", L"source.txt"}));
}

const std::string kSourceBig5 = Bytes({0xC6, 0xE8, 0x41});
const std::string kConvertedUtf16 = Bytes({0x42, 0x30, 0x41, 0x00});

// Windows does not recreate a hidden or system file as a normal one, and a
// conversion that renamed its new file over such a destination would drop
// the attributes: the destination is kept as it is, attributes included.
TEST(UaoFileConversion, HiddenOrSystemDestinationIsKept) {
    for (const DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                                   DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
                                   DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE}}) {
        SCOPED_TRACE(testing::Message() << "attributes " << attributes);
        TempFolder folder;
        const std::wstring source = folder.Path(L"source.txt");
        const std::wstring destination = folder.Path(L"destination.txt");
        ASSERT_TRUE(WriteBytes(source, kSourceBig5));
        folder.AddFile(L"destination.txt", attributes, kOldDestination);

        EXPECT_EQ(UaoFileConversion(source.c_str(), destination.c_str(), Big5, Utf16),
                  ConvFileError);

        EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{L"destination.txt", L"source.txt"}));
        EXPECT_EQ(ReadBytes(destination), kOldDestination);
        EXPECT_EQ(GetFileAttributesW(destination.c_str()) & attributes, attributes);
        EXPECT_EQ(ReadBytes(source), kSourceBig5);
    }
}

// The temporary file's name does not grow with the destination's, so a
// destination whose name is as long as names may be is converted like any
// other, new or replaced.
TEST(UaoFileConversion, LongestDestinationNames) {
    for (const size_t length : {250u, 255u}) {
        for (const bool exists : {false, true}) {
            SCOPED_TRACE(testing::Message() << length << (exists ? " (replacing)" : " (new)"));
            TempFolder folder;
            const std::wstring name = std::wstring(length - 4, L'd') + L".txt";
            const std::wstring source = folder.Path(L"source.txt");
            const std::wstring destination = folder.Path(name);
            ASSERT_TRUE(WriteBytes(source, kSourceBig5));
            if (exists) {
                ASSERT_TRUE(WriteBytes(destination, kOldDestination));
            }

            EXPECT_EQ(UaoFileConversion(source.c_str(), destination.c_str(), Big5, Utf16), ConvOk);

            EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{name, L"source.txt"}));
            EXPECT_EQ(ReadBytes(destination), kConvertedUtf16);
            EXPECT_EQ(ReadBytes(source), kSourceBig5);
        }
    }
}

// A destination that is a symbolic link keeps its link: the new content
// replaces the file the link leads to, in that file's own folder.
TEST(UaoFileConversion, LinkedDestinationKeepsItsLink) {
    TempFolder folder;
    folder.AddFolder(L"elsewhere");
    const std::wstring source = folder.Path(L"source.txt");
    const std::wstring link = folder.Path(L"link.txt");
    const std::wstring target = folder.Path(L"elsewhere\\target.txt");
    ASSERT_TRUE(WriteBytes(source, kSourceBig5));
    ASSERT_TRUE(WriteBytes(target, kOldDestination));
    ASSERT_TRUE(MakeSymbolicLink(link, target));

    EXPECT_EQ(UaoFileConversion(source.c_str(), link.c_str(), Big5, Utf16), ConvOk);

    EXPECT_EQ(folder.Names(),
              (std::vector<std::wstring>{L"elsewhere", L"link.txt", L"source.txt"}));
    EXPECT_EQ(ListNames(folder.Path(L"elsewhere\\")), std::vector<std::wstring>{L"target.txt"});
    EXPECT_EQ(ReadBytes(target), kConvertedUtf16);
    EXPECT_EQ(ReadBytes(link), kConvertedUtf16);
    EXPECT_EQ(ReadBytes(source), kSourceBig5);
}

// A link to a folder, or to a file that would not be replaced under its own
// name, is refused, and nothing changes on either side of it.
TEST(UaoFileConversion, LinkToAFolderOrAKeptFileIsRefused) {
    struct Case {
        const char* name;
        bool folderTarget;
        DWORD attributes;
    };
    for (const Case& c :
         {Case{"folder", true, 0}, Case{"hidden file", false, FILE_ATTRIBUTE_HIDDEN},
          Case{"read-only file", false, FILE_ATTRIBUTE_READONLY}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::wstring source = folder.Path(L"source.txt");
        const std::wstring link = folder.Path(L"link");
        ASSERT_TRUE(WriteBytes(source, kSourceBig5));
        if (c.folderTarget) {
            folder.AddFolder(L"target");
            folder.AddFile(L"target\\inside.txt", 0, kOldDestination);
        } else {
            folder.AddFile(L"target", c.attributes, kOldDestination);
        }
        ASSERT_TRUE(MakeSymbolicLink(link, folder.Path(L"target")));

        EXPECT_EQ(UaoFileConversion(source.c_str(), link.c_str(), Big5, Utf16), ConvFileError);

        EXPECT_EQ(folder.Names(), (std::vector<std::wstring>{L"link", L"source.txt", L"target"}));
        if (c.folderTarget) {
            EXPECT_EQ(ListNames(folder.Path(L"target\\")),
                      std::vector<std::wstring>{L"inside.txt"});
            EXPECT_EQ(ReadBytes(folder.Path(L"target\\inside.txt")), kOldDestination);
        } else {
            EXPECT_EQ(ReadBytes(folder.Path(L"target")), kOldDestination);
            EXPECT_EQ(GetFileAttributesW(folder.Path(L"target").c_str()) & c.attributes,
                      c.attributes);
        }
        EXPECT_EQ(ReadBytes(source), kSourceBig5);
        // The link goes first, so that removing the folder does not go through it.
        DeleteFileW(link.c_str());
    }
}

TEST(UaoFileConversion, SourceOf4GiBIsRefused) {
    TempFolder folder;
    const std::wstring source = folder.Path(L"huge.txt");
    const std::wstring destination = folder.Path(L"destination.txt");
    {
        Handle file(OpenForWriting(source));
        ASSERT_TRUE(MoveTo(file.get(), uint64_t{1} << 32));  // sparse where the disk allows
        ASSERT_TRUE(SetEndOfFile(file.get()));
    }
    EXPECT_EQ(UaoFileConversion(source.c_str(), destination.c_str(), Big5, Utf16), ConvUnsupported);
    EXPECT_EQ(folder.Names(), std::vector<std::wstring>{L"huge.txt"});
}

TEST(UaoFileConversion, PathsAreUnicode) {
    TempFolder folder;
    const std::wstring source = folder.Path(L"\u4F86\u6E90.txt");
    const std::wstring destination = folder.Path(L"\u76EE\u6A19\u3042.txt");
    ASSERT_TRUE(WriteBytes(source, Bytes({0xC6, 0xE8})));
    EXPECT_EQ(UaoFileConversion(source.c_str(), destination.c_str(), AutoBig5, Utf16), ConvOk);
    EXPECT_EQ(ReadBytes(destination), Bytes({0x42, 0x30}));
}

// Big5 text longer than the pieces it is decoded in: a two-byte code across
// the end of a piece, a zero byte, and a lead byte at the very end.
TEST(UaoFileConversion, LongBig5TextComesOutWhole) {
    const size_t piece = vantoul::kBig5PieceBytes;
    std::string big5 = std::string(piece - 1, 'A') + Bytes({0xA4, 0x40}) + "B";
    std::u16string expected = std::u16string(piece - 1, u'A') + u"\u4E00B";
    big5 += std::string(piece - 3, 'C') + Bytes({0x00, 0xC6, 0xE8, 0x81});
    expected += std::u16string(piece - 3, u'C') + std::u16string(u"\0\u3042\u0081", 3);
    const std::string utf16(reinterpret_cast<const char*>(expected.data()), 2 * expected.size());

    TempFolder folder;
    const std::wstring source = folder.Path(L"long.big5");
    const std::wstring destination = folder.Path(L"long.utf16");
    ASSERT_TRUE(WriteBytes(source, big5));
    EXPECT_EQ(UaoFileConversion(source.c_str(), destination.c_str(), AutoBig5, Utf16), ConvOk);
    EXPECT_EQ(ReadBytes(destination), utf16);

    const std::wstring streamed = folder.Path(L"streamed.utf16");
    {
        Handle in(OpenForReading(source));
        Handle out(OpenForWriting(streamed));
        EXPECT_TRUE(StreamBig5ToUTF16(in.get(), out.get(), static_cast<uint32_t>(big5.size())));
    }
    EXPECT_EQ(ReadBytes(streamed), utf16);
}

}  // namespace

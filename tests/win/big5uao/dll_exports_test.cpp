// Loads Vantoul.dll the way a Windows program does and compares what it
// exports with the portable core linked into this test.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <map>
#include <string>

#include "vantoul.h"

namespace {

using Big5UnicodeToUnicodeFn = char16_t* (*)(char16_t*);
using Big5ToUnicodeFn = void (*)(const char*, char16_t*);
using UnicodeToBig5Fn = bool (*)(const char16_t*, char*);

// Fixture whose module_ is loaded once for the whole suite and shared by every test. SetUp stops
// each test early when the load failed, so the lookups below never run against a null module.
class VantoulDll : public testing::Test {
protected:
    // LoadLibraryW searches the usual DLL search path, so the test finds the DLL as a program
    // would. A null result is left for SetUp to report.
    static void SetUpTestSuite() { module_ = LoadLibraryW(L"Vantoul.dll"); }
    static void TearDownTestSuite() { FreeLibrary(module_); }
    void SetUp() override { ASSERT_NE(module_, nullptr) << "Vantoul.dll not found"; }

    // Looks up a name and casts its address to T. For the exported tables, GetProcAddress gives
    // the address of the data itself, so T is a pointer to the table's element type. A missing
    // name gives a null T, which each test checks.
    template <typename T>
    static T Export(const char* name) {
        return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    static HMODULE module_;
};

HMODULE VantoulDll::module_ = nullptr;

TEST_F(VantoulDll, ExportsEachNameUnderItsFixedOrdinal) {
    const char* const kNames[] = {"Big5UnicodeToUnicode",   "Big5ToUnicode",
                                  "UnicodeToBig5",          "g_Big5ToUnicode",
                                  "g_Big5UnicodeToUnicode", "g_UnicodeToBig5"};
    // Ordinals start at 1 and follow the order of kNames, so this list's order is the ordinal
    // contract: inserting a name would shift every later ordinal.
    WORD ordinal = 1;
    for (const char* name : kNames) {
        const FARPROC byName = GetProcAddress(module_, name);
        EXPECT_NE(byName, nullptr) << name;
        // MAKEINTRESOURCEA puts the ordinal in the low word of a pointer, which GetProcAddress
        // treats as a lookup by ordinal. Both lookups must land on the same address.
        EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(ordinal)), byName) << name;
        ++ordinal;
    }
}

TEST_F(VantoulDll, ExportsTheSameTablesAsTheCore) {
    const auto* decoding = Export<const uint16_t*>("g_Big5ToUnicode");
    const auto* repair = Export<const uint16_t*>("g_Big5UnicodeToUnicode");
    // This table holds one pointer per UTF-16 unit, each pointing to a slot whose first four bytes
    // are compared below.
    const auto* encoding = Export<const char* const*>("g_UnicodeToBig5");
    ASSERT_TRUE(decoding && repair && encoding);
    // sizeof on the core arrays gives their length in bytes, so the DLL tables must match the core
    // byte for byte over that whole length.
    EXPECT_EQ(std::memcmp(decoding, g_Big5ToUnicode, sizeof g_Big5ToUnicode), 0);
    EXPECT_EQ(std::memcmp(repair, g_Big5UnicodeToUnicode, sizeof g_Big5UnicodeToUnicode), 0);
    // Same slot contents, and the DLL shares slots exactly where the core does.
    std::map<const char*, const char*> dllSlotOfCoreSlot;
    // An unsigned counter reaches 0xFFFF and stops; a 16-bit counter would wrap to 0 and never end
    // the loop.
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        ASSERT_EQ(std::memcmp(encoding[u], g_UnicodeToBig5[u], 4), 0) << std::hex << u;
        // The first time a core slot is seen, it is paired with the DLL slot for that unit. When
        // the same core slot comes back, emplace inserts nothing, and slot->second is the earlier
        // DLL slot, so the check fails if the DLL uses a different one. The map's size ends up as
        // the count of distinct core slots.
        const auto [slot, added] = dllSlotOfCoreSlot.emplace(g_UnicodeToBig5[u], encoding[u]);
        ASSERT_EQ(slot->second, encoding[u]) << std::hex << u;
    }
    EXPECT_EQ(dllSlotOfCoreSlot.size(), 19838u);  // 19,837 codes and the empty slot
}

TEST_F(VantoulDll, ExportedFunctionsConvert) {
    const auto repairText = Export<Big5UnicodeToUnicodeFn>("Big5UnicodeToUnicode");
    const auto decode = Export<Big5ToUnicodeFn>("Big5ToUnicode");
    const auto encode = Export<UnicodeToBig5Fn>("UnicodeToBig5");
    ASSERT_TRUE(repairText && decode && encode);

    // The units are rewritten in place. The returned pointer is the zero terminator, text + 3 for
    // three units.
    char16_t text[] = {0xF6F8, 0x0041, 0xEEB8, 0};
    EXPECT_EQ(repairText(text), text + 3);
    EXPECT_EQ(std::u16string(text), (std::u16string{0x3042, 0x0041, 0x4E17}));

    char16_t decoded[6] = {};
    // The trailing two bytes are expected to decode to the single unit 0xFFFD. decoded has room
    // for more than the three units plus terminator.
    decode("\xC6\xE8\x41\xA1\x7F", decoded);
    EXPECT_EQ(std::u16string(decoded), (std::u16string{0x3042, 0x0041, 0xFFFD}));

    char encoded[7] = {};
    // encode reports false when any unit has no mapping. The expected bytes show that unit written
    // as '?' while the others are still converted.
    EXPECT_FALSE(encode(u"\u4E00\u3042A", encoded));
    EXPECT_STREQ(encoded, "\xA4\x40?A");
    // U+E000 is a private-use unit, and here it is expected to encode to a two-byte code with full
    // success.
    EXPECT_TRUE(encode(u"\uE000", encoded));
    EXPECT_STREQ(encoded, "\xFA\x40");
}

TEST_F(VantoulDll, DescribesItselfInItsVersionResource) {
    wchar_t path[MAX_PATH];
    ASSERT_NE(GetModuleFileNameW(module_, path, MAX_PATH), 0u);
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    ASSERT_NE(size, 0u);
    // The string serves as a byte buffer of the reported size, which GetFileVersionInfoW fills.
    std::string data(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, data.data()));
    void* value = nullptr;
    UINT length = 0;
    // The block name is language 0409 with code page 04B0 (1200, UTF-16). A string table under any
    // other language or code page makes this query fail.
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\FileDescription", &value,
                               &length));
    // value points into data, so data must outlive this read.
    EXPECT_STREQ(static_cast<const wchar_t*>(value), L"Big5-extension encoding conversions.");
}

}  // namespace

// The stream and file conversions are exported by name and by their fixed
// ordinals, and both lead to the same function.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(VantoulStreamExports, OrdinalsAndNamesAgree) {
    HMODULE vantoul = GetModuleHandleW(L"Vantoul.dll");
    if (vantoul == nullptr) vantoul = LoadLibraryW(L"Vantoul.dll");
    ASSERT_NE(vantoul, nullptr);
    const struct {
        WORD ordinal;
        const char* name;
    } exports[] = {
        {7, "StreamBig5UTF8ToUTF16"},
        {8, "StreamBig5UTF16ToUTF16"},
        {9, "StreamBig5ToUTF16"},
        {10, "StreamUTF8ToBig5"},
        {11, "StreamUTF16ToBig5"},
        {12, "UaoFileConversion"},
        {13, "DetectBOM"},
    };
    for (const auto& e : exports) {
        FARPROC byName = GetProcAddress(vantoul, e.name);
        FARPROC byOrdinal = GetProcAddress(vantoul, MAKEINTRESOURCEA(e.ordinal));
        EXPECT_NE(byName, nullptr) << e.name;
        EXPECT_EQ(byName, byOrdinal) << e.name;
    }
    EXPECT_EQ(GetProcAddress(vantoul, MAKEINTRESOURCEA(14)), nullptr);
}

}  // namespace

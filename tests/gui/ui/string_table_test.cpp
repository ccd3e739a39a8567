// The program's own string table: every id with its exact English text, and
// no text under any other id.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "language.h"

namespace {

const std::map<UINT, std::wstring>& ExpectedTexts() {
    static const std::map<UINT, std::wstring> texts = {
        {101, L"&About Norvalex..."},
        {102, L"Norvalex"},
        {103, L"&Help"},
        {104, L"&Documention\tF1"},
        {105, L"&Homepage"},
        {106, L"&Contact the Author"},
        {200, L"Filename"},
        {201, L"Type"},
        {210, L"&Open in Explorer"},
        {250, L":name\t&Full File Name"},
        {251, L":title\t&Title"},
        {252, L":ext\t&Extension"},
        {253, L":num\tGenerated &Number"},
        {300, L"Folder"},
        {400, L"&Settings"},
        {401, L"&Filters"},
        {402, L"&Hidden Files"},
        {403, L"&Readonly Files"},
        {404, L"&System Files"},
        {405, L"&Folders"},
        {410, L"&Register Shortcuts"},
        {411, L"&Confirm"},
        {412, L"&Use Smart Sort"},
        {413, L"Auto &Delete Thumbs.db"},
        {415, L"&Language"},
        {420, L"&Copy\tCtrl+C"},
        {421, L"Select &All\tCtrl+A"},
        {422, L"&Edit"},
        {423, L"&Undo\tCtrl+Z"},
        {424, L"&Undo (%u)\tCtrl+Z"},
        {425, L"Auto &Scroll"},
        {426, L"&Delete\tDel"},
        {427, L"&Rename\tF2"},
        {430, L"On Start &Renaming"},
        {431, L"On &Undo"},
        {500, L"Directory"},
        {501, L"Current Filenames"},
        {502, L"Preview Filenames"},
        {510, L"Filenames"},
        {511, L"No Change"},
        {512, L"Replace"},
        {513, L"Insert Before"},
        {514, L"Insert After"},
        {516, L"Extensions"},
        {517, L"Lower Case"},
        {518, L"Upper Case"},
        {519, L"Case"},
        {520, L"Upper"},
        {521, L"Lower"},
        {522, L"First"},
        {523, L"Numbers"},
        {524, L"Start at"},
        {525, L"Difference"},
        {526, L"Width"},
        {527, L"String Substitutes"},
        {528, L"Find"},
        {529, L"Regular Expression"},
        {530, L"Mask"},
        {531, L"Enable"},
        {532, L"Rename"},
        {533, L"Match Case"},
        {534, L"Correct big5-extension characters."},
        {535, L"Map full-width symbols to half-width"},
        {536, L"Other"},
        {550, L"The shorcuts are registered successful!"},
        {551, L"An error occurred when registered shotcuts!"},
        {601, L"Do you really want to perform rename?"},
        {602, L"An error occurred when wrote data to an undo file!"},
        {610, L"Do you want to recover last renamimg?\nPath: %s"},
        {611, L"The undo operation is successful!"},
        {612, L"The undo operation is not successful completely!"},
        {613, L"The undo file appears corrupt!"},
        {614, L"You must input an interger value between %d and %d."},
        // The offer at start-up to undo a batch that was stopped midway.
        {615,
         L"The last renaming was stopped before it finished.\nPath: %s\nDo you want to undo it "
         L"now?"},
        // The balloon on the find field when the regular expression gave up.
        {616,
         L"The regular expression takes too long on these names. The marked names stay as they "
         L"are; Rename leaves them unchanged."},
        // The offer at start-up to finish an undo that was stopped midway.
        {617,
         L"The last undo was stopped before it finished.\nPath: %s\nDo you want to finish it now?"},
        // A batch refused in a folder whose journal the undo would not accept.
        {618,
         L"The files in this folder are not renamed: the undo could not bring them back, because "
         L"the folder's path is too long or of a form the undo does not accept.\nPath: %s"},
        // The progress window of a long batch, undo or roll-back.
        {620, L"Renaming the files: step %u of 2"},
        {621, L"Undoing the last renaming: step %u of 2"},
        {622, L"Moving the files back to their old names: step %u of 2"},
        {623, L"%u of %u files"},
        {624, L"&Stop"},
        // An undo stopped by the user.
        {625,
         L"The undo was stopped. The files it had not reached keep their new names; choose Undo "
         L"again to finish it."},
        // The date tokens of the token button, and the date columns.
        {630, L":modified\tDate &Modified"},
        {631, L":created\tDate C&reated"},
        {632, L":taken\tDate Ta&ken (photos and videos)"},
        {633, L"Modified"},
        {634, L"Date Taken"},
        {640, L"&Include Sub-folders"},
        {641, L":folder\tF&older Name"},
        // The progress window of a run over a folder and its sub-folders.
        {650, L"Renaming the files in the folder and its sub-folders"},
        {651, L"Undoing the last renaming in the folder and its sub-folders"},
        {652, L"Moving the files back to their old names in every folder"},
    };
    return texts;
}

TEST(StringTable, HoldsEveryTextExactly) {
    ASSERT_EQ(ExpectedTexts().size(), 93u);
    for (const auto& [id, text] : ExpectedTexts()) {
        EXPECT_EQ(norvalex::LoadText(id), text) << "string " << id;
    }
}

TEST(StringTable, HoldsNoOtherTexts) {
    for (UINT id = 0; id < 1024; ++id) {
        if (ExpectedTexts().count(id) == 0) {
            EXPECT_EQ(norvalex::LoadText(id), L"") << "string " << id;
        }
    }
}

TEST(StringTable, TextsKeepTheirControlCharacters) {
    // Tabs separate the shortcut in menu texts; the undo question breaks its line.
    EXPECT_EQ(norvalex::LoadText(104).find(L'\t'), 12u);
    EXPECT_EQ(norvalex::LoadText(610).find(L'\n'), 37u);
}

}  // namespace

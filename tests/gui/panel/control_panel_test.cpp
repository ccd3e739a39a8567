// The option panel's data exchange, its checks of the number fields, the
// enabling rules and its texts, on the real dialog 139.
#include "panel_fixture.h"
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resource.h"
#include "xedit_ctrl.h"

namespace norvalex::test {
namespace {

// Drives the real option panel through its fixture. Tests fill the settings, call Open to create
// the panel, change fields by typing, clicking or checking, and call ApplyPanelValues to take the
// values back. They then read the rule set, the filter, the panel's numbering and the recorded
// message boxes and balloons. Radio and substitute checkbox clicks store straight into the rule
// set, while texts, numbers and the other check states wait for the exchange. This constant is the
// exact message box text a number field without an integer must produce.
constexpr wchar_t kNotAnInteger[] = L"Please enter an integer.";

// A rule set in which every field differs from its default.
RuleSet ChangedRules() {
    // Each value differs from what the panel starts with (no filename or extension change,
    // difference 1, width 2, substitutes off), so comparing a whole RuleSet shows that every field
    // was written. Big5Fix and Full2Half stay false here, as the fixture sets them, and are
    // checked on their own.
    RuleSet rules;
    rules.FilenameMode = FilenameModes::InsertAfter;
    rules.FilenameInput = u"pic :num";
    rules.ExtensionMode = ExtensionModes::Replace;
    rules.ExtensionInput = u"jpeg";
    rules.CaseMode = CaseModes::First;
    rules.NumberEnable = true;
    rules.NumberStart = -42;
    rules.NumberDiff = 5;
    rules.NumberWidth = 4;
    rules.ReplaceEnable = true;
    rules.RXEnable = true;
    rules.ReplaceMatchCase = true;
    rules.ReplaceFind = u"(\\d+)";
    rules.ReplaceReplace = u"#$1";
    rules.Big5Fix = false;
    rules.Full2Half = false;
    return rules;
}

class ControlPanelTest : public PanelTest {
protected:
    ControlPanelTest() {
        // Taking values without refreshes in between: exchanges happen only
        // when the test asks for them.
        panel.SetFilePane(nullptr);
    }
};

TEST_F(ControlPanelTest, ShowsTheRuleSetAndTheMaskWhenCreated) {
    // Big5Fix is turned on over ChangedRules so that the two Other checkboxes show both states:
    // Big5Fix checked, Full2Half unchecked.
    settings.rules = ChangedRules();
    settings.rules.Big5Fix = true;
    settings.filter.Mask = u"*.jpg";
    Open();
    EXPECT_EQ(Text(IDC_FILENAME_INPUT), L"pic :num");
    EXPECT_EQ(Text(IDC_EXTENSION_INPUT), L"jpeg");
    EXPECT_EQ(Text(IDC_NUMBER_START), L"-42");
    EXPECT_EQ(Text(IDC_NUMBER_DIFF), L"5");
    EXPECT_EQ(Text(IDC_NUMBER_WIDTH), L"4");
    EXPECT_EQ(Text(IDC_REPLACE_FIND), L"(\\d+)");
    EXPECT_EQ(Text(IDC_REPLACE_REPLACE), L"#$1");
    EXPECT_EQ(Text(IDC_MASK), L"*.jpg");
    const std::vector<std::pair<int, bool>> checks = {
        {IDC_NUMBER_ENABLE, true},      {IDC_REPLACE_ENABLE, true}, {IDC_RX_ENABLE, true},
        {IDC_REPLACE_MATCH_CASE, true}, {IDC_BIG5_FIX, true},       {IDC_FULL2HALF, false},
    };
    for (const auto& [id, checked] : checks) {
        EXPECT_EQ(IsChecked(id), checked) << id;
    }
    // Each radio group is walked by id range, which relies on the group's ids running
    // consecutively from its no-change button to its last button; exactly one button per group may
    // be checked.
    for (int id = IDC_FILENAME_NO_CHANGE; id <= IDC_FILENAME_INSERT_AFTER; ++id) {
        EXPECT_EQ(IsChecked(id), id == IDC_FILENAME_INSERT_AFTER) << id;
    }
    for (int id = IDC_EXTENSION_NO_CHANGE; id <= IDC_EXTENSION_REPLACE; ++id) {
        EXPECT_EQ(IsChecked(id), id == IDC_EXTENSION_REPLACE) << id;
    }
    for (int id = IDC_CASE_NO_CHANGE; id <= IDC_CASE_FIRST; ++id) {
        EXPECT_EQ(IsChecked(id), id == IDC_CASE_FIRST) << id;
    }
    // Showing the values took nothing back and asked nothing.
    EXPECT_EQ(settings.rules.FilenameInput, u"pic :num");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ControlPanelTest, TakesEveryFieldIntoTheRuleSetAndTheMaskIntoTheFilter) {
    // Excluded attributes are set beforehand to show that the exchange writes only the mask into
    // the filter and leaves the rest of it as it was.
    settings.filter.excluded = ATTR_HIDDEN | ATTR_SYSTEM;
    Open();
    const RuleSet expected = ChangedRules();
    // The modes are stored on click, the rest is taken by the exchange.
    Click(IDC_FILENAME_INSERT_AFTER);
    Click(IDC_EXTENSION_REPLACE);
    Click(IDC_CASE_FIRST);
    Type(IDC_FILENAME_INPUT, L"pic :num");
    Type(IDC_EXTENSION_INPUT, L"jpeg");
    Type(IDC_NUMBER_START, L"-42");
    Type(IDC_NUMBER_DIFF, L"5");
    Type(IDC_NUMBER_WIDTH, L"4");
    Type(IDC_REPLACE_FIND, L"(\\d+)");
    Type(IDC_REPLACE_REPLACE, L"#$1");
    Type(IDC_MASK, L"*.png");
    // CheckDlgButton changes the check without a click notification, so these four states reach
    // the rule set only through ApplyPanelValues, unlike the radio clicks above.
    for (const int id :
         {IDC_NUMBER_ENABLE, IDC_REPLACE_ENABLE, IDC_RX_ENABLE, IDC_REPLACE_MATCH_CASE}) {
        CheckDlgButton(panel, id, BST_CHECKED);
    }

    // Besides filling the rule set, the exchange restarts the numbering from it: next from Start
    // at (-42), step from Difference (5), width from Width (4).
    panel.ApplyPanelValues();
    EXPECT_EQ(settings.rules, expected);
    EXPECT_EQ(settings.filter.Mask, u"*.png");
    EXPECT_EQ(settings.filter.excluded, ATTR_HIDDEN | ATTR_SYSTEM);
    EXPECT_EQ(panel.Numbering().numberNext, -42);
    EXPECT_EQ(panel.Numbering().numberStep, 5);
    EXPECT_EQ(panel.Numbering().numberWidth, 4);
    EXPECT_TRUE(boxes.empty());

    // These two boxes are checked only now because ChangedRules has both false; the second
    // exchange shows that each box is read.
    CheckDlgButton(panel, IDC_BIG5_FIX, BST_CHECKED);
    CheckDlgButton(panel, IDC_FULL2HALF, BST_CHECKED);
    panel.ApplyPanelValues();
    EXPECT_TRUE(settings.rules.Big5Fix);
    EXPECT_TRUE(settings.rules.Full2Half);
}

struct NumberCase {
    std::wstring text;
    std::int32_t expected;
};

TEST_F(ControlPanelTest, NumberFieldsReadTheNumberTheTextStartsWith) {
    Open();
    // The exchange reads the integer at the start of the text: leading blanks and a plus sign are
    // skipped, and reading stops at the first non-digit, so "12a" gives 12. The last two cases are
    // the ends that the range check still accepts.
    const std::vector<NumberCase> cases = {
        {L"12", 12},
        {L"  7", 7},
        {L"+5", 5},
        {L"-3", -3},
        {L"12a", 12},
        {L"0", 0},
        {L"-9999999", -9999999},
        {L"99999999", 99999999},
    };
    for (const NumberCase& c : cases) {
        Type(IDC_NUMBER_START, c.text);
        panel.ApplyPanelValues();
        EXPECT_EQ(settings.rules.NumberStart, c.expected)
            << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(panel.Numbering().numberNext, c.expected);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ControlPanelTest, ClearingStartAtStopsTheExchangeThere) {
    Open();
    // Changes before the field are taken; everything after it is not.
    Type(IDC_FILENAME_INPUT, L"new");
    Type(IDC_NUMBER_DIFF, L"5");
    Type(IDC_NUMBER_WIDTH, L"3");
    Type(IDC_REPLACE_FIND, L"x");
    Type(IDC_REPLACE_REPLACE, L"y");
    Type(IDC_MASK, L"*.txt");
    CheckDlgButton(panel, IDC_NUMBER_ENABLE, BST_CHECKED);
    CheckDlgButton(panel, IDC_FULL2HALF, BST_CHECKED);
    // Set directly, so that the loop can tell the kept value 7 from anything a failed field might
    // write.
    settings.rules.NumberStart = 7;

    // No text here starts with an integer: empty, a bare sign, letters, or a sign followed by a
    // blank.
    for (const std::wstring text : {L"", L"-", L"+", L"abc", L" - 1"}) {
        boxes.clear();
        // The focus is moved away first, so that the later focus check proves the failure moved it
        // to Start at.
        SetFocus(Item(IDC_MASK));
        Type(IDC_NUMBER_START, text);
        panel.ApplyPanelValues();
        // Exactly one warning box per failed exchange, with an exclamation icon and only an OK
        // button.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, kNotAnInteger);
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        EXPECT_EQ(settings.rules.FilenameInput, u"new");
        EXPECT_EQ(settings.rules.NumberStart, 7);
        EXPECT_EQ(settings.rules.NumberDiff, 1);
        EXPECT_EQ(settings.rules.NumberWidth, 2);
        EXPECT_EQ(settings.rules.ReplaceFind, u"");
        EXPECT_EQ(settings.rules.ReplaceReplace, u"");
        EXPECT_EQ(settings.filter.Mask, u"*.*");
        EXPECT_FALSE(settings.rules.NumberEnable);
        EXPECT_FALSE(settings.rules.Full2Half);
        // The numbering still starts again, from the values the rule set has.
        EXPECT_EQ(panel.Numbering().numberNext, 7);
        EXPECT_EQ(panel.Numbering().numberWidth, 2);
        // The field has the focus with its whole text selected.
        EXPECT_EQ(GetFocus(), Item(IDC_NUMBER_START));
        // Start 1 and end 0 cannot both survive a call that writes nothing: start must become 0,
        // and end the text's length, which is also 0 for the empty text.
        DWORD start = 1;
        DWORD end = 0;
        SendMessageW(Item(IDC_NUMBER_START), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, text.size());
    }
}

// Start at and Difference are read before Width, so their new values 3 and 4 are kept, while Width
// keeps its 2 and the mask after it keeps "*.*".
TEST_F(ControlPanelTest, InvalidWidthStopsAfterStartAndDifference) {
    Open();
    Type(IDC_NUMBER_START, L"3");
    Type(IDC_NUMBER_DIFF, L"4");
    Type(IDC_NUMBER_WIDTH, L"x");
    Type(IDC_MASK, L"*.txt");
    panel.ApplyPanelValues();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(settings.rules.NumberStart, 3);
    EXPECT_EQ(settings.rules.NumberDiff, 4);
    EXPECT_EQ(settings.rules.NumberWidth, 2);
    EXPECT_EQ(settings.filter.Mask, u"*.*");
}

// field points at the RuleSet member that the case's edit fills, so a single loop can set and read
// any of the three number fields.
struct RangeCase {
    int id;
    std::wstring text;
    std::int32_t RuleSet::*field;
    std::int32_t expected;
    std::wstring warning;  // empty: within the range
};

TEST_F(ControlPanelTest, OutOfRangeNumbersTakeTheFallbackAndShowABalloon) {
    // Start at and Difference share the wide range; Width has 1 to 256. The texts are compared
    // character for character with the balloon.
    const std::wstring wide = L"You must input an interger value between -9999999 and 99999999.";
    const std::wstring width = L"You must input an interger value between 1 and 256.";
    // A value out of range does not stop the exchange. The field takes its fallback, 2 for Width
    // and 1 for the other two, and a balloon points at it. Each range's ends are themselves
    // accepted.
    const std::vector<RangeCase> cases = {
        {IDC_NUMBER_WIDTH, L"300", &RuleSet::NumberWidth, 2, width},
        {IDC_NUMBER_WIDTH, L"0", &RuleSet::NumberWidth, 2, width},
        {IDC_NUMBER_WIDTH, L"256", &RuleSet::NumberWidth, 256, L""},
        {IDC_NUMBER_WIDTH, L"1", &RuleSet::NumberWidth, 1, L""},
        {IDC_NUMBER_START, L"-10000000", &RuleSet::NumberStart, 1, wide},
        {IDC_NUMBER_START, L"123456789", &RuleSet::NumberStart, 1, wide},
        {IDC_NUMBER_START, L"99999999999999999999999", &RuleSet::NumberStart, 1, wide},
        {IDC_NUMBER_DIFF, L"100000000", &RuleSet::NumberDiff, 1, wide},
        {IDC_NUMBER_DIFF, L"-9999999", &RuleSet::NumberDiff, -9999999, L""},
    };
    Open();
    for (const RangeCase& c : cases) {
        const std::string label(c.text.begin(), c.text.end());
        // 77 is neither a fallback nor a typed value, so the check below tells a written fallback
        // from an untouched field.
        settings.rules.*c.field = 77;
        // SetWindowTextW is not held to the edit's text limit, so the 23-digit text reaches the
        // field whole and still counts as out of range, with the fallback 1.
        Type(c.id, c.text);
        panel.ApplyPanelValues();
        EXPECT_EQ(settings.rules.*c.field, c.expected) << label;
        // The field keeps what was typed.
        EXPECT_EQ(Text(c.id), c.text) << label;
        const std::vector<Balloon> balloons = VisibleBalloons();
        if (c.warning.empty()) {
            EXPECT_TRUE(balloons.empty()) << label;
        } else {
            ASSERT_EQ(balloons.size(), 1u) << label;
            EXPECT_EQ(balloons[0].tool, Item(c.id)) << label;
            EXPECT_EQ(balloons[0].text, c.warning);
            // The platform has no message that reads a tooltip's title back
            // everywhere; the tip says what it was given.
            EXPECT_EQ(panel.RangeTip().Title(), L"Norvalex");
            EXPECT_EQ(panel.RangeTip().Icon(), TTI_ERROR);
            EXPECT_EQ(panel.RangeTip().Text(), c.warning);
        }
        // Applying an in-range value hides the balloon again, so each case starts with none
        // visible.
        Type(c.id, L"1");
        panel.ApplyPanelValues();
        EXPECT_TRUE(VisibleBalloons().empty()) << label;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ControlPanelTest, EnablingFollowsTheModesAndSubstitutes) {
    Open();
    // The defaults: no filename change, no extension replacement, no substitutes.
    EXPECT_FALSE(IsEnabled(IDC_FILENAME_INPUT));
    EXPECT_FALSE(IsEnabled(IDC_EXTENSION_INPUT));
    EXPECT_FALSE(IsEnabled(IDC_REPLACE_FIND));
    EXPECT_FALSE(IsEnabled(IDC_REPLACE_REPLACE));

    // Each click is followed by the enabled states it must leave; clicking IDC_REPLACE_ENABLE
    // twice turns the substitutes on and then off.
    struct Step {
        int click;
        std::vector<std::pair<int, bool>> enabled;
    };
    const std::vector<Step> steps = {
        {IDC_FILENAME_REPLACE, {{IDC_FILENAME_INPUT, true}}},
        {IDC_FILENAME_INSERT_BEFORE, {{IDC_FILENAME_INPUT, true}}},
        {IDC_FILENAME_INSERT_AFTER, {{IDC_FILENAME_INPUT, true}}},
        {IDC_FILENAME_NO_CHANGE, {{IDC_FILENAME_INPUT, false}}},
        {IDC_EXTENSION_REPLACE, {{IDC_EXTENSION_INPUT, true}}},
        {IDC_EXTENSION_LOWER, {{IDC_EXTENSION_INPUT, false}}},
        {IDC_EXTENSION_REPLACE, {{IDC_EXTENSION_INPUT, true}}},
        {IDC_EXTENSION_UPPER, {{IDC_EXTENSION_INPUT, false}}},
        {IDC_EXTENSION_NO_CHANGE, {{IDC_EXTENSION_INPUT, false}}},
        {IDC_REPLACE_ENABLE, {{IDC_REPLACE_FIND, true}, {IDC_REPLACE_REPLACE, true}}},
        {IDC_REPLACE_ENABLE, {{IDC_REPLACE_FIND, false}, {IDC_REPLACE_REPLACE, false}}},
    };
    for (const Step& step : steps) {
        Click(step.click);
        for (const auto& [id, enabled] : step.enabled) {
            EXPECT_EQ(IsEnabled(id), enabled) << "after clicking " << step.click << ": " << id;
        }
    }
    // The last click in each group puts the rule set back at its starting modes, which shows the
    // clicks were stored as they happened.
    EXPECT_EQ(settings.rules.FilenameMode, FilenameModes::NoChange);
    EXPECT_EQ(settings.rules.ExtensionMode, ExtensionModes::NoChange);
    EXPECT_FALSE(settings.rules.ReplaceEnable);

    // Nothing else is ever disabled.
    const std::vector<int> dependent = {IDC_FILENAME_INPUT, IDC_EXTENSION_INPUT, IDC_REPLACE_FIND,
                                        IDC_REPLACE_REPLACE};
    // The token buttons carry the ids of their edits, so they are skipped along with them; every
    // other child, labels included, must stay enabled after all the clicks.
    for (HWND child = GetWindow(panel, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        const bool isDependent =
            std::find(dependent.begin(), dependent.end(), id) != dependent.end();
        if (!isDependent) {
            EXPECT_TRUE(IsWindowEnabled(child)) << id;
        }
    }
}

TEST_F(ControlPanelTest, EnablingAtStartFollowsTheRuleSet) {
    settings.rules = ChangedRules();
    Open();
    EXPECT_TRUE(IsEnabled(IDC_FILENAME_INPUT));
    EXPECT_TRUE(IsEnabled(IDC_EXTENSION_INPUT));
    EXPECT_TRUE(IsEnabled(IDC_REPLACE_FIND));
    EXPECT_TRUE(IsEnabled(IDC_REPLACE_REPLACE));
}

TEST_F(ControlPanelTest, RadioClicksStoreTheirModeDirectly) {
    Open();
    // Each mode field receives the id of the radio clicked, so the stored mode values equal the
    // radio ids.
    const std::vector<std::pair<int, std::int32_t RuleSet::*>> radios = {
        {IDC_FILENAME_INSERT_BEFORE, &RuleSet::FilenameMode},
        {IDC_EXTENSION_UPPER, &RuleSet::ExtensionMode},
        {IDC_CASE_LOWER, &RuleSet::CaseMode},
        {IDC_CASE_UPPER, &RuleSet::CaseMode},
    };
    for (const auto& [id, field] : radios) {
        Click(id);
        EXPECT_EQ(settings.rules.*field, id);
    }
    // A number field without a number does not keep a mode from being stored.
    Type(IDC_NUMBER_START, L"");
    Click(IDC_CASE_FIRST);
    EXPECT_EQ(settings.rules.CaseMode, CaseModes::First);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ControlPanelTest, SubstituteOptionsAreTakenOnClick) {
    Open();
    // Each click flips its rule at once, with no exchange; the second click on the regular
    // expression box turns it off again.
    Click(IDC_RX_ENABLE);
    EXPECT_TRUE(settings.rules.RXEnable);
    Click(IDC_REPLACE_MATCH_CASE);
    EXPECT_TRUE(settings.rules.ReplaceMatchCase);
    Click(IDC_REPLACE_ENABLE);
    EXPECT_TRUE(settings.rules.ReplaceEnable);
    Click(IDC_RX_ENABLE);
    EXPECT_FALSE(settings.rules.RXEnable);
}

TEST_F(ControlPanelTest, PanelTextsComeFromTheStringTable) {
    Open();
    const std::vector<std::pair<int, std::wstring>> texts = {
        {1012, L"Filenames"},
        {1013, L"No Change"},
        {1014, L"Replace"},
        {1015, L"Insert Before"},
        {1016, L"Insert After"},
        {1029, L"Case"},
        {1030, L"No Change"},
        {1031, L"Lower"},
        {1032, L"Upper"},
        {1033, L"First"},
        {1035, L"Extensions"},
        {1023, L"No Change"},
        {1024, L"Lower Case"},
        {1025, L"Upper Case"},
        {1026, L"Replace"},
        {1034, L"Numbers"},
        {1039, L"Enable"},
        {1040, L"Start at"},
        {1041, L"Difference"},
        {1042, L"Width"},
        {1043, L"String Substitutes"},
        {1044, L"Enable"},
        {1053, L"Match Case"},
        {1045, L"Regular Expression"},
        {1051, L"Find"},
        {1052, L"Replace"},
        {1050, L"Mask"},
        {1054, L"Other"},
        {1055, L"Correct big5-extension characters."},
        {1056, L"Map full-width symbols to half-width"},
        {1048, L"Rename"},
    };
    // The count must match the pairs above, so a pair dropped from the list fails here.
    ASSERT_EQ(texts.size(), 31u);
    // Every text is spoiled first, so that a match afterwards proves SetPanelTexts wrote it; the
    // template's own text could not pass.
    for (const auto& [id, text] : texts) {
        SetWindowTextW(Item(id), L"?");
    }
    HMENU menu = CXEditCtrl::TokenMenu();
    ASSERT_NE(menu, nullptr);
    // One item of the menu from CXEditCtrl::TokenMenu is spoiled too, to show that SetPanelTexts
    // rewrites the menu as well as the dialog.
    ModifyMenuW(menu, IDS_TOKEN_EXT, MF_BYCOMMAND | MF_STRING, IDS_TOKEN_EXT, L"?");

    panel.SetPanelTexts();
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(Text(id), text) << id;
    }
    // The group box without a text stays without one.
    EXPECT_EQ(Text(IDC_MASK_GROUP), L"");
    // The restored item holds the token, a tab and the label, with & before its mnemonic letter.
    wchar_t item[64] = {};
    GetMenuStringW(menu, IDS_TOKEN_EXT, item, 64, MF_BYCOMMAND);
    EXPECT_STREQ(item, L":ext\t&Extension");
}

TEST_F(ControlPanelTest, FieldsHaveTheirTextLimits) {
    Open();
    // The number limits fit the ends of the ranges: 8 characters hold both -9999999 and 99999999,
    // and 3 hold the width's 256.
    const std::vector<std::pair<int, LRESULT>> limits = {
        {IDC_FILENAME_INPUT, 256},  {IDC_EXTENSION_INPUT, 256},
        {IDC_NUMBER_START, 8},      {IDC_NUMBER_DIFF, 8},
        {IDC_NUMBER_WIDTH, 3},      {IDC_REPLACE_FIND, 260},
        {IDC_REPLACE_REPLACE, 260}, {IDC_MASK, 260},
    };
    for (const auto& [id, limit] : limits) {
        EXPECT_EQ(SendMessageW(Item(id), EM_GETLIMITTEXT, 0, 0), limit) << id;
    }
}

}  // namespace
}  // namespace norvalex::test

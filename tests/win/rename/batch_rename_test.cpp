// PerformRename on real folders under Wine. Every test ends with the
// fixture's check that no file was lost, duplicated or changed.
#include <algorithm>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "format_text.h"
#include "journal_paths.h"
#include "journal_store.h"
#include "language.h"
#include "move_or_ask.h"
#include "resource.h"
#include "wide_path.h"

namespace norvalex::test {
namespace {

using FileMap = std::map<std::wstring, std::string>;

// Box texts for name clashes are compared with the system's own message for this error, read once.
const std::wstring kAlreadyExists = SystemErrorText(ERROR_ALREADY_EXISTS);

// Adds the work folder in journal-text form and resource-string loading to the fixture.
class PerformRenameTest : public BatchTest {
protected:
    // Journal texts start with the work folder, narrowed the same way JournalText narrows it.
    std::string Folder() const { return Narrow(work.Path()); }
    std::wstring Text(UINT id) const { return LoadText(id); }
};

// A straight swap needs no free name: both moves succeed, and the journal records one pair per
// row, in row order.
TEST_F(PerformRenameTest, ExchangesTwoNames) {
    CreateFiles({{L"a.txt", "A"}, {L"b.txt", "B"}});
    SetRows({{L"a.txt", L"b.txt"}, {L"b.txt", L"a.txt"}});
    Rename();
    EXPECT_EQ(Files(), (FileMap{{L"a.txt", "B"}, {L"b.txt", "A"}}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(JournalText(L"undo\\undo01.undo"), Folder() + "|a.txt>b.txt|b.txt>a.txt");
    // The batch's journal is the only one stored, and it takes the newest level, undo01.
    EXPECT_EQ(ListNames(Program(L"undo\\")), std::vector<std::wstring>{L"undo01.undo"});
    // The lists were rescanned.
    EXPECT_EQ(host.refreshes, 1);
    ASSERT_EQ(current.RowCount(), 2);
    EXPECT_EQ(current.Entry(0).name, u"a.txt");
}

TEST_F(PerformRenameTest, StoredJournalHasTheExactBytes) {
    CreateFiles({{L"a.txt", "A"}});
    SetRows({{L"a.txt", L"b.txt"}});
    Rename();
    // The expected file is the eight header bytes as written, then the folder, the old name and
    // the new name as little-endian UTF-16, each with its terminating zero unit, then "UD" at the
    // end.
    std::string expected("UD\0\0\x08\0\0\0", 8);
    for (const wchar_t unit : work.Path() + L'\0' + L"a.txt" + L'\0' + L"b.txt" + L'\0') {
        // Low byte first, then high byte, so L"a" becomes 0x61, 0x00.
        expected += static_cast<char>(unit & 0xFF);
        expected += static_cast<char>(unit >> 8);
    }
    expected += "UD";
    EXPECT_EQ(ReadBytes(Program(L"undo\\undo01.undo")), expected);
}

// A row whose preview name equals its name is still moved and recorded, so the journal holds
// same.txt>same.txt before other>renamed.
TEST_F(PerformRenameTest, NameEqualToTheOldNameIsMovedOutAndBack) {
    CreateFiles({{L"same.txt", "S"}, {L"other", "O"}});
    SetRows({{L"same.txt", L"same.txt"}, {L"other", L"renamed"}});
    Rename();
    EXPECT_EQ(Files(), (FileMap{{L"renamed", "O"}, {L"same.txt", "S"}}));
    EXPECT_EQ(JournalText(L"undo\\undo01.undo"), Folder() + "|same.txt>same.txt|other>renamed");
}

TEST_F(PerformRenameTest, OnlySelectedRowsWhenThereIsASelection) {
    CreateFiles({{L"1", "one"}, {L"2", "two"}, {L"3", "three"}});
    // The selection is given as {2, 0}, yet the journal lists rows 0 and 2 in row order, and row 1
    // keeps its name.
    SetRows({{L"1", L"x1"}, {L"2", L"x2"}, {L"3", L"x3"}}, {2, 0});
    Rename();
    EXPECT_EQ(Files(), (FileMap{{L"2", "two"}, {L"x1", "one"}, {L"x3", "three"}}));
    EXPECT_EQ(JournalText(L"undo\\undo01.undo"), Folder() + "|1>x1|3>x3");
}

TEST_F(PerformRenameTest, FoldersAreRenamedLikeFiles) {
    // The folder exists before CreateFiles runs, so CreateFiles' own attempt to create it fails
    // harmlessly; only the file inside counts for TearDown.
    ASSERT_TRUE(CreateDirectoryW((work.Path() + L"dir").c_str(), nullptr));
    CreateFiles({{L"dir\\inside", "I"}});
    SetRows({{L"dir", L"folder"}});
    Rename();
    EXPECT_EQ(Files(), (FileMap{{L"folder", "<folder>"}}));
    // The contents moved with the folder, under the folder's new name.
    EXPECT_EQ(ReadBytes(work.Path() + L"folder\\inside"), "I");
}

TEST_F(PerformRenameTest, EmptyListTouchesNoJournal) {
    CreateDirectoryW(Program(L"undo").c_str(), nullptr);
    // An older journal whose bytes must survive untouched.
    ASSERT_TRUE(WriteBytes(Program(L"undo\\undo01.undo"), "older batch"));
    settings.AutoDeleteThumbsDB = true;
    CreateFiles({{L"Thumbs.db", "thumbs"}});
    // With no rows set, even the Thumbs.db deletion is skipped, no journal is written and the
    // lists are not refreshed.
    Rename();
    EXPECT_EQ(ListNames(Program(L"undo\\")), std::vector<std::wstring>{L"undo01.undo"});
    EXPECT_EQ(ReadBytes(Program(L"undo\\undo01.undo")), "older batch");
    EXPECT_EQ(host.refreshes, 0);
    EXPECT_EQ(Files(), (FileMap{{L"Thumbs.db", "thumbs"}}));
}

TEST_F(PerformRenameTest, RefusedConfirmationDoesNothing) {
    settings.Confirm = true;
    CreateFiles({{L"a", "A"}});
    SetRows({{L"a", L"b"}});
    Answer({{IDCANCEL}});
    Rename();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Do you really want to perform rename?");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}}));
    // Cancel at the confirmation comes before anything is written: the undo folder is not even
    // created.
    EXPECT_EQ(GetFileAttributesW(Program(L"undo").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(host.refreshes, 0);
}

TEST_F(PerformRenameTest, ConfirmedBatchRuns) {
    settings.Confirm = true;
    CreateFiles({{L"a", "A"}});
    SetRows({{L"a", L"b"}});
    Answer({{IDOK}});
    Rename();
    EXPECT_EQ(Files(), (FileMap{{L"b", "A"}}));
}

TEST_F(PerformRenameTest, SecondStartWhileRunningIsRefused) {
    CreateFiles({{L"a", "A"}});
    SetRows({{L"a", L"b"}});
    batchRenameRunning = true;
    // With the flag already set, PerformRename returns without moving anything. Any box would fail
    // the test through the fixture's hook, because no answer is scripted.
    Rename();
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}}));
    EXPECT_TRUE(batchRenameRunning);
    // Cleared by hand, since TearDown expects the flag to be false.
    batchRenameRunning = false;
}

TEST_F(PerformRenameTest, SecondFileToTheSameNameIsSkippedOnContinue) {
    // The comparison below relies on the system message starting with this English text.
    ASSERT_EQ(kAlreadyExists.rfind(L"File already exists.", 0), 0u);
    CreateFiles({{L"a", "A"}, {L"b", "B"}});
    SetRows({{L"a", L"same"}, {L"b", L"same"}});
    Answer({{IDCONTINUE}});
    // b's move to "same" fails once a has taken the name. Continue skips b, which keeps its name
    // and is left out of the journal.
    Rename();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kAlreadyExists);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_CANCELTRYCONTINUE | MB_ICONERROR));
    EXPECT_EQ(Files(), (FileMap{{L"b", "B"}, {L"same", "A"}}));
    EXPECT_EQ(JournalText(L"undo\\undo01.undo"), Folder() + "|a>same");
}

TEST_F(PerformRenameTest, NewNameOfAnUntouchedFileLeavesTheFileInTheSubfolder) {
    CreateFiles({{L"a", "A"}, {L"taken", "T"}});
    // Only row 0 is selected, so "taken" is an untouched file that blocks a's way back out of the
    // subfolder.
    SetRows({{L"a", L"taken"}}, {0});
    Answer({{IDCONTINUE}});
    Rename();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kAlreadyExists);
    const std::vector<std::wstring> temp = TempFolders();
    ASSERT_EQ(temp.size(), 1u);
    // On Continue, a stays in the subfolder under its new name, so the work folder shows that
    // subfolder beside "taken".
    EXPECT_EQ(Files(), (FileMap{{L"taken", "T"}, {temp[0], "<folder>"}}));
    EXPECT_EQ(ReadBytes(work.Path() + temp[0] + L"\\taken"), "A");
    // The stored pair names where the file really is, so that an undo brings
    // back this file and leaves the untouched one alone.
    EXPECT_EQ(JournalText(L"undo\\undo01.undo"), Folder() + "|a>" + Narrow(temp[0]) + "\\taken");
    // The scripted OK answers the box that reports the undo's success.
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(boxes.back().text, Text(IDS_UNDO_SUCCESS));
    // The batch's subfolder, empty now, goes with the undo.
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}, {L"taken", "T"}}));
}

TEST_F(PerformRenameTest, TryAgainRepeatsTheMoveOfAFileHeldOpen) {
    CreateFiles({{L"held", "H"}, {L"free", "F"}});
    HANDLE handle =
        CreateFileW((work.Path() + L"held").c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    SetRows({{L"held", L"held2"}, {L"free", L"free2"}});
    // The handle lacks delete sharing, so moving held fails. The first Try Again fails again, the
    // second closes the handle before returning, and the third try moves the file.
    Answer({{IDTRYAGAIN}, {IDTRYAGAIN, [&] { CloseHandle(handle); }}});
    Rename();
    EXPECT_EQ(boxes.size(), 2u) << "the move was tried three times";
    EXPECT_EQ(Files(), (FileMap{{L"free2", "F"}, {L"held2", "H"}}));
    // Retried moves are recorded once, in row order.
    EXPECT_EQ(JournalText(L"undo\\undo01.undo"), Folder() + "|held>held2|free>free2");
}

TEST_F(PerformRenameTest, ContinueSkipsAFileHeldOpen) {
    CreateFiles({{L"held", "H"}, {L"free", "F"}});
    HANDLE handle =
        CreateFileW((work.Path() + L"held").c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    SetRows({{L"held", L"held2"}, {L"free", L"free2"}});
    Answer({{IDCONTINUE}});
    Rename();
    // Closed only after the batch, so held's move failed and Continue left it under its old name.
    CloseHandle(handle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, SystemErrorText(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(Files(), (FileMap{{L"free2", "F"}, {L"held", "H"}}));
    EXPECT_EQ(JournalText(L"undo\\undo01.undo"), Folder() + "|free>free2");
}

TEST_F(PerformRenameTest, NamesTheFileSystemRefusesAreSkipped) {
    // Wine keeps ':' as a plain character; a real Windows refuses it too.
    CreateFiles({{L"q", "Q"}, {L"p", "P"}, {L"ok", "K"}});
    // '?' and '|' are refused in names; each of the two boxes is answered Continue, and only ok is
    // renamed.
    SetRows({{L"q", L"what?"}, {L"p", L"a|b"}, {L"ok", L"fine"}});
    Answer({{IDCONTINUE}, {IDCONTINUE}});
    Rename();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, SystemErrorText(ERROR_INVALID_NAME));
    EXPECT_EQ(Files(), (FileMap{{L"fine", "K"}, {L"p", "P"}, {L"q", "Q"}}));
    EXPECT_EQ(JournalText(L"undo\\undo01.undo"), Folder() + "|ok>fine");
}

TEST_F(PerformRenameTest, CancelInStageOneRollsBackWithoutAsking) {
    // ConfirmUndo stays on, yet the roll-back after Cancel asks nothing; the second scripted
    // answer is for the box reporting its success.
    settings.ConfirmUndo = true;
    CreateDirectoryW(Program(L"undo").c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(Program(L"undo\\undo01.undo"), "older batch"));
    CreateFiles({{L"a", "A"}, {L"b", "B"}, {L"c", "C"}});
    HANDLE handle =
        CreateFileW((work.Path() + L"b").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    SetRows({{L"a", L"x"}, {L"b", L"y"}, {L"c", L"z"}});
    // Cancel at the sharing-violation box for b stops the batch in its first stage, and the
    // roll-back gives a its old name again.
    Answer({{IDCANCEL}, {IDOK}});
    Rename();
    CloseHandle(handle);
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{SystemErrorText(ERROR_SHARING_VIOLATION),
                                                     Text(IDS_UNDO_SUCCESS)}));
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}, {L"b", "B"}, {L"c", "C"}}));
    EXPECT_TRUE(settings.ConfirmUndo);
    // The store is as before the batch, apart from the scratch journal.
    EXPECT_EQ(ListNames(Program(L"undo\\")), (std::vector<std::wstring>{L"tmp", L"undo01.undo"}));
    // The older journal keeps its bytes, because a rolled-back batch is not stored over it.
    EXPECT_EQ(ReadBytes(Program(L"undo\\undo01.undo")), "older batch");
}

TEST_F(PerformRenameTest, CancelInStageTwoGivesEveryFileItsOldName) {
    // Stage 2 lists the subfolder in name order under Wine: "a" (b's file)
    // and then "b" (a's file) come back, then y meets the untouched file "y"
    // and the user cancels. The roll-back knows all three moves.
    CreateFiles({{L"a", "A"}, {L"b", "B"}, {L"c", "C"}, {L"y", "untouched"}});
    SetRows({{L"a", L"b"}, {L"b", L"a"}, {L"c", L"y"}}, {0, 1, 2});
    Answer({{IDCANCEL}, {IDOK}});
    Rename();
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{kAlreadyExists, Text(IDS_UNDO_SUCCESS)}));
    // The roll-back's success box is a plain information box with OK.
    EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}, {L"b", "B"}, {L"c", "C"}, {L"y", "untouched"}}));
    // Nothing of the rolled-back batch is stored; only the scratch journal remains.
    EXPECT_TRUE(ListNames(Program(L"undo\\")) == std::vector<std::wstring>{L"tmp"});
}

TEST_F(PerformRenameTest, JournalThatCannotBeOpenedAsksAndCancelStops) {
    CreateDirectoryW(Program(L"undo").c_str(), nullptr);
    // A folder in the place of the scratch journal keeps that journal from being opened.
    ASSERT_TRUE(CreateDirectoryW(Program(L"undo\\tmp").c_str(), nullptr));
    CreateFiles({{L"a", "A"}});
    SetRows({{L"a", L"b"}});
    Answer({{IDCANCEL}});
    Rename();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"An error occurred when wrote data to an undo file!");
    // Cancel is the default button: Enter does not start renames that
    // cannot be undone.
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON2));
    // Cancel stops the batch before any file moves.
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}}));
    EXPECT_EQ(CountUndoJournals(), 0) << "no journal without moves in the store";
    // The lists are refreshed even though nothing moved.
    EXPECT_EQ(host.refreshes, 1);
}

TEST_F(PerformRenameTest, JournalThatCannotBeOpenedAsksAndOkGoesOn) {
    CreateDirectoryW(Program(L"undo").c_str(), nullptr);
    ASSERT_TRUE(CreateDirectoryW(Program(L"undo\\tmp").c_str(), nullptr));
    CreateFiles({{L"a", "A"}, {L"b", "B"}});
    SetRows({{L"a", L"x"}, {L"b", L"y"}});
    const std::wstring unwritten = L"An error occurred when wrote data to an undo file!";
    Answer({{IDOK}});
    Rename();
    // The user was told once; the records the journal misses are not
    // reported one by one.
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{unwritten}));
    EXPECT_EQ(Files(), (FileMap{{L"x", "A"}, {L"y", "B"}}));
    // Without its final journal the working journal stands for the batch.
    EXPECT_EQ(ListNames(Program(L"undo\\")), (std::vector<std::wstring>{L"tmp", L"undo01.undo"}));
    Answer({{IDOK}});
    // The undo works from the journal that stands for the batch and brings both names back; OK
    // answers its success box.
    Undo();
    EXPECT_EQ(boxes.back().text, Text(IDS_UNDO_SUCCESS));
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}, {L"b", "B"}}));
}

TEST_F(PerformRenameTest, NoSubfolderIsReportedAndLeavesTheStoreAsItWas) {
    CreateDirectoryW(Program(L"undo").c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(Program(L"undo\\undo01.undo"), "older batch"));
    CreateFiles({{L"a", "A"}});
    SetRows({{L"a", L"b"}});
    // The batch's folder does not exist, so its subfolder cannot be made there.
    settings.LastPath = work.Path() + L"missing\\";
    // OK answers the error box; the batch stops with no file moved and no journal stored.
    Answer({{IDOK}});
    Rename();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{SystemErrorText(ERROR_PATH_NOT_FOUND)});
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(Files(), (FileMap{{L"a", "A"}}));
    EXPECT_EQ(ListNames(Program(L"undo\\")), std::vector<std::wstring>{L"undo01.undo"});
    EXPECT_EQ(ReadBytes(Program(L"undo\\undo01.undo")), "older batch");
    EXPECT_EQ(host.refreshes, 1);
}

// Folder paths whose journal the undo would refuse: the device-namespace
// form of a command line, a saved "C:/x/", a folder longer than the longest
// path the system takes. Given as they are, the batch is refused with a
// message and nothing moves; the first two, normalised as the program does
// when a folder is chosen, are the work folder, and their batch is undone.
// A folder deeper than MAX_PATH is no such folder: its batch is undone too.
TEST_F(PerformRenameTest, BatchIsRefusedInAFolderItsUndoWouldRefuse) {
    // The work folder written with forward slashes, as a saved "C:/x/" would be.
    std::wstring slashes = work.Path();
    std::replace(slashes.begin(), slashes.end(), L'\\', L'/');
    std::wstring deep = work.Path();
    std::wstring relative;
    // Nested folders, each named by 60 'd's plus the path length so far, are added until the path
    // reaches 300 characters. With a 40-character work path, the first level adds 60 d's, "40" and
    // a backslash, 63 characters in all.
    while (deep.size() < 300) {
        relative += std::wstring(60, L'd') + std::to_wstring(deep.size()) + L"\\";
        deep = work.Path() + relative;
        ASSERT_TRUE(CreateDirectoryW(deep.c_str(), nullptr)) << deep.size();
    }
    // A folder name of 32768 'o's, longer than any path the system takes.
    const std::wstring overlong = work.Path() + std::wstring(32768, L'o') + L"\\";
    CreateFiles({{L"a", "A"}, {relative + L"c", "C"}});
    const std::vector<std::wstring> forms = {L"\\\\?\\" + work.Path(), slashes, overlong};
    for (const std::wstring& form : forms) {
        SCOPED_TRACE(Narrow(form.substr(0, 300)));
        boxes.clear();
        settings.LastPath = form;
        SetRows({{L"a", L"b"}});
        // OK answers the warning that refuses the batch.
        Answer({{IDOK}});
        Rename();
        // The warning names the folder exactly as it was given.
        EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{FormatText(IDS_FOLDER_NOT_UNDOABLE, form)});
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
        EXPECT_EQ(ReadBytes(work.Path() + L"a"), "A");
        EXPECT_EQ(ReadBytes(deep + L"c"), "C");
        EXPECT_EQ(CountUndoJournals(), 0);

        // The form as the program normalises a chosen folder.
        const std::wstring chosen = ToWide(NormalFolderPath(FromWide(form)));
        if (form == overlong) {
            // Normalising leaves the overlong folder non-undoable, so it gets no second run.
            EXPECT_FALSE(IsUndoableFolder(FromWide(chosen)));
            continue;
        }
        EXPECT_EQ(chosen, work.Path());
        settings.LastPath = chosen;
        SetRows({{L"a", L"b"}});
        // Under the normalised path, the same row renames a to b with no box, and the undo brings
        // a back.
        Rename();
        EXPECT_EQ(ReadBytes(work.Path() + L"b"), "A");
        Answer({{IDOK}});
        Undo();
        EXPECT_EQ(boxes.back().text, Text(IDS_UNDO_SUCCESS));
        EXPECT_EQ(ReadBytes(work.Path() + L"a"), "A");
    }
    // The deep folder is longer than MAX_PATH minus one, yet it is undoable. Its batch runs
    // without a warning and stores exactly one journal, and its undo removes that journal again.
    ASSERT_GT(deep.size(), 259u);
    EXPECT_TRUE(IsUndoableFolder(FromWide(deep)));
    boxes.clear();
    settings.LastPath = deep;
    SetRows({{L"c", L"b"}});
    Rename();
    EXPECT_EQ(ReadBytes(deep + L"b"), "C");
    EXPECT_EQ(CountUndoJournals(), 1);
    Answer({{IDOK}});
    Undo();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Text(IDS_UNDO_SUCCESS)});
    EXPECT_EQ(ReadBytes(deep + L"c"), "C");
    EXPECT_EQ(CountUndoJournals(), 0);
}

TEST_F(PerformRenameTest, ThumbsDbGoesAtTheEndOfEveryBatchWithRows) {
    settings.AutoDeleteThumbsDB = true;
    CreateFiles({{L"a", "A"}, {L"Thumbs.db", "thumbs"}});
    // Tells TearDown that the Thumbs.db contents are meant to be gone.
    expectedGone = {"thumbs"};
    SetRows({{L"a", L"b"}});
    Rename();
    // Thumbs.db has been deleted, and only the renamed file remains.
    EXPECT_EQ(Files(), (FileMap{{L"b", "A"}}));
}

TEST_F(PerformRenameTest, ElevenBatchesKeepTheNewestTen) {
    CreateFiles({{L"n0", "N"}});
    for (int batch = 1; batch <= 11; ++batch) {
        // Each batch moves the file one step on: batch k renames n(k-1) to n(k).
        SetRows({{L"n" + std::to_wstring(batch - 1), L"n" + std::to_wstring(batch)}});
        Rename();
    }
    EXPECT_EQ(Files(), (FileMap{{L"n11", "N"}}));
    // The store keeps ten levels. undo01 holds batch 11 (n10>n11), undo10 holds batch 2 (n1>n2),
    // and batch 1's journal is gone.
    EXPECT_EQ(CountUndoJournals(), 10);
    EXPECT_EQ(JournalText(L"undo\\undo01.undo"), Folder() + "|n10>n11");
    EXPECT_EQ(JournalText(L"undo\\undo10.undo"), Folder() + "|n1>n2");
    // Ten undos, newest first; the eleventh finds no journal and asks nothing.
    for (int undo = 1; undo <= 10; ++undo) {
        Answer({{IDOK}});
        Undo();
        // Undo k brings the name back to n(11-k): n10 after the first undo, n1 after the tenth.
        EXPECT_EQ(Files(), (FileMap{{L"n" + std::to_wstring(11 - undo), "N"}})) << undo;
        EXPECT_EQ(CountUndoJournals(), 10 - undo);
    }
    const std::size_t shown = boxes.size();
    // A box here would fail the test through the hook. The box count stays the same and n1 keeps
    // its name, since batch 1 has no journal left.
    Undo();
    EXPECT_EQ(boxes.size(), shown);
    EXPECT_EQ(Files(), (FileMap{{L"n1", "N"}}));
}

}  // namespace
}  // namespace norvalex::test

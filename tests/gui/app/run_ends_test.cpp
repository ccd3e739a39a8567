// How long runs end, on the real main window with real files: the rescan
// of the folder that closes a batch or an undo lets the window answer while
// the user's input waits for the new lists, and then acts on them; another
// program's messages cannot change the current folder under a run, and a
// change they make to the panel meanwhile is shown once the run has ended;
// a run over a folder and its sub-folders shows one bar and one count for the
// whole tree, and Stop works in it as in a single folder. Each test ends
// with a census.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "journal_contents.h"
#include "journal_store.h"
#include "rename_test_files.h"
#include "run_fixture.h"
#include "tree_files.h"
#include "undo_last_rename.h"

namespace shell_test {
namespace {

using namespace norvalex;

// Another thread that sends the main window ModalMain's probe again as soon
// as it has been handled, until it is destroyed.
class Prober {
public:
    explicit Prober(HWND window) : m_window(window) {
        m_thread = CreateThread(nullptr, 0, &Prober::Loop, this, 0, nullptr);
    }
    ~Prober() {
        m_stop = true;
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    Prober(const Prober&) = delete;
    Prober& operator=(const Prober&) = delete;

private:
    static DWORD WINAPI Loop(LPVOID self) {
        auto* prober = static_cast<Prober*>(self);
        while (!prober->m_stop) {
            DWORD_PTR result = 0;
            SendMessageTimeoutW(prober->m_window, ModalMain::ProbeMessage(), 0, 0, SMTO_NORMAL,
                                1000, &result);
        }
        return 0;
    }

    HWND m_window;
    HANDLE m_thread = nullptr;
    std::atomic<bool> m_stop{false};
};

// Input given while the rescan that closes a run goes on, and what it
// must have done once the run has ended.
struct RescanInput {
    const char* what;
    // The run is an undo of the batch made first (else the batch itself).
    bool undo;
    // Posts the input (the focus is on the current names).
    void (*give)(ModalMain& m);
    // Completes what the input began, once it has been handled; false while
    // it has not been handled yet.
    bool (*finish)(ModalMain& m);
    // The name each file has in the end.
    std::wstring (*name)(int file);
    // The boxes shown in all (the message box hook answers OK).
    std::vector<UINT> boxes;
};

std::ostream& operator<<(std::ostream& out, const RescanInput& input) { return out << input.what; }

HWND LabelEdit(ModalMain& m) { return ListView_GetEditControl(CurrentList(m)); }

const RescanInput kInputs[] = {
    // Ctrl+Z: the undo of the batch just made runs once the batch has ended.
    {"Ctrl+Z during the batch's rescan",
     false,
     [](ModalMain& m) {
         HoldModifiers({VK_CONTROL});
         PostKey(CurrentList(m), 'Z');
     },
     [](ModalMain& m) {
         if (m.ControlPanel().IsBatchRenameRunning() || CountUndoJournals() > 0) return false;
         HoldModifiers({});
         return true;
     },
     [](int file) { return OldName(file); },
     {IDS_UNDO_SUCCESS}},
    // End and F2: the edit opens on the last row of the new list (the last
    // file under its new name), and the name typed there is given.
    {"End and F2 during the batch's rescan",
     false,
     [](ModalMain& m) {
         PostKey(CurrentList(m), VK_END);
         PostKey(CurrentList(m), VK_F2);
     },
     [](ModalMain& m) {
         HWND edit = LabelEdit(m);
         if (edit == nullptr) return false;
         wchar_t text[64] = {};
         GetWindowTextW(edit, text, 64);
         // Only the name of the new list's row is taken further.
         if (std::wstring(text) == NewName(kFiles - 1)) SetWindowTextW(edit, L"typed.txt");
         PostKey(edit, VK_RETURN);
         return true;
     },
     [](int file) { return file == kFiles - 1 ? std::wstring(L"typed.txt") : NewName(file); },
     {}},
    // Enter: a second batch renames the names the undo gave back.
    {"Enter during the undo's rescan",
     true,
     [](ModalMain& m) { PostKey(CurrentList(m), VK_RETURN); },
     [](ModalMain& m) {
         return !m.ControlPanel().IsBatchRenameRunning() && CountUndoJournals() == 1;
     },
     [](int file) { return NewName(file); },
     {IDS_UNDO_SUCCESS}},
};

// Runs over the 2,000 files whose tests look in while the run goes on.
class RunWatchedTest : public RunProgressTest {
protected:
    void SetUp() override {
        RunProgressTest::SetUp();
        // The undo store is in the folder: a second batch must not rename it.
        theSettings.filter.excluded |= ATTR_FOLDER;
    }

    // The run (an undo of the batch made first, or that batch) has made its
    // last move and stored its journal: what the thread does now is the
    // closing rescan.
    bool RunIsAtItsRescan(ModalMain& m, bool undo) const {
        if (!m.ControlPanel().IsBatchRenameRunning()) return false;
        const bool stored = m_folder.Exists(L"undo\\undo01.undo");
        if (undo) return !stored && m_folder.Exists(OldName(m_count - 1));
        return stored && !m_folder.Exists(L"undo\\tmp") && m_folder.Exists(NewName(m_count - 1));
    }

    // Steps that start the run with `start` and wait until it has ended;
    // an undo has the batch of every file to take back first.
    static std::vector<ModalMain::Step> RunSteps(bool undo,
                                                 const std::function<void(ModalMain&)>& start) {
        std::vector<ModalMain::Step> steps;
        if (undo) {
            steps.push_back(
                [](ModalMain& m) { PostClick(m.ControlPanel().GetDlgItem(IDC_RENAME)); });
            steps.push_back(UntilRunEnds());
        }
        steps.push_back([start](ModalMain& m) {
            SetFocus(CurrentList(m));
            start(m);
        });
        steps.push_back(UntilRunEnds());
        return steps;
    }

    // RunSteps of a run started as the user starts it (Rename, or Undo),
    // with another program sending the main window `main` a probe from then
    // on; `atRescan` is called once, on the first probe handled during the
    // run's closing rescan, and `reached` tells whether it was.
    std::vector<ModalMain::Step> ProbedRunSteps(ModalMain& main, bool undo,
                                                std::unique_ptr<Prober>& prober, bool& reached,
                                                std::function<void(ModalMain&)> atRescan) const {
        main.onProbe = [this, undo, &prober, &reached, atRescan](ModalMain& m) {
            if (!reached && prober && RunIsAtItsRescan(m, undo)) {
                reached = true;
                atRescan(m);
            }
        };
        return RunSteps(undo, [undo, &prober](ModalMain& m) {
            prober = std::make_unique<Prober>(m.GetSafeHwnd());
            if (undo) {
                m.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
            } else {
                PostClick(m.ControlPanel().GetDlgItem(IDC_RENAME));
            }
        });
    }
};

class InputDuringTheRescan : public RunWatchedTest,
                             public ::testing::WithParamInterface<RescanInput> {};

// The input reaches the window while the rescan runs, waits for it, and
// then acts on the new lists: what it does matches the names on disk.
TEST_P(InputDuringTheRescan, WaitsForTheNewListsAndActsOnThem) {
    const RescanInput input = GetParam();
    CreateFiles(kFiles);
    std::unique_ptr<Prober> prober;
    bool given = false;
    bool finished = false;
    ModalMain main;
    std::vector<ModalMain::Step> steps =
        ProbedRunSteps(main, input.undo, prober, given, [&](ModalMain& m) { input.give(m); });
    steps.push_back([&](ModalMain& m) {
        finished = input.finish(m);
        if (!finished) m.Wait(kRunSeconds);
    });
    steps.push_back(UntilRunEnds());
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    prober.reset();
    HoldModifiers({});
    EXPECT_TRUE(given) << "no input was given during the rescan";
    EXPECT_TRUE(finished);
    std::vector<std::wstring> boxes;
    for (UINT id : input.boxes) boxes.push_back(LoadText(id));
    EXPECT_EQ(m_boxes, boxes);
    EXPECT_EQ(NamedCensusFaults(input.name), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, InputDuringTheRescan, ::testing::ValuesIn(kInputs));

// A moment of a run at which another program's messages try to change the
// current folder.
struct HeldMoment {
    const char* what;
    // The run is an undo of the batch made first (else the batch itself).
    bool undo;
    // At the rescan that closes the run, else halfway through its moves.
    bool atRescan;
};

std::ostream& operator<<(std::ostream& out, const HeldMoment& moment) { return out << moment.what; }

class FolderHeldDuringARun : public RunWatchedTest,
                             public ::testing::WithParamInterface<HeldMoment> {};

// Another program selects the folder above the current one in the tree
// and opens a rename of the current folder's label while the run is on:
// both are refused, so the run, its rescan and the lists stay with the
// folder whose files were renamed, and the caption says so.
TEST_P(FolderHeldDuringARun, AnotherProgramCanNeitherSelectNorRenameAFolder) {
    const HeldMoment moment = GetParam();
    CreateFiles(kFiles);
    const std::wstring folder = theSettings.LastPath;
    std::unique_ptr<Prober> prober;
    bool tried = false;
    HTREEITEM selectedBefore = nullptr;
    HTREEITEM selectedAfter = nullptr;
    bool editOpened = false;
    ModalMain main;
    main.onProbe = [&](ModalMain& m) {
        if (tried || !prober || !m.ControlPanel().IsBatchRenameRunning()) return;
        if (moment.atRescan ? !RunIsAtItsRescan(m, moment.undo)
                            : ReadProgress(ProgressWindow(m)).percent < 50) {
            return;
        }
        tried = true;
        HWND tree = Tree(m);
        selectedBefore = TreeView_GetSelection(tree);
        TreeView_SelectItem(tree, TreeView_GetParent(tree, selectedBefore));
        selectedAfter = TreeView_GetSelection(tree);
        if (TreeView_EditLabel(tree, selectedAfter) != nullptr) {
            editOpened = true;
            TreeView_EndEditLabelNow(tree, TRUE);
        }
    };
    auto startRun = [&](ModalMain& m) {
        m_slow = !moment.atRescan;
        prober = std::make_unique<Prober>(m.GetSafeHwnd());
        if (moment.undo) {
            m.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
        } else {
            PostClick(m.ControlPanel().GetDlgItem(IDC_RENAME));
        }
    };
    std::wstring caption;
    std::wstring firstRow;
    std::vector<ModalMain::Step> steps = RunSteps(moment.undo, startRun);
    steps.push_back([&](ModalMain& m) {
        prober.reset();
        wchar_t text[MAX_PATH + 64] = {};
        GetWindowTextW(m.GetSafeHwnd(), text, MAX_PATH + 64);
        caption = text;
        ListView_GetItemText(CurrentList(m), 0, 0, text, MAX_PATH + 64);
        firstRow = text;
    });
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    ASSERT_TRUE(tried) << "the run ended before the moment";
    EXPECT_NE(selectedBefore, nullptr);
    EXPECT_EQ(selectedAfter, selectedBefore);
    EXPECT_FALSE(editOpened);
    EXPECT_EQ(theSettings.LastPath, folder);
    EXPECT_EQ(caption.substr(caption.size() - std::min(caption.size(), folder.size())), folder);
    EXPECT_EQ(firstRow, moment.undo ? OldName(0) : NewName(0));
    EXPECT_EQ(CensusFaults([&](int) { return !moment.undo; }), "");
}

const HeldMoment kHeldMoments[] = {
    {"the batch's moves", false, false},
    {"the batch's rescan", false, true},
    {"the undo's moves", true, false},
};

INSTANTIATE_TEST_SUITE_P(Moments, FolderHeldDuringARun, ::testing::ValuesIn(kHeldMoments));

// A change another program makes to the panel while the rescan that closes
// a run lists the folder, and the lists once the run has ended.
struct PanelChange {
    const char* what;
    // The run is an undo of the batch made first (else the batch itself).
    bool undo;
    // Sends the change, as another program's messages reach the panel.
    void (*send)(CControlPanel& panel);
    // The rows of the current names, and the first row of each list.
    int rows;
    std::wstring firstCurrent;
    std::wstring firstPreview;
};

std::ostream& operator<<(std::ostream& out, const PanelChange& change) {
    return out << change.what;
}

const PanelChange kPanelChanges[] = {
    // The mask asks for a rescan: only the files it matches are listed.
    {"a mask during the batch's rescan", false,
     [](CControlPanel& panel) { SetWindowTextW(panel.GetDlgItem(IDC_MASK), L"new_f000*"); }, 10,
     NewName(0), L"new_" + NewName(0)},
    // The file name mode asks for a new preview, the mask then for a
    // rescan: only the files it matches are listed, under unchanged names.
    {"Filename unchanged and a mask during the undo's rescan", true,
     [](CControlPanel& panel) {
         CheckRadioButton(panel.GetSafeHwnd(), IDC_FILENAME_NO_CHANGE, IDC_FILENAME_INSERT_AFTER,
                          IDC_FILENAME_NO_CHANGE);
         HWND button = panel.GetDlgItem(IDC_FILENAME_NO_CHANGE);
         panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILENAME_NO_CHANGE, BN_CLICKED),
                           reinterpret_cast<LPARAM>(button));
         SetWindowTextW(panel.GetDlgItem(IDC_MASK), L"f000*");
     },
     10, OldName(0), OldName(0)},
};

class PanelChangedDuringTheRescan : public RunWatchedTest,
                                    public ::testing::WithParamInterface<PanelChange> {};

// The refresh the change asks for waits for the rescan and then runs: the
// lists show what the panel says, not what it said when the rescan began.
TEST_P(PanelChangedDuringTheRescan, IsShownOnceTheRunHasEnded) {
    const PanelChange change = GetParam();
    CreateFiles(kFiles);
    std::unique_ptr<Prober> prober;
    bool sent = false;
    ModalMain main;
    int rows = -1;
    int previewRows = -1;
    std::wstring firstCurrent;
    std::wstring firstPreview;
    std::vector<ModalMain::Step> steps = ProbedRunSteps(
        main, change.undo, prober, sent, [&](ModalMain& m) { change.send(m.ControlPanel()); });
    steps.push_back([&](ModalMain& m) {
        prober.reset();
        rows = ListView_GetItemCount(CurrentList(m));
        previewRows = ListView_GetItemCount(PreviewList(m));
        wchar_t text[MAX_PATH] = {};
        ListView_GetItemText(CurrentList(m), 0, 0, text, MAX_PATH);
        firstCurrent = text;
        ListView_GetItemText(PreviewList(m), 0, 0, text, MAX_PATH);
        firstPreview = text;
    });
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_TRUE(sent) << "the run ended before its rescan was seen";
    EXPECT_EQ(rows, change.rows);
    EXPECT_EQ(previewRows, change.rows);
    EXPECT_EQ(firstCurrent, change.firstCurrent);
    EXPECT_EQ(firstPreview, change.firstPreview);
    EXPECT_EQ(CensusFaults([&](int) { return !change.undo; }), "");
}

INSTANTIATE_TEST_SUITE_P(Changes, PanelChangedDuringTheRescan, ::testing::ValuesIn(kPanelChanges));

// What the progress window showed over a run, looked at again and again:
// each activity in turn, whether the bar went back within one, and the
// count's text.
struct Watched {
    std::vector<std::wstring> activities;
    int highest = -1;
    bool wentBack = false;
    std::wstring count;

    Shown Look(HWND progress) {
        const Shown shown = ReadProgress(progress);
        if (progress == nullptr) return shown;
        if (activities.empty() || activities.back() != shown.activity) {
            activities.push_back(shown.activity);
            highest = -1;
        }
        wentBack = wentBack || shown.percent < highest;
        highest = std::max(highest, shown.percent);
        count = ItemText(progress, IDC_PROGRESS_COUNT);
        return shown;
    }
};

// A three-level tree of 40 folders and 1,000 files whose names the rules'
// Big5 repair mends, listed with Include Sub-folders: one batch renames
// folders and files alike, folder by folder.
class TreeRuns : public RunProgressTest {
protected:
    void SetUp() override {
        RunProgressTest::SetUp();
        theSettings.rules = RuleSet{};  // as a new user has them: the Big5 repair on
        theSettings.filter.subFolders = true;
        m_tree = test::MakeBig5Tree(1000);
        ASSERT_TRUE(test::CreateTree(m_folder.Path(), m_tree));
    }

    // Every file of the tree once, under the old or the new names of all
    // entries, with its content; no temporary folder anywhere.
    std::string TreeCensus(bool renamed) const {
        std::string faults;
        if (UserFiles(m_folder.Path()) != test::TreeFiles(m_tree, renamed)) {
            faults += "the files are not those of the tree\n";
        }
        if (!test::TempFoldersBelow(m_folder.Path()).empty()) {
            faults += "a temporary folder is left\n";
        }
        return faults;
    }

    // Every file once somewhere below the folder, with its content.
    bool EachFileOnce() const {
        std::vector<std::string> contents;
        for (const auto& [path, content] : UserFiles(m_folder.Path())) contents.push_back(content);
        std::sort(contents.begin(), contents.end());
        return contents == test::TreeContents(m_tree) &&
               test::TempFoldersBelow(m_folder.Path()).empty();
    }

    // The rows of the run: every folder and file of the tree.
    std::wstring CountOfAll() const { return L" " + std::to_wstring(m_tree.size()) + L" "; }

    std::vector<test::TreeEntry> m_tree;
};

class StopTreeBatch : public TreeRuns, public ::testing::WithParamInterface<int> {};

// One bar and one count for the whole tree, from the first folder to the
// last: the bar never goes back and the count is of every row; Stop at a
// point of the whole run rolls the tree back, which again shows one bar of
// its own, and leaves every file under its old name and the store empty.
TEST_P(StopTreeBatch, ShowsOneBarForTheWholeTreeAndRollsItBack) {
    const int percent = GetParam();
    m_slow = true;
    Watched watched;
    int stoppedAt = -1;
    std::wstring countAtStop;
    ModalMain main;
    const std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) { PostClick(m.ControlPanel().GetDlgItem(IDC_RENAME)); },
        [&](ModalMain& m) {
            HWND progress = ProgressWindow(m);
            const Shown shown = watched.Look(progress);
            if (progress == nullptr || shown.percent < percent) {
                if (m.ControlPanel().IsBatchRenameRunning()) m.Wait(kRunSeconds);
                return;
            }
            stoppedAt = shown.percent;
            countAtStop = watched.count;
            PostClick(GetDlgItem(progress, IDC_PROGRESS_STOP));
        },
        [&](ModalMain& m) {
            watched.Look(ProgressWindow(m));
            UntilRunEnds()(m);
        },
    };
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(watched.activities,
              (std::vector<std::wstring>{LoadText(IDS_PROGRESS_TREE_RENAMING),
                                         LoadText(IDS_PROGRESS_TREE_MOVING_BACK)}));
    EXPECT_FALSE(watched.wentBack);
    EXPECT_GE(stoppedAt, percent);
    EXPECT_LT(stoppedAt, percent + 10);
    EXPECT_NE(countAtStop.find(CountOfAll()), std::wstring::npos) << Narrow(countAtStop);
    EXPECT_EQ(m_boxes, std::vector<std::wstring>{LoadText(IDS_UNDO_SUCCESS)});
    EXPECT_EQ(TreeCensus(false), "");
    EXPECT_EQ(CountUndoJournals(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Points, StopTreeBatch, ::testing::Values(30, 70));

// The undo of a tree shows one bar too; stopped halfway, every file is
// once in the tree and the journal stays unfinished; the next Undo
// finishes it and every file has its old name again.
TEST_F(TreeRuns, AnUndoOfTheTreeShowsOneBarAndIsFinishedAfterItsStop) {
    Watched watched;
    int stoppedAt = -1;
    bool eachOnceAtStop = false;
    unsigned journalsAtStop = 0;
    JournalState stateAtStop = JournalState::Finished;
    ModalMain main;
    std::vector<ModalMain::Step> steps = BatchThenSlowUndo();
    steps.push_back([&](ModalMain& m) {
        HoldModifiers({});
        HWND progress = ProgressWindow(m);
        const Shown shown = watched.Look(progress);
        if (progress == nullptr || shown.percent < 50) {
            if (m.ControlPanel().IsBatchRenameRunning()) m.Wait(kRunSeconds);
            return;
        }
        stoppedAt = shown.percent;
        PostClick(GetDlgItem(progress, IDC_PROGRESS_STOP));
    });
    steps.push_back(UntilRunEnds());
    steps.push_back([&](ModalMain&) { eachOnceAtStop = EachFileOnce(); });
    AddSteps(steps, FinishStoppedUndo(journalsAtStop, stateAtStop));
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(watched.activities, std::vector<std::wstring>{LoadText(IDS_PROGRESS_TREE_UNDOING)});
    EXPECT_FALSE(watched.wentBack);
    EXPECT_GE(stoppedAt, 50);
    EXPECT_TRUE(eachOnceAtStop);
    EXPECT_EQ(journalsAtStop, 1u);
    EXPECT_EQ(stateAtStop, JournalState::Interrupted);
    EXPECT_EQ(m_boxes,
              (std::vector<std::wstring>{LoadText(IDS_UNDO_STOPPED), LoadText(IDS_UNDO_SUCCESS)}));
    EXPECT_EQ(TreeCensus(false), "");
    EXPECT_EQ(CountUndoJournals(), 0u);
}

}  // namespace
}  // namespace shell_test

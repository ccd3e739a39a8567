// Long batches and undos as a user lives them on the real main window, run
// modally with the application's key filter, on 2,000 real files: the
// progress window appears once a run has taken half a second (a quick batch
// shows none); Stop, clicked or as Escape, rolls a batch back in either of
// its stages, and halts an undo that the next Undo finishes; a failed move
// asks over the progress window and the batch goes on; another program's
// messages are answered throughout, and the user's input to the main window
// changes nothing until the run has ended. Each test ends with a census of
// the folder and of the undo store.
//
// The moves are slowed to about as slow as a USB stick's, so that every
// point of a stage comes after the window has appeared.
#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app_settings.h"
#include "file_ops.h"
#include "journal_contents.h"
#include "journal_store.h"
#include "language.h"
#include "message_box.h"
#include "modal_main.h"
#include "rename_test_files.h"
#include "resource.h"
#include "run_fixture.h"
#include "shell_fixture.h"
#include "start_process.h"
#include "undo_last_rename.h"

namespace shell_test {
namespace {

using namespace norvalex;

// Another program that sends the main window WM_NULL every 100 ms, from the
// moment it is started until it is stopped.
class Pinger {
public:
    struct Ping {
        ULONGLONG sent;
        double milliseconds;
    };

    Pinger(HWND window, const std::wstring& folder) : m_out(folder + L"pings.txt") {
        const std::wstring event = L"NorvalexPingerStop" + std::to_wstring(GetCurrentProcessId());
        m_stop = CreateEventW(nullptr, TRUE, FALSE, event.c_str());
        wchar_t self[MAX_PATH];
        const std::wstring path(self, GetModuleFileNameW(nullptr, self, MAX_PATH));
        std::wstring commandLine = L"\"" + path.substr(0, path.rfind(L'\\') + 1) +
                                   L"window_ping_helper.exe\" " +
                                   std::to_wstring(reinterpret_cast<INT_PTR>(window)) + L" 100 " +
                                   event + L" \"" + m_out + L"\"";
        m_started = norvalex::test::StartProcess(commandLine, m_process);
    }
    ~Pinger() {
        Stop();
        CloseHandle(m_stop);
    }
    Pinger(const Pinger&) = delete;
    Pinger& operator=(const Pinger&) = delete;

    bool Started() const { return m_started; }

    // Ends the other program; what it measured.
    std::vector<Ping> Stop() {
        std::vector<Ping> pings;
        if (!m_started) {
            return pings;
        }
        m_started = false;
        SetEvent(m_stop);
        WaitForSingleObject(m_process.hProcess, 10000);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
        std::istringstream lines(norvalex::test::ReadBytes(m_out).value_or(""));
        Ping ping{};
        while (lines >> ping.sent >> ping.milliseconds) {
            pings.push_back(ping);
        }
        return pings;
    }

private:
    std::wstring m_out;
    HANDLE m_stop = nullptr;
    PROCESS_INFORMATION m_process{};
    bool m_started = false;
};

// Where a batch is stopped: its stage, how far into it, and how.
struct StopPoint {
    int stage;
    int percent;
    bool escape;
};

std::ostream& operator<<(std::ostream& out, const StopPoint& point) {
    return out << "stage " << point.stage << " at " << point.percent << " %"
               << (point.escape ? " by Escape" : " by a click");
}

class StopBatch : public RunProgressTest, public ::testing::WithParamInterface<StopPoint> {};

// Stop rolls the batch back: every file has its old name and its content
// again, no subfolder is left, the store holds the earlier journals as they
// were, and the roll-back's report is the one message. During the roll-back
// Stop is withdrawn, and neither a click on it nor Escape changes anything.
TEST_P(StopBatch, RollsTheBatchBackAndLeavesTheStoreAsItWas) {
    const StopPoint stop = GetParam();
    CreateFiles(kFiles);
    AddEarlierJournals();
    const auto storeBefore = Store();
    m_slow = true;
    Shown stoppedAt;
    bool rollBackShown = false;
    bool stopOfferedInRollBack = true;
    ModalMain main;
    const std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) { PostClick(m.ControlPanel().GetDlgItem(IDC_RENAME)); },
        [&](ModalMain& m) {
            HWND progress = ProgressWindow(m);
            const Shown shown = ReadProgress(progress);
            if (shown.activity != StageText(IDS_PROGRESS_RENAMING, stop.stage) ||
                shown.percent < stop.percent) {
                if (m.ControlPanel().IsBatchRenameRunning()) {
                    m.Wait(kRunSeconds);
                }
                return;
            }
            stoppedAt = shown;
            HWND button = GetDlgItem(progress, IDC_PROGRESS_STOP);
            // Escape as the keyboard sends it, to the window with the focus.
            if (stop.escape) {
                PostKey(GetFocus(), VK_ESCAPE);
            } else {
                PostClick(button);
            }
        },
        [&](ModalMain& m) {
            HWND progress = ProgressWindow(m);
            if (ReadProgress(progress).activity != StageText(IDS_PROGRESS_MOVING_BACK, 1)) {
                if (m.ControlPanel().IsBatchRenameRunning()) {
                    m.Wait(kRunSeconds);
                }
                return;
            }
            rollBackShown = true;
            HWND button = GetDlgItem(progress, IDC_PROGRESS_STOP);
            stopOfferedInRollBack = IsWindowEnabled(button) != FALSE;
            PostClick(button);
            PostKey(GetFocus(), VK_ESCAPE);
            m_slow = false;
        },
        UntilRunEnds(),
    };
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_GE(stoppedAt.percent, stop.percent);
    EXPECT_LT(stoppedAt.percent, stop.percent + 10);
    EXPECT_TRUE(rollBackShown);
    EXPECT_FALSE(stopOfferedInRollBack);
    EXPECT_EQ(m_boxes, std::vector<std::wstring>{LoadText(IDS_UNDO_SUCCESS)});
    EXPECT_EQ(CensusFaults([](int) { return false; }), "");
    EXPECT_EQ(Store(), storeBefore);
}

INSTANTIATE_TEST_SUITE_P(Points, StopBatch,
                         ::testing::Values(StopPoint{1, 10, false}, StopPoint{1, 50, false},
                                           StopPoint{1, 90, false}, StopPoint{2, 10, false},
                                           StopPoint{2, 50, false}, StopPoint{2, 90, false},
                                           StopPoint{1, 50, true}));

// Stop halfway through the undo's first stage: the files it had moved get
// their old names, the others keep their new ones, each file once in the
// folder and no subfolder left; the journal stays, unfinished, and the next
// Undo (Ctrl+Z, as the first) brings the rest back and takes it from the
// store.
TEST_F(RunProgressTest, AnUndoStoppedHalfwayIsFinishedByTheNextUndo) {
    CreateFiles(kFiles);
    Shown stoppedAt;
    int restoredAtStop = -1;
    std::string censusAtStop = "not taken";
    unsigned journalsAtStop = 0;
    JournalState stateAtStop = JournalState::Finished;
    ModalMain main;
    std::vector<ModalMain::Step> steps = BatchThenSlowUndo();
    steps.push_back([&](ModalMain& m) {
        HoldModifiers({});
        HWND progress = ProgressWindow(m);
        const Shown shown = ReadProgress(progress);
        if (shown.activity != StageText(IDS_PROGRESS_UNDOING, 1) || shown.percent < 50) {
            if (m.ControlPanel().IsBatchRenameRunning()) {
                m.Wait(kRunSeconds);
            }
            return;
        }
        stoppedAt = shown;
        PostClick(GetDlgItem(progress, IDC_PROGRESS_STOP));
    });
    steps.push_back(UntilRunEnds());
    steps.push_back([&](ModalMain&) {
        restoredAtStop = 0;
        for (int file = 0; file < kFiles; ++file) {
            restoredAtStop += m_folder.Exists(OldName(file)) ? 1 : 0;
        }
        censusAtStop = CensusFaults([this](int file) { return !m_folder.Exists(OldName(file)); });
    });
    AddSteps(steps, FinishStoppedUndo(journalsAtStop, stateAtStop));
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_GE(stoppedAt.percent, 50);
    EXPECT_EQ(censusAtStop, "");
    EXPECT_GE(restoredAtStop, kFiles / 2);
    EXPECT_LT(restoredAtStop, kFiles * 3 / 4);
    EXPECT_EQ(journalsAtStop, 1u);
    EXPECT_EQ(stateAtStop, JournalState::Interrupted);
    EXPECT_EQ(m_boxes,
              (std::vector<std::wstring>{LoadText(IDS_UNDO_STOPPED), LoadText(IDS_UNDO_SUCCESS)}));
    EXPECT_EQ(CensusFaults([](int) { return false; }), "");
    EXPECT_EQ(CountUndoJournals(), 0u);
}

// The input a user may give during a run, through the main loop: a click on
// a check box of the panel, a character typed into a rule field, a click on
// the folder tree, Enter (a second Rename) and Ctrl+Z (an Undo).
void GiveInput(ModalMain& m) {
    PostClick(m.ControlPanel().GetDlgItem(IDC_NUMBER_ENABLE));
    PostTyped(m.ControlPanel().GetDlgItem(IDC_FILENAME_INPUT), L'Q');
    HWND tree = Tree(m);
    RECT root{};
    if (HTREEITEM item = TreeView_GetRoot(tree); item != nullptr) {
        TreeView_GetItemRect(tree, item, &root, TRUE);
    }
    const LPARAM at = MAKELPARAM((root.left + root.right) / 2, (root.top + root.bottom) / 2);
    PostMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(tree, WM_LBUTTONUP, 0, at);
    PostKey(m.ControlPanel().GetDlgItem(IDC_FILENAME_INPUT), VK_RETURN);
    HoldModifiers({VK_CONTROL});
    PostKey(CurrentList(m), 'Z');
}

// Another program's SendMessageTimeout(WM_NULL) every 100 ms is answered
// all through the moves of a batch of 2,000 files (at 20 points at least;
// the closing rescan of the folder is not counted): a batch that stopped
// answering would hold each of them for the seconds its moves take, while
// the bound leaves room for a loaded machine (how fast the answers come is
// for tools/bench-rescan-answer.sh to measure),
// and input given before and after the progress window appeared changes
// neither the panel, the rules, the folder, nor the batch's result.
TEST_F(RunProgressTest, TheMainWindowAnswersAndRefusesInputThroughoutABatch) {
    CreateFiles(kFiles);
    m_slow = true;
    std::unique_ptr<Pinger> pinger;
    ULONGLONG runStart = 0;
    ULONGLONG movesEnd = 0;
    bool inputBeforeWindow = false;
    bool inputWithWindow = false;
    std::wstring fieldBefore;
    std::wstring fieldAfter;
    LRESULT checkBefore = -1;
    LRESULT checkAfter = -2;
    const std::wstring folderBefore = theSettings.LastPath;
    ModalMain main;
    const std::vector<ModalMain::Step> steps = {
        [&](ModalMain& m) {
            fieldBefore = ItemText(m.ControlPanel(), IDC_FILENAME_INPUT);
            checkBefore =
                SendMessageW(m.ControlPanel().GetDlgItem(IDC_NUMBER_ENABLE), BM_GETCHECK, 0, 0);
            // Its record goes into the undo store's folder, out of the census.
            CreateDirectoryW(m_folder.Path(L"undo").c_str(), nullptr);
            pinger = std::make_unique<Pinger>(m.GetSafeHwnd(), m_folder.Path(L"undo\\"));
            PostClick(m.ControlPanel().GetDlgItem(IDC_RENAME));
        },
        [&](ModalMain& m) {
            runStart = GetTickCount64();
            inputBeforeWindow =
                m.ControlPanel().IsBatchRenameRunning() && ProgressWindow(m) == nullptr;
            GiveInput(m);
        },
        [&](ModalMain& m) {
            HoldModifiers({});
            if (ProgressWindow(m) == nullptr) {
                if (m.ControlPanel().IsBatchRenameRunning()) {
                    m.Wait(kRunSeconds);
                }
                return;
            }
            inputWithWindow = true;
            GiveInput(m);
        },
        [&](ModalMain& m) {
            HoldModifiers({});
            if (m.ControlPanel().IsBatchRenameRunning()) {
                const Shown shown = ReadProgress(ProgressWindow(m));
                if (shown.activity == StageText(IDS_PROGRESS_RENAMING, 2) && shown.percent < 100) {
                    movesEnd = GetTickCount64();
                }
                m.Wait(kRunSeconds);
                return;
            }
            fieldAfter = ItemText(m.ControlPanel(), IDC_FILENAME_INPUT);
            checkAfter =
                SendMessageW(m.ControlPanel().GetDlgItem(IDC_NUMBER_ENABLE), BM_GETCHECK, 0, 0);
        },
    };
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    ASSERT_TRUE(pinger && pinger->Started());
    const std::vector<Pinger::Ping> pings = pinger->Stop();
    constexpr double kLongestWait = 500.0;
    int during = 0;
    for (const Pinger::Ping& ping : pings) {
        if (ping.sent >= runStart && ping.sent + 100 <= movesEnd) {
            ++during;
            EXPECT_LT(ping.milliseconds, kLongestWait)
                << "sent " << ping.sent - runStart << " ms in";
        }
    }
    EXPECT_GE(during, 20);
    EXPECT_TRUE(inputBeforeWindow);
    EXPECT_TRUE(inputWithWindow);
    EXPECT_EQ(fieldAfter, fieldBefore);
    EXPECT_EQ(checkAfter, checkBefore);
    EXPECT_EQ(theSettings.rules.FilenameInput, u"new_");
    EXPECT_EQ(theSettings.LastPath, folderBefore);
    EXPECT_EQ(m_boxes, std::vector<std::wstring>{});
    EXPECT_EQ(CensusFaults([](int) { return true; }), "");
    EXPECT_EQ(CountUndoJournals(), 1u);
}

// A move that fails (the file is held open by another program) asks over
// the progress window, which waits for the answer; Continue skips the file
// and the batch goes on to its end.
TEST_F(RunProgressTest, AFailedMoveAsksOverTheProgressWindowAndTheBatchGoesOn) {
    CreateFiles(kFiles);
    SetMessageBoxHook(nullptr);
    constexpr int kHeld = 1500;
    const HANDLE held = CreateFileW(m_folder.Path(OldName(kHeld)).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    m_slow = true;
    bool boxOverWindow = false;
    bool windowWaited = false;
    ModalMain main;
    const std::vector<ModalMain::Step> steps = {
        [](ModalMain& m) { PostClick(m.ControlPanel().GetDlgItem(IDC_RENAME)); },
        [&](ModalMain& m) {
            HWND progress = ProgressWindow(m);
            HWND box = progress != nullptr ? OwnedWindow(progress) : nullptr;
            if (box == nullptr) {
                if (m.ControlPanel().IsBatchRenameRunning()) {
                    m.Wait(kRunSeconds);
                }
                return;
            }
            boxOverWindow = true;
            windowWaited = IsWindowEnabled(progress) == FALSE;
            PostClick(GetDlgItem(box, IDCONTINUE));
        },
        UntilRunEnds(),
    };
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    CloseHandle(held);
    EXPECT_TRUE(boxOverWindow);
    EXPECT_TRUE(windowWaited);
    EXPECT_EQ(CensusFaults([](int file) { return file != kHeld; }), "");
    EXPECT_EQ(CountUndoJournals(), 1u);
}

// Counts the dialogs created with the main window as their owner.
class DialogsCreated {
public:
    explicit DialogsCreated(HWND owner) {
        s_owner = owner;
        s_count = 0;
        m_hook = SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId());
    }
    ~DialogsCreated() { UnhookWindowsHookEx(m_hook); }
    DialogsCreated(const DialogsCreated&) = delete;
    DialogsCreated& operator=(const DialogsCreated&) = delete;
    static int Count() { return s_count; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
            if (create->hwndParent == s_owner && IS_INTRESOURCE(create->lpszClass) &&
                LOWORD(reinterpret_cast<ULONG_PTR>(create->lpszClass)) == 0x8002) {
                ++s_count;
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_owner = nullptr;
    static inline int s_count = 0;
    HHOOK m_hook;
};

// A batch done in well under half a second shows no window at all.
TEST_F(RunProgressTest, AQuickBatchShowsNoProgressWindow) {
    CreateFiles(20);
    std::unique_ptr<DialogsCreated> dialogs;
    ModalMain main;
    const std::vector<ModalMain::Step> steps = {
        [&](ModalMain& m) {
            dialogs = std::make_unique<DialogsCreated>(m.GetSafeHwnd());
            PostClick(m.ControlPanel().GetDlgItem(IDC_RENAME));
        },
        UntilRunEnds(),
    };
    EXPECT_EQ(main.Run(steps), ModalMain::kScriptEnded);
    EXPECT_EQ(DialogsCreated::Count(), 0);
    EXPECT_EQ(CensusFaults([](int) { return true; }), "");
}

}  // namespace
}  // namespace shell_test

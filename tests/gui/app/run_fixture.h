// What the tests of long runs on the real main window share: 2,000 real
// files with known names and contents, moves that can be slowed to about
// as slow as a USB stick's, message boxes answered and recorded, the
// progress window read as the user sees it, clicks and keys posted as the
// mouse and the keyboard give them, and the census of the folder.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
// commctrl.h needs windows.h first.
#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <map>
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
#include "shell_fixture.h"
#include "undo_last_rename.h"

namespace shell_test {

inline constexpr int kFiles = 2000;
// Milliseconds added to every move while the moves are slowed.
inline constexpr DWORD kSlowMove = 2;
// The longest a step waits for a run (or a point of it), in seconds.
inline constexpr int kRunSeconds = 180;

inline std::wstring OldName(int file) {
    wchar_t name[32];
    std::swprintf(name, 32, L"f%04d.txt", file);
    return name;
}

inline std::wstring NewName(int file) { return L"new_" + OldName(file); }

inline std::string Content(int file) { return "content of file " + std::to_string(file); }

// The run's progress window while it is on screen, else nullptr.
inline HWND ProgressWindow(HWND main) {
    return OwnedWindow(
        main, [](HWND window) { return GetDlgItem(window, IDC_PROGRESS_STOP) != nullptr; });
}

inline std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[512] = {};
    GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

// What the progress window shows: what runs, and how far its stage is.
struct Shown {
    std::wstring activity;
    int percent = -1;
};

inline Shown ReadProgress(HWND progress) {
    if (progress == nullptr) {
        return {};
    }
    HWND bar = GetDlgItem(progress, IDC_PROGRESS_BAR);
    const LRESULT range = SendMessageW(bar, PBM_GETRANGE, FALSE, 0);
    const LRESULT position = SendMessageW(bar, PBM_GETPOS, 0, 0);
    return {ItemText(progress, IDC_PROGRESS_ACTIVITY),
            range > 0 ? static_cast<int>(position * 100 / range) : 0};
}

// The activity text of a stage as the window shows it.
inline std::wstring StageText(UINT textId, int stage) {
    std::wstring text = norvalex::LoadText(textId);
    text.replace(text.find(L"%u"), 2, std::to_wstring(stage));
    return text;
}

// A click as the mouse gives it, on the middle of `window`.
inline void PostClick(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const LPARAM at = MAKELPARAM(client.right / 2, client.bottom / 2);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window, WM_LBUTTONUP, 0, at);
}

// A typed character: its key-down, the character, its key-up.
inline void PostTyped(HWND window, wchar_t character) {
    const auto key = static_cast<WPARAM>(character);
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    PostMessageW(window, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(window, WM_CHAR, character, 1 | (scan << 16));
    PostMessageW(window, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

class RunProgressTest : public MainWindowKeysTest {
protected:
    void SetUp() override {
        MainWindowKeysTest::SetUp();
        norvalex::theSettings.rules.FilenameMode = norvalex::FilenameModes::InsertBefore;
        norvalex::theSettings.rules.FilenameInput = u"new_";
        norvalex::SetFileFaultHook([this](norvalex::FileOp op) {
            if (op == norvalex::FileOp::Move && m_slow) {
                Sleep(kSlowMove);
            }
            return false;
        });
        norvalex::SetMessageBoxHook([this](HWND owner, const std::wstring& text, UINT) {
            m_boxes.push_back(text);
            m_boxOwners.push_back(owner);
            return IDOK;
        });
    }
    void TearDown() override {
        norvalex::SetFileFaultHook(nullptr);
        MainWindowKeysTest::TearDown();
    }

    void CreateFiles(int count) {
        m_count = count;
        for (int file = 0; file < count; ++file) {
            m_folder.AddFile(OldName(file), 0, Content(file));
        }
    }

    // Journals of two earlier batches (their bytes never matter).
    void AddEarlierJournals() {
        CreateDirectoryW(m_folder.Path(L"undo").c_str(), nullptr);
        m_folder.AddFile(L"undo\\undo01.undo", 0, "journal of the last batch");
        m_folder.AddFile(L"undo\\undo02.undo", 0, "journal of the batch before");
    }

    // The journals of the store with their bytes.
    std::map<std::wstring, std::string> Store() const {
        std::map<std::wstring, std::string> journals =
            norvalex::test::FilesBelow(m_folder.Path(L"undo\\"));
        std::erase_if(journals, [](const auto& file) { return file.first == L"tmp"; });
        return journals;
    }

    // The census: every file once, directly in the folder, under its new
    // name when `renamed` says so, else its old one, with its content, and
    // nothing else beside the undo store. One line per fault (ten at most).
    std::string CensusFaults(const std::function<bool(int)>& renamed) const {
        return NamedCensusFaults(
            [&renamed](int file) { return renamed(file) ? NewName(file) : OldName(file); });
    }

    // The same with the name of each file given by `name`.
    std::string NamedCensusFaults(const std::function<std::wstring(int)>& name) const {
        std::map<std::wstring, std::string> expected;
        for (int file = 0; file < m_count; ++file) {
            expected[name(file)] = Content(file);
        }
        const std::map<std::wstring, std::string> found = UserFiles(m_folder.Path());
        std::ostringstream faults;
        int shown = 0;
        auto fault = [&](const std::wstring& name, const char* what) {
            if (shown++ < 10) {
                faults << Narrow(name) << ": " << what << "\n";
            }
        };
        for (const auto& [name, content] : expected) {
            const auto at = found.find(name);
            if (at == found.end()) {
                fault(name, "missing");
            } else if (at->second != content) {
                fault(name, "other content");
            }
        }
        for (const auto& [name, content] : found) {
            if (expected.count(name) == 0) {
                fault(name, "not expected");
            }
        }
        for (const std::wstring& name : m_folder.Names()) {
            if (name != L"undo" && expected.count(name) == 0 && found.count(name) == 0) {
                fault(name, "left in the folder");
            }
        }
        return faults.str();
    }

    static std::string Narrow(const std::wstring& text) { return {text.begin(), text.end()}; }

    // Ctrl+Z as the keyboard gives it to the current names; the step after
    // lets Ctrl go.
    static void PostUndoKey(ModalMain& m) {
        HoldModifiers({VK_CONTROL});
        PostKey(CurrentList(m), 'Z');
    }

    // The first steps of the tests of a stopped undo: the batch of every
    // file, then its undo by Ctrl+Z with the moves slowed.
    std::vector<ModalMain::Step> BatchThenSlowUndo() {
        return {
            [](ModalMain& m) { PostClick(m.ControlPanel().GetDlgItem(IDC_RENAME)); },
            UntilRunEnds(),
            [this](ModalMain& m) {
                m_slow = true;
                PostUndoKey(m);
            },
        };
    }

    // The last steps of those tests: the store as the stop left it into
    // `journals` and `state`, then the next Undo (Ctrl+Z) at full speed,
    // until it has ended.
    std::vector<ModalMain::Step> FinishStoppedUndo(unsigned& journals,
                                                   norvalex::JournalState& state) {
        return {
            [this, &journals, &state](ModalMain& m) {
                journals = norvalex::CountUndoJournals();
                norvalex::JournalContents contents;
                state = norvalex::ReadNewestJournal(contents);
                m_slow = false;
                PostUndoKey(m);
            },
            [](ModalMain& m) {
                HoldModifiers({});
                UntilRunEnds()(m);
            },
        };
    }

    static void AddSteps(std::vector<ModalMain::Step>& steps, std::vector<ModalMain::Step> more) {
        steps.insert(steps.end(), more.begin(), more.end());
    }

    // Steps that wait until the run (started by the step before) has ended.
    static ModalMain::Step UntilRunEnds() {
        return [](ModalMain& m) {
            if (m.ControlPanel().IsBatchRenameRunning()) {
                m.Wait(kRunSeconds);
            }
        };
    }

    int m_count = 0;
    bool m_slow = false;
    std::vector<std::wstring> m_boxes;
    std::vector<HWND> m_boxOwners;
};

}  // namespace shell_test

#include <algorithm>

#include "message_box.h"
#include "progress_dlg.h"
#include "resource.h"
#include "taskbar_progress.h"
#include "wide_path.h"
#include "window_progress.h"

namespace norvalex {
namespace {

// A run that ends sooner shows no window.
constexpr DWORD kShowDelay = 500;
// How often the windows get to handle their messages: often enough that
// another program's message is answered well within 100 ms, and seldom
// enough to cost nothing measurable against the moves.
constexpr DWORD kPumpInterval = 10;
constexpr DWORD kPumpBudget = 20;
// The window's texts and bars change at most this often.
constexpr DWORD kUpdateInterval = 100;

UINT ActivityText(RunActivity activity) {
    switch (activity) {
        case RunActivity::Undoing:
            return IDS_PROGRESS_UNDOING;
        case RunActivity::MovingBack:
            return IDS_PROGRESS_MOVING_BACK;
        case RunActivity::Renaming:
            break;
    }
    return IDS_PROGRESS_RENAMING;
}

// The same for a run over a tree, whose stages come folder by folder.
UINT TreeActivityText(RunActivity activity) {
    switch (activity) {
        case RunActivity::Undoing:
            return IDS_PROGRESS_TREE_UNDOING;
        case RunActivity::MovingBack:
            return IDS_PROGRESS_TREE_MOVING_BACK;
        case RunActivity::Renaming:
            break;
    }
    return IDS_PROGRESS_TREE_RENAMING;
}

}  // namespace

WindowProgress::WindowProgress(HWND main) : m_main(main) {}

WindowProgress::~WindowProgress() { Close(); }

void WindowProgress::Close() {
    m_taskbar.reset();
    // No window comes after this.
    m_showFailed = true;
    if (!m_dialog) {
        return;
    }
    RedirectBoxes(nullptr, nullptr);
    // Enabled before the window goes, so that the main window is the one
    // activated again.
    if (m_mainDisabled) {
        ::EnableWindow(m_main, TRUE);
        m_mainDisabled = false;
    }
    m_dialog->DestroyWindow();
    m_dialog.reset();
    m_shown = false;
    if (m_focus != nullptr && ::IsWindow(m_focus)) {
        ::SetFocus(m_focus);
    }
}

void WindowProgress::Start() {
    if (!m_started) {
        m_started = true;
        m_startTime = ::GetTickCount();
        m_lastPump = m_startTime;
    }
}

void WindowProgress::BeginTree(RunActivity activity, std::size_t files) {
    Start();
    m_tree = true;
    m_treeActivity = activity;
    m_treeFiles = files;
    m_treeBefore = 0;
    m_total = 0;
    m_done = 0;
}

void WindowProgress::Begin(RunActivity activity, int stage, std::size_t total, bool stoppable) {
    Start();
    // A stage of another activity is a run of its own (a batch's roll-back
    // over a single folder).
    m_tree = m_tree && activity == m_treeActivity;
    if (m_tree) {
        m_treeBefore += m_total;
    }
    m_activity = activity;
    m_stage = stage;
    m_total = total;
    m_done = 0;
    m_name.clear();
    m_stoppable = stoppable;
    m_stageShown = false;
    Tick(true);
}

bool WindowProgress::Step(std::size_t done, std::u16string_view name) {
    m_done = done;
    m_name = name;
    Tick(false);
    return m_stoppable && (m_escaped || (m_dialog && m_dialog->StopAsked()));
}

void WindowProgress::Between() {
    const DWORD time = ::GetTickCount();
    if (time - m_lastPump < kPumpInterval) {
        return;
    }
    m_lastPump = time;
    // The user's input waits for the lists the rescan makes (RunMessagePump).
    m_pump.Answer(kPumpBudget);
}

// `now`: at a stage's start, also when the last pump was a moment ago.
void WindowProgress::Tick(bool now) {
    const DWORD time = ::GetTickCount();
    if (!now && time - m_lastPump < kPumpInterval) {
        return;
    }
    m_lastPump = time;
    // Made, shown and connected to the taskbar in turns, each followed by
    // the messages, so that none of them keeps another program waiting.
    if (!m_dialog && !m_showFailed && time - m_startTime >= kShowDelay) {
        Create();
    } else if (m_dialog && !m_shown) {
        Show();
    } else if (m_shown && (now || time - m_lastUpdate >= kUpdateInterval)) {
        m_lastUpdate = time;
        Update();
    }
    const bool escape = m_pump.Pump(m_dialog ? m_dialog->GetSafeHwnd() : nullptr, kPumpBudget);
    m_escaped = m_escaped || (escape && m_stoppable);
}

void WindowProgress::Create() {
    auto dialog = std::make_unique<CProgressDlg>();
    if (!dialog->Create(m_main)) {
        m_showFailed = true;  // the run goes on without it
        return;
    }
    m_dialog = std::move(dialog);
}

void WindowProgress::Show() {
    m_shown = true;
    Update();
    // As a modal dialog does: the main window takes no input meanwhile, and
    // its focus comes back afterwards.
    m_focus = ::GetFocus();
    m_mainDisabled = m_main != nullptr && ::IsWindowEnabled(m_main);
    if (m_mainDisabled) {
        ::EnableWindow(m_main, FALSE);
    }
    RedirectBoxes(m_main, m_dialog->GetSafeHwnd());
    m_dialog->ShowWindow(SW_SHOW);
    // The keys go to it (Escape stops) also where showing it did not
    // activate it; it hands the focus on to Stop.
    if (!::IsChild(m_dialog->GetSafeHwnd(), ::GetFocus())) {
        m_dialog->SetFocus();
    }
    m_taskbar = std::make_unique<TaskbarProgress>(m_main);
}

void WindowProgress::Update() {
    if (!m_stageShown) {
        m_stageShown = true;
        m_dialog->SetActivity(m_tree ? TreeActivityText(m_activity) : ActivityText(m_activity),
                              m_stage);
        m_dialog->OfferStop(m_stoppable);
    }
    m_dialog->SetName(ToWide(m_name));
    if (m_tree) {
        // One bar over every move of the run, the files counted by halves.
        const std::size_t moves = std::min(m_treeBefore + m_done, 2 * m_treeFiles);
        m_dialog->SetCount(moves / 2, m_treeFiles);
        if (m_taskbar) {
            m_taskbar->Set(moves, 2 * static_cast<std::uint64_t>(m_treeFiles));
        }
        return;
    }
    m_dialog->SetCount(m_done, m_total);
    if (m_taskbar) {
        // Both stages on one bar.
        m_taskbar->Set(static_cast<std::uint64_t>(m_stage - 1) * m_total + m_done,
                       2 * static_cast<std::uint64_t>(m_total));
    }
}

}  // namespace norvalex

/*
 * Lays out a folder tree and two file lists side by side, split by two draggable bars whose
 * positions are kept in the settings as percentages of the width, and answers the tree and both
 * lists as their pane and host. Refresh requests go through RefreshFileLists. It runs one refresh
 * at a time and records a request that arrives during a refresh, a paced refresh or a label edit
 * as a single waiting one, which a posted kRunWaitingRefresh replays later. PREVIEW_TIMER,
 * restarted on each change, triggers a refresh once it fires. The preview's rows are filled by
 * previewRebuild in time-boxed slices: rows on screen first, then further slices driven by
 * PREVIEW_SLICE_TIMER and posted kPreviewSlice messages until none are pending. PreviewNames
 * forces the rebuild to finish at once.
 */
#include "file_wnd.h"

#include <algorithm>
#include <chrono>

#include "app_settings.h"
#include "language.h"
#include "private_messages.h"
#include "resource.h"

namespace norvalex {
namespace {

// The time one slice of the preview may take, from its start.
class SliceClock {
public:
    // The slice's time starts when the clock is made, so each slice makes a new one.
    SliceClock() : start_(std::chrono::steady_clock::now()) {}
    // Measured on the steady clock, so a change of the wall-clock time neither ends a slice early
    // nor stretches it.
    bool Over() const {
        return std::chrono::steady_clock::now() - start_ >=
               std::chrono::milliseconds(CFileWnd::kSliceMilliseconds);
    }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

CFileWnd::CFileWnd(FilePaneHost& host) : CResizableDialog(IDD_FILE_PANE), m_host(host) {}

CFileWnd::~CFileWnd() {
    // Abandoned before the controls that show its rows are destroyed.
    previewRebuild.Abandon();
    // The controls go while their objects still exist, so that the lists
    // free their rows and save their columns.
    if (m_hWnd != nullptr && IsWindow()) DestroyWindow();
}

// The previewRebuild becomes the preview list's row filler, so reading one of its rows fills that
// row on demand. The bars come last because ApplySplitterPositions reads the rectangles of the
// controls set up above.
bool CFileWnd::OnInitDialog() {
    CResizableDialog::OnInitDialog();
    tree.SubclassDlgItem(IDC_DIR_TREE, m_hWnd);
    tree.SetHost(this);
    tree.InitControl();
    currentList.SubclassDlgItem(IDC_CURRENT_LIST, m_hWnd);
    currentList.SetPane(this);
    currentList.InitControl();
    previewList.SubclassDlgItem(IDC_PREVIEW_LIST, m_hWnd);
    previewList.SetPane(this);
    previewList.InitControl();
    previewList.SetRowFiller(&previewRebuild);
    previewRebuild.SetCaptureSource(&captureTimes);
    currentList.partner = &previewList;
    previewList.partner = &currentList;

    CreateBar(leftBar, IDC_LEFT_BAR);
    CreateBar(rightBar, IDC_RIGHT_BAR);
    ApplySplitterPositions();
    LoadTexts();
    return true;
}

void CFileWnd::CreateBar(CSplitterBar& bar, UINT id) {
    // The template's placeholder with this id gives way to the bar; PlaceBars gives the bar its
    // real size and place.
    if (HWND placeHolder = GetDlgItem(static_cast<int>(id))) ::DestroyWindow(placeHolder);
    bar.Create(RECT{0, 0, CSplitterBar::kThickness, 10}, WS_CHILD | WS_VISIBLE, m_hWnd, id);
}

void CFileWnd::LoadTexts() {
    SetDlgItemText(IDC_LABEL_DIRECTORY, LoadText(IDS_LABEL_DIRECTORY));
    SetDlgItemText(IDC_LABEL_CURRENT, LoadText(IDS_LABEL_CURRENT));
    SetDlgItemText(IDC_LABEL_PREVIEW, LoadText(IDS_LABEL_PREVIEW));
    tree.LoadTexts();
    currentList.LoadTexts();
    previewList.LoadTexts();
}

// --- layout ----------------------------------------------------------------

RECT CFileWnd::ControlRect(int id) const {
    RECT rect{};
    ::GetWindowRect(GetDlgItem(id), &rect);
    ScreenToClient(&rect);
    return rect;
}

void CFileWnd::SetControlRect(int id, const RECT& rect) const {
    ::MoveWindow(GetDlgItem(id), rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, TRUE);
}

// The bar's centre in client coordinates: with a thickness of 6, a bar whose left edge is at 200
// stands at 203.
int CFileWnd::BarPosition(const CSplitterBar& bar) const {
    RECT rect{};
    bar.GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect.left + CSplitterBar::kThickness / 2;
}

// Truncated integer percent of the client width, and 0 for an empty client area. With a width of
// 800, position 203 gives 25.
int CFileWnd::Percent(int position) const {
    RECT client{};
    GetClientRect(&client);
    const int width = client.right - client.left;
    return width > 0 ? (position - client.left) * 100 / width : 0;
}

// Uses the window width times the stored percentages, with the product computed in 64 bits. With a
// width of 1000 and stored values 25 and 60, the tree ends at 250, the current list spans 250 plus
// the bar thickness to 600, and the preview starts after 600. The anchors are rebuilt afterwards
// because they are percentages taken from where the controls stand now.
void CFileWnd::ApplySplitterPositions() {
    RECT window{};
    GetWindowRect(&window);
    const long long width = window.right - window.left;
    const int x1 = static_cast<int>(width * theSettings.LeftSpiltterPos / 100);
    const int x2 = static_cast<int>(width * theSettings.RightSpiltterPos / 100);
    const int gap = CSplitterBar::kThickness;

    RECT rect = ControlRect(IDC_DIR_TREE);
    rect.right = x1;
    SetControlRect(IDC_DIR_TREE, rect);
    rect = ControlRect(IDC_CURRENT_LIST);
    rect.left = x1 + gap;
    rect.right = x2;
    SetControlRect(IDC_CURRENT_LIST, rect);
    rect = ControlRect(IDC_PREVIEW_LIST);
    rect.left = x2 + gap;
    SetControlRect(IDC_PREVIEW_LIST, rect);
    rect = ControlRect(IDC_LABEL_CURRENT);
    ::OffsetRect(&rect, x1 + gap - rect.left, 0);
    SetControlRect(IDC_LABEL_CURRENT, rect);
    rect = ControlRect(IDC_LABEL_PREVIEW);
    ::OffsetRect(&rect, x2 + gap - rect.left, 0);
    SetControlRect(IDC_LABEL_PREVIEW, rect);

    PlaceBars();
    RemoveAllAnchors();
    AddAnchors();
    SetBarRanges();
    ArrangeLayout();
}

// False before the bars are created, for example on an early WM_SIZE, and while the client area
// has no height.
bool CFileWnd::BarsPlaceable() const {
    if (leftBar.GetSafeHwnd() == nullptr || rightBar.GetSafeHwnd() == nullptr) return false;
    RECT client{};
    GetClientRect(&client);
    return client.bottom - client.top > 0;
}

void CFileWnd::PlaceBars() const {
    if (!BarsPlaceable()) return;
    const RECT treeRect = ControlRect(IDC_DIR_TREE);
    const RECT current = ControlRect(IDC_CURRENT_LIST);
    const int height = treeRect.bottom - treeRect.top;
    // Both bars take the tree's top and height. The right bar stands at the current list's right
    // edge.
    leftBar.MoveWindow(treeRect.right, treeRect.top, CSplitterBar::kThickness, height);
    rightBar.MoveWindow(current.right, treeRect.top, CSplitterBar::kThickness, height);
}

void CFileWnd::SetBarRanges() {
    if (!BarsPlaceable()) return;
    // Each column keeps about 100 pixels while a bar is dragged.
    constexpr int kMargin = 100;
    // With the tree at 0 and the right bar's centre at 600, the left bar may move between 100 and
    // 500.
    leftBar.minPos = ControlRect(IDC_DIR_TREE).left + kMargin;
    leftBar.maxPos = BarPosition(rightBar) - kMargin;
    rightBar.minPos = BarPosition(leftBar) + kMargin;
    rightBar.maxPos = ControlRect(IDC_PREVIEW_LIST).right - kMargin;
}

void CFileWnd::AddAnchors() {
    // The bars stand at the right edges of the tree and of the current names
    // (when they exist at all).
    const int half = CSplitterBar::kThickness / 2;
    // Columns stretch in proportion to where the bars' centres are now. The labels move only
    // sideways (vertical anchor 0), while the tree and the lists keep the full height (100).
    const int left = Percent(ControlRect(IDC_DIR_TREE).right + half);
    const int right = Percent(ControlRect(IDC_CURRENT_LIST).right + half);
    AddAnchor(IDC_LABEL_DIRECTORY, Anchor{0, 0}, Anchor{0, 0});
    AddAnchor(IDC_LABEL_CURRENT, Anchor{left, 0}, Anchor{right, 0});
    AddAnchor(IDC_LABEL_PREVIEW, Anchor{right, 0}, Anchor{100, 0});
    AddAnchor(IDC_DIR_TREE, Anchor{0, 0}, Anchor{left, 100});
    AddAnchor(IDC_CURRENT_LIST, Anchor{left, 0}, Anchor{right, 100});
    AddAnchor(IDC_PREVIEW_LIST, Anchor{right, 0}, Anchor{100, 100});
}

// The delta widens the column before the bar and narrows the one after it by the same amount, and
// the label moves with it. The repaint is forced at once, and the new positions are saved.
void CFileWnd::OnBarMoved(UINT id, int delta) {
    const bool left = id == IDC_LEFT_BAR;
    const int before = left ? IDC_DIR_TREE : IDC_CURRENT_LIST;
    const int after = left ? IDC_CURRENT_LIST : IDC_PREVIEW_LIST;
    const int label = left ? IDC_LABEL_CURRENT : IDC_LABEL_PREVIEW;
    RECT rect = ControlRect(before);
    rect.right += delta;
    SetControlRect(before, rect);
    rect = ControlRect(after);
    rect.left += delta;
    SetControlRect(after, rect);
    rect = ControlRect(label);
    ::OffsetRect(&rect, delta, 0);
    SetControlRect(label, rect);

    PlaceBars();
    RemoveAllAnchors();
    AddAnchors();
    SetBarRanges();
    Invalidate(true);
    UpdateWindow();
    StoreBarPositions();
}

// Stored as percentages of the client width, and read back by ApplySplitterPositions.
void CFileWnd::StoreBarPositions() const {
    theSettings.LeftSpiltterPos = static_cast<std::uint32_t>(Percent(BarPosition(leftBar)));
    theSettings.RightSpiltterPos = static_cast<std::uint32_t>(Percent(BarPosition(rightBar)));
}

// --- refresh ---------------------------------------------------------------

void CFileWnd::RefreshFileLists(bool rescan) {
    // A locked request is dropped, not recorded as waiting.
    if (refreshLocked) return;
    // Only a box of the running refresh lets another one start, and it comes
    // before the refresh reads anything but the panel: the running one
    // serves a request unless that asks for a rescan it does not do.
    if (m_refreshRunning && !m_pacedRefreshRunning && (!rescan || m_rescanRunning)) return;
    // A request during a label edit, a paced refresh or a refresh re-entered from inside one is
    // kept as waiting. A rescan is ORed in, so a waiting rescan is never downgraded. A rescan
    // request during a refresh without one lands here with m_rescanWaiting set.
    if (m_labelEditing || m_refreshRunning || m_pacedRefreshRunning) {
        m_refreshWaiting = true;
        m_rescanWaiting = m_rescanWaiting || rescan;
        return;
    }
    // This refresh serves one that waited, unless that one rescans and this does not.
    if (rescan || !m_rescanWaiting) {
        m_refreshWaiting = false;
        m_rescanWaiting = false;
    }
    // These flags stay set across the call so that requests re-entering it are caught above, and
    // m_rescanRunning tells whether the running refresh serves a rescan request.
    m_refreshRunning = true;
    m_rescanRunning = rescan;
    norvalex::RefreshFileLists(currentList, previewList, *this, rescan);
    m_refreshRunning = false;
    // Posted, so the waiting refresh runs after the current message has returned rather than
    // nested inside it.
    if (m_refreshWaiting && !m_labelEditing) PostMessage(kRunWaitingRefresh);
}

void CFileWnd::RunWaitingRefresh() {
    // Rechecked on delivery, since an edit or refresh may have started after the post. The flags
    // are cleared first, and a blocked call records them again.
    if (!m_refreshWaiting || m_labelEditing || m_refreshRunning || m_pacedRefreshRunning) return;
    const bool rescan = m_rescanWaiting;
    m_refreshWaiting = false;
    m_rescanWaiting = false;
    RefreshFileLists(rescan);
}

void CFileWnd::OnPacedRefresh(bool running) {
    m_pacedRefreshRunning = running;
    // A paced refresh that ends hands over to a refresh that waited for it.
    if (!running && m_refreshWaiting && !m_labelEditing && !m_refreshRunning) {
        PostMessage(kRunWaitingRefresh);
    }
}

void CFileWnd::CompletePreview() {
    previewRebuild.Complete();
    KillTimer(PREVIEW_SLICE_TIMER);
    ReportRegexGaveUp();
}

// Reported once per preview; OnPreviewStarted clears the flag for the next one.
void CFileWnd::ReportRegexGaveUp() {
    if (m_regexGaveUpReported || !previewRebuild.RegexGaveUp()) return;
    m_regexGaveUpReported = true;
    m_host.ShowRegexGaveUp(true);
}

FileList& CFileWnd::PreviewNames() {
    // A set timer means a rebuild is still owed for the latest change, so it runs now, without a
    // rescan, before the preview is completed.
    if (m_previewTimerSet) {
        StopPreviewTimer();
        RefreshFileLists(false);
    }
    CompletePreview();
    return previewList;
}

void CFileWnd::OnPreviewStarted() {
    // The rows on screen first, as many as one slice's time allows; the list
    // view shows them at its next paint, which comes before the timer's
    // first slice, and draws the rows still waiting without their names.
    m_regexGaveUpReported = false;
    m_host.ShowRegexGaveUp(false);
    FillSlice(false);
    // The timer is started only if rows remain after the first slice.
    if (previewRebuild.Pending()) SetTimer(PREVIEW_SLICE_TIMER, USER_TIMER_MINIMUM);
    ReportRegexGaveUp();
}

// Returns whether rows are still pending. With top 40, 20 rows per page and 100 rows, the screen
// part is rows 40 to 60, counting the partly shown row. With beyondScreen false, as in the first
// slice, only those rows are filled.
bool CFileWnd::FillSlice(bool beyondScreen) {
    // The clock after every row: one name may cost microseconds or, with a
    // regular expression that backtracks far on a long name, milliseconds.
    const SliceClock clock;
    // Nothing scrolls during a slice: the rows on screen are those of its start.
    const int top = previewList.GetTopIndex();
    const int end = std::min(top + previewList.GetCountPerPage() + 1, previewList.RowCount());
    for (int row = top; row < end; ++row) {
        // Rows already filled are skipped, and each new one is redrawn on its own as soon as it
        // has its name.
        if (previewRebuild.Filled(row)) continue;
        previewRebuild.Fill(row);
        previewList.RedrawRow(row);
        if (clock.Over()) return previewRebuild.Pending();
    }
    // The rows still waiting are off screen now.
    while (beyondScreen && previewRebuild.FillNext(1) && !clock.Over()) {
    }
    return previewRebuild.Pending();
}

void CFileWnd::ContinuePreview() {
    const bool pending = FillSlice(true);
    ReportRegexGaveUp();
    if (!pending) {
        KillTimer(PREVIEW_SLICE_TIMER);
        return;
    }
    // A posted message would come before keystrokes and painting; the timer
    // comes after them.
    if (HIWORD(::GetQueueStatus(QS_INPUT | QS_PAINT)) == 0 && !m_slicePosted) {
        m_slicePosted = true;
        PostMessage(kPreviewSlice);
    }
}

void CFileWnd::ApplyPanelValues() { m_host.ApplyPanelValues(); }

RefreshInputs CFileWnd::Inputs() {
    // The folder is read from the settings at each refresh, and the capture-time source follows
    // it.
    m_lastPath = std::u16string(AsUtf16(theSettings.LastPath));
    captureTimes.SetFolder(m_lastPath);
    return RefreshInputs{m_lastPath,         theSettings.AutoDeleteThumbsDB,
                         theSettings.filter, CurrentOrdering(&captureTimes),
                         theSettings.rules,  m_host.Numbering()};
}

void CFileWnd::SyncPartnerScroll() { currentList.SyncPartnerScroll(); }

void CFileWnd::RestartPreviewTimer() {
    // Setting a timer with an id already in use restarts its countdown, so a run of changes leads
    // to one rebuild kPreviewDelay after the last of them.
    SetTimer(PREVIEW_TIMER, kPreviewDelay);
    m_previewTimerSet = true;
}

void CFileWnd::StopPreviewTimer() {
    KillTimer(PREVIEW_TIMER);
    // Read by PreviewNames to know whether a rebuild is still owed.
    m_previewTimerSet = false;
}

// --- the tree and the lists ------------------------------------------------

void CFileWnd::OpenChildFolder(const std::wstring& name) { tree.SelectChildFolder(name); }

void CFileWnd::OnLabelEditing(bool editing) {
    m_labelEditing = editing;
    // Enter ends the edit while it is open, and starts the batch again once it is closed.
    m_host.SetEnterRenames(!editing);
    // After the edit's own rename and rescan, not inside its notice.
    if (!editing && m_refreshWaiting) PostMessage(kRunWaitingRefresh);
}

DWORD CFileWnd::ComctlVersion() const { return m_host.ComctlVersion(); }

void CFileWnd::OnCurrentFolderChanged(const std::wstring& folder, bool rescan) {
    // The caption follows every change of folder; the lists refresh only when a rescan is asked
    // for.
    m_host.SetMainCaption(folder);
    if (rescan) RefreshFileLists(true);
}

void CFileWnd::StartBatchRename() { m_host.StartBatchRename(); }

void CFileWnd::UndoLastBatch() {
    ::SendMessageW(::GetAncestor(m_hWnd, GA_ROOT), WM_COMMAND, ID_EDIT_UNDO, 0);
}

// --- messages --------------------------------------------------------------

LRESULT CFileWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            // Works as a one-shot timer: it is stopped before the refresh it triggers.
            if (wParam == PREVIEW_TIMER) {
                StopPreviewTimer();
                RefreshFileLists(false);
                return 0;
            }
            if (wParam == PREVIEW_SLICE_TIMER) {
                ContinuePreview();
                return 0;
            }
            break;
        case kPreviewSlice:
            // Cleared first so that ContinuePreview may post the next slice.
            m_slicePosted = false;
            ContinuePreview();
            return 0;
        case kRunWaitingRefresh:
            RunWaitingRefresh();
            return 0;
        case WM_SIZE: {
            // The default handling moves the controls first, so the bars are placed at the new
            // edges.
            const LRESULT result = CResizableDialog::WindowProc(message, wParam, lParam);
            PlaceBars();
            SetBarRanges();
            return result;
        }
        case WM_WINDOWPOSCHANGED:
            if (BarsPlaceable()) Invalidate(true);
            break;
        case WM_NOTIFY: {
            const auto* notify = reinterpret_cast<const NMHDR*>(lParam);
            // Only the two splitter bars' move notices are handled here; their delta comes from
            // SplitterMovedNotify.
            if ((wParam == IDC_LEFT_BAR || wParam == IDC_RIGHT_BAR) &&
                notify->code == kSplitterMoved) {
                OnBarMoved(static_cast<UINT>(wParam),
                           reinterpret_cast<const SplitterMovedNotify*>(lParam)->delta);
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return CResizableDialog::WindowProc(message, wParam, lParam);
}

}  // namespace norvalex

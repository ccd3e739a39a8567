// CFileWnd: the file pane, a child dialog (135) that fills the upper part of
// the main window. From left to right: the folder tree, the current names and
// the preview names, each under a label, with a splitter bar between each two
// columns. The pane keeps the three columns in proportion when it is resized,
// moves them when a bar is dragged (remembering the bars' positions as
// percentages in the settings), owns the one refresh of the two lists with
// the lock that suspends it, and rebuilds the preview shortly after the
// selection of the current names changes (PREVIEW_TIMER).
#pragma once

#include <windows.h>

#include <string>

#include "dir_tree_ctrl.h"
#include "dir_tree_host.h"
#include "file_capture_times.h"
#include "file_list_pane.h"
#include "file_pane_host.h"
#include "file_pane_link.h"
#include "post_list_ctrl.h"
#include "pre_list_ctrl.h"
#include "refresh_file_lists.h"
#include "resizable_dialog.h"
#include "splitter_bar.h"

namespace norvalex {

class CFileWnd : public CResizableDialog,
                 public FileSetHost,
                 public FilePaneLink,
                 public DirTreeHost,
                 public FileListPane {
public:
    // The timer that rebuilds the preview after the rows changed, and its delay.
    static constexpr UINT_PTR PREVIEW_TIMER = 3;
    static constexpr UINT kPreviewDelay = 500;
    // The timer that computes the rest of the preview, slice by slice, once
    // the rows on screen are shown; and how long one slice may take.
    static constexpr UINT_PTR PREVIEW_SLICE_TIMER = 4;
    static constexpr DWORD kSliceMilliseconds = 15;

    explicit CFileWnd(FilePaneHost& host);
    ~CFileWnd() override;

    CSplitterBar leftBar;   // between the tree and the current names (1007)
    CSplitterBar rightBar;  // between the current and the preview names (1008)
    CPreListCtrl currentList;
    CPostListCtrl previewList;
    CDirTreeCtrl tree;
    // While set, RefreshFileLists does nothing (and queues nothing).
    bool refreshLocked = false;
    // The preview's rebuild, completed between messages; a new refresh
    // drops what is left of the previous one.
    PreviewRebuild previewRebuild;
    // The capture times read in the current folder, kept for its rescans.
    FileCaptureTimes captureTimes;

    // The labels, the tree's and the lists' texts in the current language.
    void LoadTexts();
    // Places the bars at the stored percentages of the pane's current width
    // and lays the columns out between them.
    void ApplySplitterPositions();

    // Rescan the current folder (with `rescan`) and rebuild the preview.
    // While an in-place label edit is open, or inside another refresh (its
    // message box), the refresh waits and runs once that has ended: a
    // rescan would reset the list under the edit, and a box would take the
    // focus from it, which commits a half-typed name. So does a refresh
    // asked for while the rescan that ends a run lists the folder: inside it,
    // it would be undone by the rows and rules that rescan read first.
    void RefreshFileLists(bool rescan) override;
    // Computes every preview name still missing, for what needs them all.
    void CompletePreview();
    void SetRefreshLocked(bool locked) override { refreshLocked = locked; }

    // FileListPane
    void RestartPreviewTimer() override;
    void StopPreviewTimer() override;
    void OpenChildFolder(const std::wstring& name) override;
    void OnLabelEditing(bool editing) override;
    DWORD ComctlVersion() const override;
    CaptureTimeSource* CaptureTimes() override { return &captureTimes; }

    // DirTreeHost
    void OnCurrentFolderChanged(const std::wstring& folder, bool rescan) override;
    bool HoldsCurrentFolder() const override { return m_host.IsRunning(); }
    void StartBatchRename() override;
    void UndoLastBatch() override;

    // FilePaneLink
    FileList& CurrentNames() override { return currentList; }
    // The preview of the current selection, complete: a rebuild still
    // waiting for the preview timer runs first.
    FileList& PreviewNames() override;
    // The preview list as it stands: a row that is read is computed then,
    // but the conflict marks wait for the last row. Enough for what only
    // rescans afterwards (the undo), which drops the rebuild anyway.
    FileList& PreviewRows() { return previewList; }
    FileSetHost& Host() override { return *this; }
    bool& RefreshLocked() override { return refreshLocked; }

    // FileSetHost
    bool IsRefreshLocked() const override { return refreshLocked; }
    void ApplyPanelValues() override;
    RefreshInputs Inputs() override;
    void SyncPartnerScroll() override;
    PreviewRebuild* StepwisePreview() override { return &previewRebuild; }
    void OnPreviewStarted() override;
    void OnPacedRefresh(bool running) override;

    bool OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // One slice of the preview's rebuild; the next follows right away when no
    // input or painting waits, else from the slice timer.
    void ContinuePreview();
    // Computes preview rows for one slice's time: those on screen first (each
    // drawn again once computed), then, with `beyondScreen`, the others from
    // the top. Whether rows remain.
    bool FillSlice(bool beyondScreen);
    void CreateBar(CSplitterBar& bar, UINT id);
    bool BarsPlaceable() const;
    void PlaceBars() const;
    void SetBarRanges();
    void AddAnchors();
    void OnBarMoved(UINT id, int delta);
    void StoreBarPositions() const;
    // A bar's position: the middle of its width, in the pane's client area.
    int BarPosition(const CSplitterBar& bar) const;
    // The share of the client width left of `position`, in whole percent.
    int Percent(int position) const;
    RECT ControlRect(int id) const;
    void SetControlRect(int id, const RECT& rect) const;

    // Runs the refresh that waited, once nothing holds it back any more.
    void RunWaitingRefresh();
    // Tells the host, once per rebuild, that its regular expression gave up.
    void ReportRegexGaveUp();

    FilePaneHost& m_host;
    // The current folder as the refresh reads it.
    std::u16string m_lastPath;
    bool m_slicePosted = false;
    bool m_previewTimerSet = false;
    bool m_regexGaveUpReported = false;
    bool m_labelEditing = false;
    bool m_refreshRunning = false;
    bool m_rescanRunning = false;
    // A batch's or an undo's closing rescan, which answers other programs'
    // messages while it lists the folder.
    bool m_pacedRefreshRunning = false;
    // A refresh that waits (see RefreshFileLists), and whether it rescans.
    bool m_refreshWaiting = false;
    bool m_rescanWaiting = false;
};

}  // namespace norvalex

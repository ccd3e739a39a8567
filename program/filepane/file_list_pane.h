// What the two file lists ask of the pane that holds them.
#pragma once

#include <windows.h>

#include <string>

namespace norvalex {

class CaptureTimeSource;
class FileList;

class FileListPane {
public:
    // The pane's one refresh of both lists; nothing while refreshes are locked.
    virtual void RefreshFileLists(bool rescan) = 0;
    // Suspends (true) or allows (false) RefreshFileLists.
    virtual void SetRefreshLocked(bool locked) = 0;
    // The preview rebuild that follows a change of the current list's rows:
    // (re)started on every change, stopped when the rows were just rebuilt.
    virtual void RestartPreviewTimer() = 0;
    virtual void StopPreviewTimer() = 0;
    // The preview of the current selection, complete: a rebuild still
    // waiting for the preview timer runs first, which lays the preview's
    // rows out again (their selection goes).
    virtual FileList& PreviewNames() = 0;
    // Opens the sub-folder `name` of the current folder (through the tree).
    virtual void OpenChildFolder(const std::wstring& name) = 0;
    // An in-place label edit begins (true) or ends (false); while it is open
    // Enter ends the edit instead of starting the batch.
    virtual void OnLabelEditing(bool editing) = 0;
    // The common-controls version, major * 65536 + minor.
    virtual DWORD ComctlVersion() const = 0;
    // Where the capture times of the current folder's files come from.
    virtual CaptureTimeSource* CaptureTimes() = 0;

protected:
    ~FileListPane() = default;
};

}  // namespace norvalex

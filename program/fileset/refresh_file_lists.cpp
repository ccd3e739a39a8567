/*
 * Refreshes the file lists unless the host is locked: it applies the panel values, reads the
 * inputs, rescans the folder if asked, then starts the host's stepwise preview rebuild or builds
 * the whole preview at once. A refresh given a pace is bracketed by OnPacedRefresh(true) and
 * OnPacedRefresh(false) through a local guard.
 */
#include "refresh_file_lists.h"

#include <windows.h>

#include "entry_path.h"
#include "preview_list.h"
#include "scan_directory.h"

namespace norvalex {

bool RefreshFileLists(FileList& current, FileList& preview, FileSetHost& host, bool rescan,
                      ListingPace* pace) {
    if (host.IsRefreshLocked()) return false;
    // The guard's destructor sends the closing notice on any exit after construction, an exception
    // included; copying is deleted so that notice is sent only once.
    struct PacedRefresh {
        FileSetHost* host;
        explicit PacedRefresh(FileSetHost* paced) : host(paced) {
            if (host != nullptr) host->OnPacedRefresh(true);
        }
        ~PacedRefresh() {
            if (host != nullptr) host->OnPacedRefresh(false);
        }
        PacedRefresh(const PacedRefresh&) = delete;
        PacedRefresh& operator=(const PacedRefresh&) = delete;
    } paced(pace != nullptr ? &host : nullptr);
    host.ApplyPanelValues();
    RefreshInputs inputs = host.Inputs();
    PreviewRebuild* stepwise = host.StepwisePreview();
    if (rescan) {
        // The rows it reads are about to go.
        if (stepwise != nullptr) stepwise->Abandon();
        if (inputs.autoDeleteThumbsDB) {
            const std::u16string thumbs = inputs.lastPath + u"Thumbs.db";
            DeleteFileW(reinterpret_cast<const wchar_t*>(thumbs.c_str()));
        }
        // This replaces the rows of `current`, so the stepwise rebuild reading them must be
        // abandoned first.
        ScanDirectory(inputs.lastPath, current, &inputs.filter, inputs.ordering, pace);
    }
    const std::u16string_view folderName = FolderNameOf(inputs.lastPath);
    if (stepwise != nullptr) {
        // Folder name and length are set before Start, which computes with them.
        stepwise->SetFolderName(folderName);
        stepwise->SetFolderLength(inputs.lastPath.size());
        stepwise->Start(current, preview, inputs.rules, inputs.numbering);
    } else {
        BuildPreviewList(current, preview, inputs.rules, inputs.numbering, nullptr, folderName,
                         inputs.lastPath.size());
    }
    if (!rescan) host.SyncPartnerScroll();
    // Once the preview is at its place: the rows it shows are computed first.
    if (stepwise != nullptr) host.OnPreviewStarted();
    return true;
}

}  // namespace norvalex

// The capture times of the current folder's files, read from the files
// themselves (at most kReadBudget bytes each) and kept in a cache across
// rebuilds and rescans of the same folder.
#pragma once

#include <string>

#include "entry_times.h"

namespace norvalex {

class FileCaptureTimes final : public CaptureTimeSource {
public:
    // The folder whose files the entries name: a full path ending with "\".
    void SetFolder(std::u16string_view folder) { folder_.assign(folder); }

    CaptureTime Read(const CFileItem& entry) override;
    const CaptureTimeCache& Cache() const { return cache_; }

private:
    std::u16string folder_;
    CaptureTimeCache cache_;
};

// Reads the capture time of the file at `path`; a file that cannot be opened
// or read gives none.
CaptureTime ReadFileCaptureTime(const std::u16string& path);

}  // namespace norvalex

// The dates of an entry as the date tokens and the date columns use them:
// modified and created from the directory search, the capture time from
// the file itself, through a source that the Windows side gives (it reads
// the file, once, through its cache).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "capture_time.h"
#include "file_item.h"

namespace norvalex {

class CaptureTimeSource {
public:
    // What the file of `entry` records as its capture time.
    virtual CaptureTime Read(const CFileItem& entry) = 0;

protected:
    ~CaptureTimeSource() = default;
};

// The entry's local times, each worked out once per entry: with `withTaken`
// the capture time too, read through `captures` (a folder has none; a file
// without one, or with no source, takes its modified time).
const EntryTimes& TimesOfEntry(CFileItem& entry, CaptureTimeSource* captures, bool withTaken);

// The capture times read in one folder (and, for a listed tree, below it),
// kept across rebuilds and rescans: an entry's time is found again while its
// path from the folder, size and modified time stay the same. Another folder
// starts it afresh.
class CaptureTimeCache {
public:
    const CaptureTime* Find(std::u16string_view folder, const CFileItem& entry);
    void Store(std::u16string_view folder, const CFileItem& entry, const CaptureTime& time);
    size_t Count() const { return stored_.size(); }

    // More entries than any folder a user renames in holds; beyond it the
    // cache starts again rather than grow.
    static constexpr size_t kMaxEntries = 1'000'000;

private:
    struct Stored {
        std::uint64_t size;
        FileTimeTicks modified;
        CaptureTime time;
    };
    void UseFolder(std::u16string_view folder);

    std::u16string folder_;
    std::unordered_map<std::u16string, Stored> stored_;
};

}  // namespace norvalex

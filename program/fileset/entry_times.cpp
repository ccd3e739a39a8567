/*
 * Converts an entry's times to local time once and records this in the entry's timesKnown bits. A
 * folder-scoped map of capture times is keyed by relative path and trusted only while size and
 * modified time match.
 */
#include "entry_times.h"

#include "entry_path.h"

namespace norvalex {

const EntryTimes& TimesOfEntry(CFileItem& entry, CaptureTimeSource* captures, bool withTaken) {
    if (!(entry.timesKnown & CFileItem::kTimesConverted)) {
        entry.times.modified = LocalTimeOfFileTime(entry.modified);
        entry.times.created = LocalTimeOfFileTime(entry.created);
        entry.timesKnown |= CFileItem::kTimesConverted;
    }
    // The capture time is worked out only when asked for, and at most once until timesKnown is
    // cleared.
    if (withTaken && !(entry.timesKnown & CFileItem::kTakenKnown)) {
        // The taken time is cleared first so that an earlier value cannot survive into the new
        // result.
        entry.times.taken.reset();
        CaptureTime capture;
        if (captures != nullptr && !entry.IsFolder()) capture = captures->Read(entry);
        if (capture.local) {
            entry.times.taken = capture.local;
        } else if (capture.utc) {
            entry.times.taken = LocalTimeOfFileTime(*capture.utc);
        }
        if (!entry.times.taken) entry.times.taken = entry.times.modified;
        entry.timesKnown |= CFileItem::kTakenKnown;
    }
    return entry.times;
}

void CaptureTimeCache::UseFolder(std::u16string_view folder) {
    // A different folder, or a map that has reached kMaxEntries even for the same folder, empties
    // the map before use.
    if (folder == folder_ && stored_.size() < kMaxEntries) return;
    folder_.assign(folder);
    stored_.clear();
}

const CaptureTime* CaptureTimeCache::Find(std::u16string_view folder, const CFileItem& entry) {
    UseFolder(folder);
    // The name alone in the folder itself: no path is built per lookup.
    const auto found =
        entry.folder.empty() ? stored_.find(entry.name) : stored_.find(RelativePath(entry));
    // A size or modified time that differs from the stored one means the file changed, so the
    // lookup misses and the time is read again.
    if (found == stored_.end() || found->second.size != entry.size ||
        found->second.modified != entry.modified) {
        return nullptr;
    }
    return &found->second.time;
}

void CaptureTimeCache::Store(std::u16string_view folder, const CFileItem& entry,
                             const CaptureTime& time) {
    UseFolder(folder);
    // insert_or_assign replaces a stale record under the same path.
    stored_.insert_or_assign(RelativePath(entry), Stored{entry.size, entry.modified, time});
}

}  // namespace norvalex

#include <windows.h>

#include "file_ops.h"
#include "journal_paths.h"
#include "restore_moves.h"
#include "wide_path.h"

namespace norvalex {
namespace {

// Moves every entry of base + subfolder to base under its own name; true
// when all of them came out.
bool EmptyInto(const std::u16string& base, const std::u16string& subfolder) {
    bool allMoved = true;
    for (const std::u16string& name : EntriesOf(base + subfolder + u"\\")) {
        if (!MoveEntry(WidePtr(base + subfolder + u"\\" + name), WidePtr(base + name))) {
            allMoved = false;
        }
    }
    RemoveDirectoryW(WidePtr(base + subfolder));
    return allMoved;
}

}  // namespace

bool RestoreMoves(const std::u16string& base, const std::vector<JournalMove>& records,
                  const std::u16string& tempName) {
    bool allMoved = true;
    std::vector<JournalMove> inTemp;
    for (const JournalMove& move : ComposeMoves(records)) {
        // A damaged or crafted record must not reach outside the folder.
        if (!IsSafeJournalName(move.from) || !IsSafeJournalName(move.to)) {
            allMoved = false;
            continue;
        }
        const std::u16string parked = base + tempName + u"\\" + move.from;
        if (MoveEntry(WidePtr(base + move.to), WidePtr(parked))) {
            inTemp.push_back(move);
            continue;
        }
        // A batch stopped between a move out of its subfolder and the
        // record of that move: the file already has its plain new name.
        const std::size_t separator = move.to.find(u'\\');
        if (separator != std::u16string::npos &&
            (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND) &&
            MoveEntry(WidePtr(base + move.to.substr(separator + 1)), WidePtr(parked))) {
            inTemp.push_back({move.from, move.to.substr(separator + 1)});
            continue;
        }
        allMoved = false;
    }
    for (const JournalMove& move : inTemp) {
        const std::u16string parked = base + tempName + u"\\" + move.from;
        if (!MoveEntry(WidePtr(parked), WidePtr(base + move.from))) {
            // Its old name is taken: it keeps the name it had.
            allMoved = false;
            MoveEntry(WidePtr(parked), WidePtr(base + move.to));
        }
    }
    RemoveDirectoryW(WidePtr(base + tempName));  // kept when something could not leave it
    for (const std::u16string& subfolder : SubfoldersNamed(records)) {
        if (IsSafeJournalName(subfolder) && subfolder != tempName) {
            EmptyInto(base, subfolder);
        }
    }
    return allMoved;
}

}  // namespace norvalex

// vantoul names: file names that are Big5-UAO bytes, or UTF-8 names decoded
// from Big5-UAO with the plain Big5 code page, listed as old -> new; --apply
// renames them (never over anything, journalled first), --undo takes the
// last run back.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "command_line.h"
#include "commands.h"
#include "exit_codes.h"
#include "journal_file.h"
#include "name_move.h"
#include "name_plan.h"
#include "names_journal.h"
#include "shown_name.h"

namespace vantoul_command {
namespace {

constexpr char kArrow[] = " \xE2\x86\x92 ";  // " → "

// Gives the reason shown beside a skipped entry; None yields an empty note, which PrintLine leaves
// off.
const char* MarkText(Mark mark) {
    switch (mark) {
        case Mark::Exists:
            return "skipped: the new name exists";
        case Mark::SameNewName:
            return "skipped: another name in the folder would become the same";
        case Mark::TooLong:
            return "skipped: the new name is longer than 255 bytes";
        case Mark::Unknown:
            return "left as it is: neither UTF-8 nor Big5-UAO";
        case Mark::None:
            break;
    }
    return "";
}

// Prints one plan line: the old path, then the arrow and new path when to is given, then the note
// in brackets if there is one. Both paths pass through ShownName.
void PrintLine(const std::string& folder, const std::string& from, const std::string* to,
               const std::string& note) {
    std::string line = ShownName(PathOf(folder, from));
    if (to != nullptr) line += kArrow + ShownName(PathOf(folder, *to));
    if (!note.empty()) line += "   [" + note + "]";
    std::printf("%s\n", line.c_str());
}

// Turns a failed move into its note. The caller supplies taken because Taken means the new name
// exists when applying, but the old name is taken when undoing.
std::string MoveText(MoveResult result, int error, const char* taken) {
    switch (result) {
        case MoveResult::Taken:
            return taken;
        case MoveResult::Missing:
            return "gone, or no longer the same entry";
        case MoveResult::Failed:
            return std::strerror(error);
        case MoveResult::Done:
            break;
    }
    return "";
}

// An explicit --journal wins over the default path.
std::optional<std::string> JournalPath(const ParsedArgs& args) {
    if (std::optional<std::string> given = args.Value("journal")) return given;
    return DefaultJournalPath();
}

int OpenFolder(const std::string& path) {
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Carries out the plan. The journal lists only entries marked None, in plan order, and is written
// completely before the first rename, so an interrupted run leaves a journal that undo can read.
int Apply(int root, const std::string& rootPath, const std::vector<PlannedRename>& plan,
          const std::string& journalPath) {
    Journal journal{rootPath, {}};
    for (const PlannedRename& rename : plan) {
        if (rename.mark != Mark::None) continue;
        journal.entries.push_back({rename.entry.device, rename.entry.inode, rename.entry.folder,
                                   rename.entry.name, rename.fix.name});
    }
    // With nothing renamable, every plan line is a skip: a nonempty plan reports partial, an empty
    // one done, and the existing journal is not touched.
    if (journal.entries.empty()) {
        for (const PlannedRename& rename : plan) {
            PrintLine(rename.entry.folder, rename.entry.name, nullptr, MarkText(rename.mark));
        }
        std::printf("No name to change.\n");
        return plan.empty() ? kExitDone : kExitPartly;
    }
    if (!WriteJournalFile(journalPath, FormatJournal(journal))) {
        Complain("cannot write the journal " + journalPath + ": nothing was renamed");
        return kExitStopped;
    }
    size_t done = 0;
    size_t skipped = 0;
    for (const PlannedRename& rename : plan) {
        // Unknown entries have no new name to show.
        const std::string* to = rename.mark == Mark::Unknown ? nullptr : &rename.fix.name;
        if (rename.mark != Mark::None) {
            PrintLine(rename.entry.folder, rename.entry.name, to, MarkText(rename.mark));
            ++skipped;
            continue;
        }
        int error = 0;
        const MoveResult result =
            MoveNoReplace(root, rename.entry.folder, rename.entry.name, rename.fix.name,
                          rename.entry.device, rename.entry.inode, error);
        // Each attempt re-checks identity, so an entry changed since the scan is reported Missing
        // rather than moved.
        PrintLine(rename.entry.folder, rename.entry.name, to,
                  result == MoveResult::Done
                      ? ""
                      : "skipped: " + MoveText(result, error, "the new name exists"));
        if (result == MoveResult::Done) {
            ++done;
        } else {
            ++skipped;
        }
    }
    std::printf(
        "%zu renamed, %zu skipped. The journal is %s; vantoul names --undo takes the "
        "renames back.\n",
        done, skipped, journalPath.c_str());
    // No rename at all counts as stopped even though a journal was written; undo would find each
    // entry still at its old name and pass over it.
    if (done == 0) return kExitStopped;
    return skipped == 0 ? kExitDone : kExitPartly;
}

// Lists the plan for one folder, or applies it with --apply. The root is opened and resolved with
// realpath to the absolute path that the journal stores, so undo can reopen the same folder from
// anywhere.
int ListOrApply(const ParsedArgs& args) {
    if (args.operands.size() != 1) {
        Complain("names takes one folder (vantoul names --help)");
        return kExitUsage;
    }
    const std::string& folder = args.operands[0];
    const int root = OpenFolder(folder);
    // realpath is tried only once the folder has opened; either failure ends in the same
    // complaint.
    char* resolved = root < 0 ? nullptr : realpath(folder.c_str(), nullptr);
    if (resolved == nullptr) {
        Complain("cannot open the folder " + folder + ": " + std::strerror(errno));
        if (root >= 0) close(root);
        return kExitStopped;
    }
    const std::string rootPath = resolved;
    std::free(resolved);
    const Scan scan = ScanNames(root, args.Has("recursive"));
    for (const std::string& unreadable : scan.unreadable) {
        Complain("cannot list " + ShownName(PathOf(folder, unreadable)));
    }
    const std::vector<PlannedRename> plan = PlanRenames(scan.entries);
    int status;
    if (args.Has("apply")) {
        const std::optional<std::string> journalPath = JournalPath(args);
        if (!journalPath) {
            Complain("no place for the journal: set HOME or give --journal FILE");
            close(root);
            return kExitStopped;
        }
        status = Apply(root, rootPath, plan, *journalPath);
    } else {
        size_t changes = 0;
        for (const PlannedRename& rename : plan) {
            const std::string* to = rename.mark == Mark::Unknown ? nullptr : &rename.fix.name;
            PrintLine(rename.entry.folder, rename.entry.name, to, MarkText(rename.mark));
            changes += rename.mark == Mark::None ? 1 : 0;
        }
        std::printf("%zu to rename, %zu skipped. Nothing was changed: --apply renames them.\n",
                    changes, plan.size() - changes);
        // A dry run is done only when every plan line is a rename; any skip makes it partial.
        status = changes == plan.size() ? kExitDone : kExitPartly;
    }
    close(root);
    // Folders that could not be listed turn an otherwise complete run into a partial one; a worse
    // status stands as it is.
    return scan.unreadable.empty() || status != kExitDone ? status : kExitPartly;
}

// Takes back the last run. Entries are walked in reverse, so a folder is renamed back before the
// entries inside it, whose journalled folder paths use the folder's old name.
int Undo(const ParsedArgs& args) {
    if (!args.operands.empty()) {
        Complain("names --undo takes no folder: the journal names it");
        return kExitUsage;
    }
    const std::optional<std::string> journalPath = JournalPath(args);
    if (!journalPath) {
        Complain("no journal: set HOME or give --journal FILE");
        return kExitStopped;
    }
    int error = 0;
    const std::optional<std::string> text = ReadJournalFile(*journalPath, error);
    if (!text) {
        Complain(error == 0 ? "no run to undo (" + *journalPath + " does not exist)"
                            : "cannot read " + *journalPath + ": " + std::strerror(error));
        return kExitStopped;
    }
    const std::optional<Journal> journal = ParseJournal(*text);
    if (!journal) {
        Complain(*journalPath + " is not a whole journal: nothing was undone");
        return kExitStopped;
    }
    const int root = OpenFolder(journal->root);
    if (root < 0) {
        Complain("cannot open the folder " + ShownName(journal->root) + ": " +
                 std::strerror(errno));
        return kExitStopped;
    }
    Journal left{journal->root, {}};
    size_t restored = 0;
    size_t failed = 0;
    for (auto entry = journal->entries.rbegin(); entry != journal->entries.rend(); ++entry) {
        int moveError = 0;
        const MoveResult result = MoveNoReplace(root, entry->folder, entry->newName, entry->oldName,
                                                entry->device, entry->inode, moveError);
        if (result == MoveResult::Done) {
            PrintLine(entry->folder, entry->newName, &entry->oldName, "");
            ++restored;
        } else if (result == MoveResult::Missing &&
                   IsEntryAt(root, entry->folder, entry->oldName, entry->device, entry->inode)) {
            continue;  // never renamed, or taken back before
        } else {
            // Taken and Failed entries stay for a later undo. A Missing entry that is not under
            // its old name is reported but dropped, since neither name holds its identity.
            PrintLine(entry->folder, entry->newName, &entry->oldName,
                      "cannot take back: " + MoveText(result, moveError, "the old name is taken"));
            ++failed;
            // What may still be taken back later stays in the journal.
            if (result != MoveResult::Missing) left.entries.insert(left.entries.begin(), *entry);
        }
    }
    close(root);
    // An emptied journal is removed. Otherwise the remaining entries are rewritten in forward
    // order, since each was inserted at the front while walking backwards.
    const bool kept = left.entries.empty() ? RemoveJournalFile(*journalPath)
                                           : WriteJournalFile(*journalPath, FormatJournal(left));
    if (!kept) Complain("cannot update the journal " + *journalPath);
    std::printf("%zu taken back, %zu could not be.\n", restored, failed);
    // If everything came back but the journal could not be updated, the run is partial. With
    // failures, it is stopped if nothing came back and partial otherwise.
    if (failed == 0) return kept ? kExitDone : kExitPartly;
    return restored == 0 ? kExitStopped : kExitPartly;
}

}  // namespace

// Parses the options and dispatches: --help first, then --undo (which refuses --apply and
// --recursive), else list or apply.
int RunNames(const std::vector<std::string>& args) {
    static constexpr OptionForm kOptions[] = {
        {"recursive", 'r', false}, {"apply", 0, false},  {"undo", 0, false},
        {"journal", 0, true},      {"help", 'h', false},
    };
    std::string error;
    const std::optional<ParsedArgs> parsed = ParseArgs(args, kOptions, error);
    if (!parsed) {
        Complain(error + " (vantoul names --help)");
        return kExitUsage;
    }
    if (parsed->Has("help")) {
        PrintHelp("names");
        return kExitDone;
    }
    if (parsed->Has("undo")) {
        if (parsed->Has("apply") || parsed->Has("recursive")) {
            Complain("--undo goes alone (with --journal at most)");
            return kExitUsage;
        }
        return Undo(*parsed);
    }
    return ListOrApply(*parsed);
}

}  // namespace vantoul_command

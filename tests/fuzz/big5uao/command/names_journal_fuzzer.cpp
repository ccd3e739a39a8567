// Fuzzes the reader of vantoul names' journal: any bytes are read without
// reading out of bounds, and whatever it accepts is exactly the text the
// writer makes of what it read (the format has one spelling for each
// journal), with names and folders that cannot leave the journal's root.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "names_journal.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void RequireName(const std::string& name) {
    Require(!name.empty() && name.find('/') == std::string::npos && name != "." && name != "..");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<vantoul_command::Journal> journal = vantoul_command::ParseJournal(text);
    if (!journal) return 0;
    Require(vantoul_command::FormatJournal(*journal) == text);
    Require(!journal->root.empty() && journal->root[0] == '/');
    for (const vantoul_command::JournalEntry& entry : journal->entries) {
        RequireName(entry.oldName);
        RequireName(entry.newName);
        // A folder below the root: "." or names joined by single slashes.
        if (entry.folder == ".") continue;
        size_t start = 0;
        for (size_t slash; (slash = entry.folder.find('/', start)) != std::string::npos;
             start = slash + 1) {
            RequireName(entry.folder.substr(start, slash - start));
        }
        RequireName(entry.folder.substr(start));
    }
    return 0;
}

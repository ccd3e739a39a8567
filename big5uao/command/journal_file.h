// Where the names journal is kept and how it is written: the whole journal is
// put beside the old one and renamed over it once it is on the disk, so that
// the file is always one whole journal (the last run's) or none.
#pragma once

#include <optional>
#include <string>

namespace vantoul_command {

// $XDG_STATE_HOME/vantoul/names.journal, or ~/.local/state/vantoul/... when
// that is not set; nothing when neither that nor HOME is set.
std::optional<std::string> DefaultJournalPath();

// Writes the journal's text (making its folder, for this user only, if
// needed); false when it is not safely on the disk.
bool WriteJournalFile(const std::string& path, const std::string& text);

// The file's text; nothing when there is no journal. error: errno of a read
// that failed, 0 when the file is simply absent.
std::optional<std::string> ReadJournalFile(const std::string& path, int& error);

bool RemoveJournalFile(const std::string& path);

}  // namespace vantoul_command

// The exit codes of the vantoul command.
#pragma once

namespace vantoul_command {

inline constexpr int kExitDone = 0;     // everything done (a dry run: listed)
inline constexpr int kExitPartly = 1;   // done, but something was left out or skipped
inline constexpr int kExitUsage = 2;    // a bad command line
inline constexpr int kExitStopped = 3;  // nothing done: the input, a file or the journal failed

}  // namespace vantoul_command

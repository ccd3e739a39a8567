// The commands of the console program; each returns the exit code.
#pragma once

#include "console_options.h"

namespace norvalex::console {

int RunPreview(const Options& options);
// `programDir`: the program's folder, ending with "\"; the current directory.
int RunRename(const Options& options, const std::wstring& programDir);
int RunUndo(const Options& options, const std::wstring& programDir);
int RunHistory();
int RunConvert(const Options& options);
int RunHelp(const Options& options);

}  // namespace norvalex::console

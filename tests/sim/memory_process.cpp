/*
 * Keeps one process's state for every call made through its file system, streams and store locks:
 * the volume id, the current folder, the hook, the call count, the last error and the stop flags.
 * Each call starts with Begin and ends with Done. A stopped process's call ends through Stopped,
 * which throws at most once.
 */
#include "memory_process.h"

#include <exception>
#include <string>

namespace norvalex::sim {

MemoryProcess::MemoryProcess(MemoryVolume& volume, std::u16string_view currentFolder)
    : volume_(volume), id_(volume.StartProcess()) {
    VolumePath folder;
    // A current folder that does not parse is dropped, and Parse then resolves paths with no base.
    if (ParseVolumePath(currentFolder, nullptr, folder) == fs_error::kNone) {
        currentFolder_ = std::move(folder);
    }
}

MemoryProcess::~MemoryProcess() { End(); }

std::uint32_t MemoryProcess::Parse(std::u16string_view path, VolumePath& out) const {
    return ParseVolumePath(path, currentFolder_ ? &*currentFolder_ : nullptr, out);
}

// Always returns false, so callers can return its result directly; the error is set on every
// stopped call, but only the first one can throw.
bool MemoryProcess::Stopped() {
    lastError_ = kProcessStoppedError;
    if (!stopReported_) {
        stopReported_ = true;
        // A throw while another unwinds would end the program.
        if (throwWhenStopped_ && std::uncaught_exceptions() == 0) throw ProcessStopped();
    }
    return false;
}

bool MemoryProcess::Begin(FsMethod method, FileOp op, std::u16string_view path,
                          std::u16string_view to, OpenMode mode) {
    // A call that meets an already stopped process neither asks the hook nor advances the
    // sequence, so Calls counts only calls that got past this check.
    if (!Alive()) return Stopped();
    ++sequence_;
    FsAnswer answer;
    if (hook_) {
        FsCall call{id_, sequence_, method, op, std::u16string(path), std::u16string(to),
                    {},  {},        mode};
        VolumePath parsed;
        // fullPath and fullTo stay empty when their path does not parse; an empty `to` means the
        // call has no target.
        if (Parse(path, parsed) == fs_error::kNone) call.fullPath = parsed.Text();
        if (!to.empty() && Parse(to, parsed) == fs_error::kNone) call.fullTo = parsed.Text();
        answer = hook_(call);
    }
    // The hook may have stopped this process or cut the power.
    if (!Alive()) return Stopped();  // the hook cut the power or stopped the process
    switch (answer.kind) {
        case FsAnswer::Kind::Proceed:
            return true;
        case FsAnswer::Kind::Fail:
            lastError_ = answer.error;
            return false;
        case FsAnswer::Kind::Kill:
            // Kill names this process's id; PowerCut takes none.
            volume_.Kill(id_);
            return Stopped();
        case FsAnswer::Kind::PowerCut:
            volume_.PowerCut();
            return Stopped();
    }
    // Reached only for a kind that none of the cases handle.
    return false;
}

bool MemoryProcess::Done(std::uint32_t error) {
    if (error == fs_error::kNone) return true;
    lastError_ = error;
    return false;
}

void MemoryProcess::End() {
    // Marking the stop as reported makes later calls on the ended process fail quietly, without
    // throwing.
    stopReported_ = true;
    volume_.EndProcess(id_);
}

// Unlike End, this leaves stopReported_ alone, so the next call can still throw.
void MemoryProcess::Kill() { volume_.Kill(id_); }

}  // namespace norvalex::sim

// What a process of the in-memory volume asks before each of its calls, so
// that a seeded simulation can decide, call by call, whether the call goes
// through, fails with a chosen error, stops the process there or cuts the
// power there. The hook may also change the volume directly before it
// answers: that is how other programs act between two of the engine's calls.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "file_system.h"

namespace norvalex::sim {

// The call exactly: FileSystem's methods and the journal stream's. AtEnd
// only reports what an earlier read saw and asks nothing.
enum class FsMethod {
    List,
    Look,
    Move,
    Replace,
    MakeFolder,
    RemoveFolder,
    Delete,
    Open,
    LockStore,
    Read,
    Write,
    SeekFromStart,
    SeekBeforeEnd,
    Size,
    Sync,
    Truncate,
    Close,
};

// For messages of a failed simulation.
const char* MethodName(FsMethod method);

struct FsCall {
    std::uint64_t process = 0;   // the volume's number of the calling process
    std::uint64_t sequence = 0;  // 1 for the process's first call, then one more per call
    FsMethod method = FsMethod::Look;
    // What the call is for, so that a fault can be aimed as the Win32 side
    // aims it: Move passes the caller's kind; Open is JournalOpen, Write and
    // Truncate JournalWrite, Sync JournalSync, Close JournalClose, and the
    // reading calls of a stream (Read, the seeks, Size) JournalOpen, as part
    // of taking the journal in; MakeFolder is CreateFolder, Delete
    // StoreDelete, Replace StoreMove, List and Look List, RemoveFolder
    // RemoveFolder, LockStore StoreLock.
    FileOp op = FileOp::List;
    // As the caller gave it; a stream's calls name the path it was opened by.
    std::u16string path;
    std::u16string to;  // Move and Replace
    // The same as absolute paths ("C:\prog\undo"), so that a fault can be
    // aimed at a folder whatever the caller's form; empty for a path the
    // volume refuses.
    std::u16string fullPath;
    std::u16string fullTo;
    OpenMode mode = OpenMode::Read;  // Open
};

struct FsAnswer {
    enum class Kind {
        Proceed,   // the call is made
        Fail,      // the call fails with `error` and changes nothing
        Kill,      // the process stops here: nothing of this call happens
        PowerCut,  // the volume loses its power here: every process stops
    };
    Kind kind = Kind::Proceed;
    std::uint32_t error = 0;

    static FsAnswer Proceed() { return {}; }
    static FsAnswer Fail(std::uint32_t error) { return {Kind::Fail, error}; }
    static FsAnswer Kill() { return {Kind::Kill, 0}; }
    static FsAnswer PowerCut() { return {Kind::PowerCut, 0}; }
};

// The hook must not call the process that asks it; it may change the volume
// directly, start other processes' calls, or cut the power itself.
using FsHook = std::function<FsAnswer(const FsCall&)>;

// Thrown once, by the first call of a process that meets its stop, so that
// the harness gets out of the engine at once (the real process would have
// run no further). Every later call of that process fails quietly.
class ProcessStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the process was stopped"; }
};

// The error a stopped process's calls report: they never reach the volume.
inline constexpr std::uint32_t kProcessStoppedError = 21;  // ERROR_NOT_READY

}  // namespace norvalex::sim

/*
 * Gives each FsMethod its enumerator's name, for the messages of a failed simulation.
 */
#include "fs_call.h"

namespace norvalex::sim {

const char* MethodName(FsMethod method) {
    switch (method) {
        case FsMethod::List:
            return "List";
        case FsMethod::Look:
            return "Look";
        case FsMethod::Move:
            return "Move";
        case FsMethod::Replace:
            return "Replace";
        case FsMethod::MakeFolder:
            return "MakeFolder";
        case FsMethod::RemoveFolder:
            return "RemoveFolder";
        case FsMethod::Delete:
            return "Delete";
        case FsMethod::Open:
            return "Open";
        case FsMethod::LockStore:
            return "LockStore";
        case FsMethod::Read:
            return "Read";
        case FsMethod::Write:
            return "Write";
        case FsMethod::SeekFromStart:
            return "SeekFromStart";
        case FsMethod::SeekBeforeEnd:
            return "SeekBeforeEnd";
        case FsMethod::Size:
            return "Size";
        case FsMethod::Sync:
            return "Sync";
        case FsMethod::Truncate:
            return "Truncate";
        case FsMethod::Close:
            return "Close";
    }
    // Reached only for a value outside the enumerators, such as a cast integer.
    return "?";
}

}  // namespace norvalex::sim

/*
 * Builds the Windows box for a failed move. SystemErrorText turns an error number into the
 * system's message. MoveOrAsk repeats MoveEntry and shows that text with Cancel, Try Again and
 * Continue until the move succeeds or the user skips or cancels.
 */
#include "file_name_check.h"
#include "file_ops.h"
#include "move_or_ask.h"

namespace norvalex {

std::wstring SystemErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    // FormatMessageW allocates the buffer itself; a zero length falls back to a text such as
    // "Error 5".
    std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length)
                                                        : L"Error " + std::to_wstring(error);
    // Freed after the text has been copied out of it, on both paths.
    LocalFree(buffer);
    return text;
}

MoveOutcome MoveOrAsk(const RenameContext& context, const std::wstring& from,
                      const std::wstring& to, std::u16string_view newName) {
    if (!BeforeBatchMove(context, from, to)) {
        return MoveOutcome::Cancelled;
    }
    for (;;) {
        const bool validName = IsValidFileName(newName);
        if (validName && MoveEntry(from.c_str(), to.c_str())) {
            return MoveOutcome::Moved;
        }
        // Read straight after the failed move, before the box's calls can change the thread's last
        // error; an invalid name never reached the system, so its error is supplied here.
        const DWORD error = validName ? GetLastError() : ERROR_INVALID_NAME;
        const int answer =
            ShowRenameMessage(context, RenameMessage::MoveFailed, SystemErrorText(error),
                              MB_CANCELTRYCONTINUE | MB_ICONERROR);
        if (answer == IDCANCEL) {
            return MoveOutcome::Cancelled;
        }
        // IDCONTINUE, and any other result of the box, skips the file.
        if (answer != IDTRYAGAIN) {
            return MoveOutcome::Skipped;
        }
    }
}

}  // namespace norvalex

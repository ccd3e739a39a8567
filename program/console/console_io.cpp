/*
 * Writes text to standard output and standard error, and reads a yes/no answer from the console.
 * Stream decides once, when it is built, whether its handle is a console window. Write then sends
 * UTF-16 straight to the window, or converts it to UTF-8 through ToUtf8 and WriteBytes for pipes
 * and files. Out and Err hand out one Stream each, and ProgressLine draws a throttled progress
 * line on Err.
 */
#include "console_io.h"

#include <string>

namespace norvalex::console {
namespace {

// GetConsoleMode fails for pipes and files, so only a real console window counts; null and invalid
// handles are refused before the call.
bool IsConsoleHandle(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// Nothing is shown before a run has lasted this long, and after that the line is redrawn at most
// once per interval.
constexpr ULONGLONG kProgressDelayMs = 1000;
constexpr ULONGLONG kProgressIntervalMs = 100;

}  // namespace

// The handle is read from GetStdHandle once, so a later redirection of that standard handle is not
// noticed.
Stream::Stream(DWORD which) : handle_(GetStdHandle(which)), terminal_(IsConsoleHandle(handle_)) {}

void Stream::Write(std::wstring_view text) {
    if (text.empty() || handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
        return;
    }
    if (terminal_) {
        // In pieces: old consoles refuse very long writes.
        constexpr std::size_t kPiece = 8192;
        for (std::size_t at = 0; at < text.size(); at += kPiece) {
            const std::wstring_view piece = text.substr(at, kPiece);
            DWORD written = 0;
            WriteConsoleW(handle_, piece.data(), static_cast<DWORD>(piece.size()), &written,
                          nullptr);
        }
        return;
    }
    // Pipes and files get UTF-8; an empty conversion cannot happen here because empty text
    // returned above.
    const std::string bytes = ToUtf8(text);
    WriteBytes(bytes.data(), bytes.size());
}

bool Stream::WriteBytes(const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        // Each call writes at most 1 << 20 = 1048576 bytes, so the cast to DWORD never cuts the
        // count.
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 20));
        DWORD written = 0;
        // A zero-byte write counts as failure, so the loop cannot spin forever on a handle that
        // accepts nothing.
        if (!WriteFile(handle_, at, piece, &written, nullptr) || written == 0) {
            return false;
        }
        // Partial writes advance by what was written, and the rest goes out on the next pass.
        at += written;
        size -= written;
    }
    return true;
}

Stream& Out() {
    // A function-local static, built on first call, so every caller shares one Stream per handle.
    static Stream out(STD_OUTPUT_HANDLE);
    return out;
}

Stream& Err() {
    static Stream err(STD_ERROR_HANDLE);
    return err;
}

bool InputIsTerminal() { return IsConsoleHandle(GetStdHandle(STD_INPUT_HANDLE)); }

bool AskYesNo(const std::wstring& question) {
    Err().Write(question + L" [y/N] ");
    // It reads at most 63 characters into 64 zeroed slots. Enter alone gives '\r' first, which is
    // a no.
    wchar_t line[64] = {};
    DWORD read = 0;
    if (!ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), line, 63, &read, nullptr) || read == 0) {
        // After a failed or empty read the newline ends the prompt line, so later output starts on
        // a fresh line.
        Err().Write(L"\n");
        return false;
    }
    return line[0] == L'y' || line[0] == L'Y';
}

std::string ToUtf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    // The first call only measures the UTF-8 length; the second fills a buffer of exactly that
    // size.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

void ProgressLine::Update(std::size_t done, std::size_t total) {
    if (!Err().IsTerminal()) {
        return;
    }
    const ULONGLONG now = GetTickCount64();
    if (started_ == 0) {
        started_ = now;
    }
    if (now - started_ < kProgressDelayMs || (shown_ && now - lastShown_ < kProgressIntervalMs)) {
        return;
    }
    lastShown_ = now;
    shown_ = true;
    // For example, done 37 of total 200 gives 3700 / 200 = 18 %. A total of 0 shows 100 % instead
    // of dividing by zero.
    const std::size_t percent = total == 0 ? 100 : done * 100 / total;
    // '\r' returns to the start of the line, and the trailing spaces cover any characters left
    // over from a longer earlier line.
    Err().Write(L"\r" + std::to_wstring(done) + L" of " + std::to_wstring(total) + L" moves (" +
                std::to_wstring(percent) + L" %)   ");
}

void ProgressLine::Finish() {
    if (shown_) {
        // Forty spaces blank the drawn line, and the second '\r' leaves the cursor at its start
        // for the next output.
        Err().Write(L"\r" + std::wstring(40, L' ') + L"\r");
        shown_ = false;
    }
}

}  // namespace norvalex::console

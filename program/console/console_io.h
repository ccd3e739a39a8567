// Text in and out of the console program: UTF-16 names reach a console
// window through WriteConsoleW (so that every script shows), and a pipe or a
// file as UTF-8, which is what scripts and other programs read. Errors go to
// standard error.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace norvalex::console {

class Stream {
public:
    explicit Stream(DWORD which);
    // A console window (not a pipe, not a file).
    bool IsTerminal() const { return terminal_; }
    void Write(std::wstring_view text);
    // Raw bytes, for the conversion's output.
    bool WriteBytes(const void* data, std::size_t size);

private:
    HANDLE handle_;
    bool terminal_;
};

Stream& Out();
Stream& Err();

// Whether standard input is a console window the user can answer in.
bool InputIsTerminal();

// Asks `question` on standard error and reads one line from the console;
// true for an answer starting with y or Y.
bool AskYesNo(const std::wstring& question);

// `text` as UTF-8 (unpaired surrogates as U+FFFD).
std::string ToUtf8(std::wstring_view text);

// One progress line on a terminal, rewritten in place, shown only once a
// run has lasted a second; nothing when standard error is not a terminal.
class ProgressLine {
public:
    void Update(std::size_t done, std::size_t total);
    // Clears the line, if one was shown.
    void Finish();

private:
    ULONGLONG started_ = 0;
    ULONGLONG lastShown_ = 0;
    bool shown_ = false;
};

}  // namespace norvalex::console

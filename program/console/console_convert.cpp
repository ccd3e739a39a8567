// convert IN OUT --from E --to E: Vantoul's whole-file conversion
// (UaoFileConversion, from the Vantoul.dll beside the program) for the pairs
// with Big5-UAO on one side. UTF-8 and UTF-16BE on the Unicode side are the
// library's UTF-16LE, re-encoded; "-" reads standard input or writes
// standard output.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "console_commands.h"
#include "console_dialogs.h"
#include "console_io.h"
#include "vantoul_streams.h"

namespace norvalex::console {
namespace {

// These are the four names that --from and --to accept; RunConvert then requires Big5Uao on
// exactly one side.
enum class Encoding { Big5Uao, Utf8, Utf16Le, Utf16Be };

// The match is exact and case-sensitive against lower-case names, so "UTF-8" or an empty string
// gives nullopt, which RunConvert reports as a usage error.
std::optional<Encoding> ParseEncoding(const std::wstring& name) {
    if (name == L"big5-uao") return Encoding::Big5Uao;
    if (name == L"utf-8") return Encoding::Utf8;
    if (name == L"utf-16le") return Encoding::Utf16Le;
    if (name == L"utf-16be") return Encoding::Utf16Be;
    return std::nullopt;
}

// A file in the temporary folder, deleted with this object.
class TempFile {
public:
    // With a zero unique number, GetTempFileNameW creates an empty file under a new name, so the
    // path is reserved at once. On any failure path_ stays empty, and RunConvert checks that
    // before using it.
    TempFile() {
        wchar_t folder[MAX_PATH + 1] = {};
        wchar_t path[MAX_PATH + 1] = {};
        if (GetTempPathW(MAX_PATH, folder) != 0 && GetTempFileNameW(folder, L"nvx", 0, path) != 0) {
            path_ = path;
        }
    }
    // An empty path means no file was created, so nothing is deleted.
    ~TempFile() {
        if (!path_.empty()) DeleteFileW(path_.c_str());
    }
    // Copying is refused so that two objects never delete the same file.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

// Appends chunks until ReadFile reports zero bytes (end of a file) or a broken pipe (end of piped
// standard input). Any other error gives false, and bytes may then hold a partial read.
bool ReadAll(HANDLE file, std::vector<char>& bytes) {
    // The buffer is 64 KiB on the stack. A 200000-byte input takes four full or partial reads
    // (65536 × 3 + 3392) and then an empty one that ends the loop.
    char buffer[1 << 16];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, buffer, sizeof(buffer), &read, nullptr)) {
            return GetLastError() == ERROR_BROKEN_PIPE;  // the writer closed the pipe: the end
        }
        if (read == 0) return true;
        bytes.insert(bytes.end(), buffer, buffer + read);
    }
}

// Only read sharing is granted, so a file that another process has open for writing does not open
// here. The handle is closed whatever ReadAll returns.
bool ReadFileBytes(const std::wstring& path, std::vector<char>& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool read = ReadAll(file, bytes);
    CloseHandle(file);
    return read;
}

// CREATE_ALWAYS creates or truncates the file, so an empty vector yields an empty file without
// calling WriteFile. A short write counts as failure, and the result of CloseHandle also decides
// the answer.
bool WriteFileBytes(const std::wstring& path, const std::vector<char>& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        bytes.empty() ||
        (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size());
    return CloseHandle(file) && ok;
}

// Swaps each pair of bytes to turn UTF-16BE into UTF-16LE or back, so the bytes 00 41 become 41
// 00. A trailing odd byte stays where it is.
void SwapBytePairs(std::vector<char>& bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
}

// UTF-16LE bytes as UTF-8; false for an odd byte count or a unit without a
// partner.
bool Utf16ToUtf8(std::vector<char>& bytes) {
    if (bytes.size() % 2 != 0) return false;
    const int units = static_cast<int>(bytes.size() / 2);
    // Empty text is valid and stays empty; passing zero units to WideCharToMultiByte would fail
    // and be read as an error below.
    if (units == 0) return true;
    // This relies on wchar_t being a 16-bit little-endian unit on Windows, so the bytes are read
    // as UTF-16LE in place.
    const auto* text = reinterpret_cast<const wchar_t*>(bytes.data());
    // The conversion takes two passes. The first, with no buffer, returns the needed size.
    // WC_ERR_INVALID_CHARS makes a lone surrogate fail instead of becoming a replacement
    // character.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0) return false;
    std::vector<char> utf8(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, utf8.data(), size, nullptr,
                        nullptr);
    bytes.swap(utf8);
    return true;
}

using FileConversion = VantoulConvResult (*)(const wchar_t*, const wchar_t*, int, int);

// The library is loaded by name on each call and is not freed here, so the returned pointer stays
// usable for the rest of the process. The result is null when either the library or the export is
// missing.
FileConversion LibraryConversion() {
    HMODULE library = LoadLibraryW(L"Vantoul.dll");
    if (library == nullptr) return nullptr;
    return reinterpret_cast<FileConversion>(
        reinterpret_cast<void*>(GetProcAddress(library, "UaoFileConversion")));
}

// Returns a message for each failing result. ConvOk gives an empty string, and RunConvert never
// asks for it.
const wchar_t* ResultText(VantoulConvResult result) {
    switch (result) {
        case ConvBomMismatch:
            return L"the input's byte-order mark does not match --from";
        case ConvUnsupported:
            return L"the input cannot be converted this way (its byte-order mark, or a file of "
                   L"4 GB or more)";
        case ConvFileError:
            return L"a file cannot be opened, created or replaced";
        case ConvFailed:
            return L"the input is not valid in the encoding of --from, or holds a character "
                   L"Big5-UAO has no code for";
        case ConvOk:
            break;
    }
    return L"";
}

// Writes the message to standard error with the "nvx: " prefix and passes the code through, so
// each caller can return Fail(...) directly.
int Fail(const std::wstring& message, int code) {
    Err().Write(L"nvx: " + message + L"\n");
    return code;
}

}  // namespace

// The steps run in order: check the encodings, find the conversion export, reserve two temporary
// files, stage the input if needed, convert, then re-encode and deliver the output. Each failure
// returns an exit code at once.
int RunConvert(const Options& options) {
    const std::optional<Encoding> from = ParseEncoding(options.from);
    const std::optional<Encoding> to = ParseEncoding(options.to);
    if (!from || !to) {
        return Fail(L"--from and --to take big5-uao, utf-8, utf-16le or utf-16be", kExitUsage);
    }
    // Equal flags mean both sides or neither side is Big5-UAO. For example, utf-8 to utf-16le is
    // refused as a usage error.
    if ((*from == Encoding::Big5Uao) == (*to == Encoding::Big5Uao)) {
        return Fail(
            L"convert turns Big5-UAO into Unicode or Unicode into Big5-UAO: one of "
            L"--from and --to must be big5-uao",
            kExitUsage);
    }
    const FileConversion convert = LibraryConversion();
    if (convert == nullptr) {
        return Fail(L"Vantoul.dll (beside nvx.exe) has no UaoFileConversion", kExitStopped);
    }
    const std::wstring& in = options.operands[0];
    const std::wstring& out = options.operands[1];
    // Both temporary files are created up front even when one goes unused. Their destructors
    // delete both on every return path.
    TempFile input;
    TempFile output;
    if (input.Path().empty() || output.Path().empty()) {
        return Fail(L"cannot create a temporary file", kExitStopped);
    }
    // The library reads a file: standard input, and UTF-16BE turned into
    // UTF-16LE, go through a temporary one.
    std::wstring source = in;
    // Input in UTF-8, UTF-16LE or Big5-UAO from a named file goes to the library by its own path,
    // without a copy.
    if (in == L"-" || *from == Encoding::Utf16Be) {
        std::vector<char> bytes;
        const bool read =
            in == L"-" ? ReadAll(GetStdHandle(STD_INPUT_HANDLE), bytes) : ReadFileBytes(in, bytes);
        if (!read)
            return Fail(L"cannot read " + (in == L"-" ? L"standard input" : in), kExitStopped);
        if (*from == Encoding::Utf16Be) SwapBytePairs(bytes);
        if (!WriteFileBytes(input.Path(), bytes)) {
            return Fail(L"cannot write a temporary file", kExitStopped);
        }
        source = input.Path();
    }
    // UTF-16BE was already swapped to UTF-16LE above, so it uses the same Utf16 source type as
    // utf-16le.
    const int sourceType = *from == Encoding::Big5Uao ? Big5
                           : *from == Encoding::Utf8  ? Utf8
                                                      : Utf16;
    // The library is only ever asked for Big5 or Utf16. UTF-8 and UTF-16BE output is produced
    // below from its UTF-16LE result.
    const int target = *to == Encoding::Big5Uao ? Big5 : Utf16;
    // Straight into the destination when nothing follows: the library
    // replaces it only when the conversion succeeds.
    const bool direct = out != L"-" && (*to == Encoding::Big5Uao || *to == Encoding::Utf16Le);
    const VantoulConvResult result =
        convert(source.c_str(), direct ? out.c_str() : output.Path().c_str(), sourceType, target);
    if (result != ConvOk) {
        return Fail(
            L"cannot convert " + (in == L"-" ? L"standard input" : in) + L": " + ResultText(result),
            kExitStopped);
    }
    if (direct) {
        return kExitDone;
    }
    // Reached for UTF-8 or UTF-16BE output, or for any output going to standard output. For
    // example, --to utf-8 with a named OUT converts into the temporary file, reads it back,
    // re-encodes it, rewrites it and moves it over OUT.
    std::vector<char> bytes;
    if (!ReadFileBytes(output.Path(), bytes)) {
        return Fail(L"cannot read a temporary file", kExitStopped);
    }
    if (*to == Encoding::Utf8 && !Utf16ToUtf8(bytes)) {
        return Fail(L"the converted text is not valid UTF-16", kExitStopped);
    }
    if (*to == Encoding::Utf16Be) SwapBytePairs(bytes);
    if (out == L"-") {
        return Out().WriteBytes(bytes.data(), bytes.size())
                   ? kExitDone
                   : Fail(L"cannot write standard output", kExitStopped);
    }
    // The destination is replaced only once the whole text is there.
    if (!WriteFileBytes(output.Path(), bytes) ||
        !MoveFileExW(output.Path().c_str(), out.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
        // The rewrite of the temporary file or the move failed. MOVEFILE_COPY_ALLOWED lets the
        // move copy across volumes, since the temporary folder may lie on a different drive than
        // OUT.
        return Fail(L"cannot write " + out, kExitStopped);
    }
    return kExitDone;
}

}  // namespace norvalex::console

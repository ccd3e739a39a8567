// The outputs of Vantoul.dll through its exports, for the comparison with
// libvantoul.so's.
// usage: output_dump FOLDER
#include <windows.h>

#include <cstdio>
#include <string>

#include "file_bytes.h"
#include "output_dump.h"
#include "temp_folder.h"
#include "vantoul_streams.h"

namespace {

using DllStream = bool (*)(HANDLE, HANDLE, uint32_t);
using big5uao_compare::Outcome;
using big5uao_streams_test::StreamFunction;
using norvalex::test::ReadBytes;
using norvalex::test::TempFolder;
using norvalex::test::WriteBytes;

// Holds the DLL exports for each StreamFunction, in the same order as the C API table of the Linux
// dump, for FunctionOf to choose from.
DllStream DllFunction(StreamFunction stream) {
    static const DllStream kDllFunctions[] = {StreamBig5ToUTF16, StreamBig5UTF8ToUTF16,
                                              StreamBig5UTF16ToUTF16, StreamUTF8ToBig5,
                                              StreamUTF16ToBig5};
    return FunctionOf(stream, kDllFunctions);
}

HANDLE Open(const std::wstring& path, DWORD access, DWORD disposition) {
    // Share mode 0 opens the file exclusively. Callers pass OPEN_EXISTING for the input and
    // CREATE_NEW for the output, which fails if the file already exists and so relies on the fresh
    // folder.
    return CreateFileW(path.c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

class DllLibrary : public big5uao_compare::Library {
public:
    Outcome Stream(StreamFunction stream, const std::string& input, uint32_t count) override {
        TempFolder folder;
        // The write's result is discarded, so a failed write does not stop the call.
        static_cast<void>(WriteBytes(folder.Path(L"in"), input));
        const HANDLE in = Open(folder.Path(L"in"), GENERIC_READ, OPEN_EXISTING);
        const HANDLE out = Open(folder.Path(L"out"), GENERIC_WRITE, CREATE_NEW);
        // The export reads and writes through the two handles, and both are closed before the
        // output file is read back.
        const bool ok = DllFunction(stream)(in, out, count);
        CloseHandle(in);
        CloseHandle(out);
        // The bool becomes 0 or 1, the same values the Linux dump records, and a missing output
        // file reads as empty.
        return {ok ? 1 : 0, ReadBytes(folder.Path(L"out")).value_or("")};
    }

    Outcome DetectBom(const std::string& content) override {
        TempFolder folder;
        static_cast<void>(WriteBytes(folder.Path(L"in"), content));
        const HANDLE in = Open(folder.Path(L"in"), GENERIC_READ, OPEN_EXISTING);
        const VantoulBom mark = ::DetectBOM(in);
        LARGE_INTEGER zero{}, position{};
        // Moving by zero from FILE_CURRENT leaves the pointer where detection left it and reports
        // that offset in position.
        SetFilePointerEx(in, zero, &position, FILE_CURRENT);
        CloseHandle(in);
        // Written in decimal like the Linux lseek offset, so the two mark outputs compare byte for
        // byte.
        return {mark, std::to_string(position.QuadPart)};
    }

    Outcome FileConversion(const std::string& source, int sourceType, int target) override {
        TempFolder folder;
        static_cast<void>(WriteBytes(folder.Path(L"in"), source));
        const VantoulConvResult result = UaoFileConversion(
            folder.Path(L"in").c_str(), folder.Path(L"out").c_str(), sourceType, target);
        // Stores the conversion's result enum as the int result; a missing output file again reads
        // as empty.
        return {result, ReadBytes(folder.Path(L"out")).value_or("")};
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: output_dump FOLDER\n");
        return 2;
    }
    DllLibrary library;
    // Exits with 0 when every file was written and 1 otherwise.
    return big5uao_compare::DumpOutputs(library, argv[1]) ? 0 : 1;
}

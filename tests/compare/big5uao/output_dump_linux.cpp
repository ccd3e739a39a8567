// The outputs of libvantoul.so through its C API, for the comparison with
// Vantoul.dll's.
// usage: output_dump FOLDER
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "output_dump.h"
#include "temp_dir.h"
#include "vantoul/vantoul.h"

namespace {

using CapiStream = int (*)(int, int, uint32_t);
using big5uao_compare::Outcome;
using big5uao_streams_test::StreamFunction;
using vantoul_test::ReadFile;
using vantoul_test::TempDir;
using vantoul_test::WriteFile;

// Pairs each StreamFunction with the C API function for the same conversion. FunctionOf chooses
// from this table, which lists the functions in the same order as the DLL table of the Windows
// dump.
CapiStream CapiFunction(StreamFunction stream) {
    static const CapiStream kCapiFunctions[] = {
        vantoul_stream_big5_to_utf16, vantoul_stream_big5_utf8_to_utf16,
        vantoul_stream_big5_utf16_to_utf16, vantoul_stream_utf8_to_big5,
        vantoul_stream_utf16_to_big5};
    return FunctionOf(stream, kCapiFunctions);
}

class LinuxLibrary : public big5uao_compare::Library {
public:
    Outcome Stream(StreamFunction stream, const std::string& input, uint32_t count) override {
        // Each call gets its own temporary folder, so output from an earlier call cannot be read
        // back as this call's.
        TempDir folder;
        WriteFile(folder.Path("in"), input);
        const int in = open(folder.Path("in").c_str(), O_RDONLY);
        // The output file is created with owner-only permissions, and the library writes through
        // the descriptor, not a path.
        const int out = open(folder.Path("out").c_str(), O_WRONLY | O_CREAT, 0600);
        const int ok = CapiFunction(stream)(in, out, count);
        close(in);
        // Both descriptors are closed before the output file is read back.
        close(out);
        // A missing output file counts as empty output.
        return {ok, ReadFile(folder.Path("out")).value_or("")};
    }

    Outcome DetectBom(const std::string& content) override {
        TempDir folder;
        WriteFile(folder.Path("in"), content);
        const int in = open(folder.Path("in").c_str(), O_RDONLY);
        const int mark = vantoul_detect_bom(in);
        // The offset left after detection becomes the recorded output, so the dumps also show how
        // many mark bytes each library consumed.
        const off_t position = lseek(in, 0, SEEK_CUR);
        close(in);
        return {mark, std::to_string(position)};
    }

    Outcome FileConversion(const std::string& source, int sourceType, int target) override {
        TempDir folder;
        WriteFile(folder.Path("in"), source);
        const int result = vantoul_file_conversion(folder.Path("in").c_str(),
                                                   folder.Path("out").c_str(), sourceType, target);
        // When no output file was made, the outcome still carries the result, with empty bytes.
        return {result, ReadFile(folder.Path("out")).value_or("")};
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: output_dump FOLDER\n");
        return 2;
    }
    LinuxLibrary library;
    // Exits with 0 when every file was written, 1 otherwise, and 2 for wrong usage.
    return big5uao_compare::DumpOutputs(library, argv[1]) ? 0 : 1;
}

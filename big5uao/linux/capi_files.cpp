// The C API's whole-file conversions: Vantoul.dll's UaoFileConversion and
// its extension to UTF-8 output, flags, any readable input and descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <vector>

#include "content_conversion.h"
#include "fd_io.h"
#include "replacement_file.h"
#include "vantoul/vantoul.h"

namespace vantoul {
namespace {

// Any flag bit outside these makes Acceptable refuse the call with VANTOUL_UNSUPPORTED rather than
// ignore it.
constexpr unsigned kKnownFlags = VANTOUL_DISCARD | VANTOUL_WRITE_BOM;
// No source of this size or more is converted, so no more is read to learn it.
constexpr uint64_t kSizeLimit = uint64_t{1} << 32;

// Serves bytes already read into memory as a StreamSource; it keeps a reference, so the vector
// must outlive it, as in ConvertFrom where both live in one block.
class MemorySource : public StreamSource {
public:
    explicit MemorySource(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    std::optional<size_t> Read(void* buffer, uint64_t limit) override {
        // at_ only grows by what remained, so the subtraction never underflows; once everything is
        // served each Read returns 0, the end of the data.
        const size_t taken = static_cast<size_t>(std::min<uint64_t>(limit, bytes_.size() - at_));
        std::copy_n(bytes_.data() + at_, taken, static_cast<uint8_t*>(buffer));
        at_ += taken;
        return taken;
    }

private:
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

// Reads to the end of the data, or to the size that is refused anyway.
bool ReadToEnd(int fd, std::vector<uint8_t>& bytes) {
    size_t have = 0;
    while (have < kSizeLimit) {
        // The buffer starts at 64 KiB and doubles after each full read, capped at kSizeLimit: have
        // 0 gives 65536 bytes, then 131072; have 2^31 gives 2^32.
        bytes.resize(std::min<uint64_t>(std::max<size_t>(2 * have, 1 << 16), kSizeLimit));
        const std::optional<size_t> got = ReadUpTo(fd, bytes.data() + have, bytes.size() - have);
        if (!got) return false;
        have += *got;
        // ReadUpTo stops short only at the end of the data; a read that exactly fills the buffer
        // goes round once more and may then get 0 bytes.
        if (have < bytes.size()) break;  // the end of the data
    }
    bytes.resize(have);
    return true;
}

VantoulConvResult ConvertFrom(int in, int sourceType, int target, unsigned flags, StreamSink& sink,
                              size_t* dropped) {
    Lenience lenience;
    // Without VANTOUL_DISCARD a null lenience is passed, so content that cannot be converted fails
    // instead of being left out.
    const ContentOptions options{(flags & VANTOUL_WRITE_BOM) != 0,
                                 (flags & VANTOUL_DISCARD) != 0 ? &lenience : nullptr};
    struct stat info {};
    if (fstat(in, &info) != 0) return ConvFileError;
    VantoulConvResult result;
    if (S_ISREG(info.st_mode)) {
        // The size is what remains after the current position, so a caller that moved past a mark
        // is converted from there: st_size 100 at position 3 gives 97. A failed lseek, or a
        // position past the end, leaves the size unknown.
        const off_t position = lseek(in, 0, SEEK_CUR);
        std::optional<uint64_t> size;
        if (position >= 0 && info.st_size >= position) {
            size = static_cast<uint64_t>(info.st_size - position);
        }
        FdSource source(in);
        result = ConvertContent(source, size, sourceType, target, options, sink);
    } else {
        // A pipe or a terminal does not tell its size: it is read to its end
        // first.
        std::vector<uint8_t> bytes;
        if (!ReadToEnd(in, bytes)) return ConvFileError;
        MemorySource source(bytes);
        result = ConvertContent(source, bytes.size(), sourceType, target, options, sink);
    }
    // The count is reported whether or not the conversion succeeded.
    if (dropped != nullptr) *dropped = lenience.dropped;
    return result;
}

bool Acceptable(int target, unsigned flags) {
    return IsContentTarget(target) && (flags & ~kKnownFlags) == 0;
}

VantoulConvResult ConvertToFile(int source, const char* destinationPath, int sourceType, int target,
                                unsigned flags, size_t* dropped) {
    ReplacementFile destination;
    // The destination is checked and its temporary file created before any source byte is read, so
    // a refused destination costs no reading.
    if (!destination.Open(destinationPath)) return ConvFileError;
    FdSink sink(destination.Fd());
    const VantoulConvResult result = ConvertFrom(source, sourceType, target, flags, sink, dropped);
    // Without Commit, ReplacementFile's destructor unlinks the temporary file, leaving an existing
    // destination untouched.
    if (result != ConvOk) return result;
    return destination.Commit() ? ConvOk : ConvFileError;
}

VantoulConvResult ConvertFile(const char* sourcePath, const char* destinationPath, int sourceType,
                              int target, unsigned flags, size_t* dropped) {
    // Target and flags are checked first, so a bad flag with a null path reports
    // VANTOUL_UNSUPPORTED, not a file error.
    if (!Acceptable(target, flags)) return ConvUnsupported;
    if (sourcePath == nullptr) return ConvFileError;
    UniqueFd source(open(sourcePath, O_RDONLY | O_CLOEXEC));
    if (!source.IsOpen()) return ConvFileError;
    return ConvertToFile(source.Get(), destinationPath, sourceType, target, flags, dropped);
}

// Memory runs short only in the vectors of a pipe's content and the paths'
// strings; nothing else throws.
template <typename Convert>
int Guarded(Convert convert) {
    // Allocation failure becomes VANTOUL_FAILED instead of leaving the C API as an exception.
    try {
        return convert();
    } catch (const std::bad_alloc&) {
        return VANTOUL_FAILED;
    }
}

}  // namespace
}  // namespace vantoul

extern "C" {

int vantoul_convert_file(const char* source, const char* destination, int source_type, int target,
                         unsigned flags, size_t* dropped) {
    return vantoul::Guarded([&] {
        return vantoul::ConvertFile(source, destination, source_type, target, flags, dropped);
    });
}

int vantoul_file_conversion(const char* source, const char* destination, int source_type,
                            int target) {
    // The older entry point keeps Vantoul.dll's two targets; VANTOUL_UTF8 is refused here although
    // vantoul_convert_file accepts it.
    if (target != VANTOUL_BIG5 && target != VANTOUL_UTF16) return VANTOUL_UNSUPPORTED;
    return vantoul_convert_file(source, destination, source_type, target, 0, nullptr);
}

int vantoul_convert_to_file(int in, const char* destination, int source_type, int target,
                            unsigned flags, size_t* dropped) {
    if (!vantoul::Acceptable(target, flags)) return VANTOUL_UNSUPPORTED;
    return vantoul::Guarded([&] {
        return vantoul::ConvertToFile(in, destination, source_type, target, flags, dropped);
    });
}

int vantoul_convert_fd(int in, int out, int source_type, int target, unsigned flags,
                       size_t* dropped) {
    if (!vantoul::Acceptable(target, flags)) return VANTOUL_UNSUPPORTED;
    return vantoul::Guarded([&] {
        // Output goes straight to out with no temporary file, so nothing is replaced atomically
        // here.
        vantoul::FdSink sink(out);
        return vantoul::ConvertFrom(in, source_type, target, flags, sink, dropped);
    });
}

}  // extern "C"

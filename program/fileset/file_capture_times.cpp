#include "file_capture_times.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "entry_path.h"
#include "long_path.h"

namespace norvalex {
namespace {

// A file read through one window of its first bytes (most capture times lie
// there, and one read is cheaper than several), then at the offsets asked
// for; never more than kReadBudget bytes in all.
class FileByteSource final : public ByteSource {
public:
    static constexpr size_t kWindow = 64 * 1024;

    FileByteSource(HANDLE file, uint64_t size) : file_(file), size_(size) {}
    uint64_t Size() const override { return size_; }

    bool ReadAt(uint64_t offset, uint8_t* out, size_t size) override {
        if (offset > size_ || size > size_ - offset) return false;
        if (!windowRead_) {
            windowRead_ = true;
            window_.resize(static_cast<size_t>(std::min<uint64_t>(size_, kWindow)));
            if (!ReadFromFile(0, window_.data(), window_.size())) window_.clear();
        }
        if (offset + size <= window_.size()) {
            std::memcpy(out, window_.data() + offset, size);
            return true;
        }
        return ReadFromFile(offset, out, size);
    }

private:
    bool ReadFromFile(uint64_t offset, uint8_t* out, size_t size) {
        if (size > kReadBudget - used_) return false;
        used_ += size;
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD read = 0;
        return ::ReadFile(file_, out, static_cast<DWORD>(size), &read, &at) && read == size;
    }

    HANDLE file_;
    uint64_t size_;
    std::vector<uint8_t> window_;
    bool windowRead_ = false;
    size_t used_ = 0;
};

}  // namespace

CaptureTime ReadFileCaptureTime(const std::u16string& path) {
    // Shared in every way: another program may go on writing, renaming or
    // deleting the file while it is read.
    const std::wstring fullPath =
        LongPathForm(std::wstring_view(reinterpret_cast<const wchar_t*>(path.data()), path.size()));
    HANDLE file = ::CreateFileW(fullPath.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_RANDOM_ACCESS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    CaptureTime time;
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file, &size) && size.QuadPart > 0) {
        FileByteSource source(file, static_cast<uint64_t>(size.QuadPart));
        time = ReadCaptureTime(source);
    }
    ::CloseHandle(file);
    return time;
}

CaptureTime FileCaptureTimes::Read(const CFileItem& entry) {
    if (const CaptureTime* known = cache_.Find(folder_, entry)) return *known;
    const CaptureTime time = ReadFileCaptureTime(folder_ + RelativePath(entry));
    cache_.Store(folder_, entry, time);
    return time;
}

}  // namespace norvalex

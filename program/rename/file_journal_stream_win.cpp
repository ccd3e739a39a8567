// Journals on disk: binary C runtime streams, opened "wb", "rb" or "r+b".
// Every write is handed to the system at once, so that a program that is
// stopped leaves whole records behind and a full disk shows at the write
// that did not fit; Sync also empties the disk's cache, once per group of
// records, before the moves they announce.
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <memory>

#include "file_ops.h"
#include "journal_stream.h"
#include "journal_writer.h"
#include "undo_journal.h"

namespace norvalex {
namespace {

class FileJournalStream final : public JournalStream {
public:
    explicit FileJournalStream(std::FILE* file) : file_(file) {}
    ~FileJournalStream() override { Close(); }

    std::size_t Read(void* buffer, std::size_t size) override {
        return std::fread(buffer, 1, size, file_);
    }
    bool Write(const void* data, std::size_t size) override {
        return !FileFault(FileOp::JournalWrite) && std::fwrite(data, 1, size, file_) == size &&
               !FileFault(FileOp::JournalFlush) && std::fflush(file_) == 0;
    }
    bool SeekFromStart(std::uint64_t offset) override {
        return offset <= INT64_MAX && _fseeki64(file_, static_cast<__int64>(offset), SEEK_SET) == 0;
    }
    bool SeekBeforeEnd(std::uint64_t distance) override {
        // The C runtime lets a stream seek before its start; a journal must not.
        if (distance > INT64_MAX || _fseeki64(file_, 0, SEEK_END) != 0 ||
            _ftelli64(file_) < static_cast<__int64>(distance)) {
            return false;
        }
        return _fseeki64(file_, -static_cast<__int64>(distance), SEEK_END) == 0;
    }
    std::uint64_t Size() override {
        return _fseeki64(file_, 0, SEEK_END) == 0 ? static_cast<std::uint64_t>(_ftelli64(file_))
                                                  : 0;
    }
    bool Sync() override {
        return !FileFault(FileOp::JournalSync) && std::fflush(file_) == 0 &&
               FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_))));
    }
    bool Truncate(std::uint64_t size) override {
        return size <= INT64_MAX && std::fflush(file_) == 0 &&
               _chsize_s(_fileno(file_), static_cast<__int64>(size)) == 0 &&
               _fseeki64(file_, static_cast<__int64>(size), SEEK_SET) == 0;
    }
    bool AtEnd() const override { return std::feof(file_) != 0; }
    bool Close() override {
        if (file_ == nullptr) {
            return true;
        }
        // The stream is released whatever the result.
        const bool refused = FileFault(FileOp::JournalClose);
        const bool closed = std::fclose(file_) == 0 && !refused;
        file_ = nullptr;
        return closed;
    }

private:
    std::FILE* file_;
};

}  // namespace

bool UndoJournal::OpenToContinue(const char16_t* path) {
    if (path == nullptr || IsOpen()) {
        return false;
    }
    std::FILE* file = FileFault(FileOp::JournalOpen)
                          ? nullptr
                          : _wfopen(reinterpret_cast<const wchar_t*>(path), L"r+b");
    return AttachToContinue(path, file ? std::make_unique<FileJournalStream>(file) : nullptr);
}

bool UndoJournal::Open(const char16_t* path, bool write, bool acceptUnfinished) {
    if (path == nullptr || IsOpen()) {
        return false;
    }
    std::FILE* file = write && FileFault(FileOp::JournalOpen)
                          ? nullptr
                          : _wfopen(reinterpret_cast<const wchar_t*>(path), write ? L"wb" : L"rb");
    return Attach(path, write, file ? std::make_unique<FileJournalStream>(file) : nullptr,
                  acceptUnfinished);
}

bool JournalWriter::Open(const char16_t* path, const std::u16string& folder) {
    return Opened(journal_.Open(path, true), folder);
}

bool JournalWriter::Continue(const char16_t* path) {
    return Continued(journal_.OpenToContinue(path));
}

}  // namespace norvalex

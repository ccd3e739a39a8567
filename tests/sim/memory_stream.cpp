/*
 * Reads and writes one open file of the in-memory volume. It keeps its own position and end flag,
 * so two streams on the same file move independently. Every operation goes through the private
 * Begin, which reports a closed or unknown stream as kInvalidHandle. Begin also asks the process's
 * hook and refuses writing calls on a stream that is not writable, returning the file node to work
 * on. Close sets the closed flag before releasing the stream, so the destructor does not release
 * it a second time.
 */
#include "memory_stream.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

namespace norvalex::sim {

MemoryStream::MemoryStream(std::shared_ptr<MemoryProcess> process, std::uint64_t stream,
                           std::u16string path)
    : process_(std::move(process)), stream_(stream), path_(std::move(path)) {}

MemoryStream::~MemoryStream() {
    if (!closed_) process_->Volume().Close(stream_);
}

VolumeNode* MemoryStream::Begin(FsMethod method, FileOp op, bool writing) {
    // A closed stream fails before the hook is asked, so its calls add nothing to the sequence.
    if (closed_) {
        process_->Done(kInvalidHandle);
        return nullptr;
    }
    if (!process_->Begin(method, op, path_)) return nullptr;
    // The volume may no longer know this stream; that is also reported as kInvalidHandle.
    const OpenStream* stream = process_->Volume().Stream(stream_);
    if (stream == nullptr) {
        process_->Done(kInvalidHandle);
        return nullptr;
    }
    // The writable check comes after the hook, so the hook sees a write even when it will be
    // refused.
    if (writing && !stream->writable) {
        process_->Done(fs_error::kAccessDenied);
        return nullptr;
    }
    return stream->file;
}

std::size_t MemoryStream::Read(void* buffer, std::size_t size) {
    VolumeNode* file = Begin(FsMethod::Read, FileOp::JournalOpen);
    if (file == nullptr) return 0;
    const std::vector<std::uint8_t>& bytes = file->content.Bytes();
    // A position past the end, as a seek allows, reads nothing. For a 10-byte file at position 8
    // asked for 5 bytes, available is 2 and count is 2.
    const std::uint64_t available = position_ < bytes.size() ? bytes.size() - position_ : 0;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, available));
    if (count > 0) {
        std::memcpy(buffer, bytes.data() + position_, count);
        position_ += count;
    }
    // Only a short read sets the flag: reading exactly the last 2 bytes of that file leaves atEnd_
    // false.
    if (count < size) atEnd_ = true;
    return count;
}

bool MemoryStream::Write(const void* data, std::size_t size) {
    VolumeNode* file = Begin(FsMethod::Write, FileOp::JournalWrite, true);
    if (file == nullptr) return false;
    std::size_t written = 0;
    const std::uint32_t error = process_->Volume().Tree().Write(
        *file, position_, std::span(static_cast<const std::uint8_t*>(data), size), written);
    // The position advances by what was written even when the write failed partway, as on a full
    // volume.
    position_ += written;
    return process_->Done(error);
}

bool MemoryStream::SeekFromStart(std::uint64_t offset) {
    if (Begin(FsMethod::SeekFromStart, FileOp::JournalOpen) == nullptr) return false;
    // No size check is made, so a position past the end is accepted.
    position_ = offset;
    atEnd_ = false;
    return true;
}

bool MemoryStream::SeekBeforeEnd(std::uint64_t distance) {
    VolumeNode* file = Begin(FsMethod::SeekBeforeEnd, FileOp::JournalOpen);
    if (file == nullptr) return false;
    const std::uint64_t size = file->content.Bytes().size();
    // A distance equal to the size gives position 0; a larger one fails and leaves the position
    // unchanged.
    if (distance > size) return process_->Done(kNegativeSeek);
    position_ = size - distance;
    atEnd_ = false;
    return true;
}

std::uint64_t MemoryStream::Size() {
    VolumeNode* file = Begin(FsMethod::Size, FileOp::JournalOpen);
    // A failure and an empty file both give 0; LastError tells them apart.
    return file == nullptr ? 0 : file->content.Bytes().size();
}

bool MemoryStream::Sync() {
    VolumeNode* file = Begin(FsMethod::Sync, FileOp::JournalSync, true);
    if (file == nullptr) return false;
    file->content.Sync();
    return true;
}

bool MemoryStream::Truncate(std::uint64_t size) {
    VolumeNode* file = Begin(FsMethod::Truncate, FileOp::JournalWrite, true);
    if (file == nullptr) return false;
    // On success the position moves to the new size, even forward: at position 3, truncating to 10
    // leaves position 10.
    if (!process_->Done(process_->Volume().Tree().Truncate(*file, size))) return false;
    position_ = size;
    return true;
}

bool MemoryStream::Close() {
    if (closed_) return true;
    // If Begin throws, closed_ stays false and the destructor releases the stream; otherwise the
    // stream is released whatever the hook answered.
    const bool asked = process_->Begin(FsMethod::Close, FileOp::JournalClose, path_);
    closed_ = true;
    process_->Volume().Close(stream_);
    return asked;
}

}  // namespace norvalex::sim

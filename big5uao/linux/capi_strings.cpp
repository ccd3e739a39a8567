// The C API's version, string and buffer conversions, over the same portable
// code as Vantoul.dll's exports.
#include <cstring>

#include "stream_buffer.h"
#include "vantoul.h"
#include "vantoul/vantoul.h"

namespace {

// uint16_t units are handed to the core as char16_t: the same size and
// representation, and no caller's object is ever seen through both types in
// one function.
static_assert(sizeof(uint16_t) == sizeof(char16_t));

using vantoul::StreamKind;

std::optional<StreamKind> KindOf(int from, int to) {
    if (to == VANTOUL_UTF16 || to == VANTOUL_UTF8) {
        const bool utf8 = to == VANTOUL_UTF8;
        if (from == VANTOUL_BIG5) return utf8 ? StreamKind::Big5ToUtf8 : StreamKind::Big5ToUtf16;
        if (from == VANTOUL_BIG5_UTF8) {
            return utf8 ? StreamKind::Big5Utf8ToUtf8 : StreamKind::Big5Utf8ToUtf16;
        }
        if (from == VANTOUL_BIG5_UTF16) {
            return utf8 ? StreamKind::Big5Utf16ToUtf8 : StreamKind::Big5Utf16ToUtf16;
        }
    } else if (to == VANTOUL_BIG5) {
        if (from == VANTOUL_UTF8) return StreamKind::Utf8ToBig5;
        if (from == VANTOUL_UTF16) return StreamKind::Utf16ToBig5;
    }
    return std::nullopt;
}

// Collects the output in the caller's buffer.
class BufferSink : public vantoul::StreamSink {
public:
    BufferSink(void* out, size_t room) : out_(static_cast<char*>(out)), room_(room) {}
    bool Write(const void* data, size_t size) override {
        if (size > room_ - written_) return false;
        if (size != 0) std::memcpy(out_ + written_, data, size);
        written_ += size;
        return true;
    }
    size_t Written() const { return written_; }

private:
    char* out_;
    size_t room_;
    size_t written_ = 0;
};

}  // namespace

extern "C" {

const char* vantoul_version(void) { return VANTOUL_VERSION_STRING; }

uint16_t* vantoul_repair_utf16(uint16_t* text) {
    return reinterpret_cast<uint16_t*>(Big5UnicodeToUnicode(reinterpret_cast<char16_t*>(text)));
}

void vantoul_big5_to_utf16(const char* big5, uint16_t* out) {
    Big5ToUnicode(big5, reinterpret_cast<char16_t*>(out));
}

int vantoul_utf16_to_big5(const uint16_t* text, char* out) {
    return UnicodeToBig5(reinterpret_cast<const char16_t*>(text), out) ? 1 : 0;
}

size_t vantoul_buffer_room(size_t n, int from, int to) {
    if (!KindOf(from, to)) return 0;
    // Big5 is never longer than its UTF-8 or UTF-16 form; UTF-8 and UTF-16
    // output take at most two bytes per input byte (a byte 80-FF alone is a
    // two-byte UTF-8 character; a repaired two-byte one may take three).
    return to == VANTOUL_BIG5 ? n : 2 * n;
}

int vantoul_convert_buffer(const void* in, size_t n, int from, int to, unsigned flags, void* out,
                           size_t* written, size_t* dropped) {
    const std::optional<StreamKind> kind = KindOf(from, to);
    if (!kind || (flags & ~VANTOUL_DISCARD) != 0 || written == nullptr) {
        return VANTOUL_UNSUPPORTED;
    }
    vantoul::HeapBlock input = vantoul::AllocateBlock(n);
    if (!input) return VANTOUL_FAILED;
    if (n != 0) std::memcpy(input.get(), in, n);
    vantoul::Lenience lenience;
    BufferSink sink(out, vantoul_buffer_room(n, from, to));
    if (!vantoul::ConvertStream(*kind, std::move(input), n, sink,
                                (flags & VANTOUL_DISCARD) ? &lenience : nullptr)) {
        return VANTOUL_FAILED;
    }
    *written = sink.Written();
    if (dropped != nullptr) *dropped = lenience.dropped;
    return VANTOUL_OK;
}

}  // extern "C"

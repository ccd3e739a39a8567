// The C API's stream functions and mark detection on file descriptors: the
// five of Vantoul.dll and three with UTF-8 output.
#include <unistd.h>

#include "bom_detect.h"
#include "fd_io.h"
#include "stream_run.h"
#include "vantoul/vantoul.h"

namespace {

using vantoul::StreamKind;

int RunStream(StreamKind kind, int in, int out, uint32_t count) {
    vantoul::FdSource source(in);
    vantoul::FdSink sink(out);
    return vantoul::RunStream(kind, source, sink, count) ? 1 : 0;
}

}  // namespace

extern "C" {

int vantoul_stream_big5_to_utf16(int in, int out, uint32_t count) {
    return RunStream(StreamKind::Big5ToUtf16, in, out, count);
}

int vantoul_stream_big5_utf8_to_utf16(int in, int out, uint32_t count) {
    return RunStream(StreamKind::Big5Utf8ToUtf16, in, out, count);
}

int vantoul_stream_big5_utf16_to_utf16(int in, int out, uint32_t count) {
    return RunStream(StreamKind::Big5Utf16ToUtf16, in, out, count);
}

int vantoul_stream_utf8_to_big5(int in, int out, uint32_t count) {
    return RunStream(StreamKind::Utf8ToBig5, in, out, count);
}

int vantoul_stream_utf16_to_big5(int in, int out, uint32_t count) {
    return RunStream(StreamKind::Utf16ToBig5, in, out, count);
}

int vantoul_stream_big5_to_utf8(int in, int out, uint32_t count) {
    return RunStream(StreamKind::Big5ToUtf8, in, out, count);
}

int vantoul_stream_big5_utf8_to_utf8(int in, int out, uint32_t count) {
    return RunStream(StreamKind::Big5Utf8ToUtf8, in, out, count);
}

int vantoul_stream_big5_utf16_to_utf8(int in, int out, uint32_t count) {
    return RunStream(StreamKind::Big5Utf16ToUtf8, in, out, count);
}

int vantoul_detect_bom(int fd) {
    uint8_t bytes[vantoul::kBomProbeBytes] = {};
    const std::optional<size_t> n = vantoul::ReadUpTo(fd, bytes, sizeof bytes);
    if (!n) return VANTOUL_BOM_READ_ERROR;
    const vantoul::BomDetection found = vantoul::ClassifyBom(bytes, *n);
    // A caller that converts from the position left here must not start at
    // a wrong place, so a failed move is reported like a failed read.
    if (found.seekTo && lseek(fd, static_cast<off_t>(*found.seekTo), SEEK_SET) < 0) {
        return VANTOUL_BOM_READ_ERROR;
    }
    return found.mark;
}

}  // extern "C"

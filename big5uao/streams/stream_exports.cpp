// The five exported stream functions.
#include "stream_file_io.h"
#include "stream_run.h"
#include "vantoul_streams.h"

using vantoul::StreamKind;

namespace {

// Runs the whole-buffer conversion without lenience, so ill-formed input, an odd UTF-16 length or
// a character without a Big5 code fails the call.
bool RunStream(StreamKind kind, HANDLE in, HANDLE out, uint32_t count) {
    vantoul::HandleSource source(in);
    vantoul::HandleSink sink(out);
    return vantoul::RunStream(kind, source, sink, count);
}

}  // namespace

extern "C" {

// Even Big5-UAO input goes through RunStream here, so it is read whole instead of in pieces.
bool StreamBig5ToUTF16(HANDLE in, HANDLE out, uint32_t count) {
    return RunStream(StreamKind::Big5ToUtf16, in, out, count);
}

bool StreamBig5UTF8ToUTF16(HANDLE in, HANDLE out, uint32_t count) {
    return RunStream(StreamKind::Big5Utf8ToUtf16, in, out, count);
}

bool StreamBig5UTF16ToUTF16(HANDLE in, HANDLE out, uint32_t count) {
    return RunStream(StreamKind::Big5Utf16ToUtf16, in, out, count);
}

bool StreamUTF8ToBig5(HANDLE in, HANDLE out, uint32_t count) {
    return RunStream(StreamKind::Utf8ToBig5, in, out, count);
}

bool StreamUTF16ToBig5(HANDLE in, HANDLE out, uint32_t count) {
    return RunStream(StreamKind::Utf16ToBig5, in, out, count);
}

}  // extern "C"

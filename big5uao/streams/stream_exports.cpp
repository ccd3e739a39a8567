// The five exported stream functions.
#include "stream_run.h"
#include "vantoul_streams.h"

using vantoul::RunStream;
using vantoul::StreamKind;

extern "C" {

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

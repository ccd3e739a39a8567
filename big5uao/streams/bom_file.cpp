// DetectBOM on a Win32 file handle.
#include "bom_detect.h"
#include "stream_file_io.h"
#include "vantoul_streams.h"

extern "C" VantoulBom DetectBOM(HANDLE file) {
    uint8_t bytes[vantoul::kBomProbeBytes] = {};
    const std::optional<size_t> n = vantoul::ReadUpTo(file, bytes, sizeof bytes);
    if (!n) return BomReadError;
    const vantoul::BomDetection found = vantoul::ClassifyBom(bytes, *n);
    if (found.seekTo) {
        // A caller that converts from the position left here must not start
        // at a wrong place, so a failed move is reported like a failed read.
        LARGE_INTEGER offset;
        offset.QuadPart = *found.seekTo;
        if (!SetFilePointerEx(file, offset, nullptr, FILE_BEGIN)) return BomReadError;
    }
    return found.mark;
}

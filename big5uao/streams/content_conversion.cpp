/*
 * Converts content that can be read only forward. ConvertContent reads the first bytes once for
 * the mark and plans as for a file. PrefixedSource then replays the bytes that follow the mark
 * before reading the rest of the source. MarkedSink puts the output mark ahead of the converted
 * bytes, and its Finish writes the mark even when the conversion produced nothing.
 */
#include "content_conversion.h"

#include <algorithm>
#include <cstring>

#include "bom_detect.h"
#include "file_conversion_plan.h"
#include "stream_run.h"

namespace vantoul {
namespace {

// The bytes read for the mark that follow it, then the rest of the source.
class PrefixedSource : public StreamSource {
public:
    PrefixedSource(const uint8_t* prefix, size_t size, StreamSource& rest)
        : prefix_(prefix), size_(size), rest_(rest) {}
    std::optional<size_t> Read(void* buffer, uint64_t limit) override {
        const size_t taken = static_cast<size_t>(std::min<uint64_t>(limit, size_));
        std::memcpy(buffer, prefix_, taken);
        prefix_ += taken;
        size_ -= taken;
        // The prefix alone met the request, so the source is not read.
        if (taken == limit) return taken;
        const std::optional<size_t> more =
            rest_.Read(static_cast<uint8_t*>(buffer) + taken, limit - taken);
        if (!more) return std::nullopt;
        return taken + *more;
    }

private:
    const uint8_t* prefix_;
    size_t size_;
    StreamSource& rest_;
};

// Writes a mark before the first bytes, or by itself when there are none.
class MarkedSink : public StreamSink {
public:
    MarkedSink(const char* mark, StreamSink& sink) : mark_(mark), sink_(sink) {}
    bool Write(const void* data, size_t size) override {
        return Finish() && sink_.Write(data, size);
    }
    bool Finish() {
        // The mark is cleared before it is written, so it goes out at most once, even after a
        // failed write.
        const char* const mark = mark_;
        mark_ = nullptr;
        return mark == nullptr || sink_.Write(mark, std::strlen(mark));
    }

private:
    const char* mark_;
    StreamSink& sink_;
};

}  // namespace

bool IsContentTarget(int target) { return IsConversionTarget(target) || target == Utf8; }

VantoulConvResult ConvertContent(StreamSource& source, std::optional<uint64_t> size, int sourceType,
                                 int target, const ContentOptions& options, StreamSink& sink) {
    if (!IsContentTarget(target) || (options.writeMark && target == Big5)) return ConvUnsupported;
    uint8_t head[kBomProbeBytes] = {};
    const std::optional<size_t> headBytes = source.Read(head, sizeof head);
    // A failed read becomes BomReadError, for which the plan returns ConvFileError, so headBytes
    // always holds a value past the check below.
    const BomDetection found = headBytes ? ClassifyBom(head, *headBytes) : BomDetection{};
    ConversionPlan plan = PlanFileConversion(sourceType, target == Utf8 ? Utf16 : target,
                                             headBytes ? found.mark : BomReadError, size);
    if (plan.result != ConvOk) return plan.result;
    if (target == Utf8) plan.kind = WithUtf8Output(plan.kind);
    // Only the marks of UTF-8 and UTF-16LE get this far, and each says where
    // the text starts.
    const size_t skipped = std::min<size_t>(found.seekTo.value_or(*headBytes), *headBytes);
    PrefixedSource rest(head + skipped, *headBytes - skipped, source);
    const char* const mark = !options.writeMark ? nullptr
                             : target == Utf8   ? "\xEF\xBB\xBF"
                                                : "\xFF\xFE";
    MarkedSink marked(mark, sink);
    // Finish here writes the mark for empty output, where Write was never called.
    if (!RunPlannedConversion(plan, rest, marked, options.lenience) || !marked.Finish()) {
        return ConvFailed;
    }
    return ConvOk;
}

}  // namespace vantoul

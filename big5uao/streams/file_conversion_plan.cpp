/*
 * Turns a source type, a target, a detected mark and a file size into a ConversionPlan: the result
 * code, the stream kind and the count to pass to it. The checks run in a fixed order. A read error
 * is reported before any source-type mismatch, and a missing or too large size is reported only
 * after the source type has been accepted.
 */
#include "file_conversion_plan.h"

#include "bom_detect.h"

namespace vantoul {
namespace {

// Sizes of 4 GiB and more are refused, which keeps every count below within uint32_t.
constexpr uint64_t kSizeLimit = uint64_t{1} << 32;

struct Resolution {
    VantoulConvResult result;
    VantoulEncoding type;
};

// The automatic types follow the mark; the explicit ones must agree with it.
Resolution ResolveSourceType(int sourceType, int target, VantoulBom mark) {
    const Resolution mismatch{ConvBomMismatch, Big5};
    switch (sourceType) {
        case AutoBig5:
        case AutoUtf8:
            if (mark == BomUtf8) return {ConvOk, Utf8};
            if (mark == BomUtf16LE) return {ConvOk, Utf16};
            // UTF-16BE and UTF-32 marks are recognised but not converted.
            if (mark != NoBom) return {ConvUnsupported, Big5};
            if (sourceType == AutoBig5) return {ConvOk, Big5};
            // Without a mark, AutoUtf8 means plain UTF-8 toward Big5 and UTF-8 to be repaired
            // toward UTF-16.
            return {ConvOk, target == Big5 ? Utf8 : Big5Utf8};
        case Big5:
            return mark == NoBom ? Resolution{ConvOk, Big5} : mismatch;
        case Big5Utf8:
        case Utf8:
            return mark == NoBom || mark == BomUtf8
                       ? Resolution{ConvOk, static_cast<VantoulEncoding>(sourceType)}
                       : mismatch;
        case Big5Utf16:
        case Utf16:
            return mark == NoBom || mark == BomUtf16LE
                       ? Resolution{ConvOk, static_cast<VantoulEncoding>(sourceType)}
                       : mismatch;
        default:
            return mismatch;  // unknown source type
    }
}

std::optional<StreamKind> SelectStream(VantoulEncoding source, int target) {
    if (target == Utf16) {
        if (source == Big5) return StreamKind::Big5ToUtf16;
        if (source == Big5Utf8) return StreamKind::Big5Utf8ToUtf16;
        if (source == Big5Utf16) return StreamKind::Big5Utf16ToUtf16;
    } else if (target == Big5) {
        if (source == Utf8) return StreamKind::Utf8ToBig5;
        if (source == Utf16) return StreamKind::Utf16ToBig5;
    }
    return std::nullopt;
}

// The content after the mark, in bytes or, for UTF-16 input, in units rounded
// up, so that an odd final byte is still read and reported instead of lost.
uint32_t StreamCount(StreamKind kind, VantoulBom mark, uint64_t size) {
    // Example: a UTF-16LE file of 7 bytes with its mark has 5 content bytes, rounded up to 3
    // units. The read then allows 6 bytes and takes all 5, and ConvertStream rejects the odd
    // length.
    const uint64_t skipped = BomLength(mark);
    const uint64_t content = size > skipped ? size - skipped : 0;
    const uint64_t perByte = InputByteLimit(kind, 1);
    return static_cast<uint32_t>((content + perByte - 1) / perByte);
}

}  // namespace

bool IsConversionTarget(int target) { return target == Big5 || target == Utf16; }

ConversionPlan PlanFileConversion(int sourceType, int target, VantoulBom mark,
                                  std::optional<uint64_t> size) {
    if (!IsConversionTarget(target)) return {ConvUnsupported};
    if (mark == BomReadError) return {ConvFileError};
    const Resolution source = ResolveSourceType(sourceType, target, mark);
    if (source.result != ConvOk) return {source.result};
    if (!size) return {ConvFileError};
    if (*size >= kSizeLimit) return {ConvUnsupported};
    const std::optional<StreamKind> kind = SelectStream(source.type, target);
    // A pair with no stream, such as Big5 to Big5, ends here.
    if (!kind) return {ConvUnsupported};
    return {ConvOk, *kind, StreamCount(*kind, mark, *size)};
}

}  // namespace vantoul

// Which stream conversion UaoFileConversion runs, decided from the stated
// source type, the target, the source's byte-order mark and its size
// (portable; the Windows layer only opens, measures and replaces files).
#pragma once

#include <cstdint>
#include <optional>

#include "stream_buffer.h"
#include "vantoul_streams.h"

namespace vantoul {

struct ConversionPlan {
    VantoulConvResult result = ConvOk;  // anything else: stop with this result
    StreamKind kind = StreamKind::Big5ToUtf16;
    uint32_t count = 0;  // the stream function's count for the content after the mark
};

// Targets for which any file is opened at all.
bool IsConversionTarget(int target);

// size: the source's byte size, nothing when it could not be determined.
ConversionPlan PlanFileConversion(int sourceType, int target, VantoulBom mark,
                                  std::optional<uint64_t> size);

}  // namespace vantoul

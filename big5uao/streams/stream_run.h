// Runs one stream conversion from a source to a sink (the Windows library's
// file handles, the Linux library's file descriptors).
#pragma once

#include <cstdint>

#include "file_conversion_plan.h"
#include "stream_buffer.h"

namespace vantoul {

// Reads at most count bytes (units for UTF-16 input) from in, converts them
// in memory and writes the result to out. Nothing is written unless the whole
// content converted (or, with lenience, what could be).
bool RunStream(StreamKind kind, StreamSource& in, StreamSink& out, uint32_t count,
               Lenience* lenience = nullptr);

// Big5-UAO -> UTF-16LE or UTF-8 (kind Big5ToUtf16 or Big5ToUtf8) like
// RunStream, but read, decoded and written piece by piece, so memory stays
// small and the text stays in the cache. Big5-UAO cannot fail to decode; only
// a failed read or write stops it midway, leaving a partial output, so this is
// for outputs that are discarded on failure.
bool RunBig5InPieces(StreamKind kind, StreamSource& in, StreamSink& out, uint32_t count,
                     Lenience* lenience = nullptr);

// The conversion that a file conversion's plan (result ConvOk) chose, from the
// source positioned after its mark into a destination that is discarded on
// failure.
bool RunPlannedConversion(const ConversionPlan& plan, StreamSource& source, StreamSink& destination,
                          Lenience* lenience = nullptr);

}  // namespace vantoul

// Runs one stream conversion between two Win32 file handles.
#pragma once

#include <windows.h>

#include <cstdint>

#include "stream_buffer.h"

namespace vantoul {

// Reads at most count bytes (units for UTF-16 input) from in's current
// position, converts them in memory and writes the result at out's position.
// Nothing is written unless the whole content converted.
bool RunStream(StreamKind kind, HANDLE in, HANDLE out, uint32_t count);

// Big5-UAO -> UTF-16LE like RunStream, but read, decoded and written piece by
// piece, so memory stays small and the text stays in the cache. Big5-UAO
// cannot fail to decode; only a failed read or write stops it midway, leaving
// a partial output, so this is for outputs that are discarded on failure.
bool RunBig5ToUtf16InPieces(HANDLE in, HANDLE out, uint32_t count);

}  // namespace vantoul

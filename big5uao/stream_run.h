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

}  // namespace vantoul

// The capture-time readers on any bytes: no crash, no read outside the file
// (the sanitizers see to both), never more than the budget read, and any
// time found a valid one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "byte_source.h"
#include "capture_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    norvalex::MemoryByteSource source(data, size);
    const norvalex::CaptureTime time = norvalex::ReadCaptureTime(source);
    if (source.BytesRead() > norvalex::kReadBudget) std::abort();
    if (time.local && !norvalex::IsValidDateTime(*time.local)) std::abort();
    if (time.utc && *time.utc <= 0) std::abort();
    return 0;
}

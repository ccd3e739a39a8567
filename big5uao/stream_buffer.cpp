/*
 * Runs each of the five stream conversions over one block that holds the whole input.
 * ConvertStream first checks the UTF-16 byte count. It then decodes into a fresh block of units,
 * repairs UTF-16 units in place, or encodes Big5 back into the input block, whose bytes are no
 * longer needed. InputByteLimit tells callers how large that input block must be.
 */
#include "stream_buffer.h"

#include <bit>
#include <new>
#include <utility>

#include "stream_codec.h"
#include "stream_utf8.h"

namespace vantoul {

// UTF-16LE content is handled as the platform's char16_t units.
static_assert(std::endian::native == std::endian::little);

namespace {

bool IsUtf16Input(StreamKind kind) {
    return kind == StreamKind::Big5Utf16ToUtf16 || kind == StreamKind::Utf16ToBig5;
}

// Decodes n UTF-8 bytes into a fresh block of units; repairs them if asked.
std::optional<StreamOutput> DecodeUtf8Block(const void* input, size_t n, bool repair) {
    // Each UTF-8 byte yields at most one UTF-16 unit, so 2n bytes always suffice: 3 ASCII bytes
    // take 6 bytes, and one 4-byte character takes two units, which is 4 bytes.
    HeapBlock block = AllocateBlock(uint64_t{n} * sizeof(char16_t));
    if (!block) return std::nullopt;
    auto* text = static_cast<char16_t*>(block.get());
    const std::optional<size_t> decoded =
        DecodeUtf8Strict(static_cast<const uint8_t*>(input), n, text);
    if (!decoded) return std::nullopt;
    // The repair covers only the units actually decoded, not the whole room allocated.
    if (repair) RepairBig5Decoded(text, *decoded);
    return StreamOutput{std::move(block), *decoded * sizeof(char16_t)};
}

}  // namespace

HeapBlock AllocateBlock(uint64_t bytes) {
    // Only a size_t narrower than 64 bits can fail this check; such a block is refused rather than
    // truncated.
    if (bytes > SIZE_MAX) return nullptr;
    return HeapBlock(::operator new(bytes == 0 ? 1 : static_cast<size_t>(bytes), std::nothrow));
}

uint64_t InputByteLimit(StreamKind kind, uint32_t count) {
    // Example: a count of 10 allows 20 bytes for UTF-16 input and 10 bytes for Big5 or UTF-8
    // input.
    return IsUtf16Input(kind) ? uint64_t{count} * sizeof(char16_t) : count;
}

std::optional<StreamOutput> ConvertStream(StreamKind kind, HeapBlock input, size_t n) {
    if (IsUtf16Input(kind) && n % 2 != 0) return std::nullopt;  // never drop a byte silently
    switch (kind) {
        case StreamKind::Big5ToUtf16: {
            HeapBlock output = AllocateBlock(uint64_t{n} * sizeof(char16_t));
            if (!output) return std::nullopt;
            const size_t units = DecodeBig5(static_cast<const uint8_t*>(input.get()), n,
                                            static_cast<char16_t*>(output.get()));
            return StreamOutput{std::move(output), units * sizeof(char16_t)};
        }
        case StreamKind::Big5Utf8ToUtf16:
            return DecodeUtf8Block(input.get(), n, true);
        case StreamKind::Big5Utf16ToUtf16:
            // The units are repaired in place, so the same block and the same byte count are
            // returned.
            RepairBig5Decoded(static_cast<char16_t*>(input.get()), n / 2);
            return StreamOutput{std::move(input), n};
        case StreamKind::Utf8ToBig5: {
            std::optional<StreamOutput> text = DecodeUtf8Block(input.get(), n, false);
            if (!text) return std::nullopt;
            // The Big5 form is never longer than the UTF-8 form, so the input
            // block holds it.
            const std::optional<size_t> bytes =
                EncodeBig5(static_cast<const char16_t*>(text->block.get()),
                           text->size / sizeof(char16_t), static_cast<uint8_t*>(input.get()));
            if (!bytes) return std::nullopt;
            return StreamOutput{std::move(input), *bytes};
        }
        case StreamKind::Utf16ToBig5: {
            auto* storage = input.get();
            const std::optional<size_t> bytes = EncodeBig5(static_cast<const char16_t*>(storage),
                                                           n / 2, static_cast<uint8_t*>(storage));
            if (!bytes) return std::nullopt;
            return StreamOutput{std::move(input), *bytes};
        }
    }
    // Reached only for a value outside the enumeration.
    return std::nullopt;
}

}  // namespace vantoul

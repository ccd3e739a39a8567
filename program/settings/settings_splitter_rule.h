// The limits that loading puts on the two splitter positions of the file pane,
// so that a hand-edited settings file cannot hide a pane. Portable core.
#pragma once

#include <algorithm>
#include <cstdint>

namespace norvalex {

struct SplitterPositions {
    std::uint32_t left;   // LeftSpiltterPos, percent of the pane width
    std::uint32_t right;  // RightSpiltterPos

    bool operator==(const SplitterPositions&) const = default;
};

// Keeps the left bar at 10 percent or more and at least 10 percent left of the
// right bar, and the right bar at 90 percent or less. Unsigned on purpose, as
// the file has always been read: a right position below 10 wraps, so the left
// one stands and the right one moves past it.
constexpr SplitterPositions ClampSplitterPositions(SplitterPositions read) {
    const std::uint32_t leftLimit = read.right - 10u;
    const std::uint32_t left = std::max(std::min(leftLimit, read.left), 10u);
    const std::uint32_t rightLimit = std::min(read.right, 90u);
    const std::uint32_t right = left + 10u > rightLimit ? left + 10u : rightLimit;
    return {left, right};
}

}  // namespace norvalex

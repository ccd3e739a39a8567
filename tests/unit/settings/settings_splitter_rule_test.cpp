/*
 * Pins ClampSplitterPositions on the left and right positions read from settings. The cases show
 * that left is raised to at least 10 and right is held to 90, and that a gap of at least 10 is
 * kept. The gap is kept by lowering left ({70,75} gives 65) or by raising right ({30,5} gives 40,
 * {89,100} gives 99).
 */
#include "settings_splitter_rule.h"

#include <gtest/gtest.h>

namespace norvalex {
namespace {

TEST(SettingsSplitterRule, Examples) {
    const struct {
        SplitterPositions read;
        SplitterPositions expected;
    } cases[] = {
        {{30, 65}, {30, 65}}, {{70, 75}, {65, 75}}, {{30, 95}, {30, 90}},  {{5, 65}, {10, 65}},
        {{80, 85}, {75, 85}}, {{30, 5}, {30, 40}},  // a right position below 10 wraps
        {{0, 0}, {10, 20}},   {{10, 10}, {10, 20}}, {{89, 100}, {89, 99}},  // the gap wins over the
                                                                            // 90 percent cap
                                                                            // {{4294967295u, 65},
                                                                            // {55, 65}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampSplitterPositions(c.read), c.expected) << c.read.left << "," << c.read.right;
    }
}

}  // namespace
}  // namespace norvalex

// The shared random generator (replayable, never negative) and printf-style formatting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Random.h"
#include "base/StringUtils.h"

namespace engine {
namespace {

TEST(RandomTest, SameSeedReplaysTheSameNonNegativeSequence) {
    const auto draw = [](uint32_t seed) {
        Random::instance().seed(seed);
        std::vector<int> values;
        for (int i = 0; i < 1000; ++i) values.push_back(Random::next());
        return values;
    };
    const std::vector<int> first = draw(1234);
    EXPECT_EQ(draw(1234), first);
    EXPECT_NE(draw(1235), first);
    for (int v : first) ASSERT_GE(v, 0);
    // Both halves of "mod 100 > 29" come up: the values are spread, not stuck.
    int high = 0;
    for (int v : first) high += v % 100 > 29;
    EXPECT_GT(high, 600);
    EXPECT_LT(high, 800);
}

TEST(StringUtilsTest, FormatsAnyLengthAndPassesUtf8Through) {
    EXPECT_EQ(StringUtils::format("%d", 1600), "1600");
    EXPECT_EQ(StringUtils::format("第%d关", 3), "第3关");
    const std::string longText(5000, 'x');
    EXPECT_EQ(StringUtils::format("%s!", longText.c_str()), longText + "!");
    EXPECT_EQ(StringUtils::format("%s", ""), "");
    EXPECT_EQ(StringUtils::format(nullptr), "");
}

}  // namespace
}  // namespace engine

// Arithmetic that must give the same bits in the desktop and the browser build (the browser test
// plays recordings across the two): sin, cos and acos of our own, and numbers printed in dumps.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "base/ShortestDecimal.h"
#include "base/SteadyMath.h"

namespace engine {
namespace {

// Floats apart: 0 when equal, 1 for neighbours.
int ulpsApart(float a, float b) {
    int32_t ia, ib;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    if (ia < 0) ia = INT32_MIN - ia;
    if (ib < 0) ib = INT32_MIN - ib;
    return std::abs(ia - ib);
}

// Against the double functions rounded to float (nearly always the correctly rounded value):
// never more than one float off, and off at all only for a sliver of the arguments.
template <typename Ours, typename Reference>
void nearlyAlwaysCorrectlyRounded(Ours ours, Reference reference, float from, float to, const char* what) {
    const int count = 200000;
    int off = 0;
    for (int i = 0; i <= count; ++i) {
        const float x = from + (to - from) * static_cast<float>(i) / count;
        const float want = static_cast<float>(reference(static_cast<double>(x)));
        const int apart = ulpsApart(ours(x), want);
        ASSERT_LE(apart, 1) << what << "(" << x << ") = " << ours(x) << ", want " << want;
        off += apart;
    }
    EXPECT_LT(off, count / 1000) << what;
}

TEST(SteadyMathTest, SinCosAndAcosAreCorrectlyRoundedAlmostEverywhere) {
    nearlyAlwaysCorrectlyRounded(
        SteadyMath::sin, [](double x) { return std::sin(x); }, -20.f, 20.f, "sin");
    nearlyAlwaysCorrectlyRounded(
        SteadyMath::cos, [](double x) { return std::cos(x); }, -20.f, 20.f, "cos");
    // Rotations in degrees turned to radians reach far from zero on a spinning sprite.
    nearlyAlwaysCorrectlyRounded(
        SteadyMath::sin, [](double x) { return std::sin(x); }, 5000.f, 70000.f, "sin");
    nearlyAlwaysCorrectlyRounded(
        SteadyMath::acos, [](double x) { return std::acos(x); }, -1.f, 1.f, "acos");
}

TEST(SteadyMathTest, ExactAtTheEdgesAndSymmetric) {
    EXPECT_EQ(SteadyMath::sin(0.f), 0.f);
    EXPECT_EQ(SteadyMath::cos(0.f), 1.f);
    EXPECT_EQ(SteadyMath::acos(1.f), 0.f);
    EXPECT_EQ(SteadyMath::acos(-1.f), static_cast<float>(M_PI));
    EXPECT_EQ(SteadyMath::acos(0.f), static_cast<float>(M_PI / 2));
    // Rounding may leave a cosine a hair past 1.
    EXPECT_EQ(SteadyMath::acos(1.0000001f), 0.f);
    EXPECT_EQ(SteadyMath::acos(-1.0000001f), static_cast<float>(M_PI));
    EXPECT_TRUE(std::isnan(SteadyMath::sin(INFINITY)));
    EXPECT_TRUE(std::isnan(SteadyMath::cos(NAN)));
    EXPECT_TRUE(std::isnan(SteadyMath::acos(NAN)));
    for (float x : {0.3f, 1.f, 2.5f, 4.f, 100.f, 12345.f}) {
        EXPECT_EQ(SteadyMath::sin(-x), -SteadyMath::sin(x)) << x;
        EXPECT_EQ(SteadyMath::cos(-x), SteadyMath::cos(x)) << x;
    }
}

std::string toChars(float value) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string toChars(double value) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

// The browser build prints with ShortestDecimal, the desktop with to_chars: a recording's scene
// digests match across them only if every number reads the same.
TEST(ShortestDecimalTest, WritesWhatToCharsWrites) {
    for (double v :
         {0.1, 1e-4, 1e-5, 0.00012, 1.5e-7, 123000.0, 100000.0, 1e15, 1e16, 1e23, 1234567890123456.0,
          1.2345e17, 5e-324, 1.7976931348623157e308, 2.2250738585072014e-308, -2.5, 9.5, 0.3})
        EXPECT_EQ(ShortestDecimal::of(v), toChars(v)) << v;
    for (float v : {0.1f, 1137.7778f, 1e-5f, 1e-4f, 1e10f, 123456789.f, 3e9f, 1e-45f, 3.4028235e38f, -0.75f})
        EXPECT_EQ(ShortestDecimal::of(v), toChars(v)) << v;
    // Powers of two, where the gap below a value is half the gap above it.
    for (int e = -149; e <= 127; ++e) {
        const float f = std::ldexp(1.f, e);
        ASSERT_EQ(ShortestDecimal::of(f), toChars(f)) << f;
    }
    for (int e = -1074; e <= 1023; ++e) {
        const double d = std::ldexp(1.0, e);
        ASSERT_EQ(ShortestDecimal::of(d), toChars(d)) << d;
    }
    std::mt19937 bits(7);
    for (int i = 0; i < 30000; ++i) {
        uint32_t fb = bits();
        float f;
        std::memcpy(&f, &fb, sizeof f);
        if (std::isfinite(f)) {
            ASSERT_EQ(ShortestDecimal::of(f), toChars(f)) << f;
        }
        const uint64_t db = (static_cast<uint64_t>(bits()) << 32) | bits();
        double d;
        std::memcpy(&d, &db, sizeof d);
        if (std::isfinite(d)) {
            ASSERT_EQ(ShortestDecimal::of(d), toChars(d)) << d;
        }
    }
    // The values a scene holds: positions, scales and times on a float grid.
    for (int i = -20000; i <= 20000; ++i) {
        const float f = static_cast<float>(i) / 64.f + static_cast<float>(i) * 1e-3f;
        ASSERT_EQ(ShortestDecimal::of(f), toChars(f)) << f;
    }
}

}  // namespace
}  // namespace engine

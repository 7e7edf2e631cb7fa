#include "base/SteadyMath.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.141592653589793238;
// pi/2 in two parts, the first with only 31 significant bits, so k * kHalfPiHigh is exact for
// every whole k below 2^22 (angles up to millions of radians reduce without loss).
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;

// (-1)^(n/2) / n! for the series, folded by the compiler; both builds' compilers round these
// constants the same way (correctly).
constexpr double seriesTerm(int n) {
    double f = 1.0;
    for (int i = 2; i <= n; ++i) f *= i;
    return (n / 2) % 2 == 0 ? 1.0 / f : -1.0 / f;
}
constexpr double kSinTerms[] = {seriesTerm(1), seriesTerm(3),  seriesTerm(5),  seriesTerm(7),
                                seriesTerm(9), seriesTerm(11), seriesTerm(13), seriesTerm(15)};
constexpr double kCosTerms[] = {seriesTerm(0),  seriesTerm(2),  seriesTerm(4),  seriesTerm(6), seriesTerm(8),
                                seriesTerm(10), seriesTerm(12), seriesTerm(14), seriesTerm(16)};

// |r| <= pi/4: the Taylor series to r^15 and r^16, whose next terms are below 1e-16 of the sum.
// Horner's rule from the smallest term.
double series(const double* terms, int count, double r2) {
    double sum = terms[count - 1];
    for (int i = count - 2; i >= 0; --i) sum = sum * r2 + terms[i];
    return sum;
}

double sinSeries(double r) {
    return r * series(kSinTerms, 8, r * r);
}

double cosSeries(double r) {
    return series(kCosTerms, 9, r * r);
}

// The quarter turns in x (mod 4) and what is left over, in [-pi/4, pi/4].
double reduce(double x, int& quarter) {
    const double k = std::nearbyint(x / (kPi / 2));
    quarter = static_cast<int>(std::fmod(k, 4.0)) & 3;
    return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

// |y| <= 1/2: the series of asin, each term at most a quarter of the one before (to 4^-24).
double asinSeries(double y) {
    const double y2 = y * y;
    double power = y;  // (2n)! / (4^n n!^2) * y^(2n+1)
    double sum = y;
    for (int n = 1; n <= 24; ++n) {
        power *= y2 * (2 * n - 1) / (2 * n);
        sum += power / (2 * n + 1);
    }
    return sum;
}

}  // namespace

float SteadyMath::sin(float radians) {
    if (!std::isfinite(radians)) return std::nanf("");
    int quarter = 0;
    const double r = reduce(radians, quarter);
    switch (quarter) {
        case 0:
            return static_cast<float>(sinSeries(r));
        case 1:
            return static_cast<float>(cosSeries(r));
        case 2:
            return static_cast<float>(-sinSeries(r));
        default:
            return static_cast<float>(-cosSeries(r));
    }
}

float SteadyMath::cos(float radians) {
    if (!std::isfinite(radians)) return std::nanf("");
    int quarter = 0;
    const double r = reduce(radians, quarter);
    switch (quarter) {
        case 0:
            return static_cast<float>(cosSeries(r));
        case 1:
            return static_cast<float>(-sinSeries(r));
        case 2:
            return static_cast<float>(-cosSeries(r));
        default:
            return static_cast<float>(sinSeries(r));
    }
}

float SteadyMath::acos(float value) {
    if (std::isnan(value)) return value;
    const double x = value < -1.f ? -1.0 : value > 1.f ? 1.0 : value;
    if (x > 0.5) return static_cast<float>(2 * asinSeries(std::sqrt((1 - x) / 2)));
    if (x < -0.5) return static_cast<float>(kPi - 2 * asinSeries(std::sqrt((1 + x) / 2)));
    return static_cast<float>(kPi / 2 - asinSeries(x));
}

}  // namespace engine

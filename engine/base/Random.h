#pragma once
// The game's one pseudo-random generator (Mersenne twister), so a seeded run replays exactly.
// next() returns a non-negative int; callers take it modulo what they need.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static Random& instance();

    void seed(uint32_t value) { m_engine.seed(value); }
    // Uniform in [0, INT32_MAX].
    static int next() { return static_cast<int>(instance().m_engine() >> 1); }

private:
    Random() = default;
    std::mt19937 m_engine{5489u};
};

}  // namespace engine

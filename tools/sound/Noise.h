#pragma once

#include <cstdint>

namespace flak::sound {

// Seeded white noise (xorshift32), so every build writes byte-identical sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

    std::uint32_t nextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    float next() { return static_cast<float>(nextBits() >> 8) / 8388608.0f - 1.0f; }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(nextBits() >> 8) / 16777216.0f; }

private:
    std::uint32_t state_;
};

}  // namespace flak::sound

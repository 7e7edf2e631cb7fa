#pragma once

#include <cstdint>
#include <vector>

namespace flak::sound {

// Synthesised drum hits as mono sample vectors, each peaking near 1.0 before the caller's gain.
// A seed makes noisy hits differ from one another while staying reproducible.
class DrumKit {
public:
    // Sine body falling from `startHz` to `endHz`, with a short click on top.
    static std::vector<float> kick(double startHz, double endHz, double decay, double click = 0.5);
    // Tuned body plus band-passed noise rattle.
    static std::vector<float> snare(double toneHz, double decay, double brightness, std::uint32_t seed);
    // High-passed noise with a metallic ring; `decay` decides closed or open.
    static std::vector<float> hat(double decay, std::uint32_t seed);
    static std::vector<float> crash(double decay, std::uint32_t seed);
    static std::vector<float> tom(double hz, double decay);
    // A soft brushed shaker for calm patterns.
    static std::vector<float> shaker(double decay, std::uint32_t seed);
};

}  // namespace flak::sound

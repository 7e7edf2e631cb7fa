#pragma once

#include <string>

#include "AudioClip.h"

namespace flak::sound {

// The driving battle theme: 24 bars at 140 bpm in A minor, three eight-bar sections (verse,
// build, chorus) of rock drums, galloping bass, power-chord stabs and a saw lead. Exactly 24
// bars long; loops seamlessly.
class BattleTheme {
public:
    static constexpr double kBpm = 140.0;
    static constexpr int kBars = 24;

    static bool render(AudioClip& out, std::string& error);
};

}  // namespace flak::sound

// A busy battle heard as a player hears it: the built game in a window (SDL's dummy video
// driver), its sound through SDL_mixer into SDL's disk driver, in real time, while the pilot
// fights. Guns, explosions and coin showers together must not reach full scale.

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

class BattleSoundScenario : public ScenarioFixture {
protected:
    BattleSoundScenario() : ScenarioFixture("battle-sound") {}
};

bool haveDiskDriver() {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        if (std::string(SDL_GetAudioDriver(i)) == "disk") return true;
    return false;
}

TEST_F(BattleSoundScenario, ABusyBattleNeverReachesFullScale) {
    if (!haveDiskDriver()) GTEST_SKIP() << "this SDL has no disk audio driver";
    // Level 3 of the first campaign, fought by the pilot: by its tenth second the sky is full
    // of aircraft going down in flames and showers of coins, over the gun and the music. The
    // main loop, unlike a script, keeps to real time, so the sounds overlap as they would.
    const std::string command = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                                path("sound.raw") + "' '" + FLAK_BINARY_DIR +
                                "/flak' --level 1 3 --autoplay --seed 5 --frames 900 --data-dir '" +
                                path("profile") + "' > '" + path("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output();

    // The device takes 32-bit float stereo at 44.1 kHz.
    const std::string bytes = readFile(path("sound.raw"));
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    ASSERT_GT(samples.size(), 2u * 44100 * 10) << "less than ten seconds of sound";
    for (float s : samples) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) < 16.f) << "not float audio: " << s;

    long clipped = 0;
    float peak = 0.f;
    for (float s : samples) {
        if (std::fabs(s) >= 32767.f / 32768.f) ++clipped;  // full scale once it is 16 bits
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_EQ(clipped, 0) << "of " << samples.size() << " samples at full scale, peak " << peak;
    EXPECT_GT(20 * std::log10(peak), -2.0) << "the battle was not busy: peak " << peak;
}

}  // namespace

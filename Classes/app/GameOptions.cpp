/*
 * Describes the two autoplay flags to the engine as closures that store the parsed values in this
 * object. A closure that returns false refuses its value, and parseBattles makes that decision for
 * the battle count.
 */
#include "app/GameOptions.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

constexpr unsigned long long kMostBattles = 1000000;

// Digits only, from 1 to kMostBattles.
bool parseBattles(const std::string& text, int& battles) {
    // The largest 64-bit number has 20 digits, so longer text is refused unread; a 20-digit one
    // that is still too large shows up through errno, which strtoull sets but does not clear.
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    errno = 0;
    const unsigned long long n = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || n == 0 || n > kMostBattles) return false;
    battles = static_cast<int>(n);
    return true;
}

}  // namespace

std::vector<engine::GameFlag> GameOptions::flags() {
    engine::GameFlag autoplayFlag;
    autoplayFlag.name = "--autoplay";
    // The assignment is also the result: it yields true, which accepts the flag.
    autoplayFlag.apply = [this](const std::string&) { return autoplay = true; };
    autoplayFlag.help =
        "  --autoplay               let the game play itself (it fights; the rest is yours)\n";
    autoplayFlag.playsTheSession = true;

    engine::GameFlag levelsFlag;
    levelsFlag.name = "--autoplay-levels";
    levelsFlag.values = 1;
    levelsFlag.apply = [this](const std::string& value) {
        // A refused count such as "0" or "12x" leaves both fields as they were.
        if (!parseBattles(value, autoplayLevels)) return false;
        return autoplay = true;
    };
    levelsFlag.expected = "a number of battles from 1 to 1000000";
    levelsFlag.help =
        "  --autoplay-levels N      let it play on through the screens for N battles, then exit\n";
    levelsFlag.playsTheSession = true;
    return {autoplayFlag, levelsFlag};
}

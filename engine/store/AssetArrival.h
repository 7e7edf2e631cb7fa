#pragma once
// Whether every asset file is in. On the desktop they all are from the start; the page fetches
// what only a battle reads after its first frame, and installs a check here that says whether
// those files have arrived. A screen about to read them (the battle's loading screen) waits on
// allArrived(); nothing else blocks on it.

#include <functional>

namespace engine {

class AssetArrival {
public:
    // True when no check is installed, or when the installed one says the files are in.
    static bool allArrived();
    // Replaces the check (an empty one: everything is in).
    static void setCheck(std::function<bool()> check);
};

}  // namespace engine

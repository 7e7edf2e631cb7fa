#pragma once
// Where the screens lead, for screens that may not know each other: the battle's menus go back
// to the hangar or to a campaign's level list, and the level list opens the loading screen into
// a battle. The application implements it (it knows every screen) and installs it at start-up;
// any screen finds it through current(). Each move builds the destination's scene and replaces
// the running scene with it, through a fade through black of fadeSeconds, or at once for 0. A
// destination that cannot be built leaves the running scene in place.

#include <string>

#include "data/CopterInfo.h"

class ScreenGraph {
public:
    virtual ~ScreenGraph() = default;

    // Makes graph the one every screen uses; null removes it. The graph must outlive its use.
    static void install(ScreenGraph* graph);
    // The installed graph. Without one no screen can move on; that is said once in the log.
    static ScreenGraph* current();

    // The hangar.
    virtual void showHangar(float fadeSeconds) = 0;
    // The level list of campaign copyId, whose levels are in the level file copterFile (no ".xml").
    virtual void showLevelList(int copyId, const std::string& copterFile, float fadeSeconds) = 0;
    // The loading screen that opens a battle of level.
    virtual void showLoading(const CopterInfo& level, float fadeSeconds) = 0;
};

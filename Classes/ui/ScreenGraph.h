#pragma once
// Where the screens lead: the one road from a screen to the next (the hangar to the shop, the
// battle's menus back to the hangar, the level list into the loading screen), so no screen needs
// to know another's class and a move is made in one place. The application implements it (it
// knows every screen) and installs it at start-up; any screen finds it through current(). Each
// move builds the destination's scene and has the director replace the running scene with it
// (at the start of the next frame), through a fade through black of fadeSeconds, or at once for
// 0. A destination that cannot be built leaves the running scene in place.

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
    // The shop.
    virtual void showShop(float fadeSeconds) = 0;
    // The settings.
    virtual void showSettings(float fadeSeconds) = 0;
    // The campaign list.
    virtual void showCampaignList(float fadeSeconds) = 0;
    // The level list of campaign copyId, whose levels are in the level file copterFile (no ".xml").
    virtual void showLevelList(int copyId, const std::string& copterFile, float fadeSeconds) = 0;
    // The loading screen that opens a battle of level.
    virtual void showLoading(const CopterInfo& level, float fadeSeconds) = 0;
    // The battle of level (the loading screen has decoded what it needs).
    virtual void showBattle(const CopterInfo& level, float fadeSeconds) = 0;
};

#pragma once
// The game's screen graph: every destination a screen may ask for, built from the screens
// themselves. It holds no state, so the one instance serves the whole run; install() makes it
// the graph every screen uses (the application does at start-up, tests that build screens on
// their own do too).

#include "ui/ScreenGraph.h"

class AppScreenGraph : public ScreenGraph {
public:
    static AppScreenGraph& instance();
    static void install();

    void showHangar(float fadeSeconds) override;
    void showShop(float fadeSeconds) override;
    void showSettings(float fadeSeconds) override;
    void showCampaignList(float fadeSeconds) override;
    void showLevelList(int copyId, const std::string& copterFile, float fadeSeconds) override;
    void showLoading(const CopterInfo& level, float fadeSeconds) override;
    void showBattle(const CopterInfo& level, float fadeSeconds) override;

private:
    AppScreenGraph() = default;
};

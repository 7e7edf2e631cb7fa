#pragma once
// The game's side of --monkey: what each screen offers a careless player and the game's rules
// the monkey checks after every step.
//
// Offers: the visible push buttons (only the top dialog's while one is up; the exit prompt's
// confirm marked as ending the session), the reward cards, the switches, the carousel and the
// scrolling lists; in a fight also the aircraft and pickups to drag towards, and the enemy
// bullets a reckless finger drags the tank into.
// Rules: the profile on disk always loads and, once flushed, holds what the game holds; progress
// (campaign and level reached, equipment owned, upgrade levels) never goes back, and gold goes
// down only when something is bought for it; gold is never negative; never two dialogs over
// each other except the exit prompt over anything, the card reward over the victory and the
// card's notice over the card reward; no fight runs on (its collisions stepping) under a dialog; no touch
// handler beneath the top dialog takes a touch and the keys' focus is not beneath it; every visible push
// button at rest lies inside the window.

#include <string>
#include <vector>

#include "script/MonkeyView.h"

namespace engine {
class Node;
}

class MonkeyScreenView : public engine::MonkeyView {
public:
    void attach() override;
    std::string screenName() override;
    std::string progressMark() override;
    bool fighting() override;
    void targets(std::vector<engine::MonkeyTarget>& out) override;
    std::string check() override;
    std::string tally() override;

    // The dialogs open on the running scene, bottom first.
    static std::vector<engine::Node*> modalLayers();

private:
    struct Progress {
        int copy = 0;
        int pass = 0;
        int gold = 0;
        int bombs = 0;
        bool newPlayer = false;
        std::vector<int> owned;     // per equipment id 1..5: owned
        std::vector<int> upgrades;  // per equipment id 1..5: upgrade level
    };
    static Progress readProgress();
    std::string checkProfile();
    static std::string checkModalLayers();
    static std::string checkButtonsInWindow();

    // A victory or defeat dialog newly open is counted once (compared by address only).
    void countOutcomes();

    std::string m_handlerFault;  // from the touch dispatcher's observer
    std::string m_lastEncoded;
    bool m_haveProgress = false;
    Progress m_progress;
    // What the sessions have done so far, for the summary (kept across sessions).
    int m_purchases = 0;
    int m_victories = 0;
    int m_defeats = 0;
    int m_furthestCopy = 0;
    int m_furthestPass = 0;
    const void* m_lastOutcome = nullptr;
};

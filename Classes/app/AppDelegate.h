#pragma once
// The game's application object: what the platform tells about start-up and about going to
// the background and coming back. It holds no state of its own.

#include <string>

#include "app/GameOptions.h"
#include "app/MonkeyScreenView.h"
#include "app/SessionPilot.h"
#include "battle/AutoPilot.h"
#include "data/CopterInfo.h"
#include "shell/Application.h"

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
public:
    // The engine runs under the game's name, title and version (GameDescription).
    AppDelegate();
    // --level C P must name a campaign of the campaign table and a level of its level file.
    std::string checkLaunchOptions(const engine::LaunchOptions& options) override;
    // Start-up: 60 Hz frames, the 960 x 640 design resolution, the random generator seeded
    // from the clock, the screen graph installed, the start screen, then the music at the
    // profile's volumes.
    bool applicationDidFinishLaunching() override;
    // Stops drawing and stepping and pauses the music.
    void applicationDidEnterBackground() override;
    // Restarts the loop and the music; a live battle comes back frozen under its pause menu.
    void applicationWillEnterForeground() override;

protected:
    // --autoplay: the pilot's touches for this step; --autoplay-levels: the session pilot's too.
    void beforeStep() override;
    bool drivesEveryStep() const override;
    // The packed tables and the art sizes (ContentIdentity).
    std::string contentIdentity() override;
    // --monkey: what the screens offer and the game's rules (MonkeyScreenView).
    engine::MonkeyView* monkeyView() override { return &m_monkeyView; }
    // --autoplay and --autoplay-levels N (GameOptions), parsed by the engine into m_gameOptions.
    std::vector<engine::GameFlag> gameFlags() override;

private:
    // With --level: the first scene is the loading screen for this record, not the start screen.
    engine::Scene* firstScene();

    CopterInfo m_launchLevel;  // id 0 = no --level
    GameOptions m_gameOptions;
    AutoPilot m_pilot;
    SessionPilot m_session;
    MonkeyScreenView m_monkeyView;
};

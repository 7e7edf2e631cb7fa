// Application::runMonkey: --monkey N. A careless player (Monkey) takes N actions, a frame at a
// time and as fast as the steps go (drawn in a window, not drawn headless), while the referee
// (MonkeyWatch) checks the rules after every step. The session is recorded (--record FILE, else
// a temporary file kept only when a fault is found); when the monkey ends the session through
// the exit prompt, it is started again on the same profile and the recording starts over, so
// the file always holds the session the fault happened in.

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>

#include "base/Log.h"
#include "core/Director.h"
#include "core/TransitionFade.h"
#include "script/Monkey.h"
#include "script/MonkeyWatch.h"
#include "shell/Application.h"
#include "shell/CrashNote.h"
#include "store/KeyValueStore.h"

namespace engine {

namespace {

std::string temporaryRecording(uint32_t seed) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    return (dir / (AppDescription::current().name + "-monkey-" + std::to_string(seed) + "-" +
                   std::to_string(::getpid()) + ".rep"))
        .string();
}

}  // namespace

int Application::runMonkey(const LaunchOptions& given) {
    if (!given.scriptPath.empty() || given.gamePlaysItself || given.levelCopy > 0) {
        // The game's self-play is named by its first flag that plays the session (its main one).
        std::string refused = "--script";
        for (const GameFlag& flag : m_gameFlags) {
            if (flag.playsTheSession) {
                refused += ", " + flag.name;
                break;
            }
        }
        Log::error("--monkey plays by itself from the start screen: no %s or --level with it",
                   refused.c_str());
        return 2;
    }
    LaunchOptions options = given;
    if (!options.hasSeed) {
        options.hasSeed = true;
        options.seed = static_cast<uint32_t>(std::time(nullptr));
    }
    const bool keepRecording = !options.recordPath.empty();
    if (!keepRecording) options.recordPath = temporaryRecording(options.seed);
    const std::string window = std::to_string(options.windowWidth > 0 ? options.windowWidth : 960) + "x" +
                               std::to_string(options.windowHeight > 0 ? options.windowHeight : 640);
    // Said first, so even a crash leaves what reproduces it on the screen.
    Log::warn("monkey: seed %u, %lld actions, window %s; recording to %s", options.seed,
              options.monkeyActions, window.c_str(), options.recordPath.c_str());
    // ... and a crash says where it happened, with the same seed and replay.
    CrashNote::arm("seed " + std::to_string(options.seed) + ", window " + window + "; the replay is " +
                   options.recordPath + " (" + AppDescription::current().name + " --replay " +
                   options.recordPath + ")");

    Monkey monkey(options.seed, options.monkeyActions);
    // NAME_MONKEY_TRACE=1: every action on stderr, as it is taken.
    const char* traceSetting =
        std::getenv(AppDescription::current().environmentVariable("MONKEY_TRACE").c_str());
    const bool trace = traceSetting && *traceSetting && std::string(traceSetting) != "0";
    MonkeyWatch watch(options.stepLimitSeconds);
    std::map<std::string, long long> seen;  // screens, by the steps spent on each
    int sessions = 0;
    long long steps = 0;
    std::string fault;
    bool closed = false;
    while (fault.empty() && !closed && !monkey.finished()) {
        if (!start(options)) {
            CrashNote::disarm();
            return m_startFailureStatus;
        }
        ++sessions;
        MonkeyView* view = monkeyView();
        if (!view) {
            Log::error("--monkey: this game offers no view of its screens");
            CrashNote::disarm();
            shutdown();
            return 2;
        }
        watch.begin(*view);
        monkey.forgetSession();
        Director* director = Director::getInstance();
        auto deliverInput = [this](const InputEvent& event) { deliver(event); };
        while (isRunning() && !monkey.finished()) {
            const double started = MonkeyWatch::threadSeconds();
            Monkey::Situation situation;
            situation.window = director->getWinSize();
            situation.background = m_background;
            situation.fading = director->isSceneChangePending() ||
                               dynamic_cast<TransitionFade*>(director->getRunningScene()) != nullptr;
            const long long actionsBefore = monkey.actionsDone();
            monkey.act(*view, situation, deliverInput);
            if (trace && monkey.actionsDone() != actionsBefore)
                std::fprintf(stderr, "monkey: action %lld at step %lld: %s\n", monkey.actionsDone(),
                             m_stepsRun, monkey.lastAction().c_str());
            if (!isRunning()) break;
            const long long before = m_stepsRun;
            stepFrame();
            if (m_stepsRun == before) {
                // In the background: no step ran; the platform may still have closed the window.
                if (m_quit) closed = true;
                continue;
            }
            ++steps;
            const std::string screen = view->screenName();
            ++seen[screen];
            CrashNote::notePlace(m_stepsRun, screen);
            fault = watch.afterStep(*view, m_stepsRun, MonkeyWatch::threadSeconds() - started);
            if (!fault.empty()) break;
        }
        if (m_quit && fault.empty()) closed = true;  // a person closed the window
        if (m_recording.isOpen()) finishRecording();
        KeyValueStore& store = KeyValueStore::instance();
        if (!store.flush() && fault.empty())
            fault = "this session's progress could not be saved (" + store.unsavedReason() + ")";
        const bool ended = fault.empty() && !closed && !monkey.finished();
        shutdown();
        if (ended)
            Log::warn("monkey: the exit prompt ended session %d at action %lld; starting again", sessions,
                      monkey.actionsDone());
    }
    watch.end();
    CrashNote::disarm();
    if (!fault.empty()) {
        Log::error("monkey: %s", fault.c_str());
        Log::error("monkey: the last action: %s (action %lld)", monkey.lastAction().c_str(),
                   monkey.actionsDone());
        Log::error("monkey: seed %u, window %s; the replay is %s (%s --replay %s)", options.seed,
                   window.c_str(), options.recordPath.c_str(), AppDescription::current().name.c_str(),
                   options.recordPath.c_str());
        return kMonkeyFault;
    }
    std::fprintf(
        stdout, "monkey: %lld actions in %lld steps and %d session%s, seed %u, window %s: no fault\n",
        monkey.actionsDone(), steps, sessions, sessions == 1 ? "" : "s", options.seed, window.c_str());
    std::fprintf(stdout, "monkey: the longest step took %s\n", watch.longestStep().c_str());
    if (MonkeyView* view = monkeyView(); view && !view->tally().empty())
        std::fprintf(stdout, "monkey: %s\n", view->tally().c_str());
    for (const auto& [screen, count] : seen)
        std::fprintf(stdout, "monkey:   %lld steps on %s\n", count, screen.c_str());
    if (!keepRecording) std::remove(options.recordPath.c_str());
    return 0;
}

}  // namespace engine

/*
 * Plays a recorded session through the Application and compares the two. play() refuses
 * conflicting flags, loads the file, puts the recorded profile into a scratch directory, starts
 * the app headless with the recorded settings and stops if the build identity differs. Its loop
 * then applies inputs, runs one step and compares checks, with app.m_stepsRun as the common clock
 * for all three. After the last recorded step come the final digests, an optional screenshot and
 * the shutdown.
 */
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

#include "base/Log.h"
#include "script/MonkeyWatch.h"
#include "script/ReplayFile.h"
#include "shell/Application.h"
#include "shell/CrashNote.h"
#include "shell/SessionReplay.h"
#include "store/FileSystem.h"
#include "store/KeyValueStore.h"
#include "store/StoragePaths.h"

namespace engine {

namespace {

// "tables and art" for the NAME DIGEST pairs that differ between two build identities.
std::string differingParts(const std::string& recorded, const std::string& current) {
    // Reads whitespace-separated words two at a time; a last name without a value is dropped.
    auto pairs = [](const std::string& identity) {
        std::vector<std::pair<std::string, std::string>> out;
        std::istringstream in(identity);
        std::string name, value;
        while (in >> name >> value) out.emplace_back(name, value);
        return out;
    };
    const auto a = pairs(recorded);
    const auto b = pairs(current);
    std::vector<std::string> names;
    for (const auto& [name, value] : a) {
        bool same = false;
        // Name and value must both match, so a part that changed and a part the current build
        // lacks are both listed.
        for (const auto& [otherName, otherValue] : b) same |= otherName == name && otherValue == value;
        if (!same) names.push_back(name);
    }
    // Adds only names the recording lacks; parts with a changed value were listed by the first
    // pass.
    for (const auto& [name, value] : b) {
        bool known = false;
        for (const auto& [otherName, otherValue] : a) known |= otherName == name;
        if (!known) names.push_back(name);
    }
    std::string text;
    // Testing i == 0 first keeps " and " away from a single name: one gives "a", two "a and b",
    // three "a, b and c".
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    // The identities can differ as text while their pairs agree, in another order for instance;
    // the message then still has a noun.
    return text.empty() ? "identity" : text;
}

// A private profile directory, removed when the replay is over.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (AppDescription::current().name + "-replay-XXXXXX"))
                .string();
        // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
        // afterwards. On failure m_path stays empty, which play() tests and the destructor skips.
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~ScratchDirectory() {
        // With an error code remove_all reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace

int SessionReplay::play(const LaunchOptions& given) {
    Application& app = m_app;
    const std::string& file = given.replayPath;
    // Ends the replay early and hands the status back for the caller to return. Some calls come
    // before app.start(), so shutdown() must accept an app that has not started.
    auto fail = [&](int status, const std::string& reason) {
        Log::error("replay %s: %s", file.c_str(), reason.c_str());
        CrashNote::disarm();
        app.shutdown();
        return status;
    };
    // Everything that decides the session comes from the file; a flag that would change it is
    // a mistake, not an override.
    if (!given.scriptPath.empty() || given.gamePlaysItself || given.hasSeed || given.windowWidth > 0 ||
        given.levelCopy > 0 || !given.recordPath.empty() || given.frames >= 0 || !given.dataDir.empty() ||
        given.monkeyActions > 0) {
        return fail(
            2,
            "--replay takes the seed, window, level, profile and inputs from the file; only --assets, "
            "--screenshot-on-exit, --frame-times and --step-limit go with it");
    }
    ReplayFile replay;
    std::string error;
    if (!ReplayFile::load(file, replay, error)) {
        Log::error("replay %s", error.c_str());
        return 2;
    }

    // Lives until play() returns, so the directory is removed only after the shutdown() in fail()
    // or at the end.
    ScratchDirectory scratch;
    if (scratch.path().empty()) return fail(1, "cannot make a temporary profile directory");
    // The profile has to be in place before app.start(), which gets this same directory as
    // dataDir.
    if (!FileSystem::writeFileAtomically(StoragePaths::profilePath(scratch.path()), replay.profile, error))
        return fail(1, "cannot write the starting profile: " + error);

    // Built from defaults, so only what is copied here reaches the app. The step limit goes to the
    // watch below instead.
    LaunchOptions options;
    // Carried so the game knows it is being played back (it shows no notices of this machine's).
    options.replayPath = given.replayPath;
    options.headless = true;
    options.assetsDir = given.assetsDir;
    options.dataDir = scratch.path();
    options.hasSeed = true;
    options.seed = replay.seed;
    options.windowWidth = replay.windowWidth;
    options.windowHeight = replay.windowHeight;
    options.levelCopy = replay.levelCopy;
    options.levelPass = replay.levelPass;
    options.screenshotOnExit = given.screenshotOnExit;
    options.frameTimesPath = given.frameTimesPath;
    if (!app.start(options)) return app.m_startFailureStatus;

    const std::string build = app.buildIdentity();
    // Compared before the first step, so different content is reported as such and not as a
    // diverging scene.
    if (build != replay.build) {
        const std::string parts = differingParts(replay.build, build);
        const char* verb = parts.find(" and ") != std::string::npos ? " differ" : " differs";
        return fail(Application::kReplayOtherBuild, "recorded by another build: its " + parts + verb +
                                                        " (recorded '" + replay.build + "', this build '" +
                                                        build + "'); record it again with this build");
    }

    // Without an end line the last input sets the length: inputs at steps 10 and 40 give 40, and
    // no inputs give 0, which runs no step.
    const long long end = replay.finished         ? replay.endFrame
                          : replay.events.empty() ? 0
                                                  : replay.events.back().frame;
    // A monkey's session is refereed again, so its fault shows again where it was found.
    MonkeyView* view = replay.monkey ? app.monkeyView() : nullptr;
    MonkeyWatch watch(given.stepLimitSeconds);
    if (view) {
        watch.begin(*view);
        CrashNote::arm("replaying " + file);
    }
    size_t nextEvent = 0;
    size_t nextCheck = 0;
    long long lastMatch = 0;
    while (true) {
        // Inputs recorded after N steps go in before step N + 1, several at one step in file
        // order. This precedes the end test, so inputs at the last step are applied too.
        while (nextEvent < replay.events.size() && replay.events[nextEvent].frame == app.m_stepsRun)
            app.apply(replay.events[nextEvent++].event);
        // Tested before isRunning(), so a game that ends exactly at the recorded end is no
        // divergence.
        if (app.m_stepsRun >= end) break;
        if (!app.isRunning()) {
            return fail(Application::kReplayDiverged,
                        "diverged: the game ended after " + std::to_string(app.m_stepsRun) +
                            " steps, the recording goes on to step " + std::to_string(end));
        }
        if (!app.mayStep()) {
            return fail(Application::kReplayDiverged, "diverged: the game is in the background after " +
                                                          std::to_string(app.m_stepsRun) +
                                                          " steps, but the recording goes on");
        }
        const double started = MonkeyWatch::threadSeconds();
        app.stepFrame();
        if (view) {
            const std::string fault =
                watch.afterStep(*view, app.m_stepsRun, MonkeyWatch::threadSeconds() - started);
            if (!fault.empty()) return fail(Application::kMonkeyFault, "the monkey's fault again: " + fault);
            CrashNote::notePlace(app.m_stepsRun, view->screenName());
        }
        // The <= also picks up a check whose step was passed over; its frame then differs from
        // m_stepsRun and counts as a divergence.
        while (nextCheck < replay.checks.size() && replay.checks[nextCheck].frame <= app.m_stepsRun) {
            const ReplayFile::Check& check = replay.checks[nextCheck++];
            if (check.frame != app.m_stepsRun || check.scene != app.sceneDigest()) {
                // 0 means that no check has matched yet.
                const std::string since =
                    lastMatch == 0 ? "its first check" : "it matched at step " + std::to_string(lastMatch);
                return fail(Application::kReplayDiverged,
                            "diverged: the scene differs from the recording at step " +
                                std::to_string(check.frame) + " (" + since + ")");
            }
            lastMatch = check.frame;
        }
    }

    CrashNote::disarm();
    int status = 0;
    // A recording without an end has no final digests to compare, so it gets its own status.
    if (!replay.finished) {
        Log::error(
            "replay %s: the recording has no end (the session crashed or was killed); its %zu "
            "inputs played to step %lld without a fault",
            file.c_str(), replay.events.size(), app.m_stepsRun);
        status = Application::kReplayUnfinished;
    } else {
        const bool sceneSame = app.sceneDigest() == replay.sceneDigest;
        const bool profileSame = app.profileDigest() == replay.profileDigest;
        if (!sceneSame || !profileSame) {
            const std::string what = !sceneSame && !profileSame
                                         ? "the final scene and the final profile differ"
                                     : !sceneSame ? "the final scene differs"
                                                  : "the final profile differs";
            Log::error("replay %s: diverged: %s from the recording at step %lld", file.c_str(), what.c_str(),
                       app.m_stepsRun);
            status = Application::kReplayDiverged;
        }
    }
    // Needs the app still running, hence before shutdown(). A failed screenshot sets status 1 only
    // over a 0, so it cannot hide a divergence. Replays stopped by fail() never get here.
    if (!options.screenshotOnExit.empty()) {
        std::string shotError;
        if (!app.saveScreenshot(options.screenshotOnExit, shotError)) {
            Log::error("screenshot on exit failed: %s", shotError.c_str());
            if (status == 0) status = 1;
        }
    }
    app.shutdown();
    return status;
}

}  // namespace engine

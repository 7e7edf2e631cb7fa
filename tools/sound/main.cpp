// Synthesises every game sound into <asset root>/sound/. Usage: flak_soundgen <asset root>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Dsp.h"
#include "SoundCatalogue.h"

using flak::sound::AudioClip;
using flak::sound::SoundCatalogue;
using flak::sound::SoundEntry;

namespace {

// Result slot for one catalogue entry. The figures mean something only when ok is true; otherwise
// error is what gets reported.
struct Outcome {
    bool ok = false;
    std::string error;
    double seconds = 0.0;
    double peakDb = 0.0;
    double rmsDb = 0.0;
    double buildSeconds = 0.0;
};

// Runs on several worker threads at once, so the catalogue calls must not share unsynchronised
// mutable state. Either early return leaves ok false, and buildSeconds spans synthesis, writing
// and level measurement.
Outcome build(const SoundEntry& entry, const std::string& root) {
    Outcome outcome;
    const auto started = std::chrono::steady_clock::now();
    AudioClip clip(1);
    if (!SoundCatalogue::produce(entry, clip, outcome.error)) return outcome;
    if (!SoundCatalogue::write(entry, clip, root, outcome.error)) return outcome;
    outcome.ok = true;
    outcome.seconds = clip.seconds();
    outcome.peakDb = flak::sound::gainToDb(clip.peak());
    outcome.rmsDb = flak::sound::gainToDb(clip.rms());
    outcome.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 means wrong usage; 1 means a directory or sound failed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <asset root>\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    std::error_code ec;
    // An already existing directory is not an error here, so reruns work.
    std::filesystem::create_directories(std::filesystem::path(root) / "sound", ec);
    if (ec) {
        std::fprintf(stderr, "flak_soundgen: cannot create %s/sound: %s\n", root.c_str(),
                     ec.message().c_str());
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    const std::vector<SoundEntry>& entries = SoundCatalogue::entries();
    // Sized before any thread starts: each worker assigns only its own elements and the vector
    // never reallocates, so no lock is needed.
    std::vector<Outcome> outcomes(entries.size());
    // The two long music tracks dominate; give each its own thread, effects share a third.
    std::vector<std::thread> workers;
    std::vector<std::size_t> effects;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind == SoundEntry::Kind::kMusic) {
            // The index is captured by value because the loop keeps changing it while the thread
            // runs.
            workers.emplace_back([&, i] { outcomes[i] = build(entries[i], root); });
        } else {
            effects.push_back(i);
        }
    }
    // Started only after the loop, when the effects list is complete and no longer modified. Two
    // music entries thus give three workers.
    workers.emplace_back([&] {
        for (std::size_t i : effects) outcomes[i] = build(entries[i], root);
    });
    // Joining makes the outcomes safe to read.
    for (std::thread& worker : workers) worker.join();

    bool allOk = true;
    // Reports in catalogue order, whatever order the threads finished in, and carries on past
    // failures.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Outcome& o = outcomes[i];
        if (!o.ok) {
            std::fprintf(stderr, "flak_soundgen: %s: %s\n", entries[i].path.c_str(), o.error.c_str());
            allOk = false;
            continue;
        }
        std::printf("%-22s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  (built in %.2f s)\n",
                    entries[i].path.c_str(), o.seconds, o.peakDb, o.rmsDb, o.buildSeconds);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("flak_soundgen: %zu sounds in %.2f s\n", entries.size(), elapsed);
    return allOk ? 0 : 1;
}

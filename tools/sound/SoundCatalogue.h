#pragma once

#include <functional>
#include <string>
#include <vector>

#include "AudioClip.h"

namespace flak::sound {

// Every sound the game plays: its path under the asset root, how it is made, and the level and
// format it is delivered in. Music is matched by loudness (RMS), effects by peak.
struct SoundEntry {
    enum class Kind { kMusic, kEffect };
    enum class Format { kWav, kMp3 };

    std::string path;
    Kind kind;
    Format format;
    double levelDb;  // RMS for music, peak for effects
    int kbps;        // MP3 only
    std::function<bool(AudioClip&, std::string&)> render;
};

class SoundCatalogue {
public:
    static const std::vector<SoundEntry>& entries();
    // Renders and levels one entry; false with `error` when a part fails to build.
    static bool produce(const SoundEntry& entry, AudioClip& out, std::string& error);
    // Writes a produced clip in the entry's format to `root`/`entry.path`.
    static bool write(const SoundEntry& entry, const AudioClip& clip, const std::string& root,
                      std::string& error);
};

}  // namespace flak::sound

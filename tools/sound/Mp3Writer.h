#pragma once

#include <string>

#include "AudioClip.h"

namespace flak::sound {

// Encodes a clip as constant-bitrate MP3 with libmp3lame. The file carries LAME's info tag
// (encoder delay and padding) so decoders that honour it, as SDL_mixer's does, return exactly
// the clip's samples: music loops without a gap. Returns false, with `error`, on failure.
class Mp3Writer {
public:
    static bool write(const AudioClip& clip, int kbps, const std::string& path, std::string& error);
};

}  // namespace flak::sound

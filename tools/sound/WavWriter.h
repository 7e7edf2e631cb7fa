#pragma once

#include <string>

#include "AudioClip.h"

namespace flak::sound {

// Writes a clip as 16-bit PCM RIFF/WAVE (little-endian, TPDF-dithered). Samples beyond full
// scale are clamped. Returns false, with the reason in `error`, when the file cannot be written.
class WavWriter {
public:
    static bool write(const AudioClip& clip, const std::string& path, std::string& error);
};

}  // namespace flak::sound

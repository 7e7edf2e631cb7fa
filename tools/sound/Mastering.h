#pragma once

#include "AudioClip.h"

namespace flak::sound {

// Final level stage. Everything here is memoryless or a plain gain, so it can run after a loop
// has been wrapped without creating a seam.
class Mastering {
public:
    static void normalizePeak(AudioClip& clip, double peakDb);
    static void normalizeRms(AudioClip& clip, double rmsDb);
    // Rounds off peaks above `kneeDb` so that nothing ever exceeds `ceilingDb`.
    static void softLimit(AudioClip& clip, double kneeDb, double ceilingDb);
    // Short fade at both ends of a one-shot: no click where playback starts or stops.
    static void fadeEdges(AudioClip& clip, double inSeconds, double outSeconds);
    // Drops the end of a one-shot once it has fallen `thresholdDb` below its peak.
    static void trimSilence(AudioClip& clip, double thresholdDb);
};

}  // namespace flak::sound

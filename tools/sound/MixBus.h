#pragma once

#include <cstddef>
#include <vector>

#include "AudioClip.h"
#include "PingPongDelay.h"
#include "Reverb.h"
#include "Score.h"
#include "SynthVoice.h"

namespace flak::sound {

// Where a piece is assembled: a dry stereo bus plus reverb and echo sends, with positions given
// in beats at a fixed tempo. The tempo must make a beat a whole number of frames, so a piece of
// whole bars loops exactly.
class MixBus {
public:
    MixBus(double bpm, int bars, int beatsPerBar = 4);

    std::size_t frameAt(double beat) const;
    std::size_t loopFrames() const { return frameAt(static_cast<double>(bars_ * beatsPerBar_)); }
    double secondsPerBeat() const { return 60.0 / bpm_; }

    struct Send {
        double gainDb = 0.0;
        double pan = 0.0;
        double reverb = 0.0;
        double echo = 0.0;
    };
    void place(const std::vector<float>& mono, double beat, const Send& send);
    // Plays every non-rest note of a part starting at `startBeat`; `legato` scales how long each
    // key is held relative to its written length.
    void play(const VoiceRecipe& recipe, const std::vector<ScoreNote>& notes, double startBeat,
              const Send& send, double legato = 0.9, int transpose = 0);

    // Sums the buses and wraps every tail past the loop end onto the start.
    AudioClip mixdown(const Reverb& reverb, const PingPongDelay& echo) const;

private:
    double bpm_;
    int bars_;
    int beatsPerBar_;
    AudioClip dry_{2};
    AudioClip reverbSend_{2};
    AudioClip echoSend_{2};
    unsigned seed_ = 1;
};

}  // namespace flak::sound

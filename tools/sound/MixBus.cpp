/*
 * Mixes mono notes and hits into one loop. Notes given to play are synthesised and handed to
 * place, which adds them to the dry bus and, if asked, to the effect sends. mixdown then renders
 * the effects and folds the overhang back; it works on copies, so the buses stay as they were.
 */
#include "MixBus.h"

#include <cmath>

#include "Dsp.h"

namespace flak::sound {

MixBus::MixBus(double bpm, int bars, int beatsPerBar) : bpm_(bpm), bars_(bars), beatsPerBar_(beatsPerBar) {}

std::size_t MixBus::frameAt(double beat) const {
    // Rounding from the absolute beat keeps errors from building up from note to note.
    return static_cast<std::size_t>(std::llround(beat * 60.0 / bpm_ * kSampleRate));
}

void MixBus::place(const std::vector<float>& mono, double beat, const Send& send) {
    const std::size_t at = frameAt(beat);
    const double gain = dbToGain(send.gainDb);
    const float left = static_cast<float>(gain * panLeft(send.pan));
    const float right = static_cast<float>(gain * panRight(send.pan));
    dry_.addMono(mono, at, left, right);
    if (send.reverb > 0.0) {
        reverbSend_.addMono(mono, at, left * static_cast<float>(send.reverb),
                            right * static_cast<float>(send.reverb));
    }
    if (send.echo > 0.0) {
        echoSend_.addMono(mono, at, left * static_cast<float>(send.echo),
                          right * static_cast<float>(send.echo));
    }
}

void MixBus::play(const VoiceRecipe& recipe, const std::vector<ScoreNote>& notes, double startBeat,
                  const Send& send, double legato, int transpose) {
    for (const ScoreNote& note : notes) {
        if (note.midi < 0) continue;
        const double gate = note.beats * secondsPerBeat() * legato;
        // Each note gets its own seed, yet the same calls in the same order repeat the same seeds.
        place(SynthVoice::render(recipe, midiToHz(note.midi + transpose), gate, 1.0, ++seed_),
              startBeat + note.beat, send);
    }
}

AudioClip MixBus::mixdown(const Reverb& reverb, const PingPongDelay& echo) const {
    const double tail = 4.0;
    AudioClip echoed = echo.render(echoSend_, tail);
    // Echoes go through the room too, so they sit in the same space as the notes.
    AudioClip roomInput = reverbSend_;
    roomInput.addClip(echoed, 0, 0.5f);
    AudioClip out = dry_;
    out.addClip(echoed, 0, 1.0f);
    out.addClip(reverb.render(roomInput, tail), 0, 1.0f);
    // Wrapping comes last because the echo and reverb tails must already be in the clip to be
    // folded over.
    out.wrapTail(loopFrames());
    return out;
}

}  // namespace flak::sound

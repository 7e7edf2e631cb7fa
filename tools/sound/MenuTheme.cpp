#include "MenuTheme.h"

#include <vector>

#include "Chord.h"
#include "DrumKit.h"
#include "Dsp.h"
#include "MixBus.h"
#include "Noise.h"
#include "Reverb.h"
#include "Score.h"
#include "SynthVoice.h"

namespace flak::sound {
namespace {

const std::vector<Chord>& progression() {
    static const std::vector<Chord> kBars = {
        {38, {57, 61, 64, 66}}, {47, {57, 59, 62, 66}}, {43, {57, 59, 62, 66}}, {45, {57, 61, 64, 69}},
        {38, {57, 61, 64, 66}}, {47, {57, 59, 62, 66}}, {43, {57, 59, 62, 66}}, {45, {57, 61, 64, 69}},
        {43, {55, 59, 62, 66}}, {42, {57, 61, 64, 66}}, {40, {55, 59, 62, 64}}, {45, {57, 61, 64, 69}},
        {43, {55, 59, 62, 66}}, {42, {57, 61, 64, 66}}, {40, {55, 59, 62, 64}}, {45, {55, 61, 64, 67}},
    };
    return kBars;
}

const char* const kMelody =
    "F#5:6 E5:2 D5:4 A4:4  B4:8 r:4 D5:2 E5:2  F#5:6 A5:2 B5:4 A5:4  E5:12 r:4 "
    "F#5:6 E5:2 D5:4 E5:4  F#5:4 D5:4 B4:8  D5:6 E5:2 D5:4 B4:4  A4:12 r:4 "
    "B4:4 D5:4 G5:6 F#5:2  E5:4 C#5:4 A4:8  B4:4 E5:4 G5:6 F#5:2  E5:12 r:4 "
    "D5:4 G5:4 B5:6 A5:2  A5:4 F#5:4 C#5:6 E5:2  E5:6 D5:2 B4:4 G4:4  A4:8 C#5:4 E5:4";

VoiceRecipe pad() {
    VoiceRecipe r;
    r.wave = VoiceRecipe::Wave::kSaw;
    r.unison = 3;
    r.detuneCents = 16.0;
    r.amp = Envelope(0.9, 1.0, 0.85, 1.1);
    r.cutoffHz = 750.0;
    r.cutoffEnvHz = 500.0;
    r.cutoffDecay = 1.5;
    r.q = 0.8;
    return r;
}

VoiceRecipe bass() {
    VoiceRecipe r;
    r.wave = VoiceRecipe::Wave::kTriangle;
    r.subOctave = 0.0;
    r.amp = Envelope(0.01, 0.6, 0.6, 0.15);
    r.cutoffHz = 500.0;
    r.q = 0.7;
    return r;
}

VoiceRecipe bell() {
    VoiceRecipe r;  // a soft electric piano: FM with a quickly fading index
    r.wave = VoiceRecipe::Wave::kSine;
    r.fmRatio = 1.0;
    r.fmIndex = 2.2;
    r.fmDecay = 0.25;
    r.amp = Envelope(0.003, 0.45, 0.0, 0.3);
    return r;
}

VoiceRecipe flute() {
    VoiceRecipe r;
    r.wave = VoiceRecipe::Wave::kTriangle;
    r.fmRatio = 2.0;
    r.fmIndex = 0.6;
    r.fmDecay = 0.4;
    r.amp = Envelope(0.06, 0.5, 0.75, 0.25);
    r.cutoffHz = 3200.0;
    r.vibratoHz = 5.0;
    r.vibratoCents = 12.0;
    r.vibratoDelay = 0.25;
    return r;
}

}  // namespace

bool MenuTheme::render(AudioClip& out, std::string& error) {
    std::vector<ScoreNote> melody;
    if (!Score::parse(kMelody, melody, error)) return false;

    MixBus bus(kBpm, kBars);
    const VoiceRecipe padVoice = pad();
    const VoiceRecipe bassVoice = bass();
    const VoiceRecipe bellVoice = bell();
    const double beat = bus.secondsPerBeat();
    unsigned seed = 11;
    Noise feel(12);  // small level differences between repeated notes, as a player would make

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = progression()[bar];
        const double at = bar * 4.0;

        // Pad: the whole chord held for the bar, spread across the stereo field.
        for (std::size_t i = 0; i < chord.tones.size(); ++i) {
            const double pan = -0.5 + static_cast<double>(i) / (chord.tones.size() - 1);
            bus.place(SynthVoice::render(padVoice, midiToHz(chord.tones[i]), 4.0 * beat * 0.97, 1.0, ++seed),
                      at, {-19.0, pan, 0.45, 0.0});
        }

        // Bass: root, a passing root, the octave and the fifth.
        const int root = chord.root;
        const struct {
            double beat, beats;
            int note;
            double gainDb;
        } kBassLine[] = {{0.0, 1.5, root, 0.0},
                         {1.5, 0.5, root, -4.0},
                         {2.0, 1.0, root + 12, -2.0},
                         {3.0, 1.0, root + 7, -3.0}};
        for (const auto& b : kBassLine) {
            bus.place(SynthVoice::render(bassVoice, midiToHz(b.note), b.beats * beat * 0.9, 1.0), at + b.beat,
                      {-7.0 + b.gainDb, 0.0, 0.05, 0.0});
        }

        // Bell arpeggio in eighths over the chord an octave up, alternating sides.
        static const int kOrder[] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int step = 0; step < 8; ++step) {
            const int note = chord.tones[kOrder[step]] + 12;
            const double accent = (step % 2 == 0 ? 0.0 : -3.0) + feel.next();
            bus.place(SynthVoice::render(bellVoice, midiToHz(note), beat * 0.4, 1.0), at + step * 0.5,
                      {-19.0 + accent, step % 2 == 0 ? -0.45 : 0.45, 0.3, 0.3});
        }

        // Brushed drums: kick on one and the and of three, a soft snare on two and four,
        // a shaker in sixteenths leaning on the off-beats.
        bus.place(DrumKit::kick(110.0, 48.0, 0.18, 0.2), at, {-9.0, 0.0, 0.0, 0.0});
        bus.place(DrumKit::kick(110.0, 48.0, 0.18, 0.2), at + 2.5, {-12.0, 0.0, 0.0, 0.0});
        bus.place(DrumKit::snare(190.0, 0.09, 0.2, ++seed), at + 1.0, {-19.0, 0.1, 0.35, 0.0});
        bus.place(DrumKit::snare(190.0, 0.09, 0.2, ++seed), at + 3.0, {-19.0, 0.1, 0.35, 0.0});
        for (int step = 0; step < 16; ++step) {
            const double accent = step % 4 == 2 ? -17.0 : (step % 2 == 1 ? -25.0 : -22.0);
            bus.place(DrumKit::shaker(0.035, ++seed), at + step * 0.25, {accent, 0.35, 0.1, 0.0});
        }
    }
    // A soft tom pickup at the end of each half carries the ear back to the top.
    bus.place(DrumKit::tom(150.0, 0.2), 31.5, {-16.0, -0.3, 0.3, 0.0});
    bus.place(DrumKit::tom(110.0, 0.22), 31.75, {-15.0, 0.3, 0.3, 0.0});
    bus.place(DrumKit::tom(150.0, 0.2), 63.5, {-16.0, -0.3, 0.3, 0.0});
    bus.place(DrumKit::tom(110.0, 0.22), 63.75, {-15.0, 0.3, 0.3, 0.0});

    bus.play(flute(), melody, 0.0, {-8.5, 0.05, 0.35, 0.25}, 0.92);

    out = bus.mixdown(Reverb(0.85, 0.45, 1.0), PingPongDelay(beat * 0.75, 0.35, 3000.0));
    return true;
}

}  // namespace flak::sound

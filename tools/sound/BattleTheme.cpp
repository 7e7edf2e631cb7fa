/*
 * Renders the battle music from a written melody and a table of chords, one per bar. The melody is
 * parsed first; then a loop over the bars places drums, bass, stabs or arpeggio, and strings on a
 * shared mix bus, with the section deciding who plays. The lead is laid over the whole piece
 * afterwards, and the mixdown adds reverb and echo. Positions on the bus are counted in beats,
 * while voice lengths are given in seconds.
 */
#include "BattleTheme.h"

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

// Roots sit in the bass octave; tones are the pad's triad.
const Chord kAm{45, {57, 60, 64}};
// The triads are inverted to stay between MIDI notes 55 and 65, so chords change with small steps:
// from kAm to kF just 64 moves, to 65.
const Chord kF{41, {57, 60, 65}};
const Chord kC{48, {55, 60, 64}};
const Chord kG{43, {55, 59, 62}};
// Note 56 is G sharp, the major third that pulls back to A minor; kEm has 55 in its place. The
// melody's G#5 notes fall on bars of this chord.
const Chord kE{40, {56, 59, 64}};
const Chord kDm{50, {57, 62, 65}};
const Chord kEm{40, {55, 59, 64}};

// render indexes this by bar number without a check, so it needs an entry for each bar played.
// Rows hold eight bars because render takes a section to be eight bars long.
const std::vector<Chord>& progression() {
    static const std::vector<Chord> kBars = {
        kAm, kF,  kC,  kG,  kAm, kF,  kG, kE,  // verse
        kDm, kAm, kDm, kE,  kDm, kAm, kF, kE,  // build
        kF,  kG,  kEm, kAm, kF,  kG,  kE, kE,  // chorus
    };
    return kBars;
}

// Lengths count sixteenths and add up to 16 in each bar, as in 3+3+2+4+2+2 for the first. A
// changed length must be made up within its bar, or the later notes drift off their chords. The
// pieces join into one string, so a piece followed by another ends in a space.
const char* const kLead =
    // verse
    "A4:3 C5:3 E5:2 A5:4 G5:2 E5:2  F5:6 E5:2 C5:4 A4:4  G4:3 C5:3 E5:2 G5:4 F5:2 E5:2  D5:12 r:4 "
    "A4:3 C5:3 E5:2 A5:4 B5:2 C6:2  A5:6 G5:2 F5:4 E5:4  D5:4 G5:4 B5:4 D6:4  B5:8 G#5:4 E5:4 "
    // build: long notes over the arpeggio
    "D5:8 F5:8  E5:8 C5:8  D5:8 A5:8  G#5:16  F5:8 A5:8  E5:8 C6:8  A5:8 F5:8  E5:8 G#5:4 B5:4 "
    // chorus
    "C6:4 A5:2 C6:2 D6:4 C6:4  B5:4 G5:2 B5:2 D6:8  E6:4 D6:2 B5:2 G5:4 B5:4  A5:12 E5:2 G5:2 "
    "A5:4 C6:2 A5:2 F5:4 A5:4  G5:4 B5:2 G5:2 D5:4 G5:4  G#5:6 A5:2 B5:8  B5:4 G#5:4 E5:4 r:4";

// Fields a recipe does not set keep the VoiceRecipe defaults, here and in the recipes below.
VoiceRecipe lead() {
    VoiceRecipe r;
    r.wave = VoiceRecipe::Wave::kSaw;
    r.unison = 2;
    r.detuneCents = 9.0;
    r.amp = Envelope(0.008, 0.3, 0.7, 0.12);
    r.cutoffHz = 1800.0;
    r.cutoffEnvHz = 3000.0;
    r.cutoffDecay = 0.15;
    r.q = 1.1;
    r.vibratoHz = 5.5;
    r.vibratoCents = 18.0;
    r.vibratoDelay = 0.2;
    return r;
}

VoiceRecipe bass() {
    VoiceRecipe r;
    r.wave = VoiceRecipe::Wave::kSaw;
    r.subOctave = 0.6;
    r.amp = Envelope(0.003, 0.25, 0.55, 0.05);
    r.cutoffHz = 260.0;
    r.cutoffEnvHz = 1400.0;
    r.cutoffDecay = 0.07;
    r.q = 1.3;
    return r;
}

VoiceRecipe stab() {
    VoiceRecipe r;
    r.wave = VoiceRecipe::Wave::kSaw;
    r.unison = 3;
    r.detuneCents = 14.0;
    r.amp = Envelope(0.002, 0.12, 0.3, 0.06);
    r.cutoffHz = 900.0;
    r.cutoffEnvHz = 2600.0;
    r.cutoffDecay = 0.06;
    r.q = 0.9;
    return r;
}

VoiceRecipe arp() {
    VoiceRecipe r;
    r.wave = VoiceRecipe::Wave::kSquare;
    r.pulseWidth = 0.3;
    r.amp = Envelope(0.002, 0.09, 0.0, 0.05);
    r.cutoffHz = 1200.0;
    r.cutoffEnvHz = 3500.0;
    r.cutoffDecay = 0.05;
    return r;
}

VoiceRecipe strings() {
    VoiceRecipe r;
    r.wave = VoiceRecipe::Wave::kSaw;
    r.unison = 3;
    r.detuneCents = 20.0;
    r.amp = Envelope(0.35, 1.0, 0.9, 0.5);
    r.cutoffHz = 1300.0;
    r.q = 0.7;
    return r;
}

}  // namespace

bool BattleTheme::render(AudioClip& out, std::string& error) {
    std::vector<ScoreNote> melody;
    // Parsing comes before any rendering, so a bad score returns early and leaves out untouched.
    if (!Score::parse(kLead, melody, error)) return false;

    MixBus bus(kBpm, kBars);
    const double beat = bus.secondsPerBeat();
    const VoiceRecipe bassVoice = bass();
    const VoiceRecipe stabVoice = stab();
    const VoiceRecipe arpVoice = arp();
    const VoiceRecipe padVoice = strings();
    // Fixed starting values make the render repeatable, and raising the seed for each hit varies
    // the noise. An extra seeded hit shifts the seeds of those after it, so it changes their sound
    // too.
    unsigned seed = 101;
    Noise feel(202);

    // The kick takes no seed, so one rendering serves every bar.
    const std::vector<float> kick = DrumKit::kick(150.0, 50.0, 0.16, 0.6);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = progression()[bar];
        // Bars 0 to 7 are section 0, the verse; 8 to 15 are the build and 16 to 23 the chorus.
        const int section = bar / 8;
        const bool lastOfSection = bar % 8 == 7;
        const double at = bar * 4.0;

        // Drums. Verse and build: a rock beat; chorus: four on the floor with open hats.
        if (section == 2) {
            for (int b = 0; b < 4; ++b) bus.place(kick, at + b, {-4.0, 0.0, 0.0, 0.0});
        } else {
            // The main kicks on beats 0 and 2 sit 3 dB above the pushes at 1.75 and 2.5.
            for (double b : {0.0, 1.75, 2.0, 2.5})
                bus.place(kick, at + b, {b == 0.0 || b == 2.0 ? -4.0 : -7.0, 0.0, 0.0, 0.0});
        }
        for (double b : {1.0, 3.0}) {
            if (lastOfSection && b == 3.0) continue;  // the fill takes that beat
            bus.place(DrumKit::snare(200.0, 0.12, 0.7, ++seed), at + b, {-8.0, 0.05, 0.2, 0.0});
        }
        for (int step = 0; step < 8; ++step) {
            // Odd steps fall halfway between beats, so the chorus's open hats answer its kicks.
            const bool open = section == 2 && step % 2 == 1;
            // A little unevenness keeps a machine-exact hat line from sounding like a ticking clock.
            const double gainDb = (step % 2 == 0 ? -17.0 : -14.0) + 1.5 * feel.next();
            bus.place(DrumKit::hat(open ? 0.09 : 0.025, ++seed), at + step * 0.5,
                      {open ? gainDb - 2.0 : gainDb, 0.3, 0.05, 0.0});
        }
        if (section == 1) {  // sixteenth hats lift the build
            for (int step = 0; step < 8; ++step) {
                // The extra quarter beat puts these hits between the eighth-note hats above.
                bus.place(DrumKit::hat(0.015, ++seed), at + step * 0.5 + 0.25, {-22.0, -0.3, 0.0, 0.0});
            }
        }
        if (bar % 8 == 0) bus.place(DrumKit::crash(0.5, ++seed), at, {-13.0, -0.35, 0.25, 0.0});
        if (lastOfSection) {
            static const double kToms[] = {200.0, 170.0, 140.0, 110.0};
            for (int i = 0; i < 4; ++i) {
                // Four falling toms fill the last beat at 3.0, 3.25, 3.5 and 3.75, moving across
                // the stereo field from pan -0.4 to 0.41.
                bus.place(DrumKit::tom(kToms[i], 0.12), at + 3.0 + i * 0.25,
                          {-7.0, -0.4 + 0.27 * i, 0.2, 0.0});
            }
        }

        // Bass: driving eighths, octave pops on the off-beats; the chorus gallops.
        for (int step = 0; step < 8; ++step) {
            // Steps 3 and 7 jump twelve semitones: over kAm, 45 becomes 57 at beats 1.5 and 3.5.
            const int note = chord.root + (step == 3 || step == 7 ? 12 : 0);
            const double b = at + step * 0.5;
            if (section == 2 && step % 2 == 1) {
                // An off-beat eighth splits into two sixteenths, step 1 sounding at 0.5 and 0.75.
                // A length of 0.2 beat leaves a gap before the next note, which keeps the gallop
                // distinct.
                bus.place(SynthVoice::render(bassVoice, midiToHz(note), beat * 0.2, 1.0), b,
                          {-5.0, 0.0, 0.0, 0.0});
                bus.place(SynthVoice::render(bassVoice, midiToHz(note), beat * 0.2, 1.0), b + 0.25,
                          {-6.0, 0.0, 0.0, 0.0});
            } else {
                const double accent = step % 2 == 0 ? 0.0 : -1.5;
                bus.place(SynthVoice::render(bassVoice, midiToHz(note), beat * 0.42, 1.0), b,
                          {-4.0 + accent, 0.0, 0.0, 0.0});
            }
        }

        // Power-chord stabs on a syncopated sixteenth pattern, root-fifth-octave, wide.
        if (section != 1) {
            static const int kStabs[] = {0, 3, 6, 8, 11, 14};
            for (int s : kStabs) {
                // Over kAm these offsets give 57, 64 and 69. With no third among them, the same
                // shape fits major and minor chords.
                for (int offset : {12, 19, 24}) {
                    const double pan = offset == 19 ? 0.0 : (offset == 12 ? -0.6 : 0.6);
                    bus.place(SynthVoice::render(stabVoice, midiToHz(chord.root + offset), beat * 0.16, 1.0,
                                                 ++seed),
                              at + s * 0.25, {-17.0, pan, 0.15, 0.0});
                }
            }
        } else {
            // The build trades stabs for a sixteenth arpeggio through the chord, echoed.
            for (int step = 0; step < 16; ++step) {
                static const int kOrder[] = {0, 1, 2, 1};
                // Runs up and down the triad, an octave higher in the second half: over kAm 57,
                // 60, 64, 60, then from step 8 on 69, 72, 76, 72.
                const int note = chord.tones[kOrder[step % 4]] + (step >= 8 ? 12 : 0);
                bus.place(SynthVoice::render(arpVoice, midiToHz(note), beat * 0.15, 1.0), at + step * 0.25,
                          {-19.0, step % 2 == 0 ? -0.3 : 0.3, 0.15, 0.25});
            }
        }

        // Strings fill out the build and the chorus.
        if (section >= 1) {
            for (int tone : chord.tones) {
                // Pan follows the note's parity, not its place in the chord, so a tone shared by
                // two chords stays on its side: 60 sits at -0.4 in both kAm and kF.
                bus.place(SynthVoice::render(padVoice, midiToHz(tone), 4.0 * beat * 0.95, 1.0, ++seed), at,
                          {-24.0, tone % 2 == 0 ? -0.4 : 0.4, 0.4, 0.0});
            }
        }
    }

    bus.play(lead(), melody, 0.0, {-9.5, 0.0, 0.3, 0.18}, 0.88);

    // An echo time of 0.75 beat is three sixteenths, so repeats land on the sixteenth grid between
    // the beats.
    out = bus.mixdown(Reverb(0.7, 0.5, 1.0), PingPongDelay(beat * 0.75, 0.3, 2500.0));
    return true;
}

}  // namespace flak::sound

/*
 * Synthesises the game's one-shot effects from layers of filtered noise, decaying oscillators,
 * drum hits and synthesiser notes. Most effects fill a mono sample vector, mix further layers into
 * it at chosen offsets and wrap the result as a clip; the chime and the fanfare place panned notes
 * straight into a stereo clip. Some then pass through a room reverb. Noise seeds are constants,
 * and where layers share one generator the order of the draws is part of the sound.
 */
#include "SoundEffects.h"

#include <cmath>
#include <vector>

#include "DrumKit.h"
#include "Dsp.h"
#include "Noise.h"
#include "Reverb.h"
#include "StateVariableFilter.h"
#include "SynthVoice.h"

namespace flak::sound {
namespace {

constexpr double kDt = 1.0 / kSampleRate;

// Truncates to whole samples. The time must not be negative, because the result is unsigned.
std::size_t framesOf(double seconds) {
    return static_cast<std::size_t>(seconds * kSampleRate);
}

// Grows the target with silence when the source reaches past its end and never shortens it, so a
// layer may start late or outlast the first one.
void mixInto(std::vector<float>& target, const std::vector<float>& source, std::size_t at, float gain) {
    if (target.size() < at + source.size()) target.resize(at + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) target[at + i] += source[i] * gain;
}

AudioClip monoClip(const std::vector<float>& samples) {
    AudioClip clip(1);
    clip.addMono(samples, 0, 1.0f, 1.0f);
    return clip;
}

// Noise through a low-pass that closes exponentially: the body of every blast.
std::vector<float> blast(double seconds, double openHz, double closedHz, double sweep, double decay,
                         std::uint32_t seed) {
    std::vector<float> out(framesOf(seconds));
    Noise noise(seed);
    StateVariableFilter filter(openHz, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // The cutoff moves every eighth sample, which saves an exp and a filter update on the
        // others. For the tank hit it starts at 7000 Hz and after 0.06 s is at 250 + 6750 * 0.37,
        // about 2730 Hz.
        if ((i & 7) == 0) filter.setCutoff(closedHz + (openHz - closedHz) * std::exp(-t / sweep));
        const double attack = std::min(1.0, t / 0.0015);
        // The saturation sits before the envelope, so the noise keeps the same grit as it fades.
        // The 1.5 ms attack avoids a click at the first sample.
        out[i] =
            static_cast<float>(std::tanh(2.0 * filter.lowpass(noise.next())) * attack * std::exp(-t / decay));
    }
    return out;
}

// Sparse bright pops that thin out: burning debris.
std::vector<float> crackle(double seconds, double density, std::uint32_t seed) {
    std::vector<float> out(framesOf(seconds));
    Noise noise(seed);
    StateVariableFilter band(2500.0, 1.5);
    double pop = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        const double fading = std::exp(-t / (seconds * 0.35));
        // The density is in pops per second, made a per-sample chance by kDt: 300 means about 300
        // a second at the start, falling to 1/e after 35% of the length. A new pop replaces the
        // current level instead of adding to it, so dense stretches can't pile up.
        if (noise.unit() < density * fading * kDt) pop = (0.4 + 0.6 * noise.unit()) * fading;
        // Each pop falls to 1/e in about 250 samples; this decay is counted in samples, not
        // seconds.
        pop *= 0.996;
        out[i] = band.bandpass(static_cast<float>(noise.next() * pop));
    }
    return out;
}

// Sums five sine partials whose frequencies are not whole multiples of the lowest, which is what
// makes the tone ring like metal rather than a note.
std::vector<float> metalClank(double seconds, double decay) {
    static const double kPartials[][2] = {
        {523.0, 1.0}, {1131.0, 0.7}, {1787.0, 0.5}, {2467.0, 0.35}, {3301.0, 0.2}};
    std::vector<float> out(framesOf(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        double sum = 0.0;
        for (const auto& partial : kPartials) {
            // Higher partials die sooner. With a decay of 0.09 the divisor is 450, so the 3301 Hz
            // partial has a time constant of 0.14 s and the 523 Hz one 0.86 s, both on top of the
            // shared decay below.
            sum += partial[1] * std::sin(kTwoPi * partial[0] * t) *
                   std::exp(-t * partial[0] / (500.0 * decay * 10.0));
        }
        out[i] = static_cast<float>(sum * 0.4 * std::exp(-t / decay));
    }
    return out;
}

// A mono clip is first copied to both sides so the room has two channels to work on. The reverb
// returns only the wet part, so it is mixed over a full-level copy of the dry sound.
AudioClip withRoom(const AudioClip& dry, double wet, double tail, double room) {
    AudioClip stereo = dry;
    if (dry.channels() == 1) {
        stereo = AudioClip(2);
        stereo.addMono(dry.channel(0), 0, 1.0f, 1.0f);
    }
    AudioClip out = stereo;
    out.addClip(Reverb(room, 0.5, 1.0).render(stereo, tail), 0, static_cast<float>(wet));
    return out;
}

}  // namespace

AudioClip SoundEffects::tankHitExplosion() {
    std::vector<float> out = blast(0.8, 7000.0, 250.0, 0.06, 0.14, 17);
    mixInto(out, DrumKit::kick(130.0, 42.0, 0.11, 0.3), 0, 1.1f);
    mixInto(out, metalClank(0.6, 0.09), 0, 0.9f);
    // The debris enters 20 ms late, leaving the impact itself clear.
    mixInto(out, crackle(0.6, 300.0, 23), framesOf(0.02), 0.6f);
    return monoClip(out);
}

AudioClip SoundEffects::bigExplosion() {
    std::vector<float> out = blast(2.1, 5000.0, 140.0, 0.14, 0.33, 31);
    mixInto(out, DrumKit::kick(95.0, 30.0, 0.24, 0.2), 0, 1.3f);
    mixInto(out, crackle(1.2, 500.0, 37), framesOf(0.04), 0.8f);
    // A slow low rumble under the blast.
    std::vector<float> rumble(framesOf(2.1));
    Noise noise(41);
    StateVariableFilter low(110.0, 0.8);
    for (std::size_t i = 0; i < rumble.size(); ++i) {
        const double t = i * kDt;
        // A low-pass at 110 Hz lets through only a sliver of the noise, and the gain of 3 makes up
        // for it. The 20 ms ramp lets the rumble swell in behind the blast.
        rumble[i] = static_cast<float>(low.lowpass(noise.next()) * std::min(1.0, t / 0.02) *
                                       std::exp(-t / 0.4) * 3.0);
    }
    mixInto(out, rumble, 0, 1.0f);
    return monoClip(out);
}

AudioClip SoundEffects::cannonShot() {
    std::vector<float> out(framesOf(0.16));
    Noise noise(53);
    StateVariableFilter band(2200.0, 0.9);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // The pitch drops from 920 Hz towards 170 Hz, reaching about 446 Hz after 12 ms.
        const double hz = 170.0 + 750.0 * std::exp(-t / 0.012);
        // The phase is accumulated step by step because the frequency changes; computing it as hz
        // * t would bend the pitch wrongly during the sweep.
        phase = wrapPhase(phase + hz * kDt);
        const double tone = squareWave(phase, hz * kDt, 0.4) * 0.5 * std::exp(-t / 0.03);
        const double hiss = band.bandpass(noise.next()) * std::exp(-t / 0.018) * 1.6;
        out[i] = static_cast<float>(tone + hiss);
    }
    mixInto(out, DrumKit::kick(160.0, 70.0, 0.04, 0.0), 0, 0.8f);
    return monoClip(out);
}

AudioClip SoundEffects::buttonClick() {
    std::vector<float> out(framesOf(0.045));
    Noise noise(61);
    StateVariableFilter high(5000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // Three layers with ever shorter decays of 6, 3 and 0.8 ms. After 45 ms the longest has
        // fallen to about 0.06%, so the buffer can end there without an audible cut.
        const double body = std::sin(kTwoPi * 1650.0 * t) * std::exp(-t / 0.006);
        const double ping = 0.4 * std::sin(kTwoPi * 3300.0 * t) * std::exp(-t / 0.003);
        const double tick = high.highpass(noise.next()) * std::exp(-t / 0.0008);
        out[i] = static_cast<float>(body + ping + tick);
    }
    return monoClip(out);
}

AudioClip SoundEffects::coin() {
    VoiceRecipe r;
    r.wave = VoiceRecipe::Wave::kSquare;
    r.cutoffHz = 5000.0;
    r.cutoffEnvHz = 4000.0;
    r.cutoffDecay = 0.05;
    // The first note stops where the second begins, as on a struck pair of bars.
    r.amp = Envelope(0.001, 0.12, 0.6, 0.004);
    std::vector<float> out = SynthVoice::render(r, midiToHz(83), 0.072, 0.7);  // B5
    // Only the envelope changes between the two notes; wave and filter settings carry over from
    // the first.
    r.amp = Envelope(0.001, 0.06, 0.35, 0.07);
    std::vector<float> second = SynthVoice::render(r, midiToHz(88), 0.26, 0.8);  // E6
    VoiceRecipe shine;
    shine.wave = VoiceRecipe::Wave::kSine;
    shine.amp = Envelope(0.001, 0.12, 0.0, 0.05);
    // The sine lies an octave above E6 (88 + 12 = 100) and is mixed into the second note before
    // that note is placed, so the two start together.
    mixInto(second, SynthVoice::render(shine, midiToHz(100), 0.15, 0.25), 0, 1.0f);
    mixInto(out, second, framesOf(0.075), 1.0f);
    return monoClip(out);
}

AudioClip SoundEffects::upgradeChime() {
    VoiceRecipe bell;
    bell.wave = VoiceRecipe::Wave::kSine;
    // A modulator at 3.5 times the note gives sidebands off the harmonic series, hence the bell
    // colour; the index decays so the strike is bright and the ring purer.
    bell.fmRatio = 3.5;
    bell.fmIndex = 1.8;
    bell.fmDecay = 0.15;
    bell.amp = Envelope(0.001, 0.3, 0.0, 0.2);
    AudioClip dry(2);
    static const int kNotes[] = {72, 76, 79, 84, 88, 91};  // C major, rising two octaves
    for (int i = 0; i < 6; ++i) {
        // The six notes step from -0.5 to 0.5 across the stereo field, each 65 ms after the last,
        // and the final one is held 0.55 s instead of 0.25 s.
        const double pan = -0.5 + i * 0.2;
        const std::vector<float> note =
            SynthVoice::render(bell, midiToHz(kNotes[i]), 0.25 + (i == 5 ? 0.3 : 0.0), 0.8);
        dry.addMono(note, framesOf(i * 0.065), panLeft(pan), panRight(pan));
    }
    return withRoom(dry, 0.5, 1.0, 0.6);
}

AudioClip SoundEffects::bossSiren() {
    const double seconds = 3.0;
    std::vector<float> out(framesOf(seconds));
    StateVariableFilter tone(2600.0, 0.8);
    double phaseA = 0.0;
    double phaseB = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        // Two wails of 1.5 s: a slow rise and a quicker fall.
        const double cycle = std::fmod(t, 1.5);
        // A quarter sine rises from 0 to 1 over 0.95 s and a quarter cosine falls back to 0 over
        // the remaining 0.55 s. The pitch thus runs 420, 980, 420 Hz with no jump at either join;
        // changing one duration means changing the matching constants.
        const double shape =
            cycle < 0.95 ? std::sin(0.5 * kPi * cycle / 0.95) : std::cos(0.5 * kPi * (cycle - 0.95) / 0.55);
        const double hz = 420.0 + 560.0 * shape;
        phaseA = wrapPhase(phaseA + hz * kDt);
        // The second oscillator is 0.7% sharp, so the pair beats at about 3 Hz at the bottom of
        // the wail and 7 Hz at the top.
        phaseB = wrapPhase(phaseB + hz * 1.007 * kDt);
        const double voice = 0.6 * sawWave(phaseA, hz * kDt) + 0.5 * squareWave(phaseB, hz * kDt);
        const double pulse = 0.85 + 0.15 * std::sin(kTwoPi * 7.0 * t);
        const double fade = std::min(1.0, t / 0.05) * std::min(1.0, (seconds - t) / 0.35);
        out[i] = static_cast<float>(tone.lowpass(static_cast<float>(voice)) * pulse * fade);
    }
    return withRoom(monoClip(out), 0.35, 1.0, 0.5);
}

AudioClip SoundEffects::lightningCrack() {
    std::vector<float> out(framesOf(1.0));
    Noise noise(71);
    StateVariableFilter crackFilter(1500.0, 0.7);
    StateVariableFilter buzzFilter(2400.0, 1.6);
    StateVariableFilter sizzleFilter(6000.0, 0.7);
    double phase = 0.0;
    double jitter = 1.0;
    // Start time in seconds and level of each strike. With a 12 ms decay the first has dropped to
    // about 1% when the second lands, so they are heard as separate cracks.
    static const double kStrikes[][2] = {{0.0, 1.0}, {0.055, 0.6}, {0.13, 0.45}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i * kDt;
        double strike = 0.0;
        for (const auto& s : kStrikes) {
            if (t >= s[0]) strike += s[1] * std::exp(-(t - s[0]) / 0.012);
        }
        // The crack, arc and sizzle each draw their own samples from the one generator, so
        // reordering these lines or adding a draw changes the whole effect.
        const double crack = crackFilter.highpass(noise.next()) * strike * 1.4;
        // The arc: a raw saw buzz whose loudness flickers every few milliseconds.
        if (i % 200 == 0) jitter = 0.3 + 0.7 * noise.unit();
        phase = wrapPhase(phase + 95.0 * kDt);
        const double arc =
            buzzFilter.bandpass(static_cast<float>(sawWave(phase, 95.0 * kDt) + 0.5 * noise.next()));
        const double buzz = arc * jitter * std::min(1.0, t / 0.01) * std::exp(-t / 0.2) * 1.2;
        const double sizzle = sizzleFilter.highpass(noise.next()) * 0.2 * std::exp(-t / 0.12);
        // The first strike alone is scaled by 1.4, so the sum can pass full scale; tanh rounds it
        // off within -1 to 1.
        out[i] = static_cast<float>(std::tanh(crack + buzz + sizzle));
    }
    return monoClip(out);
}

AudioClip SoundEffects::victoryFanfare() {
    VoiceRecipe brass;
    brass.wave = VoiceRecipe::Wave::kSaw;
    brass.unison = 2;
    brass.detuneCents = 7.0;
    brass.amp = Envelope(0.025, 0.3, 0.8, 0.18);
    brass.cutoffHz = 700.0;
    brass.cutoffEnvHz = 2800.0;
    brass.cutoffDecay = 0.12;
    brass.keyTrack = 0.5;
    brass.q = 1.0;
    brass.vibratoHz = 5.5;
    brass.vibratoCents = 10.0;
    brass.vibratoDelay = 0.3;

    struct Note {
        double at, gate;
        int midi;
        double pan;
    };
    // Start and gate in seconds, MIDI note, pan. The rows are grouped by part rather than by time,
    // which is fine because each note is placed by its own start. Five of them share 1.30 s and
    // form the closing C major chord.
    static const Note kNotes[] = {
        {0.00, 0.10, 72, 0.0},  {0.14, 0.10, 72, 0.0},   {0.28, 0.10, 72, 0.0}, {0.42, 0.42, 79, 0.0},
        {0.95, 0.12, 76, 0.0},  {1.12, 0.12, 79, 0.0},   {1.30, 1.10, 84, 0.0}, {1.30, 1.10, 79, -0.4},
        {1.30, 1.10, 76, 0.4},  {1.30, 1.10, 72, -0.2},  {0.42, 0.45, 48, 0.0}, {1.30, 1.10, 48, 0.0},
        {0.00, 0.35, 60, 0.25}, {0.95, 0.30, 64, -0.25},
    };
    AudioClip dry(2);
    unsigned seed = 81;
    for (const Note& n : kNotes) {
        // The two bass notes (48) are played louder than the rest. A new seed for each note gives
        // its detuned copies different starting phases, so chord notes don't all beat alike.
        const std::vector<float> note =
            SynthVoice::render(brass, midiToHz(n.midi), n.gate, n.midi < 60 ? 0.7 : 0.5, ++seed);
        dry.addMono(note, framesOf(n.at), panLeft(n.pan), panRight(n.pan));
    }
    // The drum lands on the opening, the first long note and the final chord: G (98 Hz) twice,
    // then C (65 Hz) under the C major ending.
    for (double at : {0.0, 0.42, 1.30}) {
        const std::vector<float> timpani = DrumKit::tom(at < 1.0 ? 98.0 : 65.0, 0.35);
        dry.addMono(timpani, framesOf(at), 0.6f, 0.6f);
    }
    const std::vector<float> cymbal = DrumKit::crash(0.45, 91);
    dry.addMono(cymbal, framesOf(1.30), 0.1f, 0.12f);
    return withRoom(dry, 0.45, 1.5, 0.75);
}

}  // namespace flak::sound

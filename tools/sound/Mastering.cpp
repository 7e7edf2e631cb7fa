/*
 * Adjusts a clip's level and length in place, with plain gains, a curve that rounds off loud
 * samples, edge fades and removal of a quiet end. The methods share no state, so the caller
 * chooses the order. A gain applied after the limiter moves its ceiling too.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace flak::sound {

void Mastering::normalizePeak(AudioClip& clip, double peakDb) {
    const float peak = clip.peak();
    // A silent clip has no peak to divide by, so it is left unchanged.
    if (peak > 0.0f) clip.scale(static_cast<float>(dbToGain(peakDb) / peak));
}

void Mastering::normalizeRms(AudioClip& clip, double rmsDb) {
    const double rms = clip.rms();
    if (rms > 0.0) clip.scale(static_cast<float>(dbToGain(rmsDb) / rms));
}

void Mastering::softLimit(AudioClip& clip, double kneeDb, double ceilingDb) {
    const double knee = dbToGain(kneeDb);
    const double room = dbToGain(ceilingDb) - knee;
    if (room <= 0.0) return;
    for (int c = 0; c < clip.channels(); ++c) {
        for (float& sample : clip.channel(c)) {
            const double magnitude = std::fabs(sample);
            if (magnitude <= knee) continue;
            // The curve leaves the knee with slope one, so there is no corner. With knee 0.5 and
            // ceiling 1.0, a sample of 1.0 becomes 0.5 + 0.5 * tanh(1), about 0.88.
            const double shaped = knee + room * std::tanh((magnitude - knee) / room);
            sample = static_cast<float>(std::copysign(shaped, sample));
        }
    }
}

void Mastering::fadeEdges(AudioClip& clip, double inSeconds, double outSeconds) {
    const std::size_t frames = clip.frames();
    const std::size_t fadeIn = std::min(frames, static_cast<std::size_t>(inSeconds * kSampleRate));
    const std::size_t fadeOut = std::min(frames, static_cast<std::size_t>(outSeconds * kSampleRate));
    for (int c = 0; c < clip.channels(); ++c) {
        std::vector<float>& samples = clip.channel(c);
        for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / fadeIn;
        for (std::size_t i = 0; i < fadeOut; ++i) samples[frames - 1 - i] *= static_cast<float>(i) / fadeOut;
    }
}

void Mastering::trimSilence(AudioClip& clip, double thresholdDb) {
    const float threshold = static_cast<float>(dbToGain(thresholdDb) * clip.peak());
    std::size_t last = 0;
    for (int c = 0; c < clip.channels(); ++c) {
        const std::vector<float>& samples = clip.channel(c);
        // Each channel is searched backwards only down to the latest loud sample found so far, so
        // the cut suits the longest channel. A silent clip ends up with zero frames.
        for (std::size_t i = samples.size(); i > last; --i) {
            if (std::fabs(samples[i - 1]) > threshold) {
                last = i;
                break;
            }
        }
    }
    clip.resize(last);
}

}  // namespace flak::sound

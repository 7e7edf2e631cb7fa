/*
 * Drives sound production from one table: each row names a file, its target level and format, and
 * the function that renders it. Producing an entry calls that function and then levels the clip by
 * kind, while writing only picks the encoder by format. A clip should therefore go through produce
 * before write, which does no levelling of its own.
 */
#include "SoundCatalogue.h"

#include <algorithm>

#include "BattleTheme.h"
#include "Mastering.h"
#include "MenuTheme.h"
#include "Mp3Writer.h"
#include "SoundEffects.h"
#include "WavWriter.h"

namespace flak::sound {
namespace {

using Kind = SoundEntry::Kind;
using Format = SoundEntry::Format;

// Adapts a plain effect function, which can't fail, to the render signature that the music themes
// share; the error string is left untouched.
std::function<bool(AudioClip&, std::string&)> effect(AudioClip (*make)()) {
    return [make](AudioClip& out, std::string&) {
        out = make();
        return true;
    };
}

}  // namespace

// The table is built on the first call and shared by later callers. WAV rows carry 0 kbps because
// write passes the bit rate only to the MP3 writer.
const std::vector<SoundEntry>& SoundCatalogue::entries() {
    // Levels: music sits at about -18 dBFS RMS; effects peak near -3 dBFS, except those heard
    // over and over (the gun fires several times a second, coins come in showers, the click on
    // every button), which are kept lower so they never bury the rest.
    static const std::vector<SoundEntry> kEntries = {
        {"sound/bg.mp3", Kind::kMusic, Format::kMp3, -18.0, 160, MenuTheme::render},
        {"sound/zhandou.mp3", Kind::kMusic, Format::kMp3, -18.0, 160, BattleTheme::render},
        {"sound/baozha0.wav", Kind::kEffect, Format::kWav, -3.0, 0, effect(SoundEffects::tankHitExplosion)},
        {"sound/baozha1.mp3", Kind::kEffect, Format::kMp3, -3.0, 128, effect(SoundEffects::bigExplosion)},
        {"sound/bullethit.mp3", Kind::kEffect, Format::kMp3, -10.0, 128, effect(SoundEffects::cannonShot)},
        {"sound/button9.mp3", Kind::kEffect, Format::kMp3, -6.0, 128, effect(SoundEffects::buttonClick)},
        {"sound/gold.mp3", Kind::kEffect, Format::kMp3, -6.0, 128, effect(SoundEffects::coin)},
        {"sound/intensify.mp3", Kind::kEffect, Format::kMp3, -3.0, 128, effect(SoundEffects::upgradeChime)},
        {"sound/boss.mp3", Kind::kEffect, Format::kMp3, -6.0, 128, effect(SoundEffects::bossSiren)},
        {"sound/light.mp3", Kind::kEffect, Format::kMp3, -4.0, 128, effect(SoundEffects::lightningCrack)},
        {"sound/pass.wav", Kind::kEffect, Format::kWav, -3.0, 0, effect(SoundEffects::victoryFanfare)},
    };
    return kEntries;
}

bool SoundCatalogue::produce(const SoundEntry& entry, AudioClip& out, std::string& error) {
    if (!entry.render(out, error)) return false;
    if (out.frames() == 0) {
        error = "rendered no audio";
        return false;
    }
    if (entry.kind == Kind::kMusic) {
        // The loudness gain can push peaks up, so limiting has to come after it.
        Mastering::normalizeRms(out, entry.levelDb);
        Mastering::softLimit(out, -6.0, -1.0);
    } else {
        // Trimming comes first so that the fades land on audible edges, and the peak is set last
        // because both earlier steps can change it.
        Mastering::trimSilence(out, -60.0);
        // The quarter-length cap keeps the fade from swallowing short sounds: a 40 ms clip gets 10
        // ms, and clips of 120 ms or more get the full 30 ms.
        Mastering::fadeEdges(out, 0.0005, std::min(0.03, out.seconds() * 0.25));  // a tick is only 40 ms
        Mastering::normalizePeak(out, entry.levelDb);
    }
    return true;
}

bool SoundCatalogue::write(const SoundEntry& entry, const AudioClip& clip, const std::string& root,
                           std::string& error) {
    const std::string path = root + "/" + entry.path;
    if (entry.format == Format::kWav) return WavWriter::write(clip, path, error);
    return Mp3Writer::write(clip, entry.kbps, path, error);
}

}  // namespace flak::sound

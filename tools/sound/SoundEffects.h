#pragma once

#include "AudioClip.h"

namespace flak::sound {

// The one-shot effects, each a fresh clip before level matching (see SoundCatalogue for the
// level each is delivered at).
class SoundEffects {
public:
    static AudioClip tankHitExplosion();  // armour struck: thump, clank, short blast
    static AudioClip bigExplosion();      // an aircraft or a bomb going up
    static AudioClip cannonShot();        // the tank's gun, heard many times a second
    static AudioClip buttonClick();       // a tiny tick
    static AudioClip coin();              // two bright notes
    static AudioClip upgradeChime();      // rising arpeggio
    static AudioClip bossSiren();         // the three-second boss warning
    static AudioClip lightningCrack();    // an electric crack with a buzzing tail
    static AudioClip victoryFanfare();    // brass flourish ending on a major chord
};

}  // namespace flak::sound

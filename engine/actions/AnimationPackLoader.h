#pragma once
// Loads animation packs: small XML files naming sprite sheets and the frame animations made of
// their frames. The one loader is made on first use and lives to the end of the process.
//
// Pack format (the root element's name is not checked):
//
//   <animationPack>
//     <plist>exp01.plist</plist>                 a sprite sheet, relative to the pack's folder
//                                                (format in SpriteSheetLoader.h); any number
//     <animation>                                any number
//       <name>exp01</name>                       registered under this name in AnimationCache
//       <delay>0.05</delay>                      seconds per frame
//       <flipX>false</flipX>                     the text "true" sets the flag
//       <flipY>false</flipY>
//       <spriteFrame>exp01_01.png</spriteFrame>  one per frame, in play order
//       ...
//     </animation>
//   </animationPack>
//
// A broken pack is reported and gives what could be read: an unparsable or too deeply nested
// file (XmlNesting) nothing, an animation without a name or without a known frame is skipped,
// unknown frames are left out.
// Sheets shared by several packs stay loaded until the last of those packs is freed.

#include <map>
#include <string>
#include <vector>

namespace engine {

class Animate;
class Sprite;

class AnimationPackLoader {
public:
    static AnimationPackLoader& instance();

    // Nothing when the pack is loaded already; false when it could not be read at all.
    bool loadPack(const std::string& packPath);
    // Nothing for a pack not loaded; else removes its sheets' frames and its animations.
    void freePack(const std::string& packPath);
    bool isPackLoaded(const std::string& packPath) const { return m_packs.count(packPath) != 0; }

    // A new action playing the animation once; null for an unknown name.
    Animate* createOneShotAction(const std::string& name) const;
    // A new sprite on the first frame, flipped by the animation's flags, anchor (0.5, 0.5),
    // running nothing; null for an unknown name.
    Sprite* createAnimationSprite(const std::string& name) const;
    // The same sprite, running the animation forever.
    Sprite* createLoopingSprite(const std::string& name) const;

private:
    AnimationPackLoader() = default;

    struct Pack {
        std::vector<std::string> sheets;
        std::vector<std::string> animations;
    };
    std::map<std::string, Pack> m_packs;
    std::map<std::string, int> m_sheetUsers;  // sheet -> packs that loaded it
};

}  // namespace engine

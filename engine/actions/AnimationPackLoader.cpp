/*
 * Turns pack files into entries of the shared sprite-frame and animation caches, and builds
 * sprites and actions from those entries. loadPack() parses the file, brings in its sheets, then
 * builds animations from cached frames, and records what it added so that freePack() can take it
 * out again. The sheet counts are shared between packs. The create methods go by animation name
 * alone and do not load a pack themselves.
 */
#include "actions/AnimationPackLoader.h"

#include <tinyxml.h>

#include <cstdlib>

#include "actions/Animate.h"
#include "base/Log.h"
#include "base/XmlNesting.h"
#include "media/AnimationCache.h"
#include "media/SpriteFrameCache.h"
#include "media/SpriteSheetLoader.h"
#include "scene/Sprite.h"
#include "store/FileUtils.h"

namespace engine {

namespace {
// A missing element and an empty one both give an empty string, so callers test only for that.
std::string textOf(const TiXmlElement* e) {
    return (e && e->GetText()) ? e->GetText() : "";
}
}  // namespace

AnimationPackLoader& AnimationPackLoader::instance() {
    static AnimationPackLoader loader;
    return loader;
}

bool AnimationPackLoader::loadPack(const std::string& packPath) {
    if (isPackLoaded(packPath)) return true;
    std::vector<uint8_t> bytes;
    std::string why;
    if (!FileUtils::instance().read(packPath, bytes, why, SpriteSheetLoader::kMaxSheetBytes)) {
        Log::warn("animation pack \"%s\" could not be read: %s", packPath.c_str(), why.c_str());
        return false;
    }
    TiXmlDocument doc;
    // The nesting check and the parse happen in one call; a refusal is reported here, while
    // ordinary syntax errors are left in the document for the test below.
    if (!XmlNesting::parse(doc, std::string(bytes.begin(), bytes.end()), why)) {
        Log::warn("animation pack \"%s\" refused: %s", packPath.c_str(), why.c_str());
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (doc.Error() || !root) {
        Log::warn("animation pack \"%s\" does not parse: %s (line %d)", packPath.c_str(), doc.ErrorDesc(),
                  doc.ErrorRow());
        return false;
    }

    Pack pack;
    const std::string folder = assetFolderOf(packPath);
    // Sheets come before animations because the frame lookup further down goes through the cache
    // they fill.
    for (const TiXmlElement* e = root->FirstChildElement("plist"); e; e = e->NextSiblingElement("plist")) {
        const std::string sheet = folder + textOf(e);
        if (textOf(e).empty()) continue;
        // Only the first user of a sheet loads it. A sheet listed twice in one pack is counted
        // twice and also recorded twice, so freeing the pack brings the count back down evenly.
        if (m_sheetUsers[sheet]++ == 0) SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        pack.sheets.push_back(sheet);
    }

    for (const TiXmlElement* a = root->FirstChildElement("animation"); a;
         a = a->NextSiblingElement("animation")) {
        const std::string name = textOf(a->FirstChildElement("name"));
        if (name.empty()) {
            Log::warn("animation pack \"%s\": an animation has no name; skipped", packPath.c_str());
            continue;
        }
        const std::string delayText = textOf(a->FirstChildElement("delay"));
        // A missing or unreadable delay becomes 0.
        const float delay = static_cast<float>(std::strtod(delayText.c_str(), nullptr));
        std::vector<SpriteFrame*> frames;
        for (const TiXmlElement* f = a->FirstChildElement("spriteFrame"); f;
             f = f->NextSiblingElement("spriteFrame")) {
            // The lookup is by frame name in the shared cache, not limited to the sheets of this
            // pack.
            SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(textOf(f));
            if (frame)
                frames.push_back(frame);
            else
                Log::warn("animation pack \"%s\": animation \"%s\" names unknown frame \"%s\"",
                          packPath.c_str(), name.c_str(), textOf(f).c_str());
        }
        if (frames.empty()) {
            Log::warn("animation pack \"%s\": animation \"%s\" has no frames; skipped", packPath.c_str(),
                      name.c_str());
            continue;
        }
        Animation* animation = Animation::create(frames, delay);
        animation->setFlipX(textOf(a->FirstChildElement("flipX")) == "true");
        animation->setFlipY(textOf(a->FirstChildElement("flipY")) == "true");
        AnimationCache::instance().addAnimation(animation, name);
        pack.animations.push_back(name);
    }
    // Recorded only at the end: the failures above return without an entry, so a later call reads
    // the file again.
    m_packs[packPath] = std::move(pack);
    return true;
}

void AnimationPackLoader::freePack(const std::string& packPath) {
    auto found = m_packs.find(packPath);
    if (found == m_packs.end()) return;
    for (const std::string& name : found->second.animations)
        AnimationCache::instance().removeAnimationByName(name);
    for (const std::string& sheet : found->second.sheets) {
        auto users = m_sheetUsers.find(sheet);
        // The count drops inside this test. With two packs on a sheet, freeing the first takes it
        // from 2 to 1 and keeps the frames; freeing the second takes it to 0 and removes them.
        if (users == m_sheetUsers.end() || --users->second > 0) continue;
        m_sheetUsers.erase(users);
        SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
    }
    // The loops read the lists held in this entry, so it is erased last.
    m_packs.erase(found);
}

Animate* AnimationPackLoader::createOneShotAction(const std::string& name) const {
    // An unknown name gives a null animation, which Animate::create() turns into a null action.
    return Animate::create(AnimationCache::instance().animationByName(name));
}

Sprite* AnimationPackLoader::createAnimationSprite(const std::string& name) const {
    Animation* animation = AnimationCache::instance().animationByName(name);
    // The check for no frames guards front() below, which needs at least one.
    if (!animation || animation->getFrames().empty()) return nullptr;
    Sprite* sprite = Sprite::createWithSpriteFrame(animation->getFrames().front().get());
    if (!sprite) return nullptr;
    sprite->setImageName(name);
    sprite->setFlipX(animation->getFlipX());
    sprite->setFlipY(animation->getFlipY());
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    return sprite;
}

Sprite* AnimationPackLoader::createLoopingSprite(const std::string& name) const {
    Sprite* sprite = createAnimationSprite(name);
    // The second lookup finds the same entry, since a sprite is returned only when the name was
    // found.
    if (sprite) sprite->runAction(Animate::createForever(AnimationCache::instance().animationByName(name)));
    return sprite;
}

}  // namespace engine

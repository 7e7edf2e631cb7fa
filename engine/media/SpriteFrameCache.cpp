/*
 * Keeps two maps: names to retained frames, and each loaded sheet to the names and raw pointers it
 * added. The pointers own nothing; removal compares them to see whether a name still shows that
 * sheet's frame.
 */
#include "media/SpriteFrameCache.h"

#include "media/SpriteSheetLoader.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    if (isSheetLoaded(plistPath)) return 0;
    // The entry is made before loading, so a sheet that gives no frames also counts as loaded and
    // is not read again until it is removed.
    auto& added = m_sheets[plistPath];
    for (SpriteSheetLoader::NamedFrame& entry : SpriteSheetLoader::load(plistPath)) {
        m_frames[entry.name] = entry.frame;
        added.emplace_back(entry.name, entry.frame.get());
    }
    // A name repeated within the sheet counts each time, though m_frames keeps only its last
    // frame.
    return static_cast<int>(added.size());
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto sheet = m_sheets.find(plistPath);
    if (sheet == m_sheets.end()) return;
    for (const auto& [name, frame] : sheet->second) {
        auto found = m_frames.find(name);
        if (found != m_frames.end() && found->second.get() == frame) m_frames.erase(found);
    }
    m_sheets.erase(sheet);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    m_frames.erase(name);
}

void SpriteFrameCache::removeAll() {
    m_frames.clear();
    m_sheets.clear();
}

}  // namespace engine

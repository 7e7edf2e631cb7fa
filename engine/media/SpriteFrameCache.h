#pragma once
// Sprite frames by name, filled from sprite sheets (see SpriteSheetLoader.h for the format).
// The cache retains its frames; a sprite or an animation showing a frame keeps it alive after
// it is removed here.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/RefPtr.h"
#include "media/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads the sheet's frames (nothing when this sheet is loaded already). Returns how many
    // frames the sheet added; 0 with a message for a broken sheet.
    int addSpriteFramesWithFile(const std::string& plistPath);
    bool isSheetLoaded(const std::string& plistPath) const { return m_sheets.count(plistPath) != 0; }
    // Removes the frames that sheet added. Nothing for a sheet not loaded.
    void removeSpriteFramesFromFile(const std::string& plistPath);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (no message) for an unknown name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAll();

private:
    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    // sheet -> the frames it added, so removing it leaves a same-named frame of a later sheet
    std::map<std::string, std::vector<std::pair<std::string, SpriteFrame*>>> m_sheets;
};

}  // namespace engine

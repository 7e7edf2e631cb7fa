#pragma once
// A frame animation: frames in play order, seconds per frame, how many times it plays, and the
// flips a sprite made for it gets. The frames are retained.

#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "media/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops = 1);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    // One pass over the frames, in seconds.
    float getDuration() const { return m_delay * static_cast<float>(m_frames.size()); }

    bool getFlipX() const { return m_flipX; }
    bool getFlipY() const { return m_flipY; }
    void setFlipX(bool flip) { m_flipX = flip; }
    void setFlipY(bool flip) { m_flipY = flip; }

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay = 0.f;
    unsigned m_loops = 1;
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace engine

#pragma once
// A textured quad: a whole image, a rectangle of it, or a sprite frame from a sheet. The content
// size is the frame's original (untrimmed) size in points; the anchor defaults to the centre.
// Drawn with the displayed colour as a tint and the displayed opacity. A sprite without a
// texture draws nothing (its children still draw).
//
// The create functions return null when the image or frame does not exist (reported once on
// stderr); callers must check.

#include <string>

#include "base/RefPtr.h"
#include "core/Node.h"
#include "media/SpriteFrame.h"
#include "media/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& imagePath);
    // `rect` in the picture's points, origin top-left (a 2x variant is cut at twice the pixels).
    static Sprite* create(const std::string& imagePath, const Rect& rect);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    // `rect` in image pixels, origin top-left.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    bool init() override;
    virtual bool initWithFile(const std::string& imagePath);
    virtual bool initWithFile(const std::string& imagePath, const Rect& rect);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture* texture);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);

    // Shows the frame (its texture, rectangle and original size). Null is ignored.
    virtual void setDisplayFrame(SpriteFrame* frame);
    SpriteFrame* displayFrame() const { return m_frame.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame && frame == m_frame.get(); }

    // Keeps the texture rectangle; a null texture makes the sprite draw nothing.
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return m_texture.get(); }
    // Image pixels, origin top-left; the content size becomes the rectangle's size in points.
    virtual void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    // In the texture's pixels as they are now: a texture that took a denser variant's picture
    // (Texture::takePicture) has more of them, and the rectangle is the same part of the picture.
    Rect getTextureRect() const;

    virtual void setFlipX(bool flip) { m_flipX = flip; }
    virtual void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    // What the inspector reports as `image`: the image path or frame name.
    void setImageName(const std::string& name) { m_imageName = name; }
    const std::string& getImageName() const { return m_imageName; }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    const char* className() const override { return "Sprite"; }
    void inspect(InspectWriter& writer) const override;

protected:
    Sprite();

private:
    template <typename Init>
    static Sprite* make(Init&& init);

    RefPtr<Texture> m_texture;
    RefPtr<SpriteFrame> m_frame;
    Rect m_rect;                                   // image pixels, top-left origin, unrotated size
    float m_rectScaleX = 1.f, m_rectScaleY = 1.f;  // the texture's content scale m_rect was named in
    bool m_rotated = false;
    Vec2 m_offset;  // points, y up
    bool m_flipX = false;
    bool m_flipY = false;
    std::string m_imageName;
};

}  // namespace engine

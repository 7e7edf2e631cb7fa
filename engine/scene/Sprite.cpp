/*
 * Draws a picture, a part of one or a sheet frame as a single textured quad. The init functions
 * store the texture and then go through setTextureRect(), which records the rectangle in texture
 * pixels, the content scale those pixels were counted at, and the content size in points. draw()
 * turns the pixels back into points, places the piece within the content, applies flips and works
 * out the texture coordinates. The texture has to be set before the rectangle, because the scale
 * is read from it.
 */
#include "scene/Sprite.h"

#include <utility>

#include "base/Create.h"
#include "base/InspectWriter.h"
#include "base/Log.h"
#include "media/SpriteFrameCache.h"
#include "media/TextureCache.h"
#include "render/Renderer.h"

namespace engine {

// The callable gets the new sprite and returns whether it was set up, which lets each create
// function pick its own init overload while allocation and ownership are handled in one place.
template <typename Init>
Sprite* Sprite::make(Init&& init) {
    return autoreleaseIfInit(new Sprite(), std::forward<Init>(init));
}

namespace {

void reportMissingFrame(const std::string& name) {
    Log::warnOnce("sprite frame " + name, "no sprite frame named \"%s\"", name.c_str());
}
}  // namespace

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& imagePath) {
    return make([&](Sprite* s) { return s->initWithFile(imagePath); });
}
Sprite* Sprite::create(const std::string& imagePath, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithFile(imagePath, rect); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return make([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithTexture(Texture* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

bool Sprite::init() {
    return Node::init();
}

// A null texture is turned down by initWithTexture(), so it needs no check here. The overload with
// a rectangle has to check for itself, since it reads the texture's scale first.
bool Sprite::initWithFile(const std::string& imagePath) {
    Texture* texture = TextureCache::instance().addImage(imagePath);
    if (!initWithTexture(texture)) return false;
    m_imageName = imagePath;
    return true;
}

bool Sprite::initWithFile(const std::string& imagePath, const Rect& rect) {
    Texture* texture = TextureCache::instance().addImage(imagePath);
    if (!texture) return false;
    // The caller names the piece in the picture's points, whatever variant was read.
    const float sx = texture->getContentScaleX(), sy = texture->getContentScaleY();
    // With a 2x picture, a piece of 30x40 points at (10, 20) becomes 60x80 pixels at (20, 40).
    // setTextureRect() later divides by the same scale, so the content size comes out as 30x40
    // points again.
    if (!initWithTexture(texture, Rect(rect.origin.x * sx, rect.origin.y * sy, rect.size.width * sx,
                                       rect.size.height * sy)))
        return false;
    m_imageName = imagePath;
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().spriteFrameByName(frameName);
    if (!frame) {
        reportMissingFrame(frameName);
        return false;
    }
    if (!initWithSpriteFrame(frame)) return false;
    m_imageName = frameName;
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) return false;
    // The rectangle is in pixels here: a 200x100 pixel texture with a content scale of 2 gives a
    // sprite of 100x50 points.
    return initWithTexture(texture, Rect(0, 0, static_cast<float>(texture->pixelsWide()),
                                         static_cast<float>(texture->pixelsHigh())));
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!texture || !init()) return false;
    m_texture = texture;
    setTextureRect(rect);
    return true;
}

// The texture is replaced before the rectangle, so that the recorded scale belongs to the new one.
// The three-argument setTextureRect() is used because it leaves m_offset alone; the one-argument
// form would clear the frame's offset.
void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    m_frame = frame;
    m_texture = frame->getTexture();
    m_offset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Recording the new texture's scale keeps draw() from taking the change of texture for a denser
// copy of the same picture and rescaling the rectangle.
void Sprite::setTexture(Texture* texture) {
    m_texture = texture;
    // The rectangle is kept as it is, in the new texture's pixels.
    m_rectScaleX = texture ? texture->getContentScaleX() : 1.f;
    m_rectScaleY = texture ? texture->getContentScaleY() : 1.f;
}

void Sprite::setTextureRect(const Rect& rect) {
    // A plain rectangle has no trimmed border, so the offset of a frame shown earlier must not
    // shift it.
    m_offset = Vec2();
    const float scaleX = m_texture ? m_texture->getContentScaleX() : 1.f;
    const float scaleY = m_texture ? m_texture->getContentScaleY() : 1.f;
    setTextureRect(rect, false, Size(rect.size.width / scaleX, rect.size.height / scaleY));
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectScaleX = m_texture ? m_texture->getContentScaleX() : 1.f;
    m_rectScaleY = m_texture ? m_texture->getContentScaleY() : 1.f;
    m_rotated = rotated;
    setContentSize(untrimmedSize);
}

// Scales the rectangle by the ratio of the texture's present scale to the recorded one. A 50x50
// piece at (10, 10) named at scale 1 is reported as 100x100 at (20, 20) once the texture's scale
// is 2.
Rect Sprite::getTextureRect() const {
    if (!m_texture) return m_rect;
    const float sx = m_texture->getContentScaleX() / m_rectScaleX;
    const float sy = m_texture->getContentScaleY() / m_rectScaleY;
    if (sx == 1.f && sy == 1.f) return m_rect;
    return Rect(m_rect.origin.x * sx, m_rect.origin.y * sy, m_rect.size.width * sx, m_rect.size.height * sy);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!m_texture) return;
    // The picture may have been replaced by a denser twin since the rectangle was named.
    if (m_texture->getContentScaleX() != m_rectScaleX || m_texture->getContentScaleY() != m_rectScaleY) {
        // This has to come before the two scale updates: getTextureRect() divides by the old
        // scales, and with the new ones the ratio would be 1 and the rectangle would stay in the
        // old pixels.
        m_rect = getTextureRect();
        m_rectScaleX = m_texture->getContentScaleX();
        m_rectScaleY = m_texture->getContentScaleY();
    }
    if (m_rect.size.width <= 0.f || m_rect.size.height <= 0.f) return;
    const Size& content = getContentSize();
    const float w = m_rect.size.width / m_texture->getContentScaleX();
    const float h = m_rect.size.height / m_texture->getContentScaleY();
    // The trimmed piece sits centred in the original picture, moved by the offset.
    float x0 = (content.width - w) * 0.5f + m_offset.x;
    float y0 = (content.height - h) * 0.5f + m_offset.y;
    float x1 = x0 + w;
    float y1 = y0 + h;
    // A flip mirrors the piece's place in the picture as well as its pixels.
    if (m_flipX) {
        // For a content width of 100, a piece 60 wide and an offset of 5, x runs from 25 to 85.
        // Flipped, it runs from 15 to 75, so the wider margin changes sides.
        const float left = content.width - x1;
        x1 = content.width - x0;
        x0 = left;
    }
    if (m_flipY) {
        const float bottom = content.height - y1;
        y1 = content.height - y0;
        y0 = bottom;
    }

    const float tw = static_cast<float>(m_texture->pixelsWide());
    const float th = static_cast<float>(m_texture->pixelsHigh());
    // m_rect keeps the upright size, but a turned piece lies on its side in the sheet: one of
    // 30x50 pixels covers a region 50 wide and 30 high.
    const float spanW = m_rotated ? m_rect.size.height : m_rect.size.width;
    const float spanH = m_rotated ? m_rect.size.width : m_rect.size.height;
    const float u0 = m_rect.origin.x / tw, u1 = (m_rect.origin.x + spanW) / tw;
    const float v0 = m_rect.origin.y / th, v1 = (m_rect.origin.y + spanH) / th;
    // Corners bottom-left, bottom-right, top-left, top-right of the picture.
    Vec2 uv[4];
    if (!m_rotated) {
        // Texture v grows downwards while node y grows upwards, so the bottom corners take v1 and
        // the top corners v0.
        uv[0] = Vec2(u0, v1), uv[1] = Vec2(u1, v1), uv[2] = Vec2(u0, v0), uv[3] = Vec2(u1, v0);
    } else {
        // Stored turned clockwise: the picture's left edge runs along the region's top.
        uv[0] = Vec2(u0, v0), uv[1] = Vec2(u0, v1), uv[2] = Vec2(u1, v0), uv[3] = Vec2(u1, v1);
    }
    // Swapping whole corners after the rotation has been dealt with makes one rule serve both
    // upright and turned pieces.
    if (m_flipX) std::swap(uv[0], uv[1]), std::swap(uv[2], uv[3]);
    if (m_flipY) std::swap(uv[0], uv[2]), std::swap(uv[1], uv[3]);

    const Color3B c = getDisplayedColor();
    const Color4B color(c, getDisplayedOpacity());
    const Vertex quad[4] = {{toWorld.apply(Vec2(x0, y0)), color, uv[0]},
                            {toWorld.apply(Vec2(x1, y0)), color, uv[1]},
                            {toWorld.apply(Vec2(x0, y1)), color, uv[2]},
                            {toWorld.apply(Vec2(x1, y1)), color, uv[3]}};
    renderer.drawQuad(m_texture.get(), quad);
}

void Sprite::inspect(InspectWriter& writer) const {
    Node::inspect(writer);
    // A sprite made from a bare texture or frame has no name unless setImageName() gave it one, so
    // the field is left out.
    if (!m_imageName.empty()) writer.field("image", m_imageName);
}

}  // namespace engine

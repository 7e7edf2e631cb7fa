// Sprites, colour layers, nine-slice sprites and character maps: what quads they hand the
// renderer (positions in world points, texture coordinates, colours).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "engine/MediaTestSupport.h"
#include "media/SpriteFrameCache.h"
#include "scene/LabelAtlas.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"

using namespace engine;
using flaktest::RecordingRenderer;

namespace {

// Draws single nodes into a recording renderer and checks the quads they produce, with no window
// or GPU involved. Tests build a node from images written to a temporary asset folder, pass it to
// drawTree, and compare corners, texture coordinates and colours. Corners come in the order
// bottom-left, bottom-right, top-left, top-right. Positions count upwards while texture
// coordinates count down from the image's top, so a bottom corner has the larger v.
void expectNear(const Vec2& got, const Vec2& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
}

// Starts from the identity transform, so the recorded positions are the node's own position,
// anchor and scale applied once. Each call returns a fresh recording, which lets a test compare
// the node before and after a change.
RecordingRenderer drawTree(Node* node) {
    RecordingRenderer r;
    node->visit(r, AffineTransform::identity());
    return r;
}

class SpriteTest : public ::testing::Test {
protected:
    // A 40 x 20 white image that most expected numbers here derive from: one pixel is 1/40 in u
    // and 1/20 in v.
    void SetUp() override { assets.writeSolidImage("ui/box.png", 40, 20, 0xffffffffu); }
    // The frame cache is shared by the process, so frames must not carry over into the next test.
    void TearDown() override { SpriteFrameCache::instance().removeAll(); }
    flaktest::TempAssets assets;
};

TEST_F(SpriteTest, ImageSpriteTakesTheImageSizeAndCentresOnItsPosition) {
    Sprite* s = Sprite::create("ui/box.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(100, 50);
    s->setColor(Color3B(255, 0, 10));
    s->setOpacity(100);
    RecordingRenderer r = drawTree(s);
    ASSERT_EQ(r.quads.size(), 1u);
    const Vertex* v = r.quads[0].corners;
    // With the anchor in the middle, a 40 x 20 sprite at (100, 50) starts at 100 - 20 = 80 and 50
    // - 10 = 40.
    expectNear(v[0].position, Vec2(80, 40), "bottom-left");
    expectNear(v[3].position, Vec2(120, 60), "top-right");
    expectNear(v[0].texCoord, Vec2(0, 1), "bottom-left samples the bottom row");
    expectNear(v[3].texCoord, Vec2(1, 0), "top-right samples the top row");
    EXPECT_EQ(v[1].color, Color4B(255, 0, 10, 100));
}

TEST_F(SpriteTest, MissingImagesAndFramesGiveNull) {
    EXPECT_EQ(Sprite::create("ui/none.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("none.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    // A broken file is as good as a missing one.
    assets.writeText("ui/broken.png", "not a png");
    EXPECT_EQ(Sprite::create("ui/broken.png"), nullptr);
    // Each image that cannot be read is one line with its reason.
    ASSERT_EQ(mkfifo((assets.dir() + "/ui/pipe.png").c_str(), 0644), 0);
    // Capturing starts only now, so the messages of the failures above are not part of the exact
    // comparison below.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create("ui/pipe.png"), nullptr);
    EXPECT_EQ(Sprite::create("ui/gone.png"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "flak: image \"ui/pipe.png\" could not be read: not a regular file\n"
              "flak: image \"ui/gone.png\" could not be read: No such file or directory\n");
}

// The checksum PNG uses, worked out bit by bit without a table. A changed header needs a new one,
// or the decoder would reject the file for a bad checksum before its size came into play.
uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A few hundred bytes of PNG whose header claims a 20000 x 20000 image (1.6 GB decoded).
std::string pngClaiming(uint32_t width, uint32_t height, const std::string& smallPng) {
    std::string png = smallPng;
    auto put32 = [&png](size_t at, uint32_t v) {
        // PNG numbers are big-endian: 20000 is 0x4E20 and is written as 00 00 4E 20.
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>(v >> (24 - 8 * i));
    };
    // The 8-byte signature, the chunk length and the chunk type take 16 bytes, so the width is at
    // 16 and the height at 20.
    put32(16, width);
    put32(20, height);
    // Must follow both writes above. The checksum covers the chunk type and its 13 data bytes, 17
    // in all from offset 12, and is stored right after them at 29.
    put32(29, crc32(reinterpret_cast<const uint8_t*>(png.data()) + 12, 17));
    return png;
}

TEST_F(SpriteTest, ImagesOverThePixelLimitAreRefusedBeforeDecoding) {
    std::ifstream in(assets.dir() + "/ui/box.png", std::ios::binary);
    const std::string small((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The signature and the whole header chunk take 33 bytes; pngClaiming writes up to the last of
    // them without checking the length.
    ASSERT_GT(small.size(), 33u);
    assets.writeText("ui/claims-huge.png", pngClaiming(20000, 20000, small));
    // Wide but only 70000 pixels, far below the limit. It still gives null, because the file holds
    // the data of a 40 x 20 image.
    assets.writeText("ui/claims-wide.png", pngClaiming(70000, 1, small));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Sprite::create("ui/claims-huge.png"), nullptr);
    EXPECT_EQ(Sprite::create("ui/claims-wide.png"), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    // 20000 * 20000 is 400 million pixels against a limit of 4096 * 4096 = 16777216.
    EXPECT_NE(err.find("image \"ui/claims-huge.png\" is 20000x20000 pixels, over the limit of 16777216"),
              std::string::npos)
        << err;
    // Makes sure the limit is on the pixel count, not on one side: this file must fail for another
    // reason than its size.
    EXPECT_EQ(err.find("claims-wide.png\" is 70000x1"), std::string::npos) << "a small image: " << err;
    EXPECT_NE(Sprite::create("ui/box.png"), nullptr);
}

// One way of showing the same frame and the texture coordinates expected at three corners. The
// fourth follows from these, as the region is a rectangle.
struct FrameCase {
    const char* name;
    bool rotated, flipX, flipY;
    Vec2 bottomLeftUv, bottomRightUv, topLeftUv;
};

TEST_F(SpriteTest, FrameTextureCoordinatesFollowRotationAndFlips) {
    // Frame 10 x 4 at (20, 8) of a 40 x 20 image (a rotated one occupies 4 x 10 there).
    const FrameCase cases[] = {
        {"plain", false, false, false, {0.5f, 0.6f}, {0.75f, 0.6f}, {0.5f, 0.4f}},
        {"flipX", false, true, false, {0.75f, 0.6f}, {0.5f, 0.6f}, {0.75f, 0.4f}},
        {"flipY", false, false, true, {0.5f, 0.4f}, {0.75f, 0.4f}, {0.5f, 0.6f}},
        // Stored turned clockwise: the picture's bottom-left is the region's top-left.
        {"rotated", true, false, false, {0.5f, 0.4f}, {0.5f, 0.9f}, {0.6f, 0.4f}},
    };
    Texture* texture = TextureCache::instance().addImage("ui/box.png");
    for (const FrameCase& c : cases) {
        // The rectangle gives the upright size even for a rotated frame, which is why the content
        // size below is 10 x 4 in every case.
        RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, Rect(20, 8, 10, 4), c.rotated);
        Sprite* s = Sprite::createWithSpriteFrame(frame.get());
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        RecordingRenderer r = drawTree(s);
        ASSERT_EQ(r.quads.size(), 1u) << c.name;
        EXPECT_EQ(s->getContentSize(), Size(10, 4)) << c.name;
        expectNear(r.quads[0].corners[0].texCoord, c.bottomLeftUv, c.name);
        expectNear(r.quads[0].corners[1].texCoord, c.bottomRightUv, c.name);
        expectNear(r.quads[0].corners[2].texCoord, c.topLeftUv, c.name);
    }
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetAndMirrorsWithFlipX) {
    Texture* texture = TextureCache::instance().addImage("ui/box.png");
    // A 10 x 10 piece of a 30 x 20 picture, its centre 5 points right of the picture's.
    RefPtr<SpriteFrame> frame =
        SpriteFrame::create(texture, Rect(0, 0, 10, 10), false, Vec2(5, 0), Size(30, 20));
    Sprite* s = Sprite::createWithSpriteFrame(frame.get());
    // With the anchor at the origin, the recorded positions are offsets within the untrimmed
    // picture.
    s->setAnchorPoint(Vec2());
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    RecordingRenderer plain = drawTree(s);
    // The picture's centre is (15, 10) and the piece's is (20, 10), so a 10 x 10 piece starts at
    // (15, 5).
    expectNear(plain.quads[0].corners[0].position, Vec2(15, 5), "piece right of centre");
    s->setFlipX(true);
    RecordingRenderer flipped = drawTree(s);
    // The flip mirrors the offset as well as the texture: the piece's centre moves to x = 10, so
    // it covers 5 to 15.
    expectNear(flipped.quads[0].corners[0].position, Vec2(5, 5), "piece mirrored left of centre");
    expectNear(flipped.quads[0].corners[3].position, Vec2(15, 15), "top-right");
}

TEST_F(SpriteTest, DisplayFrameSwitchesTextureRectAndSize) {
    Texture* texture = TextureCache::instance().addImage("ui/box.png");
    RefPtr<SpriteFrame> big = SpriteFrame::create(texture, Rect(0, 0, 40, 20));
    RefPtr<SpriteFrame> small = SpriteFrame::create(texture, Rect(0, 0, 8, 8));
    Sprite* s = Sprite::createWithSpriteFrame(big.get());
    s->setDisplayFrame(small.get());
    EXPECT_TRUE(s->isFrameDisplayed(small.get()));
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
    s->setDisplayFrame(nullptr);  // ignored
    // A null frame leaves the previous one in place, so the sprite never loses its picture this
    // way.
    EXPECT_TRUE(s->isFrameDisplayed(small.get()));
}

TEST_F(SpriteTest, SpriteWithoutTextureDrawsOnlyItsChildren) {
    Sprite* holder = Sprite::create();
    holder->addChild(Sprite::create("ui/box.png"));
    // The one quad is the child's: having no texture must not stop the visit from reaching the
    // children.
    EXPECT_EQ(drawTree(holder).quads.size(), 1u);
}

TEST_F(SpriteTest, ColourLayerIsOneUntexturedQuadOfItsSize) {
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 125), 300, 200);
    layer->setPosition(10, 20);
    RecordingRenderer r = drawTree(layer);
    ASSERT_EQ(r.quads.size(), 1u);
    EXPECT_EQ(r.quads[0].texture, nullptr);
    expectNear(r.quads[0].corners[0].position, Vec2(10, 20), "layers ignore the anchor");
    expectNear(r.quads[0].corners[3].position, Vec2(310, 220), "top-right");
    EXPECT_EQ(r.quads[0].corners[0].color, Color4B(0, 0, 0, 125));
    layer->setOpacity(0);
    // Fully transparent layers hand over no quad at all, rather than one with alpha 0.
    EXPECT_TRUE(drawTree(layer).quads.empty());
}

TEST_F(SpriteTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 40 x 20 image with 5-pixel caps all round.
    Scale9Sprite* s = Scale9Sprite::createWithCapInsets("ui/box.png", Rect(5, 5, 30, 10));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    s->setAnchorPoint(Vec2());
    s->setContentSize(Size(100, 50));
    RecordingRenderer r = drawTree(s);
    // Three rows of three, from the top row down and left to right, so index 4 is the middle
    // piece.
    ASSERT_EQ(r.quads.size(), 9u);
    // Top-left piece first: 5 x 5 at the top-left corner, sampling the image's top-left corner.
    expectNear(r.quads[0].corners[2].position, Vec2(0, 50), "top-left corner");
    expectNear(r.quads[0].corners[1].position, Vec2(5, 45), "corner keeps 5 points");
    expectNear(r.quads[0].corners[2].texCoord, Vec2(0, 0), "samples the image's top-left");
    // The middle piece spans everything between the caps.
    expectNear(r.quads[4].corners[0].position, Vec2(5, 5), "middle bottom-left");
    // 100 - 5 = 95 and 50 - 5 = 45: only the middle takes up the added size.
    expectNear(r.quads[4].corners[3].position, Vec2(95, 45), "middle top-right");
    // Too small for the caps: they shrink in proportion, no piece turns inside out.
    s->setContentSize(Size(4, 20));
    // The two caps need 10 points and have 4. At full size the middle would run from 5 back to -1;
    // shrunk, it may have no width, hence less than or equal.
    for (const auto& q : drawTree(s).quads) EXPECT_LE(q.corners[0].position.x, q.corners[1].position.x);
}

TEST_F(SpriteTest, NineSliceWithARegionOutsideTheImageUsesTheWholeImage) {
    Scale9Sprite* s = Scale9Sprite::create("ui/box.png", Rect(0, 0, 108, 20));
    ASSERT_NE(s, nullptr);
    // The size comes from the real image, not from the 108 asked for.
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(Scale9Sprite::create("ui/none.png", Rect(0, 0, 1, 1)), nullptr);
}

TEST_F(SpriteTest, CharacterMapCutsCellsFromStartCharacter) {
    // Two rows of five 8 x 10 cells: '0'..'4' on top, '5'..'9' below.
    assets.writeSolidImage("ui/num.png", 40, 20, 0xffffffffu);
    LabelAtlas* label = LabelAtlas::create("07x", "ui/num.png", 8, 10, '0');
    ASSERT_NE(label, nullptr);
    // Three cells of 8 points: the unknown 'x' still takes up its width.
    EXPECT_EQ(label->getContentSize(), Size(24, 10));
    RecordingRenderer r = drawTree(label);
    ASSERT_EQ(r.quads.size(), 2u) << "'x' is outside the map and leaves a blank cell";
    expectNear(r.quads[0].corners[2].texCoord, Vec2(0, 0), "'0' is the first cell");
    // '7' is 7 cells after '0'. With five cells a row that is column 2, row 1 counted from zero,
    // so u = 16/40 and v = 10/20.
    expectNear(r.quads[1].corners[2].texCoord, Vec2(0.4f, 0.5f), "'7' is row 2, column 3");
    expectNear(r.quads[1].corners[0].position, Vec2(8, 0), "second character one cell right");
    label->setString("12345");
    EXPECT_EQ(label->getContentSize(), Size(40, 10));
    // A cell of zero width must be refused, since the number of columns comes from dividing by it.
    EXPECT_EQ(LabelAtlas::create("1", "ui/num.png", 0, 10, '0'), nullptr);
}

}  // namespace

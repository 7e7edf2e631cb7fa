// Text labels: the Chinese face is found by its glyphs, sizes are known at once and do not
// depend on the window, fixed areas wrap and cut.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "core/Director.h"
#include "engine/CoreTestSupport.h"
#include "engine/MediaTestSupport.h"
#include "media/FontLibrary.h"
#include "scene/Label.h"

using namespace engine;

namespace {

// Checks text labels against real fonts: which face a name resolves to, how large a label is, and
// what texture it draws. Labels come from create() as plain pointers and are used only within
// their test, since the teardown drains the autorelease pool. Some tests change the Director's
// frame size, which is shared state, so the teardown also restores 960 x 640.
class LabelTest : public ::testing::Test {
protected:
    void TearDown() override {
        AutoreleasePool::instance().drain();
        Director::getInstance()->setDesignResolution(960, 640);
        Director::getInstance()->setFrameSize(960, 640);
    }
};

TEST_F(LabelTest, HelveticaResolvesToAFaceWithChineseGlyphs) {
    const FontFace& face = FontLibrary::instance().resolve("Helvetica");
    ASSERT_TRUE(face.valid()) << "no CJK font installed";
    TTF_Font* font = FontLibrary::instance().font("Helvetica", 26);
    ASSERT_NE(font, nullptr);
    // The code points of the characters named at the end of the line, including the full-width
    // colon.
    for (Uint32 c : {0x96BEu, 0x5EA6u, 0xFF1Au, 0x91D1u, 0x5E01u})  // 难度：金币
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << std::hex << c;
    EXPECT_EQ(FontLibrary::instance().font("Helvetica", 26), font) << "opened once per size";
}

TEST_F(LabelTest, SizeIsKnownAtOnceAndFollowsTheText) {
    Label* label = Label::create("剩余金币：0金币", "Helvetica", 19.8f);
    ASSERT_NE(label, nullptr);
    const Size one = label->getContentSize();
    // The text has seven full-width characters and a digit, so it must be wider than 7 * 19.8 =
    // 138.6.
    EXPECT_GT(one.width, 19.8f * 7);
    // 20 * 1.45 is 29, and the tolerance of 6 accepts 23 to 35, which leaves room for the line
    // heights of different fonts.
    EXPECT_NEAR(one.height, 20 * 1.45, 20 * 0.3) << "one line of a 20-pixel face";
    label->setString("剩余金币：1000金币");
    EXPECT_GT(label->getContentSize().width, one.width);
    EXPECT_EQ(label->getContentSize().height, one.height);
    // Drawn, the glyphs are those of the last text, however often it changed since the last draw.
    engine::testing::RecordingRenderer renderer;
    label->visit(renderer, AffineTransform::identity());
    // Two changes without a draw between them: the second quad must come from the longer text, not
    // from "1" or the text drawn first.
    label->setString("1");
    label->setString("剩余金币：100000金币");
    label->visit(renderer, AffineTransform::identity());
    ASSERT_EQ(renderer.quads.size(), 2u);
    ASSERT_NE(renderer.quads[1].texture, nullptr);
    EXPECT_NEAR(renderer.quads[1].texture->getContentSize().width, label->getContentSize().width, 3);
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0.f);
    EXPECT_EQ(label->getString(), "");
}

TEST_F(LabelTest, LayoutSizeDoesNotDependOnTheWindow) {
    Director::getInstance()->setFrameSize(960, 640);
    const Size atOne = Label::create("推荐：坦克", "Helvetica", 25.8f)->getContentSize();
    // Twice the 960 x 640 design size, so the scale factor goes from 1 to 2.
    Director::getInstance()->setFrameSize(1920, 1280);
    Label* sharp = Label::create("推荐：坦克", "Helvetica", 25.8f);
    EXPECT_EQ(sharp->getContentSize(), atOne);
    // Drawn from twice the pixels, shown at the same size.
    ASSERT_NE(sharp->getTexture(), nullptr);
    EXPECT_NEAR(sharp->getTexture()->pixelsWide(), 2 * atOne.width, 6);
    EXPECT_NEAR(sharp->getTexture()->getContentSize().width, atOne.width, 3);
}

TEST_F(LabelTest, NewlinesStackLines) {
    const float oneLine = Label::create("第一行", "Helvetica", 25.8f)->getContentSize().height;
    // The check uses 1.8 rather than 2, since two lines need not measure exactly double.
    const float twoLines = Label::create("第一行\n第二行", "Helvetica", 25.8f)->getContentSize().height;
    EXPECT_GT(twoLines, 1.8f * oneLine);
}

TEST_F(LabelTest, FixedAreaWrapsWithinItsWidthAndKeepsTheArea) {
    // 32 characters at about 26 points each are some 830 points, which needs at least five lines
    // in a width of 200.
    const std::string longText = "这是一段很长的说明文字，它必须在对话框里自动换行，不能超出边框。";
    Label* boxed = Label::create(longText, "Helvetica", 25.8f, Size(200, 133), TextAlign::Left);
    EXPECT_EQ(boxed->getContentSize(), Size(200, 133));
    ASSERT_NE(boxed->getTexture(), nullptr);
    // Half a point of slack for rounding to whole pixels.
    EXPECT_LE(boxed->getTexture()->getContentSize().width, 200.5f);
    // With no height the area grows to the wrapped text: more than one line.
    Label* open = Label::create(longText, "Helvetica", 25.8f, Size(200, 0), TextAlign::Left);
    EXPECT_EQ(open->getContentSize().width, 200.f);
    EXPECT_GT(open->getContentSize().height,
              2 * Label::create("字", "Helvetica", 25.8f)->getContentSize().height);
}

TEST_F(LabelTest, BadSizesAndTextDoNotBreakIt) {
    EXPECT_NE(Label::create("x", "Helvetica", -3.f), nullptr);
    // 0 / 0 gives NaN, for which every ordered comparison is false, so a plain range check can let
    // it through.
    EXPECT_NE(Label::create("x", "Helvetica", 0.f / 0.f), nullptr);
    Label* huge = Label::create("x", "Helvetica", 1e9f);
    ASSERT_NE(huge, nullptr);
    EXPECT_LT(huge->getContentSize().height, 2000.f) << "the face size is bounded";
    // Two bytes that are never valid in UTF-8, then a final byte that starts a three-byte
    // character and is cut off.
    Label* broken = Label::create(std::string("\xff\xfe bad \xe4", 8), "Helvetica", 19.8f);
    ASSERT_NE(broken, nullptr);
    EXPECT_GE(broken->getContentSize().width, 0.f);
}

}  // namespace

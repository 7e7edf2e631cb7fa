// Animation packs over the frame and animation caches, and the frame animation they make.

#include <gtest/gtest.h>

#include "actions/Animate.h"
#include "actions/AnimationPackLoader.h"
#include "core/Director.h"
#include "engine/MediaTestSupport.h"
#include "media/AnimationCache.h"
#include "media/SpriteFrameCache.h"
#include "scene/Sprite.h"

using namespace engine;

namespace {

// Builds the plist text of a one-row sheet: frame i is an 8x8 cut starting at x = (i - 1) * 8, so
// frame 3 of "exp" is exp_03.png at {16,0}. The 0 before the number is a fixed character, so names
// keep two digits only up to frame 9. The texture is named without a folder, and the fixture
// writes that image beside the plist.
std::string sheetWith(const std::string& prefix, int frames) {
    std::string body;
    for (int i = 1; i <= frames; ++i)
        body += "<key>" + prefix + "_0" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" +
                std::to_string((i - 1) * 8) +
                ",0},{8,8}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                "<key>sourceSize</key><string>{8,8}</string></dict>";
    return "<plist version=\"1.0\"><dict><key>frames</key><dict>" + body +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
           "<string>" +
           prefix + ".png</string></dict></dict></plist>";
}

class AnimationPackTest : public ::testing::Test {
protected:
    // Only writes files; no pack is loaded here, so each test picks its packs and the order they
    // load in.
    void SetUp() override {
        Director::getInstance()->reset();
        for (const char* name : {"exp", "coin"}) {
            // 32x8 is just the area that four 8x8 frames in a row cut from, matching the count
            // given to sheetWith below.
            assets.writeSolidImage(std::string("effect/") + name + ".png", 32, 8, 0xffffffffu);
            assets.writeText(std::string("effect/") + name + ".plist", sheetWith(name, 4));
        }
        // Two animations over one sheet; the second flipped and naming a frame that is not there.
        assets.writeText(
            "effect/exp.xml",
            "<animationPack><plist>exp.plist</plist>"
            "<animation><name>exp01</name><delay>0.1</delay><flipX>false</flipX><flipY>false</flipY>"
            "<spriteFrame>exp_01.png</spriteFrame><spriteFrame>exp_02.png</spriteFrame>"
            "<spriteFrame>exp_03.png</spriteFrame></animation>"
            "<animation><name>exp02</name><delay>0.05</delay><flipX>true</flipX><flipY>true</flipY>"
            "<spriteFrame>exp_04.png</spriteFrame><spriteFrame>gone.png</spriteFrame></animation>"
            "</animationPack>");
        // Another pack sharing the sheet.
        assets.writeText(
            "effect/exp_more.xml",
            "<pack><plist>exp.plist</plist><plist>coin.plist</plist>"
            "<animation><name>money</name><delay>0.1</delay>"
            "<spriteFrame>coin_01.png</spriteFrame><spriteFrame>exp_01.png</spriteFrame></animation>"
            "</pack>");
    }
    // The loader is one shared instance that outlives the fixture, so a pack left loaded would
    // show up in the next test. Freeing a pack that is not loaded does nothing, so the same list
    // serves each test, whichever packs it used. The files in assets still exist at this point,
    // since members are destroyed after TearDown.
    void TearDown() override {
        for (const char* p : {"effect/exp.xml", "effect/exp_more.xml", "effect/broken.xml"})
            AnimationPackLoader::instance().freePack(p);
        Director::getInstance()->reset();
    }
    AnimationPackLoader& loader = AnimationPackLoader::instance();
    flaktest::TempAssets assets;
};

TEST_F(AnimationPackTest, LoadRegistersFramesAndAnimationsOnceAndFreeRemovesThem) {
    ASSERT_TRUE(loader.loadPack("effect/exp.xml"));
    Animation* exp01 = AnimationCache::instance().animationByName("exp01");
    ASSERT_NE(exp01, nullptr);
    // One frame for each spriteFrame entry of exp01; all three names are in exp.plist.
    EXPECT_EQ(exp01->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(exp01->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(AnimationCache::instance().animationByName("exp02")->getFrames().size(), 1u)
        << "unknown frame left out";
    EXPECT_TRUE(loader.loadPack("effect/exp.xml")) << "loading twice is harmless";
    // Compared by address: sprites and actions made from the first load may still refer to this
    // object, so a second load must not put an equal one in its place.
    EXPECT_EQ(AnimationCache::instance().animationByName("exp01"), exp01) << "and changes nothing";

    // One free undoes both loads above: loading a pack again does not count as a second use of it.
    loader.freePack("effect/exp.xml");
    EXPECT_EQ(AnimationCache::instance().animationByName("exp01"), nullptr);
    EXPECT_EQ(SpriteFrameCache::instance().spriteFrameByName("exp_01.png"), nullptr);
    loader.freePack("effect/exp.xml");  // not loaded: nothing
    loader.freePack("effect/never.xml");
}

// Both packs name exp.plist, so the sheet's frames belong to neither alone. Freeing one pack may
// remove its own animations, but the frames must wait for the other.
TEST_F(AnimationPackTest, SharedSheetStaysUntilTheLastPackUsingItIsFreed) {
    ASSERT_TRUE(loader.loadPack("effect/exp.xml"));
    ASSERT_TRUE(loader.loadPack("effect/exp_more.xml"));
    loader.freePack("effect/exp.xml");
    EXPECT_NE(SpriteFrameCache::instance().spriteFrameByName("exp_01.png"), nullptr);
    // The "money" animation takes exp_01.png from the shared sheet as well as coin_01.png from its
    // own, so it relies on that sheet outliving the first pack.
    EXPECT_NE(loader.createAnimationSprite("money"), nullptr);
    loader.freePack("effect/exp_more.xml");
    EXPECT_EQ(SpriteFrameCache::instance().spriteFrameByName("exp_01.png"), nullptr);
}

TEST_F(AnimationPackTest, SpritesShowTheFirstFrameWithTheFlagsAndACentreAnchor) {
    ASSERT_TRUE(loader.loadPack("effect/exp.xml"));
    Sprite* plain = loader.createAnimationSprite("exp01");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isFrameDisplayed(SpriteFrameCache::instance().spriteFrameByName("exp_01.png")));
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(plain->isFlipX());
    // createAnimationSprite gives a still sprite that the caller animates; createLoopingSprite,
    // further down, comes with its one action already running.
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
    Sprite* flipped = loader.createAnimationSprite("exp02");
    // The flags come from the flipX and flipY entries of exp02, and hold although one of its two
    // frames was left out.
    EXPECT_TRUE(flipped->isFlipX());
    EXPECT_TRUE(flipped->isFlipY());
    EXPECT_EQ(loader.createLoopingSprite("exp01")->numberOfRunningActions(), 1u);
    // An unknown name gives null from all three makers, so callers have to check before using the
    // result.
    EXPECT_EQ(loader.createAnimationSprite("nope"), nullptr);
    EXPECT_EQ(loader.createLoopingSprite("nope"), nullptr);
    EXPECT_EQ(loader.createOneShotAction("nope"), nullptr);
}

// Steps the action by hand instead of through the director, so the time passed is known exactly
// and the frame on show can be read after each step.
TEST_F(AnimationPackTest, OneShotPlaysEachFrameForItsDelayThenEndsOnTheLast) {
    ASSERT_TRUE(loader.loadPack("effect/exp.xml"));
    Sprite* sprite = loader.createAnimationSprite("exp01");
    Animate* once = loader.createOneShotAction("exp01");
    ASSERT_NE(once, nullptr);
    // Three frames of 0.1 s each.
    EXPECT_FLOAT_EQ(once->getDuration(), 0.3f);
    const auto& frames = AnimationCache::instance().animationByName("exp01")->getFrames();
    once->startWithTarget(sprite);
    std::vector<int> shown;
    // 18 steps of 1/60 s make the 0.3 s of one pass. An action that ended early would leave the
    // loop early and make the list too short.
    for (int step = 0; step < 18 && !once->isDone(); ++step) {
        // The frame is read after the step, so frame 0 is seen five times, not six: step 6 reaches
        // 0.1 s and already shows frame 1. Step 12 brings frame 2, which then stays through step
        // 18, seven times in all.
        once->step(1.f / 60.f);
        for (int i = 0; i < 3; ++i)
            if (sprite->isFrameDisplayed(frames[i].get())) shown.push_back(i);
    }
    EXPECT_TRUE(once->isDone()) << "done after 18 steps of 1/60 s";
    // Six steps per frame: frames 0, 1, 2 with the last step on frame 2.
    const std::vector<int> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(shown, expected);
}

TEST_F(AnimationPackTest, LoopingAnimationWrapsAround) {
    ASSERT_TRUE(loader.loadPack("effect/exp.xml"));
    Sprite* sprite = loader.createAnimationSprite("exp01");
    Animate* forever = Animate::createForever(AnimationCache::instance().animationByName("exp01"));
    forever->startWithTarget(sprite);
    // 20 steps pass the 0.3 s of one round by 0.033 s, which is inside the first frame's 0.1 s of
    // the second round. An action that stopped at the end would still show exp_03.png.
    for (int step = 0; step < 20; ++step) forever->step(1.f / 60.f);  // 0.333 s: past one pass
    EXPECT_FALSE(forever->isDone());
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::instance().spriteFrameByName("exp_01.png")));
}

// Faulty entries inside a readable pack are dropped one by one and the load still succeeds; only a
// file that is missing or does not parse fails as a whole.
TEST_F(AnimationPackTest, BrokenPacksLoadWhatTheyCan) {
    assets.writeText(
        "effect/broken.xml",
        "<pack><plist>none.plist</plist><plist></plist>"
        "<animation><delay>0.1</delay><spriteFrame>exp_01.png</spriteFrame></animation>"
        "<animation><name>empty</name><delay>x</delay><spriteFrame>missing.png</spriteFrame></animation>"
        "<animation><name>ok</name><delay>-1</delay><spriteFrame>coin_01.png</spriteFrame></animation>"
        "</pack>");
    assets.writeText("effect/garbage.xml", "<pack><animation>");
    // Loaded first for its coin.plist: broken.xml brings no usable sheet of its own, so its "ok"
    // animation finds coin_01.png only because the frame cache already holds it.
    ASSERT_TRUE(loader.loadPack("effect/exp_more.xml"));
    EXPECT_TRUE(loader.loadPack("effect/broken.xml"));
    // Its only frame is unknown, so nothing is registered, unlike exp02, which loses one frame and
    // keeps the other.
    EXPECT_EQ(AnimationCache::instance().animationByName("empty"), nullptr);
    Animate* ok = loader.createOneShotAction("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getDuration(), 0.f) << "a negative delay is no delay, not a negative duration";
    EXPECT_FALSE(loader.loadPack("effect/garbage.xml"));
    EXPECT_FALSE(loader.loadPack("effect/missing.xml"));
    // A failed load leaves no mark, so the pack does not pass for loaded afterwards.
    EXPECT_FALSE(loader.isPackLoaded("effect/garbage.xml"));
}

}  // namespace

// Sprite sheets: the property-list frames, rotated frames, and what a broken sheet gives.

#include <gtest/gtest.h>

#include "engine/MediaTestSupport.h"
#include "media/SpriteFrameCache.h"
#include "media/SpriteSheetLoader.h"

using namespace engine;

namespace {

// Builds small property-list sheets as text and checks which frames the loader accepts and how the
// frame cache keeps them. One helper writes a frame entry and the other wraps entries into a
// complete sheet that names its image, so a test can spoil one detail and leave the rest valid.
// The sheets go either through files and the shared frame cache or straight to the loader as text.
// The cache is emptied after each test.
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated = false,
                       const std::string& offset = "{0,0}", const std::string& source = "{16,16}") {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
           (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source + "</string></dict>";
}

// The declared size, 64 x 32, matches the image written by the fixture. A different image name
// gives a sheet that is well formed but has no usable picture.
std::string sheet(const std::string& frames, const std::string& image = "sheet.png") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>" +
           "<key>textureFileName</key><string>" + image +
           "</string><key>size</key><string>{64,32}</string></dict></dict></plist>";
}

class SheetLoaderTest : public ::testing::Test {
protected:
    // The sheets name the image without a folder, and it is found beside them in "effect", so the
    // image has to be there before a sheet is loaded.
    void SetUp() override { assets.writeSolidImage("effect/sheet.png", 64, 32, 0xffffffffu); }
    // The cache outlives a single test, and a sheet it still held would count as loaded already
    // and add no frames.
    void TearDown() override { SpriteFrameCache::instance().removeAll(); }
    flaktest::TempAssets assets;
};

TEST_F(SheetLoaderTest, ReadsFramesWithTheirRectOffsetSizeAndRotation) {
    // The third frame fits only because it is turned: 40 + 20 = 60 is within 64 and 30 within 32,
    // while unturned it would reach 40 + 30 = 70. The return value counts the frames added.
    assets.writeText("effect/a.plist",
                     sheet(frameEntry("a_01.png", "{{0,0},{16,16}}") +
                           frameEntry("a_02.png", "{{16,0},{12,10}}", false, "{1,-2}") +
                           frameEntry("a_03.png", "{{40,0},{30,20}}", true, "{0,0}", "{30,20}")));
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("effect/a.plist"), 3);
    SpriteFrame* second = SpriteFrameCache::instance().spriteFrameByName("a_02.png");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getRect(), Rect(16, 0, 12, 10));
    EXPECT_EQ(second->getOffset(), Vec2(1, -2));
    EXPECT_EQ(second->getOriginalSize(), Size(16, 16));
    // 30 x 20 stored turned: it occupies 20 x 30 pixels at (40, 0), inside the 64 x 32 image.
    SpriteFrame* rotated = SpriteFrameCache::instance().spriteFrameByName("a_03.png");
    ASSERT_NE(rotated, nullptr);
    EXPECT_TRUE(rotated->isRotated());
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("effect/a.plist"), 0) << "loaded already";
    SpriteFrameCache::instance().removeSpriteFramesFromFile("effect/a.plist");
    EXPECT_EQ(SpriteFrameCache::instance().spriteFrameByName("a_01.png"), nullptr);
}

TEST_F(SheetLoaderTest, RemovingASheetLeavesASameNamedFrameOfALaterSheet) {
    assets.writeText("effect/old.plist", sheet(frameEntry("shared.png", "{{0,0},{16,16}}")));
    assets.writeText("effect/new.plist", sheet(frameEntry("shared.png", "{{16,0},{8,8}}")));
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    cache.addSpriteFramesWithFile("effect/old.plist");
    cache.addSpriteFramesWithFile("effect/new.plist");
    // By now the name belongs to the later sheet's frame. Removal has to look at which sheet a
    // frame came from, since going by name alone would delete the newer one.
    cache.removeSpriteFramesFromFile("effect/old.plist");
    ASSERT_NE(cache.spriteFrameByName("shared.png"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("shared.png")->getRect(), Rect(16, 0, 8, 8));
}

TEST_F(SheetLoaderTest, MalformedOrOutsideFramesAreSkippedAndTheRestKept) {
    // Each bad entry fails in its own way. "outside" reaches 60 + 16 = 76 in a 64-wide image.
    // "rotatedOutside" would fit as 40 x 10, but turned it is 10 x 40 and exceeds the height of
    // 32. The others have too few numbers, a negative origin, or words where numbers belong.
    const std::string frames =
        frameEntry("good.png", "{{0,0},{16,16}}") + frameEntry("outside.png", "{{60,0},{16,16}}") +
        frameEntry("rotatedOutside.png", "{{0,0},{40,10}}", true) +
        frameEntry("garbled.png", "{{0,0},{16}}") + frameEntry("negative.png", "{{-1,0},{4,4}}") +
        frameEntry("words.png", "{{a,b},{c,d}}");
    const auto loaded = SpriteSheetLoader::loadFromText(sheet(frames), "effect/b.plist");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, "good.png");
}

TEST_F(SheetLoaderTest, BrokenSheetsGiveNoFrames) {
    // In the two cases with an unusable image the frame itself is valid, so the empty result comes
    // from the image alone.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not xml", "<plist><dict><key>frames"},
        {"no frames dict", "<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>"},
        {"missing image", sheet(frameEntry("x.png", "{{0,0},{4,4}}"), "nothere.png")},
        {"image climbing out", sheet(frameEntry("x.png", "{{0,0},{4,4}}"), "../../etc/passwd")},
        {"empty", ""},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SpriteSheetLoader::loadFromText(c.text, "effect/c.plist").empty()) << c.what;
    // A sheet file that does not exist counts as zero frames, the same as a broken one.
    EXPECT_EQ(SpriteFrameCache::instance().addSpriteFramesWithFile("effect/none.plist"), 0);
}

TEST_F(SheetLoaderTest, NumberListsParseStrictly) {
    float n[4];
    // The last argument is the exact count wanted: braces only group the numbers, which land in
    // the array in reading order.
    EXPECT_TRUE(SpriteSheetLoader::parseNumbers("{{1,2},{3.5,-4}}", n, 4));
    EXPECT_EQ(n[2], 3.5f);
    EXPECT_EQ(n[3], -4.f);
    // Three numbers are too few and, in the next check, five are too many; neither is padded or
    // cut to four.
    EXPECT_FALSE(SpriteSheetLoader::parseNumbers("{{1,2},{3}}", n, 4));
    EXPECT_FALSE(SpriteSheetLoader::parseNumbers("{{1,2},{3,4,5}}", n, 4));
    // 1e999 is too large for a float, and the whole list is refused instead of storing infinity.
    EXPECT_FALSE(SpriteSheetLoader::parseNumbers("{1e999,0}", n, 2));
    EXPECT_FALSE(SpriteSheetLoader::parseNumbers("{x,0}", n, 2));
}

}  // namespace

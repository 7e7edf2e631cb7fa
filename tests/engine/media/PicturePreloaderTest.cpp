// Pictures decoded ahead: queued pictures are decoded off the main thread and reach the cache
// between frames looking exactly as if decoded on the spot; one asked for early is taken at once;
// a broken one is reported once and stays missing.

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/MediaTestSupport.h"
#include "media/PicturePreloader.h"
#include "media/Texture.h"
#include "media/TextureCache.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using engine::PicturePreloader;
using engine::Texture;
using engine::TextureCache;

// Checks that pictures queued by path are decoded in the background and put into the texture cache
// by install calls made on the test's own thread. Each test works on small image files written
// beforehand, queues some of them, then either pumps installs until nothing is pending or finishes
// the queue in one call. The cache is then asked for the results. The preloader and the cache are
// shared single instances, so queued work is dropped after every test.
class PicturePreloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Red grows with x and blue with y, so a swapped axis, a wrong row length or exchanged
        // channels would change the pixel that is compared later.
        m_assets.writeImage("ui/a.png", 6, 4, [](int x, int y) {
            return 0xff000000u | uint32_t(x * 40) << 16 | uint32_t(y * 60);
        });
        m_assets.writeSolidImage("ui/b.png", 3, 5, 0xff00ff00u);
        m_assets.writeSolidImage("scene/c.png", 8, 8, 0x80ff0000u);
        m_assets.writeText("ui/broken.png", "not a picture");
    }
    void TearDown() override { PicturePreloader::instance().reset(); }

    // Installs between "frames" (a millisecond apart, for ten seconds at most) until nothing
    // is pending.
    static void installAll() {
        // Decoding runs on another thread, so its finish time is unknown. The bound turns a
        // picture that never arrives into a failed check instead of a hang.
        for (int frame = 0; frame < 10000 && PicturePreloader::instance().pending() > 0; ++frame) {
            // No renderer is passed: these tests need the pictures in the cache, not on the GPU.
            PicturePreloader::instance().install(nullptr, 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The pitch is in bytes and may include padding, so it is divided by 4 to step through rows of
    // 32-bit pixels. The texture must still hold its pixels, and x and y must lie inside it;
    // nothing is checked here.
    static uint32_t pixelOf(Texture* texture, int x, int y) {
        SDL_Surface* s = texture->surface();
        return static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    }

    flaktest::TempAssets m_assets;
};

TEST_F(PicturePreloaderTest, QueuedPicturesArriveDecodedOffTheMainThreadAsTheyWouldOnTheSpot) {
    // The counter is compared as a difference, because earlier tests in the same process may have
    // raised it.
    const uint64_t decodes = Texture::decodeCount();
    PicturePreloader::instance().preload({"ui/a.png", "ui/b.png", "scene/c.png", "ui/a.png"});
    // Four paths are given but ui/a.png appears twice, so a fourth pending entry would mean it was
    // queued again.
    EXPECT_LE(PicturePreloader::instance().pending(), 3u) << "queued once";
    installAll();
    EXPECT_EQ(Texture::decodeCount(), decodes) << "no decode on the main thread";
    Texture* a = TextureCache::instance().textureForKey("ui/a.png");
    ASSERT_NE(a, nullptr);
    // Asking by path must return the installed object itself and not build a second one.
    EXPECT_EQ(TextureCache::instance().addImage("ui/a.png"), a);
    EXPECT_EQ(a->name(), "ui/a.png");
    EXPECT_EQ(a->reloadFile(), "ui/a.png");
    EXPECT_EQ(a->getContentSize(), engine::Size(6, 4));
    // The far corner of the 6 x 4 picture: red is 5 * 40 = 200 and blue is 3 * 60 = 180.
    EXPECT_EQ(pixelOf(a, 5, 3), 0xff000000u | 200u << 16 | 180u);
    ASSERT_NE(TextureCache::instance().textureForKey("scene/c.png"), nullptr);
    EXPECT_EQ(pixelOf(TextureCache::instance().textureForKey("scene/c.png"), 0, 0) >> 24, 0x80u)
        << "alpha kept";
    EXPECT_EQ(Texture::decodeCount(), decodes);
}

TEST_F(PicturePreloaderTest, APictureAskedForBeforeItArrivesIsTakenAtOnceAndNotDecodedTwice) {
    PicturePreloader::instance().preload({"ui/a.png", "ui/b.png", "scene/c.png"});
    // Asked for before any install call, so the picture cannot have come into the cache by the
    // usual route yet.
    Texture* c = TextureCache::instance().addImage("scene/c.png");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getContentSize(), engine::Size(8, 8));
    installAll();
    // The pointer is compared and not just the content: a late install that replaced the texture
    // would leave earlier users with a different object.
    EXPECT_EQ(TextureCache::instance().textureForKey("scene/c.png"), c) << "not replaced by a second decode";
    EXPECT_NE(TextureCache::instance().textureForKey("ui/b.png"), nullptr);
}

TEST_F(PicturePreloaderTest, FinishInstallsEverythingQueuedAndABrokenPictureIsReportedOnce) {
    // Capturing starts before anything is queued, so a report made early by the background work is
    // not lost.
    testing::internal::CaptureStderr();
    PicturePreloader::instance().preload({"ui/broken.png", "ui/a.png", "ui/missing.png"});
    PicturePreloader::instance().finish();
    EXPECT_EQ(PicturePreloader::instance().pending(), 0u);
    EXPECT_NE(TextureCache::instance().textureForKey("ui/a.png"), nullptr);
    // Asking again for a picture that failed gives null and must not add a second message to the
    // captured text.
    EXPECT_EQ(TextureCache::instance().addImage("ui/broken.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage("ui/missing.png"), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    // The first and last places where the path occurs are equal only if it is not repeated. They
    // would also be equal if it were absent, so the next check confirms that the message is there.
    EXPECT_EQ(said.find("ui/broken.png"), said.rfind("ui/broken.png")) << said;
    EXPECT_NE(said.find("ui/broken.png\" does not decode"), std::string::npos) << said;
    EXPECT_NE(said.find("ui/missing.png\" could not be read: No such file or directory"), std::string::npos)
        << said;
    EXPECT_EQ(said.find("ui/missing.png"), said.rfind("ui/missing.png")) << said;
}

// Every preloaded picture reaches the GPU by the installs that follow and lets go of its pixels,
// also one taken early (an animation's sheet) and ones a loading screen finished at once: held
// in memory until first drawn, the pictures a battle may never draw would stay there for good.
TEST_F(PicturePreloaderTest, PicturesTakenEarlyOrFinishedGoToTheGpuAndLetGoOfTheirPixels) {
    // A software renderer drawing into a plain surface lets the upload path run without a window.
    // The surface has to outlive the renderer that draws into it.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    auto renderer = std::make_unique<engine::SdlRenderer>(sdl, 16, 16);
    PicturePreloader::instance().setRenderer(renderer.get());
    PicturePreloader::instance().preload({"ui/a.png", "ui/b.png", "scene/c.png"});
    Texture* early = TextureCache::instance().addImage("scene/c.png");
    ASSERT_NE(early, nullptr);
    PicturePreloader::instance().finish();
    // finish() fills the cache, but uploads may still be outstanding, and further installs work
    // through them. The bound keeps a stuck upload from looping forever.
    for (int frame = 0; frame < 100 && PicturePreloader::instance().uploadsPending() > 0; ++frame)
        PicturePreloader::instance().install(renderer.get(), 1000);
    for (const char* path : {"ui/a.png", "ui/b.png", "scene/c.png"}) {
        Texture* texture = TextureCache::instance().textureForKey(path);
        ASSERT_NE(texture, nullptr) << path;
        // Two things are needed for each picture: its copy belongs to this renderer, and the
        // pixels in main memory are gone.
        EXPECT_EQ(texture->copyHolder(), renderer.get()) << path;
        EXPECT_FALSE(texture->hasPixels()) << path;
    }
    // The order matters: the preloader forgets the renderer and the textures give up their copies
    // while it still exists. The wrapper goes next, then the SDL renderer, and last the surface
    // under it.
    PicturePreloader::instance().setRenderer(nullptr);
    TextureCache::instance().removeAllTextures();
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

TEST_F(PicturePreloaderTest, ResettingDropsWhatWasQueued) {
    PicturePreloader::instance().preload({"ui/a.png", "ui/b.png"});
    PicturePreloader::instance().reset();
    EXPECT_EQ(PicturePreloader::instance().pending(), 0u);
    // Returns at once if the reset emptied the queue. The null lookup that follows shows that no
    // dropped picture slipped into the cache.
    installAll();
    EXPECT_EQ(TextureCache::instance().textureForKey("ui/a.png"), nullptr);
    EXPECT_NE(TextureCache::instance().addImage("ui/a.png"), nullptr) << "decoded on the spot as before";
}

}  // namespace

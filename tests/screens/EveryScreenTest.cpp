// Every screen and state a player meets, walked once per window shape: each picture must match
// its golden picture exactly (software renderer) and the GPU renderer must draw it like the
// software renderer (a desktop's OpenGL renderer at one shape, OpenGL ES 2 at the other, the
// two SDL picks between on Linux). A failure names the files written for it under the build folder.

#include <gtest/gtest.h>

#include "ResizedShots.h"
#include "ScreenShots.h"
#include "ScreenTour.h"
#include "core/Director.h"

namespace {

struct Shape {
    const char* name;
    int width;
    int height;
    float goldenScale;  // stored size of the golden pictures, in pixels a point
    const char* gpuDriver;
};

void walkAt(const Shape& shape) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolution(960, 640);
    director->setFrameSize(shape.width, shape.height);
    screentest::ScreenShots shots(shape.name, shape.width, shape.height, shape.goldenScale, shape.gpuDriver);
    screentest::ScreenTour tour(shots, shape.width, shape.height);
    tour.walkEverything();

    for (const std::string& failure : shots.goldenFailures()) ADD_FAILURE() << failure;
    for (const std::string& stale : shots.unvisitedGoldens())
        ADD_FAILURE() << "golden picture no state of the walk draws: " << stale
                      << " (FLAK_UPDATE_GOLDEN=1 removes it)";
    EXPECT_TRUE(shots.gpuMissing().empty())
        << "no GPU renderer through SDL's offscreen video driver (Mesa EGL, installed by "
           "scripts/install-deps), so GPU drawing is untested: "
        << shots.gpuMissing();
    for (const std::string& failure : shots.parityFailures()) ADD_FAILURE() << failure;
    if (shots.rewriting())
        std::printf("golden pictures rewritten in %s: look at them\n", shots.goldenDir().c_str());
}

TEST(EveryScreen, AtTheDesignSize960x640) {
    walkAt({"960x640", 960, 640, 1.f, "opengl"});
}

// A phone's screen: logical window about 1387 x 640 at 1.6875 pixels a point, drawn at its
// full pixel size (both renderers are compared there); its golden pictures are stored at half
// the logical window (694 x 320).
TEST(EveryScreen, AtAPhoneShape2340x1080) {
    walkAt({"2340x1080", 2340, 1080, 0.5f, "opengles2"});
}

// A 4:3 window smaller than the design: logical window 960 x 720 at 0.83 pixels a point, no
// pictures of its shape (the 3:2 ones cover it); golden pictures at its pixel size.
TEST(EveryScreen, AtA4by3Window800x600) {
    walkAt({"800x600", 800, 600, 800.f / 960.f, "opengl"});
}

// Every state outside a battle, reached at 960 x 640 and then resized to the phone's shape and to
// 800 x 600 (and back): each must look as that state entered in that shape does.
TEST(EveryScreen, ReachedAt960x640ThenResizedToEachShape) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolution(960, 640);
    director->setFrameSize(960, 640);
    screentest::ResizedShots shots({"960x640", 960, 640, 1.f},
                                   {{"2340x1080", 2340, 1080, 0.5f}, {"800x600", 800, 600, 800.f / 960.f}});
    screentest::ScreenTour tour(shots, 960, 640);
    tour.walkEverything();
    EXPECT_GE(shots.statesTaken(), 20);
    for (const std::string& failure : shots.failures()) ADD_FAILURE() << failure;
}

}  // namespace

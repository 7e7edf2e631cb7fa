// The same screens on a 960 x 640 window, a 16:9 one (1280 x 720, logical 1137.8 x 640) and a
// 19.5:9 phone (2340 x 1080, logical 1386.7 x 640): the pictures the layouts stretch to the
// screen come out unstretched, the
// loading radar sits round in the middle, and the sky behind the battle shows its sun once.
// Dumps keep the plain picture names and sizes in points whatever variant was drawn.

#include <gtest/gtest.h>

#include <cmath>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

// The number under key in the node whose own keys come just before `at` (a node's keys come
// before its image).
double numberBefore(const std::string& dump, size_t at, const std::string& key) {
    if (at == std::string::npos) return std::nan("");
    const std::string marker = "\"" + key + "\":";
    const size_t found = dump.rfind(marker, at);
    return found == std::string::npos ? std::nan("")
                                      : std::strtod(dump.c_str() + found + marker.size(), nullptr);
}

size_t imageAt(const std::string& dump, const std::string& image) {
    return dump.find("\"image\":\"" + image);
}

class ScreenShapeScenario : public ScenarioFixture {
protected:
    ScreenShapeScenario() : ScenarioFixture("shape") {}
};

TEST_F(ScreenShapeScenario, FullScreenPicturesKeepTheirShapeOnAPhoneAndTheDesktop) {
    struct Case {
        const char* window;
        double logicalWidth;
    } cases[] = {{"960x640", 960.0}, {"1280x720", 1280.0 * 640 / 720}, {"2340x1080", 2340.0 * 640 / 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const std::string script = capture(std::string("start-") + c.window, 10) + "tap " +
                                   std::to_string(c.logicalWidth / 2) + " 80\n" +
                                   capture(std::string("loading-") + c.window, 50) +
                                   capture(std::string("battle-") + c.window, 200);
        ASSERT_EQ(runFlak(script, std::string("--window ") + c.window), 0) << output();

        // Start screen: stretched by window / 960 across and window / 640 up, as laid out, and
        // a wide picture under it whose pixels land one to a point.
        const std::string start = dump(std::string("start-") + c.window + ".json");
        const size_t title = imageAt(start, "ui/start_background.png\"");
        ASSERT_NE(title, std::string::npos);
        EXPECT_DOUBLE_EQ(numberBefore(start, title, "width"), 960);
        EXPECT_NEAR(numberBefore(start, title, "scaleX"), c.logicalWidth / 960, 1e-3);

        // Loading screen: the radar, a child of the stretched background, in the middle and round.
        const std::string loading = dump(std::string("loading-") + c.window + ".json");
        const size_t radar = imageAt(loading, "Loading");
        ASSERT_NE(radar, std::string::npos);
        EXPECT_NEAR(numberBefore(loading, radar, "worldX"), c.logicalWidth / 2, 2.0);
        EXPECT_NEAR(numberBefore(loading, radar, "worldY"), 320, 2.0);
        const size_t backdrop = loading.rfind("\"image\":\"ui/background.png\"", radar);
        ASSERT_NE(backdrop, std::string::npos);
        EXPECT_NEAR(numberBefore(loading, backdrop, "scaleX") / numberBefore(loading, backdrop, "scaleY"),
                    1.0, 0.01)
            << "the background (and the radar on it) is stretched";

        // Battle: one period of the far sky is wider than the screen, so its sun shows once.
        const std::string battle = dump(std::string("battle-") + c.window + ".json");
        const size_t sky = imageAt(battle, "scene/pk_background_01_01.png\"");
        ASSERT_NE(sky, std::string::npos);
        EXPECT_GE(numberBefore(battle, sky, "width") - 2, c.logicalWidth);
    }
}

}  // namespace

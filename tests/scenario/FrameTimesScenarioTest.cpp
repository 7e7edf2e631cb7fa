// --frame-times through the built executable: one CSV row per frame with the screen, the step
// and draw times and the pictures decoded, from the loading screen through the fade into the
// battle; a file that cannot be written stops the start with one line.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioSupport.h"

namespace {

using namespace scenario;

class FrameTimesScenario : public ScenarioFixture {
protected:
    FrameTimesScenario() : ScenarioFixture("frame-times") {}
};

struct Row {
    long frame = 0;
    std::string scene;
    double stepUs = -1, drawUs = -1;
    long decoded = -1;
};

std::vector<Row> readRows(const std::string& file, std::string& header) {
    std::ifstream in(file);
    std::getline(in, header);
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Row row;
        std::string cell;
        std::getline(fields, cell, ',');
        row.frame = std::stol(cell);
        std::getline(fields, row.scene, ',');
        std::getline(fields, cell, ',');
        row.stepUs = std::stod(cell);
        std::getline(fields, cell, ',');
        row.drawUs = std::stod(cell);
        std::getline(fields, cell, ',');
        row.decoded = std::stol(cell);
        rows.push_back(row);
    }
    return rows;
}

TEST_F(FrameTimesScenario, ARowPerFrameFromTheLoadingScreenIntoTheBattle) {
    ASSERT_EQ(runFlak("wait 200\n", "--level 1 1 --frame-times '" + path("times.csv") + "'"), 0) << output();
    std::string header;
    const std::vector<Row> rows = readRows(path("times.csv"), header);
    EXPECT_EQ(header, "frame,scene,step_us,draw_us,decoded");
    ASSERT_EQ(rows.size(), 200u);
    long decoded = 0;
    std::vector<std::string> screens;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].frame, static_cast<long>(i) + 1);
        EXPECT_GE(rows[i].stepUs, 0);
        EXPECT_GT(rows[i].drawUs, 0) << "headless frames are drawn while the log is kept";
        decoded += rows[i].decoded;
        if (screens.empty() || screens.back() != rows[i].scene) screens.push_back(rows[i].scene);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"StartFightLayer", "TransitionFade(GameFightLayer)",
                                                 "GameFightLayer"}));
    EXPECT_GT(rows.front().decoded, 0) << "the loading screen's own pictures";
    EXPECT_GT(decoded, rows.front().decoded) << "the battle's pictures";
}

TEST_F(FrameTimesScenario, AFileThatCannotBeWrittenStopsTheStart) {
    EXPECT_EQ(runFlak("wait 1\n", "--frame-times '" + path("no/such/dir/times.csv") + "'"), 1);
    EXPECT_EQ(output().rfind("flak: cannot write frame times to ", 0), 0u) << output();
}

}  // namespace

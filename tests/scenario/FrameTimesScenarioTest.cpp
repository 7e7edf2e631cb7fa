// --frame-times through the built executable: one CSV row per frame with the screen, the step
// and draw times and the pictures decoded, from the loading screen through the fade into the
// battle, where no frame decodes a picture (they are decoded ahead); a file that cannot be
// written stops the start with one line.

#include <filesystem>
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

// The frames of a run from the loading screen into the battle: numbered, timed, drawn.
void expectRowsOfAFight(const std::vector<Row>& rows) {
    ASSERT_EQ(rows.size(), 200u);
    std::vector<std::string> screens;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].frame, static_cast<long>(i) + 1);
        EXPECT_GE(rows[i].stepUs, 0);
        EXPECT_GT(rows[i].drawUs, 0) << "headless frames are drawn while the log is kept";
        if (screens.empty() || screens.back() != rows[i].scene) screens.push_back(rows[i].scene);
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"StartFightLayer", "TransitionFade(GameFightLayer)",
                                                 "GameFightLayer"}));
}

long decodedOutside(const std::vector<Row>& rows, const std::string& screen) {
    long decoded = 0;
    for (const Row& row : rows) decoded += row.scene == screen ? 0 : row.decoded;
    return decoded;
}

TEST_F(FrameTimesScenario, NoFrameOfTheFightDecodesAPictureTheyAreDecodedAhead) {
    ASSERT_EQ(runFlak("wait 200\n", "--level 1 1 --frame-times '" + path("times.csv") + "'"), 0) << output();
    std::string header;
    const std::vector<Row> rows = readRows(path("times.csv"), header);
    EXPECT_EQ(header, "frame,scene,step_us,draw_us,decoded,still");
    expectRowsOfAFight(rows);
    // Only the loading screen (whose loading step may wait for the last of them) may decode.
    EXPECT_EQ(decodedOutside(rows, "StartFightLayer"), 0);
}

// Without the manifest nothing is known ahead: the same run still plays, decoding each picture
// in the frame that first shows it, and the log says which frames those were.
TEST_F(FrameTimesScenario, WithoutTheManifestTheFramesThatDecodeAreCounted) {
    const std::string assets = path("assets");
    std::filesystem::create_directory(assets);
    for (const auto& entry : std::filesystem::directory_iterator(FLAK_ASSETS_OUT))
        if (entry.path().filename() != "manifest.txt")
            std::filesystem::copy(entry.path(), assets + "/" + entry.path().filename().string(),
                                  std::filesystem::copy_options::recursive);
    ASSERT_EQ(runFlak("wait 200\n",
                      "--assets '" + assets + "' --level 1 1 --frame-times '" + path("times.csv") + "'"),
              0)
        << output();
    std::string header;
    const std::vector<Row> rows = readRows(path("times.csv"), header);
    expectRowsOfAFight(rows);
    EXPECT_GT(decodedOutside(rows, "StartFightLayer"), 0) << "the battle's pictures";
}

TEST_F(FrameTimesScenario, AFileThatCannotBeWrittenStopsTheStart) {
    EXPECT_EQ(runFlak("wait 1\n", "--frame-times '" + path("no/such/dir/times.csv") + "'"), 1);
    EXPECT_EQ(output().rfind("flak: cannot write frame times to ", 0), 0u) << output();
}

}  // namespace

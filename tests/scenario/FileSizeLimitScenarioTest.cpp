// A player under a file-size limit (ulimit -f): the save fails with a line saying so and the run
// ends with status 1, instead of the game being killed at its first save. The profile already
// on disk stays whole.

#include <gtest/gtest.h>

#include <filesystem>

#include "ScenarioSupport.h"

namespace {

class FileSizeLimitScenario : public scenario::ScenarioFixture {
protected:
    FileSizeLimitScenario() : ScenarioFixture("filesize") {}

    // Runs flak headless for a few frames in a shell limited to files of blocks * 512 bytes. Its
    // output goes through a pipe (not limited) and ends with "status N" as the shell saw it.
    std::string runLimited(int blocks, const std::string& flags) {
        const std::string command = "( ulimit -f " + std::to_string(blocks) + "; '" + FLAK_BINARY_DIR +
                                    "/flak' --headless --frames 30 " + flags + " --data-dir '" +
                                    path("profile") + "'; echo \"status $?\" ) 2>&1 | cat > '" +
                                    path("out.txt") + "'";
        std::system(command.c_str());
        return output();
    }
};

TEST_F(FileSizeLimitScenario, ASaveOverTheLimitIsReportedAndTheOldProfileKept) {
    const std::string first = runLimited(1000, "");
    ASSERT_TRUE(scenario::has(first, "status 0")) << first;
    const std::string before = profile();
    ASSERT_FALSE(before.empty());

    // Starting straight in a level gives the profile what the guided first battle would: a save.
    const std::string out = runLimited(0, "--level 1 1");
    EXPECT_TRUE(scenario::has(out, "could not save the profile " + path("profile") + "/profile.dat")) << out;
    EXPECT_TRUE(scenario::has(out, "File too large); will retry")) << out;
    EXPECT_TRUE(scenario::has(out, "this session's progress could not be saved")) << out;
    EXPECT_TRUE(scenario::has(out, "status 1\n")) << out;
    EXPECT_EQ(profile(), before);
    for (const auto& entry : std::filesystem::directory_iterator(path("profile")))
        EXPECT_EQ(entry.path().filename().string().find("profile.dat.tmp"), std::string::npos)
            << entry.path();
}

}  // namespace

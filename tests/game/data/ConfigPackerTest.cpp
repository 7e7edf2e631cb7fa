// The build's packer: it writes each table enciphered under its hashed name, and a table the
// game could not read stops the build instead of shipping.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "data/XmlManager.h"
#include "game/DataTestSupport.h"

namespace {

// Absolute path of the built tool under the build tree, so the tests run the real executable
// rather than linking its code.
const std::string kPacker = std::string(FLAK_BINARY_DIR) + "/tools/config/flak_config_packer";

// Returns the raw status from std::system, so callers compare it with zero only. Single quotes
// keep paths with spaces whole, and stderr is dropped because refusals are expected here.
int runPacker(const std::filesystem::path& outputDir, const std::filesystem::path& table) {
    std::string command =
        "'" + kPacker + "' '" + outputDir.string() + "' '" + table.string() + "' 2>/dev/null";
    return std::system(command.c_str());
}

class ConfigPackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp also keeps the test body from running, so a build without the tool
        // reports a skip instead of failures.
        if (!std::filesystem::exists(kPacker)) GTEST_SKIP() << "packer not built: " << kPacker;
    }
    datatest::TempAssetRoot root;
};

TEST_F(ConfigPackerTest, WritesTheTableWhereTheLoaderReadsIt) {
    std::filesystem::path source = root.dir() / "Item.xml";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // packer opens it.
    std::ofstream(source) << "<Items><Item><id>0</id><name>炸弹</name><price>1000</price></Item></Items>";
    ASSERT_EQ(runPacker(root.dir() / "config", source), 0);
    EXPECT_FALSE(std::filesystem::exists(root.dir() / "config" / "Item.xml"));
    // Reading back through the game's own loader shows that packer and loader agree on both the
    // hashed name and the cipher.
    std::vector<ItemInfo> items = XmlManager::getItemInfo(true);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "炸弹");
    EXPECT_EQ(items[0].price, 1000);
}

TEST_F(ConfigPackerTest, RefusesTablesTheGameCouldNotRead) {
    struct Case {
        const char* what;
        const char* text;
    } cases[] = {
        {"not well-formed", "<Items><Item><id>0</id></Items>"},
        {"no root element", "<!-- only a comment -->"},
    };
    for (const Case& c : cases) {
        std::filesystem::path source = root.dir() / "Item.xml";
        std::ofstream(source) << c.text;
        EXPECT_NE(runPacker(root.dir() / "config", source), 0) << c.what;
        EXPECT_FALSE(std::filesystem::exists(root.dir() / "config" / ConfigFileName::hashedName("Item.xml")))
            << c.what;
    }
}

}  // namespace

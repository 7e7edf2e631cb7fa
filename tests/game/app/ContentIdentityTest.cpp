// What a recording names as its build's content: the tables byte for byte and the art by path,
// kind and size, so a redrawn picture of the same size keeps old replays valid and a retuned
// table or a resized picture does not.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ContentIdentity.h"
#include "support/TempFolder.h"

namespace {

TEST(ContentIdentityTest, ArtCountsPathKindAndSizeOnly) {
    const std::string manifest = "# header\nui/a.png\timage\t10x20\ta red box\nui/b.png\timage\t5x5\tdot\n";
    const std::string same = ContentIdentity::artDigest(manifest);
    struct Case {
        std::string text;
        bool differs;
    };
    const Case cases[] = {
        {"# another header\nui/a.png\timage\t10x20\ta blue box\nui/b.png\timage\t5x5\tdot\n", false},
        {"ui/a.png\timage\t10x21\ta red box\nui/b.png\timage\t5x5\tdot\n", true},
        {"ui/a.png\timage\t10x20\ta red box\n", true},
        {"ui/a.png\timage\t10x20\ta red box\nui/b.png\timage\t5x5\tdot\nui/c.png\timage\t1x1\tnew\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ContentIdentity::artDigest(c.text) != same, c.differs);
    }
}

TEST(ContentIdentityTest, TablesCountEveryByteAndName) {
    const testsupport::TempFolder folder("flak-identity");
    ASSERT_TRUE(folder.made());
    const std::filesystem::path& dir = folder.path();
    std::ofstream(dir / "a1") << "table one";
    std::ofstream(dir / "b2") << "table two";
    const std::string first = ContentIdentity::tablesDigest(dir.string());
    EXPECT_EQ(ContentIdentity::tablesDigest(dir.string()), first);
    std::ofstream(dir / "b2") << "table twO";
    const std::string changed = ContentIdentity::tablesDigest(dir.string());
    EXPECT_NE(changed, first);
    std::filesystem::rename(dir / "b2", dir / "b3");
    EXPECT_NE(ContentIdentity::tablesDigest(dir.string()), changed);
}

}  // namespace

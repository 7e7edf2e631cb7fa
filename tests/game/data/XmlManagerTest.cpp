/*
 * Checks the path from a table's XML text to typed records. The parse tests pass text straight in
 * and cover field order, number rules and broken documents; the file tests place tables under a
 * temporary asset root and go through the loaders, whose flag chooses between the enciphered file
 * under a hashed name and the plain one. Both routes must give the same records, and a table that
 * cannot be read gives an empty list rather than an error. The small helpers for splitting text
 * and choosing a quality colour are tested at the end.
 */
#include "data/XmlManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/ConfigDocument.h"
#include "data/QualityColor.h"
#include "data/StringSplit.h"
#include "game/DataTestSupport.h"

namespace {

using datatest::TempAssetRoot;

// Deliberately untidy: fields in different orders, a name spread over several lines, a double
// space, a comment and a foreign element between the records, and an unknown field in the last
// one.
const char* const kTwoTanks = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- tanks -->
<Tanks>
  <!-- a comment under the root is not a record -->
  <Tank>
    <defense>2</defense><attack>4</attack><force>154</force><quality>2</quality>
    <image>tank_b</image><sName>火力  之王</sName><name>
        雷霆
    </name><id>2</id>
  </Tank>
  <Other><id>9</id></Other>
  <Tank><id>1</id><name>猎豹</name><sName>s</sName><image>tank_a</image>
    <quality>1</quality><force>130</force><attack>3</attack><defense>3</defense><extra>x</extra></Tank>
</Tanks>)";

TEST(XmlManagerParse, ReadsFieldsInAnyOrderAndSkipsOtherChildren) {
    std::vector<TankInfo> tanks = XmlManager::parseTankInfo(kTwoTanks, "Tank.xml");
    // Other is not a Tank, so it gives no record although it has an id.
    ASSERT_EQ(tanks.size(), 2u);
    // Records keep the order of the document; they are not sorted by id.
    EXPECT_EQ(tanks[0].id, 2);
    EXPECT_EQ(tanks[0].name, "雷霆");        // trimmed
    EXPECT_EQ(tanks[0].sName, "火力 之王");  // inner run condensed
    EXPECT_EQ(tanks[0].image, "tank_b");
    EXPECT_EQ(tanks[0].quality, 2);
    EXPECT_EQ(tanks[0].force, 154);
    EXPECT_EQ(tanks[0].attack, 4);
    EXPECT_EQ(tanks[0].defense, 2);
    EXPECT_EQ(tanks[1].id, 1);
    EXPECT_EQ(tanks[1].name, "猎豹");
}

// A list always has one number more than it has underscores. "3_" gives 3 and 0, and an empty
// element gives a single 0 rather than an empty list.
TEST(XmlManagerParse, NumberListsSplitAtEveryUnderscore) {
    struct Case {
        const char* planes;
        std::vector<int> expected;
    } cases[] = {
        {"7", {7}}, {"1_2_3", {1, 2, 3}},        {"1__2", {1, 0, 2}}, {"3_", {3, 0}},
        {"", {0}},  {"x_-4_12abc", {0, -4, 12}},
    };
    for (const Case& c : cases) {
        std::string xml = std::string("<Copters><Copter><id>1</id><copyId>2</copyId><planes>") + c.planes +
                          "</planes><boss>5</boss><scene>3</scene></Copter></Copters>";
        std::vector<CopterInfo> levels = XmlManager::parseCopterInfo(xml, "Copter.xml");
        ASSERT_EQ(levels.size(), 1u) << c.planes;
        EXPECT_EQ(levels[0].planes, c.expected) << '"' << c.planes << '"';
        // The fields around the list must be unaffected by whatever it contains.
        EXPECT_EQ(levels[0].copyId, 2);
        EXPECT_EQ(levels[0].boss, 5);
        EXPECT_EQ(levels[0].scene, 3);
    }
}

// Reading stops at the first character that does not fit: "12abc" gives 12, "1 2" gives 1, and
// text without a leading number gives 0. A value too large for an int is held at the maximum.
TEST(XmlManagerParse, NumbersFollowTheAtoiRule) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {
        {"abc", 0},
        {"  42", 42},
        {"-17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"1 2", 1},
        {"99999999999", 2147483647},
    };
    for (const Case& c : cases) {
        std::string xml = std::string("<Items><Item><id>0</id><price>") + c.text + "</price></Item></Items>";
        std::vector<ItemInfo> items = XmlManager::parseItemInfo(xml, "Item.xml");
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].price, c.expected) << '"' << c.text << '"';
    }
    // The minimum is written as a subtraction because 2147483648 does not fit an int, so negating
    // that literal would not be an int expression.
    EXPECT_EQ(atoiValue("-99999999999"), -2147483647 - 1);
}

// Gives nearly every field a value of its own, so that two fields swapped in a parser would show
// up.
TEST(XmlManagerParse, EveryTableReadsItsOwnFields) {
    std::vector<EquipInfo> equips = XmlManager::parseEquipInfo(
        "<E><Equip><id>4</id><image>item/prop_jia</image><name>甲</name><attributeName>生命：</attributeName>"
        "<attributeValue>100_220_360</attributeValue><value>0_0_0</value><price>2000_5000_0</price></Equip></"
        "E>",
        "IntensifyEquip.xml");
    ASSERT_EQ(equips.size(), 1u);
    EXPECT_EQ(equips[0].id, 4);
    EXPECT_EQ(equips[0].image, "item/prop_jia");
    EXPECT_EQ(equips[0].name, "甲");
    EXPECT_EQ(equips[0].attributeName, "生命：");
    EXPECT_EQ(equips[0].attributeValue, (std::vector<int>{100, 220, 360}));
    EXPECT_EQ(equips[0].value, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(equips[0].price, (std::vector<int>{2000, 5000, 0}));

    std::vector<EnemyInfo> enemies = XmlManager::parseEnemyInfo(
        "<Es><Enemy><type>2</type><id>7</id><image>enemy/boss03.png</image><blood>6500</blood>"
        "<attack>18</attack><boombEffect>bomb</boombEffect></Enemy></Es>",
        "Enemy.xml");
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0].type, 2);
    EXPECT_EQ(enemies[0].id, 7);
    EXPECT_EQ(enemies[0].image, "enemy/boss03.png");
    EXPECT_EQ(enemies[0].blood, 6500);
    EXPECT_EQ(enemies[0].attack, 18);
    EXPECT_EQ(enemies[0].boombEffect, "bomb");

    std::vector<CopyInfo> copies = XmlManager::parseCopyInfo(
        "<Cs><Copy><id>3</id><copyName>钢铁要塞</copyName><image>copy_pic03.png</image>"
        "<recommendTank>猛犸</recommendTank><copter>Copter03</copter><difficulty>5</difficulty></Copy></Cs>",
        "Copy.xml");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].id, 3);
    EXPECT_EQ(copies[0].copyName, "钢铁要塞");
    EXPECT_EQ(copies[0].image, "copy_pic03.png");
    EXPECT_EQ(copies[0].recommendTank, "猛犸");
    EXPECT_EQ(copies[0].copter, "Copter03");
    EXPECT_EQ(copies[0].difficulty, 5);

    std::vector<ItemInfo> items = XmlManager::parseItemInfo(
        "<Is><Item><id>0</id><image>item/prop_bomb</image><name>炸弹</name><attributeName>伤害：</"
        "attributeName>"
        "<attributeValue>5000</attributeValue><priceType>1</priceType><price>1000</price></Item></Is>",
        "Item.xml");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].image, "item/prop_bomb");
    EXPECT_EQ(items[0].name, "炸弹");
    EXPECT_EQ(items[0].attributeName, "伤害：");
    // An item's attribute value stays text, while the equipment field of the same name is a list
    // of numbers.
    EXPECT_EQ(items[0].attributeValue, "5000");
    EXPECT_EQ(items[0].priceType, 1);
    EXPECT_EQ(items[0].price, 1000);
}

// Broken tables load what can be read, never abort.
TEST(XmlManagerParse, BrokenDocumentsLoadTheRecordsReadSoFar) {
    // Starts with one complete record, so the 0 expected for this case shows that excessive
    // nesting drops the whole table, whereas a document that is merely cut off keeps what came
    // before.
    std::string tooDeep = "<Tanks><Tank><id>1</id></Tank>";
    for (int i = 0; i < 10000; ++i) tooDeep += "<a>";
    struct Case {
        const char* what;
        std::string xml;
        // In the cut-off case the second record counts too, because its id was read before the
        // text ended.
        size_t records;
    } cases[] = {
        {"empty text", "", 0},
        {"not XML", "just some words", 0},
        {"only a comment", "<!-- nothing -->", 0},
        {"root without records", "<Tanks></Tanks>", 0},
        {"record missing fields", "<Tanks><Tank><id>3</id></Tank></Tanks>", 1},
        {"fields without text", "<Tanks><Tank><id/><name></name><quality>  </quality></Tank></Tanks>", 1},
        {"cut off inside the second record", "<Tanks><Tank><id>1</id></Tank><Tank><id>2</id><na", 2},
        {"nested too deep for the parser", tooDeep, 0},
    };
    for (const Case& c : cases) {
        std::vector<TankInfo> tanks = XmlManager::parseTankInfo(c.xml, "Tank.xml");
        EXPECT_EQ(tanks.size(), c.records) << c.what;
        // None of these documents supplies a name or a quality, so the fields must hold their
        // empty defaults; an element with only spaces reads as 0.
        for (const TankInfo& tank : tanks) {
            EXPECT_TRUE(tank.name.empty()) << c.what;
            EXPECT_EQ(tank.quality, 0) << c.what;
        }
    }
    // A record with missing fields still keeps the ones it has.
    std::vector<TankInfo> partial =
        XmlManager::parseTankInfo("<Tanks><Tank><id>3</id></Tank></Tanks>", "Tank.xml");
    ASSERT_EQ(partial.size(), 1u);
    EXPECT_EQ(partial[0].id, 3);
}

// An enciphered table nested 40,000 deep overflowed the parser's stack (the byte 0x7f after '<'
// starts an element name for the parser); an oversized one was read whole before it was refused.
TEST(XmlManagerFiles, DeeplyNestedAndOversizedTablesGiveNoRecordsAndSaySo) {
    TempAssetRoot root;
    // The complete first record would be returned if the loader kept partial results here, so the
    // empty list below means the table was refused as a whole.
    std::string deep = "<Items><Item><id>1</id></Item>";
    for (int i = 0; i < 40000; ++i) deep += "<\x7f>";
    root.writeEnciphered("Item.xml", deep);
    // Capture has to start before the load, since the message is written to stderr during that
    // call.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(XmlManager::getItemInfo(true).empty());
    const std::string err = testing::internal::GetCapturedStderr();
    // Messages are said once per process, so this table is one no other test breaks this way.
    EXPECT_NE(err.find("Item.xml: elements nest deeper than 64 levels; no records read"), std::string::npos)
        << err;

    std::string huge = "<Copys><Copy><id>1</id></Copy></Copys>";
    // Pads a valid document with spaces to one byte over the limit, so its size is the only reason
    // to refuse it.
    huge.resize(ConfigDocument::kMaxBytes + 1, ' ');
    root.writeEnciphered("Copy.xml", huge);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(XmlManager::getCopyInfo(true).empty());
    const std::string sizeErr = testing::internal::GetCapturedStderr();
    EXPECT_NE(sizeErr.find("(config/Copy.xml) could not be read (larger than 1048576 bytes)"),
              std::string::npos)
        << sizeErr;
}

TEST(XmlManagerFiles, EncipheredAndPlainFilesGiveTheSameRecords) {
    TempAssetRoot root;
    // The plain and enciphered copies have different file names, so both can lie in the same
    // directory and each read finds its own.
    root.writePlain("Tank.xml", kTwoTanks);
    root.writeEnciphered("Tank.xml", kTwoTanks);
    std::vector<TankInfo> plain = XmlManager::getTankInfo(false);
    std::vector<TankInfo> enciphered = XmlManager::getTankInfo(true);
    // The sizes are asserted first because the loop indexes both lists with the same counter.
    ASSERT_EQ(plain.size(), 2u);
    ASSERT_EQ(enciphered.size(), 2u);
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(plain[i].id, enciphered[i].id);
        EXPECT_EQ(plain[i].name, enciphered[i].name);
        EXPECT_EQ(plain[i].sName, enciphered[i].sName);
    }
}

// Reads are answered from the file as it is at each call, also when it changes between calls.
TEST(XmlManagerFiles, EveryCallSeesTheCurrentFile) {
    TempAssetRoot root;
    const std::string one = "<Is><Item><id>0</id><price>1000</price></Item></Is>";
    const std::string two = "<Is><Item><id>0</id><price>1200</price></Item><Item><id>4</id></Item></Is>";
    root.writeEnciphered("Item.xml", one);
    ASSERT_EQ(XmlManager::getItemInfo(true).size(), 1u);
    // Replaces the file between two calls; a result kept from the first call would still show one
    // record and the price 1000.
    root.writeEnciphered("Item.xml", two);
    std::vector<ItemInfo> items = XmlManager::getItemInfo(true);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].price, 1200);
    // The same bytes read as plain text are another document.
    root.writePlain("Item.xml", one);
    EXPECT_EQ(XmlManager::getItemInfo(false).size(), 1u);
    std::string cipherOfOne = one;
    // Enciphers the copy in place and keeps its length, so the string can be written out as it
    // stands.
    CEncrpyDecrpyMgr::EncrpyData(cipherOfOne.data(), static_cast<int>(cipherOfOne.size()));
    // Now the plain name holds cipher text. Only the enciphered read may give a record; the plain
    // read must neither decipher it nor reuse the other result.
    root.writePlain("Item.xml", cipherOfOne);
    root.writeEnciphered("Item.xml", one);
    EXPECT_EQ(XmlManager::getItemInfo(true).size(), 1u);
    EXPECT_TRUE(XmlManager::getItemInfo(false).empty());
    // An empty file is treated like a missing one: no records and no failure.
    root.writeEnciphered("Item.xml", "");
    EXPECT_TRUE(XmlManager::getItemInfo(true).empty());
}

TEST(XmlManagerFiles, EncipheredReadUsesTheHashedNameOnly) {
    TempAssetRoot root;
    root.writePlain("Tank.xml", kTwoTanks);
    // Only the plain name exists, and the enciphered read must not fall back to it.
    EXPECT_TRUE(XmlManager::getTankInfo(true).empty());
    EXPECT_EQ(XmlManager::getTankInfo(false).size(), 2u);
}

TEST(XmlManagerFiles, LevelFilesAreFoundByDirectoryAndName) {
    TempAssetRoot root;
    root.writeEnciphered("Copter02.xml",
                         "<Cs><Copter><id>1</id><copyId>2</copyId><planes>3_4</planes><boss>2</boss>"
                         "<scene>2</scene></Copter></Cs>");
    std::vector<CopterInfo> levels = XmlManager::getCopterInfo("config/", "Copter02.xml", true);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].planes, (std::vector<int>{3, 4}));
    // A level file that does not exist and a null name both give an empty list, so callers need no
    // check of their own before asking.
    EXPECT_TRUE(XmlManager::getCopterInfo("config/", "Copter04.xml", true).empty());
    EXPECT_TRUE(XmlManager::getCopterInfo("config/", nullptr, true).empty());
}

TEST(XmlManagerFiles, MissingFilesGiveEmptyTables) {
    TempAssetRoot root;
    EXPECT_TRUE(XmlManager::getTankInfo(true).empty());
    EXPECT_TRUE(XmlManager::getCopyInfo(true).empty());
    EXPECT_TRUE(XmlManager::getItemInfo(true).empty());
    EXPECT_TRUE(XmlManager::getEquipInfo(true).empty());
    EXPECT_TRUE(XmlManager::getEnemyInfo(true).empty());
}

// Empty pieces are kept, at the ends as well as in the middle: "_" gives two empty strings, and
// empty text gives one.
TEST(StringSplit, OnePieceMoreThanSeparators) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"1_2_3", {"1", "2", "3"}}, {"abc", {"abc"}}, {"", {""}}, {"1__2", {"1", "", "2"}}, {"_", {"", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(getSubStringFromString(c.text, '_'), c.pieces) << c.text;
    // The separator may also be passed as a string, with the same result as the single character.
    EXPECT_EQ(getSubStringFromString("a_b", std::string("_")), (std::vector<std::string>{"a", "b"}));
}

// Only 1 and 2 have colours of their own; 3 and values outside the range, such as 0 and 99, share
// the last one.
TEST(QualityColor, ThreeClassesAndEverythingElsePurple) {
    struct Case {
        int quality;
        engine::Color3B colour;
    } cases[] = {
        {1, {0, 255, 0}}, {2, {23, 180, 255}}, {3, {228, 0, 255}}, {0, {228, 0, 255}}, {99, {228, 0, 255}},
    };
    for (const Case& c : cases) EXPECT_EQ(getQualityColor(c.quality), c.colour) << c.quality;
}

}  // namespace

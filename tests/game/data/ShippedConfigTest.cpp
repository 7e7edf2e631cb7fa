// The tables the build ships: they decipher to their sources and hold everything the game
// relies on (every record and field, ids that match across tables, three-entry level lists,
// only images and animations that the art provides).

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/XmlManager.h"
#include "game/DataTestSupport.h"

namespace {

// Climbs from the test data directory to the plain source tables, which the shipped ones are
// compared with.
const std::filesystem::path kSourceDir =
    std::filesystem::path(FLAK_TEST_DATA_DIR) / "../../../assets-src/config";

class ShippedConfigTest : public ::testing::Test {
protected:
    // The asset root belongs to the shared FileUtils, so it is switched to the built assets for
    // one test and put back in TearDown for the tests that follow.
    void SetUp() override { engine::FileUtils::instance().setAssetRoot(FLAK_ASSETS_OUT); }
    void TearDown() override { engine::FileUtils::instance().setAssetRoot(previousRoot); }

    // Initialised when the fixture is constructed, which is before SetUp runs, so it holds the
    // root from before the switch.
    std::string previousRoot = engine::FileUtils::instance().assetRoot();
};

// Reads one name per line, skipping blank lines and lines starting with #. If the file cannot be
// opened the set is empty, and every name looked up in it then fails.
std::set<std::string> artList() {
    std::set<std::string> names;
    std::ifstream in(kSourceDir / "ASSETS.txt");
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') names.insert(line);
    }
    return names;
}

// Appends the level as at least two digits: "tank/tank_a" at level 2 becomes "tank/tank_a02.png".
std::string levelImage(const std::string& prefix, int level) {
    char suffix[16];  // room for any int, so the compiler sees no truncation
    std::snprintf(suffix, sizeof suffix, "%02d", level);
    return prefix + suffix + ".png";
}

TEST_F(ShippedConfigTest, EveryTableDeciphersToItsSource) {
    std::vector<std::string> names = {"Tank.xml", "Copy.xml", "Item.xml", "IntensifyEquip.xml", "Enemy.xml"};
    // The level files have no fixed names here; each campaign names its own. Five tables plus one
    // file for each of three campaigns make the 8 expected below.
    for (const CopyInfo& copy : XmlManager::getCopyInfo(true)) names.push_back(copy.copter + ".xml");
    ASSERT_EQ(names.size(), 8u);
    for (const std::string& name : names) {
        // Compares the deciphered text with the source as a whole, so a single changed byte fails.
        EXPECT_EQ(XmlManager::readTable("config/", name, true), datatest::readSourceFile(kSourceDir / name))
            << name;
    }
}

TEST_F(ShippedConfigTest, TanksItemsAndEquipmentCoverEveryId) {
    std::vector<TankInfo> tanks = XmlManager::getTankInfo(true);
    // An ASSERT, because the loop and the equipment checks further down index this vector.
    ASSERT_EQ(tanks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TankInfo& tank = tanks[i];
        // Tanks must stand in id order starting at 1, since tanks[id - 1] is used below to find a
        // tank by its id.
        EXPECT_EQ(tank.id, i + 1);
        EXPECT_FALSE(tank.name.empty() || tank.sName.empty() || tank.image.empty()) << tank.id;
        EXPECT_TRUE(tank.quality >= 1 && tank.quality <= 3) << tank.id;
        EXPECT_TRUE(tank.attack >= 1 && tank.attack <= 5 && tank.defense >= 1 && tank.defense <= 5)
            << tank.id;
        EXPECT_GT(tank.force, 0) << tank.id;
    }

    std::vector<EquipInfo> equips = XmlManager::getEquipInfo(true);
    std::set<int> equipIds;
    for (const EquipInfo& equip : equips) {
        equipIds.insert(equip.id);
        EXPECT_FALSE(equip.image.empty() || equip.name.empty() || equip.attributeName.empty()) << equip.id;
        // The three size checks stop the test before the entries 0 to 2 are read from a list that
        // is too short.
        ASSERT_GE(equip.attributeValue.size(), 3u) << equip.id;
        ASSERT_GE(equip.value.size(), 3u) << equip.id;
        ASSERT_GE(equip.price.size(), 3u) << equip.id;
        // Each upgrade must be worth buying and cost something.
        EXPECT_TRUE(equip.attributeValue[0] > 0 && equip.attributeValue[0] < equip.attributeValue[1] &&
                    equip.attributeValue[1] < equip.attributeValue[2])
            << equip.id;
        // Three levels have two steps between them, so only the first two prices must be positive;
        // the third may be 0.
        EXPECT_TRUE(equip.price[0] > 0 && equip.price[1] > 0) << equip.id;
        // Ids 1 to 3 stand for the tanks themselves: their second list must rise as well, and
        // their image must be that of the tank with the same id, with the tank/ directory in
        // front.
        if (equip.id <= 3) {
            EXPECT_TRUE(equip.value[0] > 0 && equip.value[0] < equip.value[1] &&
                        equip.value[1] < equip.value[2])
                << equip.id;
            EXPECT_EQ(equip.image, "tank/" + tanks[equip.id - 1].image);
        }
    }
    EXPECT_EQ(equipIds, (std::set<int>{1, 2, 3, 4, 5}));
    // The set above hides repeated ids, so the count is checked too: five ids in five records
    // means no duplicates.
    EXPECT_EQ(equips.size(), 5u);

    std::vector<ItemInfo> items = XmlManager::getItemInfo(true);
    std::set<int> itemIds;
    for (const ItemInfo& item : items) {
        itemIds.insert(item.id);
        EXPECT_FALSE(item.image.empty() || item.name.empty()) << item.id;
        EXPECT_GT(item.price, 0) << item.id;
        if (item.id == 0) {
            EXPECT_EQ(item.price, 1000);  // the price of a bomb bought in battle
        }
        // Every item except 0 must sell a piece of equipment with the same id and show the same
        // picture.
        if (item.id >= 1) {
            auto equip = std::find_if(equips.begin(), equips.end(),
                                      [&](const EquipInfo& e) { return e.id == item.id; });
            // Stops before the iterator is dereferenced when no equipment has this id.
            ASSERT_NE(equip, equips.end());
            EXPECT_EQ(item.image, equip->image) << item.id;
        }
    }
    // Six different ids in at most six records also rule out duplicates.
    EXPECT_EQ(itemIds, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_LE(items.size(), 6u);  // the shop grid has six places
}

TEST_F(ShippedConfigTest, CampaignsHoldEightPlayableLevels) {
    std::vector<EnemyInfo> enemies = XmlManager::getEnemyInfo(true);
    // An enemy is identified by type and id together, since both types use ids from 1 up. One
    // without blood does not count as present.
    auto has = [&](int type, int id) {
        return std::any_of(enemies.begin(), enemies.end(),
                           [&](const EnemyInfo& e) { return e.type == type && e.id == id && e.blood > 0; });
    };
    for (int kind = 0; kind <= 12; ++kind) EXPECT_TRUE(has(1, kind)) << "aircraft " << kind;
    for (int boss = 1; boss <= 7; ++boss) EXPECT_TRUE(has(2, boss)) << "boss " << boss;

    std::vector<CopyInfo> copies = XmlManager::getCopyInfo(true);
    ASSERT_EQ(copies.size(), 3u);
    std::set<int> bossesUsed;
    for (int c = 0; c < 3; ++c) {
        const CopyInfo& copy = copies[c];
        EXPECT_EQ(copy.id, c + 1);
        EXPECT_FALSE(copy.copyName.empty() || copy.image.empty() || copy.recommendTank.empty());
        EXPECT_TRUE(copy.difficulty >= 1 && copy.difficulty <= 5);
        // The campaign record gives the file name without its extension, so .xml is added here.
        std::vector<CopterInfo> levels =
            XmlManager::getCopterInfo("config/", (copy.copter + ".xml").c_str(), true);
        // Levels are looked up by campaign id and level number, so their order in the file does
        // not matter and extra records do no harm.
        for (int pass = 1; pass <= 8; ++pass) {
            auto level = std::find_if(levels.begin(), levels.end(), [&](const CopterInfo& l) {
                return l.copyId == copy.id && l.id == pass;
            });
            ASSERT_NE(level, levels.end()) << copy.copter << " level " << pass;
            EXPECT_FALSE(level->planes.empty());
            // Every aircraft and boss a level names must exist in the enemy table, under type 1
            // and type 2 respectively.
            for (int kind : level->planes) EXPECT_TRUE(has(1, kind)) << copy.copter << " level " << pass;
            EXPECT_TRUE(has(2, level->boss)) << copy.copter << " level " << pass;
            EXPECT_TRUE(level->scene >= 1 && level->scene <= 3) << copy.copter << " level " << pass;
            bossesUsed.insert(level->boss);
        }
    }
    // Boss 7 belongs to the first battle (a fixed level, no level file); the campaigns meet the other six.
    EXPECT_EQ(bossesUsed, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

// The art generator draws what ASSETS.txt lists; every name the tables use must be on it.
TEST_F(ShippedConfigTest, TablesNameOnlyListedImagesAndAnimations) {
    std::set<std::string> listed = artList();
    std::vector<std::string> used;
    for (const TankInfo& tank : XmlManager::getTankInfo(true)) {
        // A tank needs two pictures for each of its three levels: for image tank_a these are
        // tank/tank_a01.png and tank/tank_a_fire01.png, and so on up to 03.
        for (int level = 1; level <= 3; ++level) {
            used.push_back(levelImage("tank/" + tank.image, level));
            used.push_back(levelImage("tank/" + tank.image + "_fire", level));
        }
    }
    for (const EquipInfo& equip : XmlManager::getEquipInfo(true)) {
        // Equipment images already include their directory, unlike the tank images above.
        for (int level = 1; level <= 3; ++level) used.push_back(levelImage(equip.image, level));
    }
    for (const ItemInfo& item : XmlManager::getItemInfo(true)) {
        // The other items share their picture with equipment, which the loop above has already
        // covered.
        if (item.id == 0) used.push_back(item.image + ".png");
    }
    for (const CopyInfo& copy : XmlManager::getCopyInfo(true)) {
        // Campaign images carry their own extension, so only the directory is added.
        used.push_back("ui/" + copy.image);
        for (const CopterInfo& level :
             XmlManager::getCopterInfo("config/", (copy.copter + ".xml").c_str(), true)) {
            // A scene's background comes in three parts: scene 2 needs pk_background_02_01.png to
            // pk_background_02_03.png.
            for (int band = 1; band <= 3; ++band) {
                char path[64];
                std::snprintf(path, sizeof path, "scene/pk_background_%02d_%02d.png", level.scene, band);
                used.push_back(path);
            }
        }
    }
    for (const EnemyInfo& enemy : XmlManager::getEnemyInfo(true)) {
        // Goes in without directory or extension, so the list must hold the bare animation name as
        // well as image paths.
        used.push_back(enemy.boombEffect);
        if (enemy.type == 2) {
            EXPECT_TRUE(enemy.boombEffect == "bomb" || enemy.boombEffect == "exp03") << enemy.id;
        } else {
            EXPECT_TRUE(enemy.boombEffect == "exp01" || enemy.boombEffect == "exp03") << enemy.id;
        }
    }
    for (const std::string& name : used) EXPECT_TRUE(listed.count(name)) << name << " is not in ASSETS.txt";
}

}  // namespace

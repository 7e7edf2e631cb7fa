/*
 * Checks how the data manager turns the player's profile and the XML tables into attack and hit
 * points. Each test starts from a fresh profile over fixture tables, changes the fighting tank,
 * the levels or the owned equipment, and reads the result. Attack values follow such a change at
 * once, but hit points are a stored value that moves only when updateHp is called. Look-ups that
 * find no record give an empty one.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/GameDataManager.h"
#include "game/DataTestSupport.h"

namespace {

// A profile over a small enciphered fixture table set.
class CombatValuesTest : public datatest::FreshProfileTest {
protected:
    void SetUp() override {
        FreshProfileTest::SetUp();
        // The fixtures are kept as plain text and enciphered into the temporary root, so the
        // manager reads them through the same deciphering as real tables.
        for (const char* name : {"IntensifyEquip.xml", "Tank.xml", "Copy.xml", "Item.xml"}) {
            root.writeEnciphered(
                name, datatest::readSourceFile(std::string(FLAK_TEST_DATA_DIR) + "/combat/" + name));
        }
    }

    datatest::TempAssetRoot root;
    GameDataManager* data = GameDataManager::shareInstance();
};

TEST_F(CombatValuesTest, FreshProfileUsesLevelOneOfTankOne) {
    data->updateHp();
    EXPECT_EQ(data->getHp(), 101);
    EXPECT_EQ(data->getTankAttact(), 11);
}

TEST_F(CombatValuesTest, ArmourAddsItsBonusOnlyWhenOwned) {
    data->setIntensifyValueWithEquipId(4, 2);
    data->setIntensifyValueWithEquipId(1, 3);
    data->updateHp();
    // Tank 1 at level 3 gives 103. The armour, item 4, already has level 2 but is not owned yet,
    // so it adds nothing.
    EXPECT_EQ(data->getHp(), 103);
    data->addEquipForId(4);
    data->updateHp();
    // Level 2 picks the second of the armour's values 41, 42, 43.
    EXPECT_EQ(data->getHp(), 103 + 42);
}

TEST_F(CombatValuesTest, MissileAttackNeedsTheLauncherAndFollowsItsLevel) {
    EXPECT_EQ(data->getDaoDanAttact(), 0);
    data->addEquipForId(5);
    // An owned launcher without a stored upgrade counts as level 1 and gives 51. Level 3 gives 53.
    EXPECT_EQ(data->getDaoDanAttact(), 51);
    data->setIntensifyValueWithEquipId(5, 3);
    EXPECT_EQ(data->getDaoDanAttact(), 53);
}

TEST_F(CombatValuesTest, ValuesFollowTheFightingTank) {
    data->addEquipForId(4);
    data->setCurrentFightTank(3);
    data->setIntensifyValueWithEquipId(3, 2);
    EXPECT_EQ(data->getTankAttact(), 32);
    EXPECT_EQ(data->getHp(), 999);  // stored value until the next refresh
    data->updateHp();
    // 302 is tank 3 at level 2, and 41 is the armour at level 1.
    EXPECT_EQ(data->getHp(), 302 + 41);
}

TEST_F(CombatValuesTest, BadProfileOrTableValuesStayInsideTheLists) {
    struct Case {
        int tank;
        int level;
        int attack;
        int hp;
    } cases[] = {
        {1, 0, 11, 101},  // level below 1 counts as 1
        {1, 7, 13, 103},  // level above 3 counts as 3
        {2, 3, 21, 0},    // short lists give their last entry
    };
    for (const Case& c : cases) {
        data->setCurrentFightTank(c.tank);
        data->setIntensifyValueWithEquipId(c.tank, c.level);
        EXPECT_EQ(data->getTankAttact(), c.attack) << c.tank << " at " << c.level;
        data->updateHp();
        EXPECT_EQ(data->getHp(), c.hp) << c.tank << " at " << c.level;
    }
}

TEST_F(CombatValuesTest, BombDamageIsFixed) {
    EXPECT_EQ(data->getBoombAttact(), 5000);
}

TEST_F(CombatValuesTest, LookUpsFindRecordsByIdOrGiveEmptyOnes) {
    TankInfo tank = data->getTankInfoById(3);
    EXPECT_EQ(tank.id, 3);
    EXPECT_EQ(tank.name, "三号");
    EXPECT_EQ(tank.defense, 5);
    TankInfo missing = data->getTankInfoById(9);
    // A missing record shows as id 0 and an empty name.
    EXPECT_EQ(missing.id, 0);
    EXPECT_TRUE(missing.name.empty());

    // Item 0 is a real record, so for items a missing one is told by its empty name and not by its
    // id.
    EXPECT_EQ(data->getItemInfoById(0).price, 1000);
    EXPECT_EQ(data->getItemInfoById(5).name, "导弹");
    EXPECT_TRUE(data->getItemInfoById(3).name.empty());

    EquipInfo armour = data->getEquipInfoById(4);
    EXPECT_EQ(armour.attributeValue, (std::vector<int>{41, 42, 43}));
    EXPECT_TRUE(data->getEquipInfoById(6).attributeValue.empty());

    EXPECT_EQ(data->getPassXmlByCopyId(2), "LevelsTwo");
    EXPECT_EQ(data->getPassXmlByCopyId(4), "");
}

// Without a record for the fighting tank there is nothing to compute: the stored hit points
// stay as they were rather than dropping to 0.
TEST_F(CombatValuesTest, MissingRecordsGiveZeroAttackAndKeepTheStoredHp) {
    // 420 differs from the fresh profile's 999 and from the computed values, so finding it again
    // proves that updateHp left it alone.
    data->setHp(420);
    data->setCurrentFightTank(9);
    EXPECT_EQ(data->getTankAttact(), 0);
    data->updateHp();
    EXPECT_EQ(data->getHp(), 420);

    // While this empty root is in place there are no tables to read. Tank 1 and the launcher,
    // worth 11 and 51 over the fixtures, therefore give 0, and the stored hit points stay.
    datatest::TempAssetRoot empty;
    data->setCurrentFightTank(1);
    data->addEquipForId(5);
    EXPECT_EQ(data->getTankAttact(), 0);
    EXPECT_EQ(data->getDaoDanAttact(), 0);
    data->updateHp();
    EXPECT_EQ(data->getHp(), 420);
}

}  // namespace

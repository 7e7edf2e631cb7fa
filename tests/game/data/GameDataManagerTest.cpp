/*
 * Checks the player's profile: default values, the limits on gold and bombs, the
 * underscore-separated list of owned equipment, and upgrade levels kept per id. The manager is one
 * shared object and its values end up in the shared KeyValueStore, so the tests set a value
 * through the manager and read it back from either side. Each test starts from a fresh profile.
 * The last test points the store at a file of its own to count writes and then reopens it.
 */
#include "data/GameDataManager.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "game/DataTestSupport.h"
#include "store/KeyValueStore.h"

namespace {

using datatest::FreshProfileTest;
using engine::KeyValueStore;

class GameDataManagerTest : public FreshProfileTest {
protected:
    GameDataManager* data = GameDataManager::shareInstance();
};

// Nothing is set beforehand, so every value here is the getter's fallback. Ids 1 to 3 are owned
// from the start, and an id with no stored upgrade reads as level 1.
TEST_F(GameDataManagerTest, FreshProfileReadsEveryDefault) {
    EXPECT_TRUE(data->getIsNew());
    EXPECT_EQ(data->getUserGold(), 0);
    EXPECT_EQ(data->getHp(), 999);
    EXPECT_EQ(data->getBoombNum(), 0);
    EXPECT_EQ(data->getCurrentCopy(), 1);
    EXPECT_EQ(data->getCurrentPass(), 1);
    EXPECT_EQ(data->getCurrentFightTank(), 1);
    EXPECT_TRUE(data->getIsPlayBackMusic());
    EXPECT_TRUE(data->getIsPlayEffectMusic());
    EXPECT_EQ(data->getEquipIdForString(), "1_2_3");
    for (int id : {1, 2, 3}) EXPECT_TRUE(data->userHaveEquip(id)) << id;
    for (int id : {0, 4, 5}) EXPECT_FALSE(data->userHaveEquip(id)) << id;
    for (int id = 0; id <= 5; ++id) EXPECT_EQ(data->getIntensifyValueFromEquipId(id), 1) << id;
}

TEST_F(GameDataManagerTest, SharedInstanceIsOneObject) {
    EXPECT_EQ(GameDataManager::shareInstance(), data);
}

TEST_F(GameDataManagerTest, ChangeGoldRefusesToGoBelowZero) {
    data->setUserGold(400);
    // 400 - 500 would be negative, so the call returns false and leaves the balance alone;
    // spending exactly 400 is allowed and ends at 0.
    EXPECT_FALSE(data->changeGold(-500));
    EXPECT_EQ(data->getUserGold(), 400);
    EXPECT_TRUE(data->changeGold(-400));
    EXPECT_EQ(data->getUserGold(), 0);
    EXPECT_TRUE(data->changeGold(1600));
    EXPECT_EQ(data->getUserGold(), 1600);
}

TEST_F(GameDataManagerTest, ChangeBoombNumRefusesToGoBelowZero) {
    EXPECT_FALSE(data->changeBoombNum(-1));
    EXPECT_EQ(data->getBoombNum(), 0);
    EXPECT_TRUE(data->changeBoombNum(3));
    EXPECT_TRUE(data->changeBoombNum(-1));
    EXPECT_EQ(data->getBoombNum(), 2);
}

TEST_F(GameDataManagerTest, ChangeGoldSaturatesInsteadOfWrapping) {
    // 2147483000 + 5000 is past the int maximum, so the sum is held at 2147483647. The call still
    // reports success.
    data->setUserGold(2147483000);
    EXPECT_TRUE(data->changeGold(5000));
    EXPECT_EQ(data->getUserGold(), 2147483647);
}

// The list is not a set: adding id 4 twice stores it twice, and the order of purchase is kept.
TEST_F(GameDataManagerTest, AddEquipAppendsEvenWhenOwned) {
    data->addEquipForId(4);
    data->addEquipForId(4);
    EXPECT_EQ(data->getEquipIdForString(), "1_2_3_4_4");
    EXPECT_EQ(data->getEquipsId(), (std::vector<int>{1, 2, 3, 4, 4}));
    EXPECT_TRUE(data->userHaveEquip(4));
    EXPECT_FALSE(data->userHaveEquip(5));
}

TEST_F(GameDataManagerTest, EquipListTextsParseByTheAtoiRule) {
    struct Case {
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {"", {0}}, {"5", {5}}, {"1__4", {1, 0, 4}}, {"1_4_", {1, 4, 0}}, {"2x_ 3_-1", {2, 3, -1}},
    };
    // Each piece between underscores becomes one number, and a piece with no digits becomes 0:
    // "1__4" gives 1, 0, 4, and "2x_ 3_-1" gives 2, 3, -1 because leading spaces and trailing
    // letters are ignored.
    for (const Case& c : cases) {
        data->setEquipIds(c.text);
        EXPECT_EQ(data->getEquipsId(), c.ids) << '"' << c.text << '"';
    }
    // An empty list still has one empty piece, which reads as id 0. It also replaces the default,
    // so id 1 is no longer owned.
    data->setEquipIds("");
    EXPECT_TRUE(data->userHaveEquip(0));
    EXPECT_FALSE(data->userHaveEquip(1));
}

TEST_F(GameDataManagerTest, UpgradeLevelsAreKeptPerId) {
    data->setIntensifyValueWithEquipId(5, 2);
    data->setIntensifyValueWithEquipId(1, 3);
    EXPECT_EQ(data->getIntensifyValueFromEquipId(5), 2);
    EXPECT_EQ(data->getIntensifyValueFromEquipId(1), 3);
    for (int id : {0, 2, 3, 4}) EXPECT_EQ(data->getIntensifyValueFromEquipId(id), 1) << id;
    // The id is part of the key, which is what keeps the levels of different equipment apart.
    EXPECT_EQ(KeyValueStore::instance().getInt("G_Intensify_5"), 2);
}

TEST_F(GameDataManagerTest, EverySetterWritesItsOwnKey) {
    // Each value differs from its default, because a setter given the current value writes nothing
    // and would prove nothing.
    data->setIsNew(false);
    data->setUserGold(12);
    data->setHp(345);
    data->setBoombNum(6);
    data->setCurrentCopy(2);
    data->setCurrentPass(7);
    data->setCurrentFightTank(3);
    data->setIsPlayBackMusic(false);
    data->setIsPlayEffectMusic(false);
    data->setEquipIds("1_5");

    KeyValueStore& store = KeyValueStore::instance();
    // The fallback passed here is true, so a false result can only come from the stored value.
    EXPECT_FALSE(store.getBool("G_new", true));
    EXPECT_EQ(store.getInt("G_gold"), 12);
    EXPECT_EQ(store.getInt("G_hp"), 345);
    EXPECT_EQ(store.getInt("G_boomb"), 6);
    EXPECT_EQ(store.getInt("G_cCopyId"), 2);
    EXPECT_EQ(store.getInt("G_cPassId"), 7);
    EXPECT_EQ(store.getInt("G_fightTank"), 3);
    EXPECT_FALSE(store.getBool("G_backMusic", true));
    EXPECT_FALSE(store.getBool("G_effectMusic", true));
    EXPECT_EQ(store.getString("G_equipIds"), "1_5");
    EXPECT_FALSE(store.isDirty());
}

// The profile on disk must be current after every setter, and an unchanged value must not
// rewrite it.
TEST_F(GameDataManagerTest, SettersFlushAtOnceAndSkipUnchangedValues) {
    datatest::TempAssetRoot scratch;
    std::string file = (scratch.dir() / "profile").string();
    KeyValueStore& store = KeyValueStore::instance();
    // Opening a file in the scratch directory gives the store a real place to write to.
    ASSERT_TRUE(store.open(file));

    data->setUserGold(700);
    data->addEquipForId(5);
    int writes = store.writeCount();
    // One write for the gold and one for the equipment.
    EXPECT_EQ(writes, 2);
    // None of the next three calls may write: the gold is the same, the text equals the default
    // list plus id 5, and 700 - 701 is refused.
    data->setUserGold(700);
    data->setEquipIds("1_2_3_5");
    EXPECT_FALSE(data->changeGold(-701));
    EXPECT_EQ(store.writeCount(), writes);

    // Opening the file again makes the store load from disk, so the values below were really
    // saved.
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(data->getUserGold(), 700);
    EXPECT_TRUE(data->userHaveEquip(5));
}

}  // namespace

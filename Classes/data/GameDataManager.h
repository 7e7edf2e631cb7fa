#pragma once
// The player's profile and the combat values derived from it. Nothing is held in memory: every
// getter reads the key-value store, every setter writes its key and flushes at once, so the
// profile on disk is always current. Writing a value a key already holds is not a change and
// does not touch the disk.
//
// Equipment ids: 0 the bomb (counted, never owned), 1 to 3 the tanks, 4 the armour, 5 the
// missile launcher. Upgrade levels run 1 to 3.

#include <string>
#include <vector>

#include "base/CurrentInstance.h"
#include "base/Ref.h"
#include "data/EquipInfo.h"
#include "data/ItemInfo.h"
#include "data/TankInfo.h"

class GameDataManager : public engine::Ref, public engine::CurrentInstance<GameDataManager> {
public:
    // The one instance, created on first use; it lives until the process ends.
    static GameDataManager* shareInstance();
    ~GameDataManager() override;

    bool getIsNew() const;
    void setIsNew(bool isNew);

    int getUserGold() const;
    void setUserGold(int gold);
    // Adds delta; refuses (false, nothing written) when the result would be negative.
    bool changeGold(int delta);

    int getHp() const;
    void setHp(int hp);

    int getBoombNum() const;
    void setBoombNum(int count);
    bool changeBoombNum(int delta);

    int getCurrentCopy() const;
    void setCurrentCopy(int copyId);
    int getCurrentPass() const;
    void setCurrentPass(int passId);
    // Progress a damaged or hand-edited profile holds outside what play can reach is stored back
    // as the nearest reachable value, with a line on the log per key; nothing else is touched.
    // Campaigns run from 1 to one past the last (every campaign won; only bounded when the
    // campaign table lists any), levels from 1 to kPassesPerCopy. Run once at start-up, so
    // the level lists open what the player has won.
    void keepProgressInRange();

    // Owned equipment: decimal ids joined by "_" in the order they were added ("1_2_3").
    std::string getEquipIdForString() const;
    void setEquipIds(const std::string& ids);
    // Appends the id even when it is already owned.
    void addEquipForId(int id);
    std::vector<int> getEquipsId() const;
    bool userHaveEquip(int id) const;

    int getIntensifyValueFromEquipId(int id) const;
    void setIntensifyValueWithEquipId(int id, int level);

    int getCurrentFightTank() const;
    void setCurrentFightTank(int tankId);

    bool getIsPlayBackMusic() const;
    void setIsPlayBackMusic(bool on);
    bool getIsPlayEffectMusic() const;
    void setIsPlayEffectMusic(bool on);

    // Record look-ups; each loads its table afresh. An id no record carries gives an empty
    // record (empty strings and lists, zero numbers).
    TankInfo getTankInfoById(int id) const;
    ItemInfo getItemInfoById(int id) const;
    EquipInfo getEquipInfoById(int id) const;
    // The level file base name of a campaign; "" when no campaign has the id.
    std::string getPassXmlByCopyId(int copyId) const;

    // Combat values, recomputed from the profile and the tables at every call.
    int getTankAttact() const;
    // 0 while the missile launcher is not owned.
    int getDaoDanAttact() const;
    int getBoombAttact() const;
    // Stores the fighting tank's hit points (its own at its level, plus the armour's bonus when
    // owned) in the profile.
    void updateHp();

    static constexpr int kBoombAttack = 5000;
    static constexpr int kPassesPerCopy = 8;

private:
    GameDataManager() = default;
    // The per-level entry of a list for a stored level; levels outside 1 to 3 count as the
    // nearest valid one and a short list gives its last entry (0 when empty).
    static int valueAtLevel(const std::vector<int>& values, int level);
};

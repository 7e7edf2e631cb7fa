/*
 * Maps the player's profile onto string keys of the key-value store and works out combat numbers
 * from it. A getter supplies a default while its key has no value, so a fresh profile needs no
 * set-up step. Table look-ups load enciphered lists through XmlManager, findById picks the record,
 * and valueAtLevel turns the stored upgrade level into a list entry. Attack values are computed on
 * request, but hit points are stored: getHp reads what was last written, so updateHp has to run
 * after a change of tank, level or armour before getHp reflects it.
 */
#include "data/GameDataManager.h"

#include <algorithm>
#include <climits>

#include "base/Log.h"
#include "data/ConfigDocument.h"
#include "data/StringSplit.h"
#include "data/XmlManager.h"
#include "store/KeyValueStore.h"

namespace {

// These strings are the stored format: under a changed key, existing profiles would read as the
// default.
const char* const kKeyNew = "G_new";
const char* const kKeyGold = "G_gold";
const char* const kKeyHp = "G_hp";
const char* const kKeyBoomb = "G_boomb";
const char* const kKeyCopy = "G_cCopyId";
const char* const kKeyPass = "G_cPassId";
const char* const kKeyEquipIds = "G_equipIds";
const char* const kKeyFightTank = "G_fightTank";
const char* const kKeyBackMusic = "G_backMusic";
const char* const kKeyEffectMusic = "G_effectMusic";
// The three tanks count as owned before anything is stored; the first addEquipForId writes them
// out together with the new id.
const char* const kDefaultEquipIds = "1_2_3";

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

std::string intensifyKey(int id) {
    return "G_Intensify_" + std::to_string(id);
}

void writeInt(const std::string& key, int value) {
    store().setInt(key, value);
    store().flush();
}

void writeBool(const std::string& key, bool value) {
    store().setBool(key, value);
    store().flush();
}

template <class Record>
Record findById(const std::vector<Record>& records, int id) {
    // With duplicate ids the first record in file order wins.
    for (const Record& record : records) {
        if (record.id == id) return record;
    }
    // The empty record has id 0, which is also a valid id in the shop table, so an id of 0 alone
    // does not prove a miss.
    return Record{};
}

}  // namespace

GameDataManager* GameDataManager::shareInstance() {
    if (!current()) {
        auto* made = new GameDataManager();
        made->makeCurrent(made);
    }
    return current();
}

GameDataManager::~GameDataManager() = default;

bool GameDataManager::getIsNew() const {
    return store().getBool(kKeyNew, true);
}

void GameDataManager::setIsNew(bool isNew) {
    writeBool(kKeyNew, isNew);
}

int GameDataManager::getUserGold() const {
    return store().getInt(kKeyGold, 0);
}

void GameDataManager::setUserGold(int gold) {
    writeInt(kKeyGold, gold);
}

bool GameDataManager::changeGold(int delta) {
    // The sum is taken in 64 bits so that it cannot overflow before the checks. With 100 gold, a
    // delta of -150 gives -50 and is refused, while -100 gives 0 and is accepted.
    long long result = static_cast<long long>(getUserGold()) + delta;
    if (result < 0) return false;
    // Gold earned past the int range stays at the largest amount rather than wrapping negative.
    setUserGold(static_cast<int>(std::min<long long>(result, INT_MAX)));
    return true;
}

int GameDataManager::getHp() const {
    return store().getInt(kKeyHp, 999);
}

void GameDataManager::setHp(int hp) {
    writeInt(kKeyHp, hp);
}

int GameDataManager::getBoombNum() const {
    return store().getInt(kKeyBoomb, 0);
}

void GameDataManager::setBoombNum(int count) {
    writeInt(kKeyBoomb, count);
}

bool GameDataManager::changeBoombNum(int delta) {
    long long result = static_cast<long long>(getBoombNum()) + delta;
    if (result < 0) return false;
    // Capped like gold: 2147483647 plus 1 stays 2147483647.
    setBoombNum(static_cast<int>(std::min<long long>(result, INT_MAX)));
    return true;
}

int GameDataManager::getCurrentCopy() const {
    return store().getInt(kKeyCopy, 1);
}

void GameDataManager::setCurrentCopy(int copyId) {
    writeInt(kKeyCopy, copyId);
}

int GameDataManager::getCurrentPass() const {
    return store().getInt(kKeyPass, 1);
}

void GameDataManager::setCurrentPass(int passId) {
    writeInt(kKeyPass, passId);
}

void GameDataManager::keepProgressInRange() {
    const int campaigns = static_cast<int>(XmlManager::getCopyInfo(true).size());
    // With 3 campaigns the highest value is 4, meaning all are won. An empty table leaves the
    // upper end open, since clamping to 0 + 1 would throw the player back to campaign 1.
    const int lastCopy = campaigns > 0 ? campaigns + 1 : INT_MAX;
    const struct {
        const char* key;
        const char* what;
        int value;
        int lowest;
        int highest;
    } progress[] = {
        {kKeyCopy, "campaign", getCurrentCopy(), 1, lastCopy},
        {kKeyPass, "level", getCurrentPass(), 1, kPassesPerCopy},
    };
    for (const auto& p : progress) {
        const int kept = std::clamp(p.value, p.lowest, p.highest);
        // Values in range are neither logged nor written.
        if (kept == p.value) continue;
        const std::string range = p.highest == INT_MAX
                                      ? "from " + std::to_string(p.lowest)
                                      : std::to_string(p.lowest) + " to " + std::to_string(p.highest);
        engine::Log::warn("profile: %s %d is out of range (%s %s); it is loaded as %d", p.key, p.value,
                          p.what, range.c_str(), kept);
        writeInt(p.key, kept);
    }
}

std::string GameDataManager::getEquipIdForString() const {
    return store().getString(kKeyEquipIds, kDefaultEquipIds);
}

void GameDataManager::setEquipIds(const std::string& ids) {
    store().setString(kKeyEquipIds, ids);
    store().flush();
}

void GameDataManager::addEquipForId(int id) {
    // For example, "1_2_3" and id 5 give "1_2_3_5".
    setEquipIds(getEquipIdForString() + "_" + std::to_string(id));
}

std::vector<int> GameDataManager::getEquipsId() const {
    return parseIntList(getEquipIdForString());
}

bool GameDataManager::userHaveEquip(int id) const {
    std::vector<int> owned = getEquipsId();
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

int GameDataManager::getIntensifyValueFromEquipId(int id) const {
    // Equipment that was never upgraded is at level 1.
    return store().getInt(intensifyKey(id), 1);
}

void GameDataManager::setIntensifyValueWithEquipId(int id, int level) {
    writeInt(intensifyKey(id), level);
}

int GameDataManager::getCurrentFightTank() const {
    return store().getInt(kKeyFightTank, 1);
}

void GameDataManager::setCurrentFightTank(int tankId) {
    writeInt(kKeyFightTank, tankId);
}

bool GameDataManager::getIsPlayBackMusic() const {
    return store().getBool(kKeyBackMusic, true);
}

void GameDataManager::setIsPlayBackMusic(bool on) {
    writeBool(kKeyBackMusic, on);
}

bool GameDataManager::getIsPlayEffectMusic() const {
    return store().getBool(kKeyEffectMusic, true);
}

void GameDataManager::setIsPlayEffectMusic(bool on) {
    writeBool(kKeyEffectMusic, on);
}

TankInfo GameDataManager::getTankInfoById(int id) const {
    return findById(XmlManager::getTankInfo(true), id);
}

ItemInfo GameDataManager::getItemInfoById(int id) const {
    return findById(XmlManager::getItemInfo(true), id);
}

EquipInfo GameDataManager::getEquipInfoById(int id) const {
    return findById(XmlManager::getEquipInfo(true), id);
}

std::string GameDataManager::getPassXmlByCopyId(int copyId) const {
    return findById(XmlManager::getCopyInfo(true), copyId).copter;
}

int GameDataManager::valueAtLevel(const std::vector<int>& values, int level) {
    if (values.empty()) return 0;
    // Clamping comes before the subtraction, so level 0 gives index 0 instead of wrapping to a
    // huge unsigned number. Level 7 counts as 3 and gives index 2, which the next line lowers to 1
    // for a list of two entries.
    size_t index = static_cast<size_t>(std::clamp(level, 1, 3) - 1);
    return values[std::min(index, values.size() - 1)];
}

int GameDataManager::getTankAttact() const {
    int tank = getCurrentFightTank();
    // A tank's id is also its equipment id, so one number finds both the record and the upgrade
    // level.
    return valueAtLevel(getEquipInfoById(tank).attributeValue, getIntensifyValueFromEquipId(tank));
}

int GameDataManager::getDaoDanAttact() const {
    if (!userHaveEquip(5)) return 0;
    return valueAtLevel(getEquipInfoById(5).attributeValue, getIntensifyValueFromEquipId(5));
}

int GameDataManager::getBoombAttact() const {
    return kBoombAttack;
}

void GameDataManager::updateHp() {
    int tank = getCurrentFightTank();
    // One read of the table serves both records: this runs ten times a second.
    std::vector<EquipInfo> equipment = XmlManager::getEquipInfo(true);
    EquipInfo tankRecord = findById(equipment, tank);
    // A miss returns id 0, which differs from any other tank id; a stored tank of 0 would match
    // that empty record, so it is tested separately.
    if (tankRecord.id != tank || tank == 0) {
        // A missing table or record must not overwrite good hit points with 0.
        ConfigDocument::report("no equipment record for the fighting tank " + std::to_string(tank) +
                               "; its hit points are left as stored");
        return;
    }
    long long hp = valueAtLevel(tankRecord.value, getIntensifyValueFromEquipId(tank));
    if (userHaveEquip(4)) {
        // An armour record missing from the table has an empty list and adds 0. With a tank value
        // of 200 and a bonus of 50, 250 is stored.
        hp += valueAtLevel(findById(equipment, 4).attributeValue, getIntensifyValueFromEquipId(4));
    }
    // The sum is held in 64 bits and limited here, so two large table values cannot overflow int.
    setHp(static_cast<int>(std::clamp<long long>(hp, INT_MIN, INT_MAX)));
}

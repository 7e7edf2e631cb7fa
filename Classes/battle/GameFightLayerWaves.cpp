// The battle's forwards to its waves, and the progress a victory moves on.

#include <algorithm>

#include "actions/Actions.h"
#include "base/Random.h"
#include "battle/GameFightLayer.h"
#include "combat/EnemyFighter.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "data/GameDataManager.h"
#include "platform/AudioEngine.h"
#include "scene/Sprite.h"

namespace {
constexpr int kLastPass = GameDataManager::kPassesPerCopy;

struct CoinRow {
    int perLevel;
    int base;
};
// Row 0 is copy 1, row 1 is copy 2 and so on; bossCoinCount subtracts 1 to index it.
constexpr CoinRow kBossCoins[] = {{5, 20}, {7, 30}, {10, 50}};
}  // namespace

EnemyInfo GameFightLayer::getEnemyInfo(int type, int id) const {
    return m_waves.enemyInfo(type, id);
}

void GameFightLayer::refreshCopter() {
    GameDataManager* profile = GameDataManager::shareInstance();
    // Winning a level other than the profile's current one, such as a replay, leaves progress
    // where it is.
    if (m_nPassId != profile->getCurrentPass() || m_nCopyId != profile->getCurrentCopy()) return;
    if (m_nPassId == kLastPass) {
        profile->setCurrentCopy(m_nCopyId + 1);
        profile->setCurrentPass(1);
    } else {
        profile->setCurrentPass(m_nPassId + 1);
    }
}

int GameFightLayer::bossCoinCount(int copyId, int passId) {
    constexpr int rows = static_cast<int>(sizeof(kBossCoins) / sizeof(kBossCoins[0]));
    // The clamp keeps the index inside the table: copy 0 reads the first row and copy 5 the last.
    const CoinRow& row = kBossCoins[std::clamp(copyId, 1, rows) - 1];
    // Copy 2, pass 3 gives (7 * 3 + 30) * 2 = 102.
    return (row.perLevel * passId + row.base) * 2;
}

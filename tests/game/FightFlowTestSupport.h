#pragma once
// Fixture for the battle's flow: a battle of a returning player (1000 HP) on stage with its tank
// parked at (480, 100) and nothing scheduled, so each test runs exactly the steps it calls; helpers
// put enemies, bullets and pickups into the fight the way the battle adopts them, and the
// audio is recorded.

#include <memory>
#include <string>

#include "BattleTestSupport.h"
#include "combat/DropGoods.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/Scheduler.h"
#include "platform/AudioEngine.h"
#include "platform/RecordingAudio.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "ui/UIButtonObject.h"

namespace fightflow {

class FightFlowTest : public battletest::BattleTest {
protected:
    static constexpr int kAttack = 100;

    void SetUp() override {
        BattleTest::SetUp();
        auto audio = std::make_unique<engine::RecordingAudio>();
        m_audio = audio.get();
        engine::AudioEngine::instance().setBackend(std::move(audio));
        GameDataManager::shareInstance()->setHp(1000);
        m_battle = startBattle(/*arrive=*/false);
        ASSERT_NE(m_battle, nullptr);
        m_tank = m_battle->getTank();
        ASSERT_NE(m_tank, nullptr);
        m_tank->stopAllActions();  // no arrival: nothing gets scheduled
        m_tank->setPosition(480, GameFightLayer::kTankRowY);
        m_tank->setAttact(kAttack);
        runFrames(kEntranceFrames);  // the HP bar's fill-in is over, as when a fight starts
    }
    void TearDown() override {
        BattleTest::TearDown();
        engine::AudioEngine::instance().setBackend(std::make_unique<engine::RecordingAudio>());
    }

    // A still aircraft of a kind at a point, part of the fight.
    EnemyFighter* addEnemy(int kind, const engine::Vec2& at, int blood, int attack = 0,
                           bool canShoot = false) {
        EnemyFighter* enemy = EnemyFighter::create(kind, 0, true, m_tank, canShoot);
        EXPECT_NE(enemy, nullptr);
        enemy->setBlood(blood);
        enemy->setAttact(attack);
        enemy->setPosition(at);
        enemy->setReceiver(m_battle);
        m_battle->addChild(enemy, GameFightLayer::kEnemyZOrder);
        m_battle->roster().enemies().pushBack(enemy);
        return enemy;
    }
    GameBullet* addTankBullet(const engine::Vec2& at, int type = BULLET_TANK_SHELL) {
        GameBullet* bullet = GameBullet::create("bullet/tank_bullet1_01.png", 0, 0, 0);
        bullet->unscheduleUpdate();  // stays where it is put
        bullet->setBulletType(type);
        bullet->setPosition(at);
        bullet->setReceiver(m_battle);
        m_battle->addChild(bullet, GameFightLayer::kTankBulletZOrder);
        m_battle->roster().tankBullets().pushBack(bullet);
        return bullet;
    }
    GameBullet* addEnemyBullet(const engine::Vec2& at, int attack, int type = BULLET_ENEMY) {
        GameBullet* bullet = GameBullet::create("bullet/plain_bullet_01.png", 0, 0, 0);
        bullet->unscheduleUpdate();
        bullet->setBulletType(type);
        bullet->setAttact(attack);
        bullet->setPosition(at);
        bullet->setReceiver(m_battle);
        m_battle->addChild(bullet, GameFightLayer::kEnemyBulletZOrder);
        m_battle->roster().enemyBullets().pushBack(bullet);
        return bullet;
    }
    DropGoods* addPickup(int kind, const engine::Vec2& at) {
        DropGoods* goods = DropGoods::create(kind);
        EXPECT_NE(goods, nullptr);
        goods->setPosition(at);
        m_battle->addChild(goods, GameFightLayer::kTankZOrder);
        m_battle->roster().drops().pushBack(goods);
        return goods;
    }

    // Takes every member of one of the battle's lists off the stage and out of the list.
    template <typename T>
    static void clearList(engine::RefArray<T>& list) {
        for (T* member : list) member->removeFromParentAndCleanup(true);
        list.clear();
    }

    // Direct children of the battle showing an image.
    int childrenShowing(const std::string& image) const {
        int count = 0;
        for (engine::Node* child : m_battle->getChildren())
            count += battletest::imageOf(child) == image ? 1 : 0;
        return count;
    }
    int effectsPlayed(const std::string& path) const {
        int count = 0;
        for (const engine::AudioCall& call : m_audio->callsNamed("playEffect"))
            count += call.path == path ? 1 : 0;
        return count;
    }
    // Coins on their way to the gold icon: the z-order 4 children that are not the tank or a pickup.
    int coinsInFlight() const {
        int count = 0;
        for (engine::Node* child : m_battle->getChildren()) {
            if (child->getZOrder() != GameFightLayer::kTankZOrder || child == m_tank) continue;
            if (!dynamic_cast<DropGoods*>(child)) ++count;
        }
        return count;
    }
    // A battle of a returning player for a level, on stage; with arrive, past the entrance.
    GameFightLayer* startLevel(const CopterInfo& copter, bool arrive) {
        GameDataManager::shareInstance()->setIsNew(false);
        engine::Director::getInstance()->replaceScene(GameFightLayer::scene(copter));
        runFrames(1);
        if (arrive) runFrames(kEntranceFrames);
        return GameFightLayer::shareInstance();
    }
    static CopterInfo level(int copyId, int passId, std::vector<int> planes, int boss = 7) {
        CopterInfo copter = firstLevel();
        copter.copyId = copyId;
        copter.id = passId;
        copter.planes = std::move(planes);
        copter.boss = boss;
        return copter;
    }
    bool isFrozen() const {
        return engine::Director::getInstance()->getScheduler()->isTargetPaused(m_battle);
    }
    // The display button with that id, or null.
    UIButtonObject* hudButton(int id) const {
        for (engine::Node* frame : m_battle->hud().layer()->getChildren()) {
            for (engine::Node* child : frame->getChildren()) {
                auto* button = dynamic_cast<UIButtonObject*>(child);
                if (button && button->m_nButtonId == id) return button;
            }
        }
        return nullptr;
    }
    void press(int buttonId) {
        UIButtonObject* button = hudButton(buttonId);
        ASSERT_NE(button, nullptr);
        m_battle->menuCallfunc(button);
    }
    static int framesFor(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }

    GameFightLayer* m_battle = nullptr;
    PlaneFighter* m_tank = nullptr;
    engine::RecordingAudio* m_audio = nullptr;
};

}  // namespace fightflow

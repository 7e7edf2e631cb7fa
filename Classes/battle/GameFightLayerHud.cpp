// The battle's display (gold, HP bar, pause, bomb button, progress bar, combo), bombs and
// buying them.

#include <algorithm>

#include "actions/Actions.h"
#include "base/Random.h"
#include "base/StringUtils.h"
#include "battle/GameFightLayer.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "data/GameDataManager.h"
#include "platform/AudioEngine.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "ui/GameTipDialog.h"

namespace {
// Seconds between a bomb going off and the waves spawning again.
constexpr float kWavesBackSeconds = 1.0f;

engine::Vec2 centreOf(const engine::Node* node) {
    return engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f);
}
}  // namespace

void GameFightLayer::initUILayer() {
    m_hud.build(*this, this, control_selector(GameFightLayer::menuCallfunc), m_nComboCount);
}

void GameFightLayer::combSprite() {
    m_hud.buildCombo(m_nComboCount);
}

void GameFightLayer::refreshComb() {
    m_hud.showCombo(m_nComboCount);
}

void GameFightLayer::countComboKill() {
    ++m_nComboCount;
    // The first kill is counted but not drawn; the display follows from a combo of 2 upwards.
    if (m_nComboCount > 1) refreshComb();
}

void GameFightLayer::menuCallfunc(engine::Ref* sender, ControlEvent) {
    UIButtonObject* button = dynamic_cast<UIButtonObject*>(sender);
    if (!button) return;
    if (button->m_nButtonId == kPauseButtonId) {
        stopGameCallfun();
    } else if (button->m_nButtonId == kBombButtonId) {
        if (GameDataManager::shareInstance()->getBoombNum() > 0) {
            // Spawning stops before the blast, and boombCallFun then queues createEnemy to bring
            // it back if battle time is left.
            m_waves.stopSpawning();
            boombCallFun();
            return;
        }
        // A second question over an open dialog would leave two tag-102 layers.
        if (getChildByTag(kModalDialogTag)) return;
        // The price in the text is a literal, while buyBoombCallBack charges kBombPrice, so a
        // price change has to touch both.
        GameTipDialog* question = GameTipDialog::create("是否花费1000金币购买1个炸弹？", this,
                                                        control_selector(GameFightLayer::buyBoombCallBack),
                                                        control_selector(GameFightLayer::cancelBuyBoomb));
        // Checked before the pause: it is the dialog's callbacks that resume the fight, so pausing
        // without a dialog would leave it frozen.
        if (!question) return;
        pauseAllChildrenActionAndSchedule();
        addChild(question, kDialogZOrder, kModalDialogTag);
    }
}

void GameFightLayer::buyBoombCallBack(engine::Ref*, ControlEvent) {
    resumeAllChildrenActionAndSchedule();
    GameDataManager* profile = GameDataManager::shareInstance();
    // The bomb is granted only when changeGold reports success; otherwise the fight resumes with
    // nothing bought.
    if (profile->changeGold(-kBombPrice)) profile->changeBoombNum(1);
}

void GameFightLayer::cancelBuyBoomb(engine::Ref*, ControlEvent) {
    resumeAllChildrenActionAndSchedule();
}

void GameFightLayer::boombCallFun() {
    runShakeAction();
    GameDataManager* profile = GameDataManager::shareInstance();
    // Stock is not tested here: menuCallfunc has already checked for at least one bomb, and a new
    // caller must do the same.
    profile->changeBoombNum(-1);
    engine::AudioEngine::instance().playEffect("sound/baozha1.mp3");
    playAnimationOnce("exp01", centreOf(this), 2.f);
    const int damage = profile->getBoombAttact();
    for (EnemyFighter* enemy : m_roster.enemies()) enemy->changeBlood(-damage);
    for (GameBullet* bullet : m_roster.enemyBullets()) {
        playAnimationOnce("exp03", bullet->getPosition(), 1.f);
        m_roster.forgetEnemyBullet(bullet);
        // A lightning bullet leaves the roster like the others but is not taken off its parent
        // here.
        if (bullet->getBulletType() != BULLET_LIGHTNING) bullet->removeFromParentAndCleanup(true);
    }
    // With no time left createEnemy is not queued, so a bomb at the very end does not bring the
    // waves back.
    if (m_waves.timeLeft() != 0) {
        runAction(engine::Sequence::create(
            engine::DelayTime::create(kWavesBackSeconds),
            engine::CallFunc::create(this, callfunc_selector(GameFightLayer::createEnemy)), nullptr));
    }
}

#include "battle/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/GameFightLayer.h"
#include "combat/DropGoods.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/Director.h"
#include "data/GameDataManager.h"
#include "shell/Application.h"
#include "ui/GameLayer.h"
#include "ui/UIButtonObject.h"

namespace {
// A bullet this close above the tank and this near its centre line is dodged.
constexpr float kThreatHeight = 160.f;
constexpr float kThreatHalfWidth = 40.f;
constexpr float kDodgeStep = 120.f;
// A pickup lies on the ground until the tank drives over it, so any landed one is worth the
// detour while nothing is about to hit.
constexpr float kPickupGroundSlack = 40.f;
// Bombs: when hit points fall below this share with something dangerous around, or when the sky
// holds this many aircraft; never two within the cool-down.
constexpr double kLowHpShare = 0.35;
constexpr int kCrowdedSky = 9;
constexpr int kBombCooldownFrames = 180;
// The display's corner areas in points (frame and counters top left, pause top right, bomb
// bottom left, progress bar bottom right), with a finger's margin.
constexpr float kTopLeftWidth = 400.f, kTopBand = 80.f;
constexpr float kPauseSide = 100.f;
constexpr float kBombSide = 126.f;
constexpr float kProgressWidth = 290.f, kProgressBand = 50.f;
}  // namespace

engine::Vec2 AutoPilot::clearOfCorners(const engine::Vec2& point, const engine::Size& window) {
    engine::Vec2 p = point;
    if (p.y > window.height - kTopBand && p.x < kTopLeftWidth) p.y = window.height - kTopBand;
    if (p.y > window.height - kPauseSide && p.x > window.width - kPauseSide) p.y = window.height - kPauseSide;
    if (p.x < kBombSide && p.y < kBombSide) p.x = kBombSide;
    if (p.y < kProgressBand && p.x > window.width - kProgressWidth) p.y = kProgressBand;
    return p;
}

engine::Vec2 AutoPilot::aimPoint(GameFightLayer& battle) const {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    PlaneFighter* tank = battle.getTank();
    if (!tank) return engine::Vec2(window.width * 0.5f, window.height * 0.5f);
    const engine::Vec2 at = tank->getPosition();

    // The nearest aircraft inside the window, by horizontal distance.
    const EnemyFighter* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const EnemyFighter* enemy : battle.roster().enemies()) {
        if (!battle.hasChild(enemy)) continue;
        const engine::Vec2 p = enemy->getPosition();
        if (p.x < 0 || p.x > window.width || p.y <= at.y) continue;
        const float distance = std::fabs(p.x - at.x);
        if (distance < best) {
            best = distance;
            target = enemy;
        }
    }
    engine::Vec2 point =
        target ? target->getPosition() : engine::Vec2(window.width * 0.5f, window.height * 0.5f);

    // A pickup lying near the tank's row: drive over it, still aiming upwards at the target.
    float nearestPickup = window.width;
    for (const DropGoods* pickup : battle.roster().drops()) {
        if (!battle.hasChild(pickup)) continue;
        const engine::Vec2 p = pickup->getPosition();
        if (p.y > at.y + kPickupGroundSlack) continue;  // still falling
        const float distance = std::fabs(p.x - at.x);
        if (distance < nearestPickup) {
            nearestPickup = distance;
            point.x = p.x;
        }
    }

    // Sidestep the closest bullet coming down on the tank, away from its side.
    for (const GameBullet* bullet : battle.roster().enemyBullets()) {
        if (!battle.hasChild(bullet)) continue;
        const engine::Vec2 p = bullet->getPosition();
        if (p.y < at.y || p.y - at.y > kThreatHeight || std::fabs(p.x - at.x) > kThreatHalfWidth) continue;
        float x = p.x > at.x ? at.x - kDodgeStep : at.x + kDodgeStep;
        if (x < 20 || x > window.width - 20) x = p.x > at.x ? at.x + kDodgeStep : at.x - kDodgeStep;
        point = engine::Vec2(x, point.y);
        break;
    }
    return clearOfCorners(point, window);
}

void AutoPilot::play(const std::function<void(const engine::InputEvent&)>& deliver) {
    using Kind = engine::InputEvent::Kind;
    engine::Director* director = engine::Director::getInstance();
    GameFightLayer* battle = GameFightLayer::shareInstance();
    const bool steering = battle && battle->getTank() && battle->isTouchEnabled() && battle->isRunning() &&
                          !director->isPaused() && !battle->getChildByTag(GameFightLayer::kModalDialogTag) &&
                          !battle->getChildByTag(GameLayer::kExitPromptTag);
    if (!steering) {
        if (m_down) deliver(engine::InputEvent::touch(Kind::Release, kTouchId, m_at.x, m_at.y));
        m_down = false;
        return;
    }
    ++m_framesSinceBomb;
    const engine::Vec2 point = aimPoint(*battle);
    if (!m_down) {
        // Pressed in the middle of the sky, clear of every button, then moved where it wants.
        const engine::Size window = director->getWinSize();
        m_at = engine::Vec2(window.width * 0.5f, window.height * 0.5f);
        deliver(engine::InputEvent::touch(Kind::Press, kTouchId, m_at.x, m_at.y));
        m_down = true;
    }
    if (point != m_at) {
        m_at = point;
        deliver(engine::InputEvent::touch(Kind::Move, kTouchId, m_at.x, m_at.y));
    }

    engine::Node* display = battle->hud().layer();
    if (!wantsBomb(*battle) || !display) return;
    m_framesSinceBomb = 0;
    for (engine::Node* node : display->getChildren()) {
        for (engine::Node* child : node->getChildren()) {
            const UIButtonObject* button = dynamic_cast<const UIButtonObject*>(child);
            if (button && button->m_nButtonId == GameFightLayer::kBombButtonId) {
                const engine::Vec2 centre = button->convertToWorldSpace(engine::Vec2(
                    button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f));
                deliver(engine::InputEvent::touch(Kind::Press, kTapTouchId, centre.x, centre.y));
                deliver(engine::InputEvent::touch(Kind::Release, kTapTouchId, centre.x, centre.y));
                return;
            }
        }
    }
}

bool AutoPilot::wantsBomb(GameFightLayer& battle) const {
    if (m_framesSinceBomb < kBombCooldownFrames) return false;
    if (GameDataManager::shareInstance()->getBoombNum() < 1) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    int aircraft = 0;
    bool boss = false;
    for (const EnemyFighter* enemy : battle.roster().enemies()) {
        if (!battle.hasChild(enemy)) continue;
        const engine::Vec2 p = enemy->getPosition();
        if (p.x < 0 || p.x > window.width) continue;
        ++aircraft;
        boss = boss || enemy->getTag() == 1000;
    }
    if (aircraft >= kCrowdedSky) return true;
    const PlaneFighter* tank = battle.getTank();
    const double share =
        battle.getMaxHp() > 0 ? static_cast<double>(tank->getBlood()) / battle.getMaxHp() : 1.0;
    const bool danger = boss || aircraft >= 3 || battle.roster().enemyBullets().size() >= 4;
    return share < kLowHpShare && danger;
}

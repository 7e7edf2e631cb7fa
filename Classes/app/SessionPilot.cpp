/*
 * Each call of play does one thing: lift the finger if it is down, otherwise count a newly opened
 * result dialog, then ask target for a node and press its centre once that node has stayed put
 * long enough. target searches the running scene afresh each time and takes the first match in a
 * fixed order, so rewards, guides and dialogs come before the screens beneath them. The node
 * remembered between calls is only compared by address, never dereferenced, so it may be gone by
 * the next call.
 */
#include "app/SessionPilot.h"

#include <cstring>
#include <string>

#include "battle/CardSprite.h"
#include "battle/FightDialog.h"
#include "battle/FightOverRewardLayer.h"
#include "battle/GameFightLayer.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "data/GameDataManager.h"
#include "scene/Sprite.h"
#include "screens/CopySelectCell.h"
#include "screens/PassSelectCell.h"
#include "ui/UIButtonObject.h"

namespace {

bool isClass(const engine::Node* node, const char* name) {
    return node && std::strcmp(node->className(), name) == 0;
}

const engine::Node* ancestorOfClass(const engine::Node* node, const char* name) {
    for (; node; node = node->getParent())
        if (isClass(node, name)) return node;
    return nullptr;
}

// Depth first, visible nodes only, the last drawn (topmost) match wins.
template <typename Match>
engine::Node* findLast(engine::Node* node, const Match& match) {
    // A hidden node ends the search of its whole branch, so a visible child under a hidden parent
    // is not found.
    if (!node || !node->isVisible()) return nullptr;
    engine::Node* found = match(node) ? node : nullptr;
    // Children are searched after their parent and overwrite it, so a matching descendant beats a
    // matching ancestor.
    for (engine::Node* child : node->getChildren())
        if (engine::Node* inChild = findLast(child, match)) found = inChild;
    return found;
}

engine::Node* buttonWithImage(engine::Node* root, const char* image) {
    return findLast(root, [&](engine::Node* n) {
        const auto* button = dynamic_cast<UIButtonObject*>(n);
        return button && button->getImageSprite() && button->getImageSprite()->getImageName() == image;
    });
}

// Button ids are matched together with the owner's class, so the same number under another kind of
// parent is not taken.
engine::Node* buttonWithId(engine::Node* root, const char* ownerClass, int id) {
    return findLast(root, [&](engine::Node* n) {
        const auto* button = dynamic_cast<UIButtonObject*>(n);
        return button && button->m_nButtonId == id && ancestorOfClass(button, ownerClass);
    });
}

// The centre is taken in the node's own space and then converted, so a 100 by 40 button gives (50,
// 20) before its parents' transforms apply.
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

}  // namespace

engine::Node* SessionPilot::target() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    // A null here also makes play forget its node, so settling starts again once the scene change
    // is over.
    if (!scene || director->isSceneChangePending() || director->isPaused()) return nullptr;

    if (FightOverRewardLayer* reward = FightOverRewardLayer::shareInstance()) {
        // A negative choice means no card is picked yet. With three cards, 3 / 2 gives index 1,
        // the middle one.
        if (reward->getChosenCard() < 0 && reward->getCards().size() > 0)
            return reward->getCards().at(reward->getCards().size() / 2);
        // The message naming the gain, then the close button once the other cards are shown.
        if (engine::Node* ok = buttonWithImage(scene, "ui/button_tishi01.png")) return ok;
        // Until all cards are open this is null, and play simply waits.
        return reward->isAllOpened()
                   ? buttonWithId(reward, "FightOverRewardLayer", FightOverRewardLayer::kCloseButtonId)
                   : nullptr;
    }
    if (engine::Node* n = buttonWithImage(scene, "ui/new_yindao_button.png")) return n;
    if (engine::Node* n = buttonWithImage(scene, "ui/button_05.png")) return n;  // resume
    if (const auto* dialog = dynamic_cast<FightDialog*>(
            findLast(scene, [](engine::Node* n) { return dynamic_cast<FightDialog*>(n) != nullptr; }))) {
        // Any type other than a win takes the close button.
        const int id =
            dialog->getType() == FIGHT_DIALOG_WIN ? FightDialog::kMainButtonId : FightDialog::kCloseButtonId;
        return buttonWithId(const_cast<FightDialog*>(dialog), "FightDialog", id);
    }
    // This must stay below the dialog checks: the fight layer can still exist while its result
    // dialog waits for a tap.
    if (GameFightLayer::shareInstance()) return nullptr;  // the AutoPilot's part
    if (engine::Node* n = buttonWithImage(scene, "ui/playgame.png")) return n;
    if (engine::Node* n = buttonWithImage(scene, "ui/index-menu-zd01.png")) return n;  // campaigns

    // The campaign reached (or the last one shown), then its furthest open level.
    const int copy = GameDataManager::shareInstance()->getCurrentCopy();
    // With campaign 2 reached and cells 1, 2, 3 drawn in that order, cell 3 fails the test and
    // cell 2 is the last match.
    engine::Node* campaign = findLast(scene, [&](engine::Node* n) {
        const auto* cell = dynamic_cast<CopySelectCell*>(n);
        return cell && cell->getCopyInfo().id <= copy;
    });
    if (campaign) return findLast(campaign, [](engine::Node* n) { return dynamic_cast<UIButtonObject*>(n); });
    engine::Node* level = findLast(scene, [](engine::Node* n) {
        const auto* cell = dynamic_cast<PassSelectCell*>(n);
        return cell && cell->isUnlocked();
    });
    if (level) return findLast(level, [](engine::Node* n) { return dynamic_cast<UIButtonObject*>(n); });
    return nullptr;
}

void SessionPilot::play(const std::function<void(const engine::InputEvent&)>& deliver) {
    using Kind = engine::InputEvent::Kind;
    // Press and release go out in separate calls. Forgetting the node afterwards makes a button
    // that stays on screen settle again before a second tap.
    if (m_down) {
        deliver(engine::InputEvent::touch(Kind::Release, kTouchId, m_at.x, m_at.y));
        m_down = false;
        m_seen = nullptr;
        return;
    }

    const bool resultUp = GameFightLayer::shareInstance() &&
                          findLast(engine::Director::getInstance()->getRunningScene(), [](engine::Node* n) {
                              return dynamic_cast<FightDialog*>(n) != nullptr;
                          }) != nullptr;
    // Only the change from no dialog to dialog counts, so one that stays up for many calls adds a
    // single battle.
    if (resultUp && !m_resultUp) ++m_battlesEnded;
    m_resultUp = resultUp;
    // Checked before a target is sought, so the last battle's dialog is not tapped, and after the
    // release above, so no finger is left down.
    if (m_levels > 0 && m_battlesEnded >= m_levels) {
        // As a person closing the window: an input, so the recording ends the same way.
        deliver(engine::InputEvent::of(Kind::Quit));
        return;
    }

    const engine::Node* node = target();
    if (!node) {
        m_seen = nullptr;
        return;
    }
    const engine::Vec2 at = centreOf(node);
    // A new node or a moved centre restarts the count, so a button sliding in is not pressed on
    // its way.
    if (node != m_seen || at != m_seenAt) {
        m_seen = node;
        m_seenAt = at;
        m_seenFrames = 0;
        return;
    }
    // The first sighting sets the count to 0, so with 60 settle frames the press comes on the 61st
    // call in a row.
    if (++m_seenFrames < kSettleFrames) return;
    m_at = at;
    deliver(engine::InputEvent::touch(Kind::Press, kTouchId, m_at.x, m_at.y));
    m_down = true;
}

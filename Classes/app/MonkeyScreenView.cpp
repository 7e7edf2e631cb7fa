/*
 * Looks at the running scene and the live battle from outside: it lists what a finger could aim at
 * and checks the game's rules, giving the first broken one as a sentence and an empty string when
 * they hold. Much of it turns on modalLayers(), whose last entry is taken as the dialog on top.
 * attach() comes first: it clears the earlier readings and sets a touch observer, whose finding
 * waits in m_handlerFault until check() returns it. checkProfile() compares each reading with the
 * one before, so the first after attach() only sets the baseline.
 */
#include "app/MonkeyScreenView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "battle/CardSprite.h"
#include "battle/FightDialog.h"
#include "battle/FightOverRewardLayer.h"
#include "battle/GameFightLayer.h"
#include "combat/DropGoods.h"
#include "combat/EnemyFighter.h"
#include "combat/GameBullet.h"
#include "combat/PlaneFighter.h"
#include "core/ControlInput.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/Scheduler.h"
#include "core/TouchDispatcher.h"
#include "data/GameDataManager.h"
#include "scene/Sprite.h"
#include "store/KeyValueStore.h"
#include "store/ProfileFormat.h"
#include "ui/GameLayer.h"
#include "ui/UIButtonObject.h"
#include "ui/UISwitchController.h"

namespace {

constexpr int kEquipIds = 5;  // tanks 1 to 3, the armour, the missile launcher
constexpr int kTrialTankId = 2;
// Half the side of the box a dragging finger aims for around an aircraft or a pickup.
constexpr float kAimHalfSide = 30.f;

// The class name must match exactly, so a subclass that reports its own name does not count. A
// null node matches nothing.
bool isClass(const engine::Node* node, const char* name) {
    return node && std::strcmp(node->className(), name) == 0;
}

bool isModal(const engine::Node* node) {
    // A class missing from this list does not block the screen beneath it: GameFadebox is absent,
    // so a fading message leaves the rest playable.
    static const char* const kModal[] = {"FightPauseLayer", "FightDialog", "FightOverRewardLayer",
                                         "NewGuildLayer", "GameTipDialog"};
    for (const char* name : kModal)
        if (isClass(node, name)) return true;
    return false;
}

// The exit prompt shares its class with every other tip dialog; only the tag tells them apart.
bool isExitPrompt(const engine::Node* node) {
    return isClass(node, "GameTipDialog") && node->getTag() == GameLayer::kExitPromptTag;
}

// A node counts as inside itself, so a dialog that handles its own touches passes.
bool isInside(const engine::Node* node, const engine::Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

// Shown: it and every ancestor visible, on the running scene.
bool isShown(const engine::Node* node) {
    const engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    // The climb has to reach the running scene: a null node, or one whose tree is detached from
    // that scene, is not shown even if every flag says visible.
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (node == scene) return true;
    }
    return false;
}

// The search starts at the parent, so the node's own class does not count.
bool hasAncestorOfClass(const engine::Node* node, const char* name) {
    for (node = node->getParent(); node; node = node->getParent())
        if (isClass(node, name)) return true;
    return false;
}

// An action on an ancestor counts too, since it can carry the node along. The const_cast is there
// because numberOfRunningActions() cannot be called on a const node.
bool isMoving(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (const_cast<engine::Node*>(node)->numberOfRunningActions() > 0) return true;
    return false;
}

// The node's content box in window points.
engine::Rect worldBox(const engine::Node* node) {
    // All four corners are converted because rotation or mirroring can make any of them the lowest
    // or the leftmost. A 100 x 40 node turned by a quarter gives a box of 40 x 100. The starting
    // values lie far beyond any window, so the first corner replaces them.
    const engine::Size size = node->getContentSize();
    const engine::Vec2 corners[] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const engine::Vec2& c : corners) {
        const engine::Vec2 w = node->convertToWorldSpace(c);
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

// The game's class a node belongs to (the nearest ancestor not of an engine kind), for messages.
const char* ownerName(const engine::Node* node) {
    // Plain building blocks say little in a message, so the climb passes over them: a button in a
    // Layer inside a GameTipDialog is reported as belonging to the GameTipDialog.
    static const char* const kEngine[] = {"Node",         "Layer",          "Sprite",
                                          "Scale9Sprite", "LayerColor",     "Label",
                                          "LabelAtlas",   "UIButtonObject", "TableViewCell"};
    for (node = node->getParent(); node; node = node->getParent()) {
        bool engineKind = false;
        for (const char* name : kEngine) engineKind |= isClass(node, name);
        if (!engineKind) return node->className();
    }
    return "the scene";
}

// Visits a node before its children, and the children in list order. The visitor must not add or
// remove children, because the loop is still going through the list.
template <typename Visit>
void walk(engine::Node* node, const Visit& visit) {
    if (!node) return;
    visit(node);
    for (engine::Node* child : node->getChildren()) walk(child, visit);
}

std::string buttonName(const UIButtonObject* button) {
    std::string name = "button " + std::to_string(button->m_nButtonId) + " of " + ownerName(button);
    if (button->getImageSprite()) name += " (" + button->getImageSprite()->getImageName() + ")";
    return name;
}

}  // namespace

// The walk's order carries over to the result: a dialog nested in another, or later in the same
// child list, comes after it. Callers rely on this when they take back() as the top one.
std::vector<engine::Node*> MonkeyScreenView::modalLayers() {
    std::vector<engine::Node*> found;
    walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* n) {
        if (isModal(n) && isShown(n)) found.push_back(n);
    });
    return found;
}

// Clears what belongs to one run of checks. The counts of purchases, victories and defeats and the
// furthest level are left alone, so they carry on across calls.
void MonkeyScreenView::attach() {
    m_handlerFault.clear();
    m_lastEncoded.clear();
    m_haveProgress = false;
    m_lastOutcome = nullptr;
    // The observer keeps a pointer to this view, so the view must live for as long as the
    // dispatcher may call it.
    engine::Director::getInstance()->getTouchDispatcher()->setObserver(
        [this](engine::TouchDelegate* handler, engine::TouchDispatcher::Acting how) {
            // The first finding is kept and later ones are ignored, so the message names where the
            // trouble began. It stays until attach() clears it.
            if (!m_handlerFault.empty()) return;
            const std::vector<engine::Node*> modal = modalLayers();
            if (modal.empty()) return;
            const engine::Node* top = modal.back();
            const auto* node = dynamic_cast<const engine::Node*>(handler);
            // Allowed are the top dialog, whatever lies inside it, and a fading message. A handler
            // that is not a node has no place in the tree to check, so it counts as a fault while
            // a dialog is open.
            if (node && (isInside(node, top) || isClass(node, "GameFadebox"))) return;
            const char* verb = how == engine::TouchDispatcher::Acting::Claimed ? "took a touch"
                               : how == engine::TouchDispatcher::Acting::Moved ? "was handed a moving finger"
                                                                               : "was handed a lifted finger";
            const std::string who = !node ? std::string("a touch handler")
                                    : dynamic_cast<const UIButtonObject*>(node)
                                        ? buttonName(static_cast<const UIButtonObject*>(node))
                                        : std::string(node->className());
            m_handlerFault = who + " " + verb + " beneath the " + top->className();
        });
}

std::string MonkeyScreenView::screenName() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return "no scene";
    std::string name = scene->className();
    // The scene's last child gives the name, as a scene's own class says little about which screen
    // it holds. A fade overrides this on the next line, since its children are not the screen
    // being played.
    if (!scene->getChildren().empty()) name = scene->getChildren().back()->className();
    if (std::strcmp(scene->className(), "TransitionFade") == 0) name = "a fade";
    const std::vector<engine::Node*> modal = modalLayers();
    if (modal.empty()) return name;
    const engine::Node* top = modal.back();
    name += std::string(" under ") + (isExitPrompt(top) ? "the exit prompt" : top->className());
    if (const auto* dialog = dynamic_cast<const FightDialog*>(top))
        name += dialog->getType() == FIGHT_DIALOG_WIN ? " (victory)" : " (defeat)";
    return name;
}

// Joins the values that move when the game does into one text, so comparing two marks shows
// whether anything advanced between them.
std::string MonkeyScreenView::progressMark() {
    std::string mark = screenName();
    GameDataManager* profile = GameDataManager::shareInstance();
    mark += " " + std::to_string(profile->getUserGold()) + " " + std::to_string(profile->getBoombNum()) +
            " " + std::to_string(profile->getCurrentCopy()) + "." + std::to_string(profile->getCurrentPass());
    if (GameFightLayer* battle = GameFightLayer::shareInstance()) {
        int enemyBlood = 0;
        // The hit points are summed so that damage shows before an aircraft falls: enemies with
        // 50, 30 and 20 read "enemies 3 of 100", and a hit for 10 changes that to "3 of 90".
        for (const EnemyFighter* enemy : battle->roster().enemies()) enemyBlood += enemy->getBlood();
        mark += " clock " + std::to_string(battle->waves().timeLeft()) + " enemies " +
                std::to_string(battle->roster().enemies().size()) + " of " + std::to_string(enemyBlood);
        if (battle->getTank()) mark += " hp " + std::to_string(battle->getTank()->getBlood());
    }
    if (FightOverRewardLayer* reward = FightOverRewardLayer::shareInstance())
        mark += " card " + std::to_string(reward->getChosenCard()) + (reward->isAllOpened() ? " all" : "");
    return mark;
}

// All three conditions count: a battle that exists but has not been entered, or that has a dialog
// over it, is not being fought.
bool MonkeyScreenView::fighting() {
    GameFightLayer* battle = GameFightLayer::shareInstance();
    return battle && battle->isRunning() && modalLayers().empty();
}

void MonkeyScreenView::targets(std::vector<engine::MonkeyTarget>& out) {
    using Target = engine::MonkeyTarget;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return;
    const std::vector<engine::Node*> modal = modalLayers();
    engine::Node* top = modal.empty() ? nullptr : modal.back();
    const bool exitPrompt = top && isExitPrompt(top);
    walk(scene, [&](engine::Node* n) {
        // With a dialog up, only its own contents are offered; touches meant for what lies beneath
        // would not be the player's to make.
        if (!isShown(n) || (top && !isInside(n, top))) return;
        Target t;
        if (const auto* button = dynamic_cast<const UIButtonObject*>(n)) {
            t.kind = Target::Kind::Button;
            t.name = buttonName(button);
            // The picture alone is not enough, because another tip dialog may use it too; the
            // button counts as quitting only inside the exit prompt.
            t.quits = exitPrompt && button->getImageSprite() &&
                      button->getImageSprite()->getImageName() == "ui/button_tishi01.png";
        } else if (dynamic_cast<const CardSprite*>(n) || dynamic_cast<const UISwitchController*>(n)) {
            t.kind = Target::Kind::Control;
            t.name = std::string(n->className()) + " of " + ownerName(n);
        } else if (isClass(n, "TableView") || isClass(n, "TankView")) {
            t.kind = Target::Kind::Control;
            t.name = std::string("the ") + n->className() + " of " + ownerName(n);
        } else {
            return;
        }
        // The box is not clipped, so a control scrolled partly out of a list can have an area
        // reaching beyond what is seen.
        t.area = worldBox(n);
        out.push_back(t);
    });
    GameFightLayer* battle = GameFightLayer::shareInstance();
    // Aircraft, pickups and bullets are targets only in a running battle with no dialog over it.
    if (!battle || top || !battle->isRunning()) return;
    auto aimAt = [&](const engine::Node* node, const char* what) {
        // The roster can be asked about a node that is not a child of the battle layer; such a
        // node has no position there to aim at.
        if (!battle->hasChild(node)) return;
        const engine::Vec2 p = node->getPosition();
        Target t;
        t.kind = Target::Kind::Aim;
        t.name = what;
        // The node's position is the middle of the box: an aircraft at 400, 300 gives x 370 to 430
        // and y 270 to 330.
        t.area = engine::Rect(p.x - kAimHalfSide, p.y - kAimHalfSide, 2 * kAimHalfSide, 2 * kAimHalfSide);
        out.push_back(t);
    };
    for (const EnemyFighter* enemy : battle->roster().enemies()) aimAt(enemy, "an aircraft");
    for (const DropGoods* pickup : battle->roster().drops()) aimAt(pickup, "a pickup");
    // Enemy bullets, for a reckless finger to drag the tank into.
    for (const GameBullet* bullet : battle->roster().enemyBullets()) {
        if (!battle->hasChild(bullet)) continue;
        const engine::Vec2 p = bullet->getPosition();
        Target t;
        t.kind = Target::Kind::Hazard;
        t.name = "an enemy bullet";
        t.area = engine::Rect(p.x - kAimHalfSide, p.y - kAimHalfSide, 2 * kAimHalfSide, 2 * kAimHalfSide);
        out.push_back(t);
    }
}

MonkeyScreenView::Progress MonkeyScreenView::readProgress() {
    GameDataManager* profile = GameDataManager::shareInstance();
    Progress p;
    p.copy = profile->getCurrentCopy();
    p.pass = profile->getCurrentPass();
    p.gold = profile->getUserGold();
    p.bombs = profile->getBoombNum();
    p.newPlayer = profile->getIsNew();
    // Ids start at 1 and the lists at 0, so tank 2 is read at index 1. Ownership is stored as 1 or
    // 0, which lets checkProfile() compare it with < and > as it does the upgrade levels.
    for (int id = 1; id <= kEquipIds; ++id) {
        p.owned.push_back(profile->userHaveEquip(id) ? 1 : 0);
        p.upgrades.push_back(profile->getIntensifyValueFromEquipId(id));
    }
    return p;
}

std::string MonkeyScreenView::checkProfile() {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    const std::string encoded = store.encoded();
    // The same encoded text means the same progress, so the file read and the comparison are
    // skipped. The first call after attach() goes through regardless, because there is no earlier
    // reading yet.
    if (encoded == m_lastEncoded && m_haveProgress) return "";
    m_lastEncoded = encoded;
    // What a new session would load: the file, once the game has flushed what it holds.
    if (!store.filePath().empty() && store.savingOffReason().empty() && !store.isDirty()) {
        // Binary mode keeps line endings as they are on disk; translated ones would make the
        // byte-for-byte comparison below fail on some platforms.
        std::ifstream in(store.filePath(), std::ios::binary);
        if (!in) return "the profile on disk cannot be read (" + store.filePath() + ")";
        std::stringstream read;
        read << in.rdbuf();
        const std::string text = read.str();
        std::string error;
        engine::ProfileEntries entries;
        // Decoding comes before the comparison, so a damaged file is reported with the decoder's
        // own reason rather than as a mere difference.
        if (!engine::ProfileFormat::decode(text, entries, error))
            return "the profile on disk does not load: " + error;
        if (text != encoded) return "the profile on disk is not what the game holds after saving";
    }
    const Progress now = readProgress();
    if (now.gold < 0) return "the gold is negative (" + std::to_string(now.gold) + ")";
    if (now.bombs < 0) return "the bomb count is negative (" + std::to_string(now.bombs) + ")";
    if (m_haveProgress) {
        const Progress& was = m_progress;
        char text[160];
        // The campaign outweighs the level: going from campaign 1 level 9 to campaign 2 level 1 is
        // progress, and the reverse is a step back.
        if (now.copy < was.copy || (now.copy == was.copy && now.pass < was.pass)) {
            std::snprintf(text, sizeof text,
                          "progress went back from campaign %d level %d to campaign %d level %d", was.copy,
                          was.pass, now.copy, now.pass);
            return text;
        }
        // Gathers anything that could explain spent gold: more bombs here, then new equipment or a
        // higher upgrade in the loop.
        bool bought = now.bombs > was.bombs;
        for (int i = 0; i < kEquipIds; ++i) {
            if (now.owned[i] < was.owned[i])
                return "equipment " + std::to_string(i + 1) + " is no longer owned";
            // The first battle lends tank 2 at level 3 and takes the loan back when it is left.
            const bool loan = i + 1 == kTrialTankId && (was.newPlayer || now.newPlayer);
            // Both readings are asked, because the new-player flag may be cleared between the same
            // two checks in which the loaned level is taken back.
            if (now.upgrades[i] < was.upgrades[i] && !loan) {
                std::snprintf(text, sizeof text, "equipment %d went back from upgrade level %d to %d", i + 1,
                              was.upgrades[i], now.upgrades[i]);
                return text;
            }
            bought |= now.owned[i] > was.owned[i] || now.upgrades[i] > was.upgrades[i];
        }
        // Only the balance between two readings is seen. With 500 gold before and 300 after,
        // something must have been gained; if gold earned in between covers the price, the balance
        // does not fall and no purchase is counted.
        if (now.gold < was.gold && !bought) {
            std::snprintf(text, sizeof text, "the gold went down from %d to %d with nothing bought", was.gold,
                          now.gold);
            return text;
        }
        // Counts one for each reading in which the gold fell, however many things were bought
        // since the last.
        if (now.gold < was.gold) ++m_purchases;
    }
    // This stands outside the comparison, so the very first reading already sets the furthest
    // level for a profile that starts well into the game.
    if (now.copy > m_furthestCopy || (now.copy == m_furthestCopy && now.pass > m_furthestPass)) {
        m_furthestCopy = now.copy;
        m_furthestPass = now.pass;
    }
    // Reached only when no rule was broken, so the reading kept for the next comparison is one
    // that passed.
    m_progress = now;
    m_haveProgress = true;
    return "";
}

std::string MonkeyScreenView::checkModalLayers() {
    const std::vector<engine::Node*> modal = modalLayers();
    // Each dialog is checked against the one directly below it. A defeat or victory dialog, the
    // reward layer over it and a tip dialog over that pass as two allowed pairs. The exit prompt
    // may lie over any dialog except another exit prompt.
    for (size_t i = 1; i < modal.size(); ++i) {
        const engine::Node* below = modal[i - 1];
        const engine::Node* above = modal[i];
        const bool allowed = (isExitPrompt(above) && !isExitPrompt(below)) ||
                             (isClass(below, "FightDialog") && isClass(above, "FightOverRewardLayer")) ||
                             (isClass(below, "FightOverRewardLayer") && isClass(above, "GameTipDialog"));
        if (!allowed)
            return std::string("two dialogs at once: the ") + above->className() + " over the " +
                   below->className();
    }
    GameFightLayer* battle = GameFightLayer::shareInstance();
    engine::Director* director = engine::Director::getInstance();
    // A fight runs while its collisions do; after a victory they have stopped and the fight
    // is left unfrozen on purpose, its background still scrolling.
    engine::Scheduler* scheduler = director->getScheduler();
    // A battle under a dialog can be held in either of two ways, by pausing the whole director or
    // by pausing the battle's own scheduling, and one is enough.
    if (!modal.empty() && battle && battle->isRunning() && !director->isPaused() &&
        !scheduler->isTargetPaused(battle) && battle->hits().isRunning())
        return std::string("the fight runs on under the ") + modal.back()->className();
    // The keys press what the focus is on: beneath a dialog it would act through it.
    const engine::Node* focus = director->getControls()->focus().shownFocus();
    if (focus && !modal.empty() && !isInside(focus, modal.back())) {
        const auto* button = dynamic_cast<const UIButtonObject*>(focus);
        return "the keys' focus is on " + (button ? buttonName(button) : std::string(focus->className())) +
               " beneath the " + modal.back()->className();
    }
    return "";
}

std::string MonkeyScreenView::checkButtonsInWindow() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    // While one screen gives way to another, its buttons may not be in their final places, so they
    // are judged once the change is over.
    if (!scene || director->isSceneChangePending() || isClass(scene, "TransitionFade")) return "";
    const engine::Size window = director->getWinSize();
    // One point of tolerance, so that rounding in the conversion to window points is not reported
    // as a misplaced button.
    constexpr float kSlack = 1.f;
    std::string fault;
    walk(scene, [&](engine::Node* n) {
        const auto* button = dynamic_cast<const UIButtonObject*>(n);
        // The walk cannot be stopped early, so after the first fault the remaining visits return
        // at once. Moving buttons are left out because one sliding in may start outside the
        // window.
        if (!fault.empty() || !button || !isShown(button) || isMoving(button)) return;
        // Lists and the carousel scroll their cells out of sight on purpose.
        if (hasAncestorOfClass(button, "TableView") || hasAncestorOfClass(button, "TankView")) return;
        const engine::Rect box = worldBox(button);
        // An empty box offers nothing to touch, so where it lies does not matter.
        if (box.size.width <= 0.f || box.size.height <= 0.f) return;
        if (box.origin.x < -kSlack || box.origin.y < -kSlack ||
            box.origin.x + box.size.width > window.width + kSlack ||
            box.origin.y + box.size.height > window.height + kSlack) {
            char text[200];
            std::snprintf(
                text, sizeof text,
                " lies outside the %.0f x %.0f window: it spans x %.0f to %.0f, y %.0f to %.0f",
                static_cast<double>(window.width), static_cast<double>(window.height),
                static_cast<double>(box.origin.x), static_cast<double>(box.origin.x + box.size.width),
                static_cast<double>(box.origin.y), static_cast<double>(box.origin.y + box.size.height));
            fault = buttonName(button) + text;
        }
    });
    return fault;
}

void MonkeyScreenView::countOutcomes() {
    const std::vector<engine::Node*> modal = modalLayers();
    const FightDialog* dialog = nullptr;
    for (const engine::Node* n : modal)
        if (const auto* d = dynamic_cast<const FightDialog*>(n)) dialog = d;
    // A dialog stays up through many checks, so it is counted only when it differs from the one
    // seen last time. Once it has gone the remembered pointer becomes null, and the next outcome
    // counts afresh.
    if (dialog && dialog != m_lastOutcome)
        ++(dialog->getType() == FIGHT_DIALOG_WIN ? m_victories : m_defeats);
    m_lastOutcome = dialog;
}

std::string MonkeyScreenView::tally() {
    char text[160];
    // Each count picks its own ending, as in "1 purchase, 2 victories, 0 defeats".
    std::snprintf(text, sizeof text,
                  "%d purchase%s, %d victor%s, %d defeat%s; the furthest level reached: campaign %d level %d",
                  m_purchases, m_purchases == 1 ? "" : "s", m_victories, m_victories == 1 ? "y" : "ies",
                  m_defeats, m_defeats == 1 ? "" : "s", m_furthestCopy, m_furthestPass);
    return text;
}

std::string MonkeyScreenView::check() {
    // Counting comes before any return, so an outcome that appears together with a fault still
    // enters the tally.
    countOutcomes();
    if (!m_handlerFault.empty()) return m_handlerFault;
    // Each later check runs only if the one before found nothing, so a single fault is reported at
    // a time, with the profile's ahead of the screen's.
    std::string fault = checkProfile();
    if (fault.empty()) fault = checkModalLayers();
    if (fault.empty()) fault = checkButtonsInWindow();
    return fault;
}

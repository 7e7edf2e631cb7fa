/*
 * Drives the game through eight scripted stories and hands each state reached to a ShotTaker,
 * checking keyboard focus at every stop. A story opens with begin(), which resets the engine's
 * shared singletons and the profile, then sets the profile values it needs and runs a scene. After
 * that it alternates between input (taps, swipes, the back key) and stepped frames, because input
 * has an effect only as frames run. Where timing depends on the game, until() polls a condition
 * and the story gives up if it fails; elsewhere a fixed frame count is enough. Nodes are looked up
 * again after most steps, since scenes replace one another.
 */
#include "ScreenTour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ScreenShots.h"
#include "app/AppScreenGraph.h"
#include "app/GameStartLayer.h"
#include "base/Random.h"
#include "battle/AutoPilot.h"
#include "battle/CardSprite.h"
#include "battle/FightDialog.h"
#include "battle/FightOverRewardLayer.h"
#include "battle/FightPauseLayer.h"
#include "battle/GameFightLayer.h"
#include "battle/NewGuildLayer.h"
#include "battle/StartFightLayer.h"
#include "combat/DropGoods.h"
#include "combat/PlaneFighter.h"
#include "core/ControlAction.h"
#include "core/ControlInput.h"
#include "core/Director.h"
#include "core/TouchDispatcher.h"
#include "core/TransitionFade.h"
#include "data/CopterInfo.h"
#include "data/GameDataManager.h"
#include "game/HangarTestSupport.h"
#include "media/TextureCache.h"
#include "platform/AudioEngine.h"
#include "platform/RecordingAudio.h"
#include "scene/TableView.h"
#include "screens/CopySelectCell.h"
#include "screens/GameCopySelectLayer.h"
#include "screens/GameMainScene.h"
#include "screens/GamePassSelectLayer.h"
#include "screens/GameSettingLayer.h"
#include "screens/GameShopLayer.h"
#include "screens/PassSelectCell.h"
#include "screens/TankView.h"
#include "store/AssetVariants.h"
#include "store/FileUtils.h"
#include "store/KeyValueStore.h"
#include "ui/GameTipDialog.h"
#include "ui/UISwitchController.h"

using hangartest::allOf;
using hangartest::buttonShowing;
using hangartest::buttonsWithId;
using hangartest::firstOf;
using hangartest::spritesShowing;

namespace screentest {

namespace {

engine::Director* director() {
    return engine::Director::getInstance();
}

// No transition is running: the screen shown is the one a player looks at.
bool settled() {
    // A pending change has not reached the running scene yet, and during a fade the running scene
    // is the TransitionFade itself, so both have to be ruled out before a scene's nodes are
    // searched or tapped.
    return !director()->isSceneChangePending() &&
           !dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
}

CopterInfo firstLevel() {
    return GameStartLayer::firstPlayLevel();
}

GameDataManager* profile() {
    return GameDataManager::shareInstance();
}

// Frames of the fixed 60 Hz step in a number of seconds.
constexpr int seconds(float s) {
    // The cast truncates, so the added half rounds to the nearest frame: seconds(0.3f) is 18 and
    // seconds(1.5f) is 90. This holds for lengths of zero or more.
    return static_cast<int>(s * 60 + 0.5f);
}

// The running shop's entry for an item id, or null.
UIButtonObject* shopEntry(int id) {
    UIButtonObject* found = nullptr;
    // The shop must be running, as its instance is used unchecked. The loop does not stop at a
    // match, so if two entries shared an id the last would be returned.
    for (UIButtonObject* button : GameShopLayer::shareInstance()->getItemButtons())
        if (button->m_nButtonId == id) found = button;
    return found;
}

}  // namespace

ScreenTour::ScreenTour(ShotTaker& shots, float frameWidth, float frameHeight)
    : m_shots(shots), m_frameWidth(frameWidth), m_frameHeight(frameHeight) {}

void ScreenTour::walkEverything() {
    // Each story calls begin() itself, so none relies on what an earlier one left behind and any
    // of them can run alone. The closing reset covers the last story, which has no begin() after
    // it.
    firstPlay();
    battleEffects();
    defeat();
    mainScreen();
    upgradePanel();
    shop();
    settings();
    campaignsAndLevels();
    director()->reset();
}

void ScreenTour::begin(bool newPlayer) {
    // The order matters: the reset comes before the sizes are set, and the design resolution is
    // set before the asset variant is chosen, because that choice is passed it. Profile values a
    // story needs must be set after begin(), or the store's reset comes after them.
    director()->reset();
    director()->setDesignResolution(960, 640);
    director()->setFrameSize(m_frameWidth, m_frameHeight);
    engine::KeyValueStore::instance().reset();
    engine::FileUtils::instance().setAssetRoot(FLAK_ASSETS_OUT);
    // The pictures drawn for this screen's shape and density, as the application picks them.
    if (engine::AssetVariants::instance().chooseForScreen(static_cast<int>(m_frameWidth),
                                                          static_cast<int>(m_frameHeight),
                                                          director()->getDesignResolution()))
        engine::TextureCache::instance().removeAllTextures();
    engine::AudioEngine::instance().setBackend(std::make_unique<engine::RecordingAudio>());
    // Any constant would do, but changing it alters the random course of the battles and so the
    // pictures taken of them.
    engine::Random::instance().seed(20240601);
    AppScreenGraph::install();
    m_pilot = false;
    // What the start screen grants every player; a returning player has left the first battle.
    profile()->addEquipForId(4);
    // The shop story later replaces this equipment list as a whole, so it has to name items 4 and
    // 5 again.
    profile()->addEquipForId(5);
    profile()->setIsNew(newPlayer);
}

void ScreenTour::shot(const std::string& name) {
    // The picture is taken first because the focus walk shows the focus and can scroll lists; the
    // other way round, traces of the walk could end up in the picture.
    m_shots.take(name);
    walkFocus(name);
}

namespace {

void tablesUnder(engine::Node* node, std::vector<engine::TableView*>& out) {
    // The node itself is tested as well as its descendants, and the search goes on below a table
    // that was found, so a table nested inside another is collected too.
    if (auto* table = dynamic_cast<engine::TableView*>(node)) out.push_back(table);
    for (engine::Node* child : node->getChildren()) tablesUnder(child, out);
}

// What a player sees of a node: it and every ancestor shown, not fully transparent, some of it
// inside the window.
std::string whyNotPressable(const engine::Node* node) {
    // Starts at the node and climbs to the root, so the message names the nearest hidden node,
    // which may be the control itself or a container above it.
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return std::string("hidden (") + n->className() + " hides it)";
    if (node->getDisplayedOpacity() == 0) return "fully transparent";
    if (const auto* button = dynamic_cast<const UIButtonObject*>(node)) {
        if (!button->isEnabled()) return "disabled";
    }
    const engine::Size size = node->getContentSize();
    // Only the middle of the box is tested, the same point tap() would press. A control partly
    // outside the window passes while its centre is inside or exactly on the edge: in a window 960
    // wide, x = 960 passes and x = 961 does not.
    const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    const engine::Size win = director()->getWinSize();
    if (centre.x < 0 || centre.y < 0 || centre.x > win.width || centre.y > win.height)
        return "off the screen";
    return "";
}

}  // namespace

void ScreenTour::walkFocus(const std::string& name) {
    engine::ControlInput* controls = director()->getControls();
    std::vector<engine::TableView*> tables;
    if (running()) tablesUnder(running(), tables);
    // Offsets are recorded before the focus moves, since moving it can scroll a list. The RefPtr
    // keeps each table alive until its offset is put back, even if it leaves the scene meanwhile.
    std::vector<std::pair<engine::RefPtr<engine::TableView>, engine::Vec2>> offsets;
    for (engine::TableView* table : tables)
        offsets.emplace_back(engine::RefPtr<engine::TableView>(table), table->getContentOffset());
    std::vector<const engine::Node*> seen;
    // The walk normally ends when the focus vanishes or returns to a control already seen. The
    // bound of 64 stops it if neither happens, so controls beyond the 64th move are not checked.
    for (int i = 0; i < 64; ++i) {
        // Tab's action itself: a key would count as the player having used the keyboard, and the
        // first-play guide would name the keys.
        if (controls->directionsHeld()) break;
        controls->focus().move(engine::ControlAction::Next);
        const engine::Node* focus = controls->focus().shownFocus();
        if (!focus) break;
        const std::string why = whyNotPressable(focus);
        // EXPECT_EQ does not end the walk, so one pass reports every bad control it reaches. The
        // check comes before the test for a repeat, so the control that closes the circle is
        // checked a second time.
        EXPECT_EQ(why, "") << m_story << "/" << name << ": the focus rests on a " << focus->className();
        if (std::find(seen.begin(), seen.end(), focus) != seen.end()) break;
        seen.push_back(focus);
    }
    // Scrolling is undone here so that the story's next tap finds list entries where they were
    // when the picture was taken.
    for (auto& entry : offsets) entry.first->setContentOffset(entry.second);
    controls->touched();
}

engine::Node* ScreenTour::running() {
    return director()->getRunningScene();
}

void deliverPilotTouch(const engine::InputEvent& e) {
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    const engine::Vec2 at(e.x, e.y);
    // At most one of the three kinds matches an event, and any other kind is dropped. No frame is
    // run here; frames() does that once the pilot has had its turn.
    if (e.kind == engine::InputEvent::Kind::Press) touches->touchBegan(e.touchId, at);
    if (e.kind == engine::InputEvent::Kind::Move) touches->touchMoved(e.touchId, at);
    if (e.kind == engine::InputEvent::Kind::Release) touches->touchEnded(e.touchId, at);
}

void ScreenTour::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The pilot acts before the frame, so its touches are already delivered when that frame
        // runs. While m_pilot is set this happens in every stepped frame, including those inside
        // tapAt(), back() and until().
        if (m_pilot) m_autoPilot.play(deliverPilotTouch);
        director()->runFrame(nullptr);
    }
}

bool ScreenTour::until(const std::function<bool()>& condition, int maxFrames, const std::string& what) {
    // The condition is tested before each step, so one that already holds costs no frames.
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        frames(1);
    }
    // The loop tests before stepping, so the state made by the last frame would go unseen without
    // this check. With maxFrames 180 there are up to 181 tests around 180 frames.
    if (condition()) return true;
    // The failure is recorded without ending the test; the caller has to return if the rest of its
    // story depends on the condition.
    ADD_FAILURE() << "screen walk: " << what << " did not come within " << maxFrames << " frames";
    return false;
}

void ScreenTour::tapAt(const engine::Vec2& point) {
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    // Press and release fall in separate frames, so the game gets to run with the finger down. A
    // tap therefore advances the game by two frames, which adds to whatever the caller waits
    // afterwards.
    touches->touchBegan(1, point);
    frames(1);
    touches->touchEnded(1, point);
    frames(1);
}

bool ScreenTour::tap(engine::Node* node, const std::string& what) {
    // Callers pass the result of a lookup straight in, so a missing button is reported here by
    // name and the story carries on. A true result means only that the touch was sent, not that
    // the node reacted to it.
    if (!node) {
        ADD_FAILURE() << "screen walk: no " << what << " to tap";
        return false;
    }
    const engine::Size size = node->getContentSize();
    tapAt(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    return true;
}

void ScreenTour::swipe(engine::Node* across, float dx) {
    if (!across) {
        ADD_FAILURE() << "screen walk: nothing to swipe";
        return;
    }
    const engine::Size size = across->getContentSize();
    const engine::Vec2 from = across->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    // The finger goes down in the middle of the node, moves half way, and is lifted at the full
    // distance. For dx = -200 the points are 0, -100 and -200 from the centre. No frame follows
    // the release, so the caller must step some for the view to settle.
    touches->touchBegan(1, from);
    frames(1);
    touches->touchMoved(1, from + engine::Vec2(dx / 2, 0));
    frames(1);
    touches->touchEnded(1, from + engine::Vec2(dx, 0));
}

void ScreenTour::back() {
    director()->getTouchDispatcher()->dispatchBackKey();
    frames(1);
}

// A new player: start screen, loading, the first battle under its guide, the fight, the exit
// prompt and the pause menu over it, the boss, and the victory with its card reward.
void ScreenTour::firstPlay() {
    begin(/*newPlayer=*/true);
    director()->runWithScene(GameStartLayer::scene());
    frames(30);
    shot("01-start");

    tap(buttonShowing(running(), "ui/playgame.png"), "start button");
    if (!until([] { return settled() && firstOf<StartFightLayer>(running()); }, seconds(3),
               "the loading screen"))
        return;
    frames(20);
    shot("02-loading");

    if (!until(
            [] {
                // The instance is tested before it is searched, because the battle layer does not
                // exist until loading is done.
                return settled() && GameFightLayer::shareInstance() &&
                       firstOf<NewGuildLayer>(GameFightLayer::shareInstance());
            },
            seconds(10), "the first battle's guide"))
        return;
    frames(20);
    shot("03-battle-guide");

    // The search is limited to the guide layer, so a button with the same picture elsewhere on the
    // screen cannot be tapped by mistake.
    tap(buttonShowing(firstOf<NewGuildLayer>(running()), "ui/new_yindao_button.png"), "guide button");
    // The pilot starts only after the guide has been answered, so its touches cannot disturb the
    // guide's picture. It stays on through the prompts and the pause menu until the victory is
    // confirmed.
    m_pilot = true;
    frames(seconds(8));
    shot("04-battle-first-fight");

    back();
    frames(10);
    shot("05-battle-exit-prompt");
    tap(buttonShowing(firstOf<GameTipDialog>(running()), "ui/button_tishi02.png"), "exit prompt's cancel");

    engine::Node* hud = GameFightLayer::shareInstance()->hud().layer();
    tap(buttonShowing(hud, "ui/icon_pause.png"), "pause button");
    frames(seconds(0.4f));
    shot("06-battle-pause-menu");
    tap(buttonShowing(firstOf<FightPauseLayer>(running()), "ui/button_05.png"), "resume button");

    // Looks up the battle and the sprite anew on each call, so no pointer is kept across frames.
    // Gives null both when there is no battle and when the warning is not showing.
    auto warning = [] {
        GameFightLayer* battle = GameFightLayer::shareInstance();
        std::vector<engine::Sprite*> found =
            battle ? spritesShowing(battle->hud().layer(), "ui/warning.png") : std::vector<engine::Sprite*>();
        return found.empty() ? nullptr : found.front();
    };
    // Waits for the sprite to be nearly opaque, so that the picture does not catch it while still
    // faint. The limit counts game frames, not real time: 150 seconds are 9000 steps.
    if (!until([&] { return warning() && warning()->getOpacity() >= 250; }, seconds(150), "the boss warning"))
        return;
    shot("07-battle-boss-warning");

    if (!until([] { return GameFightLayer::shareInstance()->getChildByTag(GameFightLayer::kBossTag); },
               seconds(10), "the boss"))
        return;
    frames(seconds(3));
    shot("08-battle-boss");

    if (!until([] { return FightOverRewardLayer::shareInstance() != nullptr; }, seconds(240), "the victory"))
        return;
    frames(seconds(1.2f));
    shot("09-victory-cards");

    FightOverRewardLayer* reward = FightOverRewardLayer::shareInstance();
    // With fewer than three cards this passes null, which tap() reports as a missing card instead
    // of indexing out of range.
    tap(reward->getCards().size() > 2 ? reward->getCards().at(2) : nullptr, "middle card");
    if (!until([] { return firstOf<GameTipDialog>(running()) != nullptr; }, seconds(2), "the gain message"))
        return;
    frames(seconds(0.3f));
    shot("10-victory-card-picked");

    tap(buttonShowing(firstOf<GameTipDialog>(running()), "ui/button_tishi01.png"), "gain message's OK");
    frames(seconds(0.8f));
    shot("11-victory-cards-open");

    // at(0) throws if there is no button with this id, which ends the test here, unlike a null
    // handed to tap().
    tap(buttonsWithId(FightOverRewardLayer::shareInstance(), FightOverRewardLayer::kCloseButtonId).at(0),
        "card reward's close button");
    frames(10);
    shot("12-victory-dialog");

    tap(buttonShowing(firstOf<FightDialog>(running()), "ui/new_button_ok.png"), "victory OK");
    // Switched off before the level selection appears, so the pilot does not go on sending touches
    // there.
    m_pilot = false;
    if (!until([] { return settled() && GamePassSelectLayer::shareInstance(); }, seconds(3),
               "the level selection after the victory"))
        return;
    frames(seconds(1));
    shot("13-levels-after-first-victory");
}

// A returning player's fight under a shield and a rampage, with a bomb going off: the dimmer,
// the banner, speed lines, the tank's glow and shield, explosions, bursts and coins at once.
void ScreenTour::battleEffects() {
    begin(/*newPlayer=*/false);
    // Gives the player bombs to spend, as the story taps the bomb button later.
    profile()->setBoombNum(3);
    director()->runWithScene(StartFightLayer::scene(firstLevel()));
    if (!until([] { return settled() && GameFightLayer::shareInstance(); }, seconds(5), "the battle")) return;
    m_pilot = true;
    frames(seconds(7));
    GameFightLayer* battle = GameFightLayer::shareInstance();
    // The goods are placed right on the tank so they can be collected without waiting for a random
    // drop. Each is added to the node tree and also to the battle's own list of drops.
    for (int kind : {GOODS_SHIELD, GOODS_TRUDGE}) {
        DropGoods* goods = DropGoods::create(kind);
        if (!goods) continue;
        goods->setPosition(battle->getTank()->getPosition());
        battle->addChild(goods, GameFightLayer::kTankZOrder);
        battle->roster().drops().pushBack(goods);
    }
    frames(seconds(0.5f));
    tap(buttonShowing(battle->hud().layer(), "ui/icon_bomb.png"), "bomb button");
    // A short wait, so the picture is taken while the bomb's effects are still under way; a longer
    // one would let them fade.
    frames(8);
    shot("14-battle-effects");
}

void ScreenTour::defeat() {
    begin(/*newPlayer=*/false);
    // The last level of the last campaign, entered from its level selection, with 1 HP.
    profile()->setHp(1);
    // Progress has to match the scene opened below: campaign 3 with level 8 as the current one, so
    // that the last cell can be entered.
    profile()->setCurrentCopy(3);
    profile()->setCurrentPass(8);
    director()->runWithScene(GamePassSelectLayer::scene(3, profile()->getPassXmlByCopyId(3).c_str()));
    frames(seconds(1));
    std::vector<PassSelectCell*> cells = allOf<PassSelectCell>(running());
    // The last cell is taken for level 8 only if there are exactly eight; any other count gives
    // null and a recorded failure instead of a tap on the wrong level.
    tap(cells.size() == 8 ? cells.back() : nullptr, "level 8");
    if (!until([] { return settled() && GameFightLayer::shareInstance(); }, seconds(5), "the battle")) return;
    // The tank stands in the middle, where the aircraft aim, and takes the first hit.
    frames(seconds(2));
    const engine::Size win = director()->getWinSize();
    // The pilot is off in this story, so nothing steers the tank away again after this tap.
    tapAt(engine::Vec2(win.width / 2, win.height / 2));
    if (!until([] { return firstOf<FightDialog>(running()) != nullptr; }, seconds(60), "the defeat")) return;
    frames(seconds(1));
    shot("15-defeat");
}

// The hangar with each tank and item in view, and its exit prompt.
void ScreenTour::mainScreen() {
    begin(/*newPlayer=*/false);
    profile()->setUserGold(12345);
    profile()->setBoombNum(2);
    director()->runWithScene(GameMainScene::scene());
    frames(seconds(1));
    shot("16-main-tank1");
    // The view is looked up for each swipe, and the second of frames after it lets the movement
    // finish before the picture.
    swipe(firstOf<TankView>(running()), -200);
    frames(seconds(1));
    shot("17-main-tank2");
    swipe(firstOf<TankView>(running()), -200);
    frames(seconds(1));
    shot("18-main-tank3");
    // The slot ids are small numbers, so the search runs under the main scene only. at(0) throws
    // if the slot is missing.
    tap(buttonsWithId(GameMainScene::shareInstance(), 1).at(0), "missile slot");
    frames(5);
    shot("19-main-missile");
    tap(buttonsWithId(GameMainScene::shareInstance(), 2).at(0), "armour slot");
    frames(5);
    shot("20-main-armour");
    back();
    frames(5);
    shot("21-main-exit-prompt");
}

// The main screen's upgrade button with enough gold, too little, and at the top level.
void ScreenTour::upgradePanel() {
    struct Case {
        const char* name;
        int gold;
        int level;
    };
    // The first two cases differ only in gold, 20000 against 10 at level 1; the third keeps the
    // 20000 and raises the level to 3, so gold cannot be what limits it.
    const Case cases[] = {{"22-upgrade-enough-gold", 20000, 1},
                          {"23-upgrade-too-little-gold", 10, 1},
                          {"24-upgrade-top-level", 20000, 3}};
    for (const Case& c : cases) {
        // Begins afresh for each case, so neither the gold nor the level of one case carries over
        // to the next.
        begin(/*newPlayer=*/false);
        profile()->setUserGold(c.gold);
        profile()->setIntensifyValueWithEquipId(1, c.level);
        director()->runWithScene(GameMainScene::scene());
        frames(seconds(1));
        tap(buttonShowing(running(), "ui/new_button_shengji.png"), "upgrade button");
        frames(seconds(0.3f));
        shot(c.name);
    }
}

// Each entry of the shop selected in turn, then a bomb bought, then a tank not owned.
void ScreenTour::shop() {
    begin(/*newPlayer=*/false);
    profile()->setUserGold(54321);
    director()->runWithScene(GameShopLayer::scene());
    frames(seconds(1));
    shot("25-shop");
    // Ids are collected instead of button pointers, and shopEntry() finds the button again before
    // each tap, so it does not matter if a selection rebuilds the list. The ids also go into the
    // picture names, which must be unique.
    std::vector<int> ids;
    for (UIButtonObject* button : GameShopLayer::shareInstance()->getItemButtons())
        ids.push_back(button->m_nButtonId);
    for (int id : ids) {
        tap(shopEntry(id), "shop entry " + std::to_string(id));
        frames(5);
        shot("26-shop-item" + std::to_string(id));
    }
    tap(shopEntry(0), "bomb entry");
    frames(5);
    tap(buttonShowing(running(), "ui/new_button_buy.png"), "buy button");
    frames(seconds(0.3f));
    shot("27-shop-bomb-bought");

    // Tanks the player does not own: the buy view with their attack and defence stars.
    begin(/*newPlayer=*/false);
    profile()->setUserGold(54321);
    profile()->setEquipIds("1_4_5");  // tanks 2 and 3 for sale
    director()->runWithScene(GameShopLayer::scene());
    frames(seconds(1));
    for (int tank : {2, 3}) {
        tap(shopEntry(tank), "shop entry of tank " + std::to_string(tank));
        frames(5);
        shot("27-shop-tank" + std::to_string(tank) + "-for-sale");
    }
}

void ScreenTour::settings() {
    begin(/*newPlayer=*/false);
    director()->runWithScene(GameSettingLayer::scene());
    frames(seconds(1.5f));
    shot("28-settings-both-on");
    // Finds a switch by its value, not by its place in the tree. A missing one gives null, which
    // tap() reports.
    auto switchFor = [](int value) -> engine::Node* {
        for (UISwitchController* control : allOf<UISwitchController>(running()))
            if (control->getValue() == value) return control;
        return nullptr;
    };
    tap(switchFor(GameSettingLayer::kMusicSwitch), "music switch");
    frames(seconds(0.5f));
    shot("29-settings-music-off");
    // The music switch is left off from the step before, so this one tap leads to the state with
    // both off.
    tap(switchFor(GameSettingLayer::kEffectsSwitch), "effects switch");
    frames(seconds(0.5f));
    shot("30-settings-both-off");
}

// Progress at campaign 1, level 5: the campaigns, the levels passed, current and locked, a
// later campaign all locked, and the message for a locked level.
void ScreenTour::campaignsAndLevels() {
    begin(/*newPlayer=*/false);
    // Must be set before the scene is created, so that it is built with this progress.
    profile()->setCurrentCopy(1);
    profile()->setCurrentPass(5);
    director()->runWithScene(GameCopySelectLayer::scene());
    frames(seconds(1));
    shot("31-campaigns");
    auto card = [](int campaign) -> engine::Node* {
        for (CopySelectCell* cell : allOf<CopySelectCell>(running())) {
            // A campaign's button is searched for inside each cell in turn, so a button elsewhere
            // on the screen with the same id is not picked up.
            std::vector<UIButtonObject*> found = buttonsWithId(cell, campaign);
            if (!found.empty()) return found.front();
        }
        return nullptr;
    };
    tap(card(1), "campaign 1 card");
    frames(seconds(1));
    shot("32-levels-campaign1-at-level5");

    tap(buttonShowing(running(), "ui/index-menu-back01.png"), "back button");
    frames(seconds(1));
    tap(card(2), "campaign 2 card");
    frames(seconds(1));
    shot("33-levels-campaign2-locked");
    // The cells are collected only now, after campaign 2 has opened; those of campaign 1 belonged
    // to the earlier screen.
    std::vector<PassSelectCell*> cells = allOf<PassSelectCell>(running());
    tap(cells.empty() ? nullptr : cells.front(), "locked level 1");
    frames(seconds(0.3f));
    shot("34-levels-locked-message");
}

}  // namespace screentest

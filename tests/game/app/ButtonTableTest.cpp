// Every button on every screen, tapped through the touch dispatcher where a player sees it on a
// 960 x 640 window: a button that moved or stopped answering misses its row. Each row says what
// the player meets afterwards: the screen (and how it came: at once or through a fade), what it
// shows, the dialog or message on top, what changed in the profile, and the sounds the tap made.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/GameStartLayer.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "battle/FightDialog.h"
#include "battle/FightOverRewardLayer.h"
#include "battle/FightPauseLayer.h"
#include "battle/GameFightLayer.h"
#include "battle/NewGuildLayer.h"
#include "battle/StartFightLayer.h"
#include "combat/PlaneFighter.h"
#include "core/Scheduler.h"
#include "core/TransitionFade.h"
#include "data/GameDataManager.h"
#include "game/HangarTestSupport.h"
#include "screens/GameCopySelectLayer.h"
#include "screens/GameMainScene.h"
#include "screens/GamePassSelectLayer.h"
#include "screens/GameSettingLayer.h"
#include "screens/GameShopLayer.h"
#include "screens/IntensifyPanel.h"
#include "screens/TankInfoCell.h"
#include "ui/GameFadebox.h"
#include "ui/GameLayer.h"
#include "ui/GameTipDialog.h"
#include "ui/UISwitchController.h"

namespace {

using hangartest::allOf;
using hangartest::firstOf;

// Makes one tap per table row and compares what the player then meets with what the row promises.
// Each row of kRows runs as a test of its own on an empty profile. The order within a run matters:
// the row's before function fills the profile, showFrom builds the screen from it, and profileNow
// and describe record the state. Then comes the tap, and the same two functions record the state
// again for comparison. The expected text in a row must match the wording of describe exactly.
const char* const kClick = "sound/button9.mp3";
// Heard before the click when the hangar or the shop completes an upgrade or purchase. Buying a
// bomb from the battle's question gives the click alone.
const char* const kIntensify = "sound/intensify.mp3";

// Where the screens put their buttons on a 960 x 640 window (centres, in points).
namespace at {
const engine::Vec2 start(480, 80);
const engine::Vec2 missileSlot(106, 197.5f), armourSlot(196, 197.5f), bombSlot(286, 197.5f);
const engine::Vec2 deploy(476, 198.5f), mainUpgrade(739, 273.5f);
const engine::Vec2 shopMenu(330.5f, 48), campaignsMenu(485.5f, 48), settingsMenu(635.5f, 48);
// One position for the shop, the settings, the campaigns and the levels.
const engine::Vec2 back(207.5f, 46);
const engine::Vec2 shopTank1(124.5f, 457), shopTank2(247.5f, 457), shopArmour(247.5f, 336.5f);
// The same spot upgrades or buys, depending on the view the panel shows for the selected item.
const engine::Vec2 shopBomb(247.5f, 216), shopPanelButton(531, 280.5f);
const engine::Vec2 musicSwitch(665, 384), effectsSwitch(795, 384);
const engine::Vec2 campaign1(213.5f, 400), campaign3(735.5f, 400);
const engine::Vec2 level1(308, 436.5f), level2(478, 436.5f), level5(308, 256.5f);
const engine::Vec2 pauseButton(910, 590), bombButton(62, 62);
// Shared by the exit prompts and the bomb question, which use the same dialog.
const engine::Vec2 tipOk(385, 232), tipCancel(575, 232);
const engine::Vec2 resume(480, 350), mainMenu(480, 270);
// The victory and the defeat dialog are both closed at resultClose.
const engine::Vec2 resultMain(480, 205), resultClose(878, 493), rewardClose(878, 473);
const engine::Vec2 guideButton(480, 234);
}  // namespace at

// Where a row starts. showFrom has a case for the start screen, the hangar, the shop and the
// menus, and sends every other value to showBattle. A new menu value without its own case would
// therefore start a battle.
enum class From {
    Start,
    Main,
    MainPrompt,  // the back key's exit prompt over the hangar
    Shop,
    ShopBomb,    // the shop with the bomb selected
    ShopArmour,  // the shop with the armour selected
    Settings,
    Campaigns,
    Levels1,
    Levels2,
    Battle,
    BattlePaused,
    BattleQuestion,  // the bomb button pressed with no bomb left
    BattlePrompt,
    Victory,  // the card reward already closed
    Reward,
    Defeat,
    Guide,
};

GameDataManager* profile() {
    return GameDataManager::shareInstance();
}
// Levels count from 1 but the price list from 0, so tankPrice(1) reads entry 0, the cost of going
// from level 1 to level 2. A level without an entry throws. Like the other prices here it comes
// from the loaded tables, so the rows follow a changed price.
int tankPrice(int level) {
    return profile()->getEquipInfoById(1).price.at(static_cast<size_t>(level - 1));
}
int armourPrice() {
    return profile()->getItemInfoById(4).price;
}
// The bomb is the item with id 0, which is why the shop rows speak of "panel 0" and "mark on 0".
int bombPrice() {
    return profile()->getItemInfoById(0).price;
}

// One tap with its whole expected outcome. The two lists are compared in full, so an empty one
// claims that nothing changed or that no effect was played.
struct Row {
    const char* name;  // the test's name
    void (*before)();  // the profile before the screen is shown; may be null
    From from;
    engine::Vec2 tap;
    float fade;                              // 0: the next screen comes at once (or the screen stays)
    const char* shows;                       // the screen and what is on top of it afterwards
    // In alphabetical order of the keys, as changes() delivers them: "bombs=1" stands before
    // "gold=0", and "gold=0" before "level1=2".
    std::vector<std::string> profileChange;  // "key=value" of every key that changed
    std::vector<std::string> sounds;         // effects the tap played, in order
};

// Failures name the row, not its bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// The other set-ups except newPlayer begin with this, so that the start button leads to the hangar
// and the battle comes without its guide.
void returning() {
    profile()->setIsNew(false);
}
// Exactly the price, so a successful upgrade leaves "gold=0" and also proves that having just
// enough is accepted.
void goldForAnUpgrade() {
    returning();
    profile()->setUserGold(tankPrice(1));
}
// One coin below the price, the nearest amount that must be refused.
void goldJustShortOfAnUpgrade() {
    returning();
    profile()->setUserGold(tankPrice(1) - 1);
}
// Plenty of gold, so that the level of 3 is the only possible reason for the refusal and its
// message.
void tankAtTheTop() {
    returning();
    profile()->setUserGold(100000);
    profile()->setIntensifyValueWithEquipId(1, 3);
}
// The hangar opens on tank 1 while tank 2 is the fighting one, so deploying has something to
// change.
void fightingTankTwo() {
    returning();
    profile()->setCurrentFightTank(2);
}
// The empty profile holds no bomb, so the purchase shows up as "bombs=1".
void goldForABomb() {
    returning();
    profile()->setUserGold(bombPrice());
}
void goldJustShortOfABomb() {
    returning();
    profile()->setUserGold(bombPrice() - 1);
}
void goldForArmour() {
    returning();
    profile()->setUserGold(armourPrice());
}
void goldJustShortOfArmour() {
    returning();
    profile()->setUserGold(armourPrice() - 1);
}
// Makes level five of the first campaign reachable; with the plain returning profile even level
// two is locked.
void atLevelFive() {
    returning();
    profile()->setCurrentPass(5);
}
// One bomb is used up by the tap, which leaves "bombs=2".
void threeBombs() {
    returning();
    profile()->setBoombNum(3);
}
// 1000 is the amount named in the battle's question; the next set-up stays one coin below it.
void noBombAThousandGold() {
    returning();
    profile()->setUserGold(1000);
}
void noBombTooLittleGold() {
    returning();
    profile()->setUserGold(999);
}
void newPlayer() {
    profile()->setIsNew(true);
}

// As an example, MainUpgradeWithEnoughGold starts with exactly tankPrice(1). The tap takes it all
// and raises tank 1 from level 1 to 2, hence "gold=0" and "level1=2", with the upgrade sound ahead
// of the click. Its twin with one coin less expects the same screen, no change and the click only.
const Row kRows[] = {
    // The start screen.
    {"StartReturning",
     returning,
     From::Start,
     at::start,
     0.5f,
     "main: tank 1, panel 1, mark on",
     {},
     {kClick}},
    {"StartNewPlayer", newPlayer, From::Start, at::start, 0.5f, "loading level 1-1", {}, {kClick}},
    // The hangar.
    {"MainMissileSlot",
     returning,
     From::Main,
     at::missileSlot,
     0,
     "main: tank 1, panel 5, mark off",
     {},
     {kClick}},
    {"MainArmourSlot",
     returning,
     From::Main,
     at::armourSlot,
     0,
     "main: tank 1, panel 4, mark off",
     {},
     {kClick}},
    {"MainBombSlot",
     returning,
     From::Main,
     at::bombSlot,
     0,
     "shop: mark on 1, panel 1 upgrade",
     {},
     {kClick}},
    {"MainShopMenu",
     returning,
     From::Main,
     at::shopMenu,
     0,
     "shop: mark on 1, panel 1 upgrade",
     {},
     {kClick}},
    {"MainCampaignsMenu", returning, From::Main, at::campaignsMenu, 0, "campaigns", {}, {kClick}},
    {"MainSettingsMenu",
     returning,
     From::Main,
     at::settingsMenu,
     0,
     "settings: music on, effects on",
     {},
     {kClick}},
    {"MainDeployTheFightingTank",
     returning,
     From::Main,
     at::deploy,
     0,
     "main: tank 1, panel 1, mark on",
     {},
     {kClick}},
    {"MainDeployAnotherTank",
     fightingTankTwo,
     From::Main,
     at::deploy,
     0,
     "main: tank 1, panel 1, mark on",
     {"fightTank=1"},
     {kClick}},
    {"MainUpgradeWithEnoughGold",
     goldForAnUpgrade,
     From::Main,
     at::mainUpgrade,
     0,
     "main: tank 1, panel 1, mark on",
     {"gold=0", "level1=2"},
     {kIntensify, kClick}},
    {"MainUpgradeWithTooLittleGold",
     goldJustShortOfAnUpgrade,
     From::Main,
     at::mainUpgrade,
     0,
     "main: tank 1, panel 1, mark on",
     {},
     {kClick}},
    {"MainUpgradeAtTheTop",
     tankAtTheTop,
     From::Main,
     at::mainUpgrade,
     0,
     "main: tank 1, panel 1, mark on + message 已强化到最大值",
     {},
     {kClick}},
    {"ExitPromptCancel",
     returning,
     From::MainPrompt,
     at::tipCancel,
     0,
     "main: tank 1, panel 1, mark on",
     {},
     {kClick}},
    // The shop.
    {"ShopBack", returning, From::Shop, at::back, 0, "main: tank 1, panel 1, mark on", {}, {kClick}},
    {"ShopSelectTankTwo",
     returning,
     From::Shop,
     at::shopTank2,
     0,
     "shop: mark on 2, panel 2 upgrade",
     {},
     {kClick}},
    {"ShopSelectTheBomb",
     returning,
     From::Shop,
     at::shopBomb,
     0,
     "shop: mark on 0, panel 0 buy",
     {},
     {kClick}},
    {"ShopSelectBackToTankOne",
     returning,
     From::ShopBomb,
     at::shopTank1,
     0,
     "shop: mark on 1, panel 1 upgrade",
     {},
     {kClick}},
    {"ShopUpgradeWithEnoughGold",
     goldForAnUpgrade,
     From::Shop,
     at::shopPanelButton,
     0,
     "shop: mark on 1, panel 1 upgrade",
     {"gold=0", "level1=2"},
     {kIntensify, kClick}},
    {"ShopUpgradeWithTooLittleGold",
     goldJustShortOfAnUpgrade,
     From::Shop,
     at::shopPanelButton,
     0,
     "shop: mark on 1, panel 1 upgrade",
     {},
     {kClick}},
    {"ShopUpgradeAtTheTop",
     tankAtTheTop,
     From::Shop,
     at::shopPanelButton,
     0,
     "shop: mark on 1, panel 1 upgrade + message 已强化到最大值",
     {},
     {kClick}},
    {"ShopBuyABomb",
     goldForABomb,
     From::ShopBomb,
     at::shopPanelButton,
     0,
     "shop: mark on 0, panel 0 buy",
     {"bombs=1", "gold=0"},
     {kIntensify, kClick}},
    {"ShopBuyABombWithTooLittleGold",
     goldJustShortOfABomb,
     From::ShopBomb,
     at::shopPanelButton,
     0,
     "shop: mark on 0, panel 0 buy",
     {},
     {kClick}},
    {"ShopBuyTheArmour",
     goldForArmour,
     From::ShopArmour,
     at::shopPanelButton,
     0,
     "shop: mark on 4, panel 4 upgrade",
     {"equips=1,2,3,4", "gold=0"},
     {kIntensify, kClick}},
    {"ShopBuyTheArmourWithTooLittleGold",
     goldJustShortOfArmour,
     From::ShopArmour,
     at::shopPanelButton,
     0,
     "shop: mark on 4, panel 4 buy",
     {},
     {kClick}},
    // The settings.
    {"SettingsBack", returning, From::Settings, at::back, 0, "main: tank 1, panel 1, mark on", {}, {kClick}},
    {"SettingsMusicOff",
     returning,
     From::Settings,
     at::musicSwitch,
     0,
     "settings: music off, effects on",
     {"music=0"},
     {}},
    {"SettingsEffectsOff",
     returning,
     From::Settings,
     at::effectsSwitch,
     0,
     "settings: music on, effects off",
     {"effects=0"},
     {}},
    // The campaigns and their levels.
    {"CampaignsBack",
     returning,
     From::Campaigns,
     at::back,
     0,
     "main: tank 1, panel 1, mark on",
     {},
     {kClick}},
    {"CampaignOne", returning, From::Campaigns, at::campaign1, 0, "levels of campaign 1", {}, {kClick}},
    {"CampaignThree", returning, From::Campaigns, at::campaign3, 0, "levels of campaign 3", {}, {kClick}},
    {"LevelsBack", returning, From::Levels1, at::back, 0, "campaigns", {}, {kClick}},
    {"LevelOneOpen", returning, From::Levels1, at::level1, 0, "loading level 1-1", {}, {kClick}},
    {"LevelTwoLocked",
     returning,
     From::Levels1,
     at::level2,
     0,
     "levels of campaign 1 + message 还没有解锁当前关卡！",
     {},
     {kClick}},
    {"LevelFiveReached", atLevelFive, From::Levels1, at::level5, 0, "loading level 1-5", {}, {kClick}},
    {"LaterCampaignLocked",
     returning,
     From::Levels2,
     at::level1,
     0,
     "levels of campaign 2 + message 还没有解锁当前关卡！",
     {},
     {kClick}},
    // The battle's display and dialogs.
    {"BattlePause", returning, From::Battle, at::pauseButton, 0, "battle, frozen + pause menu", {}, {kClick}},
    {"BattleBomb", threeBombs, From::Battle, at::bombButton, 0, "battle", {"bombs=2"}, {"sound/baozha1.mp3"}},
    {"BattleBombWithoutBombs",
     returning,
     From::Battle,
     at::bombButton,
     0,
     "battle, frozen + question 是否花费1000金币购买1个炸弹？",
     {},
     {}},
    {"BombQuestionYes",
     noBombAThousandGold,
     From::BattleQuestion,
     at::tipOk,
     0,
     "battle",
     {"bombs=1", "gold=0"},
     {kClick}},
    {"BombQuestionYesWithTooLittleGold",
     noBombTooLittleGold,
     From::BattleQuestion,
     at::tipOk,
     0,
     "battle",
     {},
     {kClick}},
    {"BombQuestionNo", noBombAThousandGold, From::BattleQuestion, at::tipCancel, 0, "battle", {}, {kClick}},
    {"BattleExitPromptCancel", returning, From::BattlePrompt, at::tipCancel, 0, "battle", {}, {kClick}},
    {"PauseResume", returning, From::BattlePaused, at::resume, 0, "battle", {}, {kClick}},
    {"PauseMainMenu",
     returning,
     From::BattlePaused,
     at::mainMenu,
     0.5f,
     "main: tank 1, panel 1, mark on",
     {},
     {kClick}},
    {"VictoryOk", returning, From::Victory, at::resultMain, 1.0f, "levels of campaign 1", {}, {kClick}},
    {"VictoryClose",
     returning,
     From::Victory,
     at::resultClose,
     1.0f,
     "main: tank 1, panel 1, mark on",
     {},
     {kClick}},
    {"CardRewardClose", returning, From::Reward, at::rewardClose, 0, "battle + victory dialog", {}, {kClick}},
    {"DefeatClose",
     returning,
     From::Defeat,
     at::resultClose,
     1.0f,
     "main: tank 1, panel 1, mark on",
     {},
     {kClick}},
    {"GuideButton", newPlayer, From::Guide, at::guideButton, 0, "battle", {}, {kClick}},
};

// The profile as the player would notice it; the hit points are left out, since every gold and
// HP header recomputes them ten times a second.
std::map<std::string, std::string> profileNow() {
    GameDataManager* p = profile();
    std::string equips;
    // Keeps the order of the profile's list, so buying the armour turns "1,2,3" into "1,2,3,4".
    for (int id : p->getEquipsId()) equips += (equips.empty() ? "" : ",") + std::to_string(id);
    std::map<std::string, std::string> values = {
        {"new", std::to_string(p->getIsNew())},
        {"gold", std::to_string(p->getUserGold())},
        {"bombs", std::to_string(p->getBoombNum())},
        {"copy", std::to_string(p->getCurrentCopy())},
        {"pass", std::to_string(p->getCurrentPass())},
        {"equips", equips},
        {"fightTank", std::to_string(p->getCurrentFightTank())},
        {"music", std::to_string(p->getIsPlayBackMusic())},
        {"effects", std::to_string(p->getIsPlayEffectMusic())},
    };
    // The upgrade level of each equipment id from 1 to 5, under the keys level1 to level5.
    for (int id = 1; id <= 5; ++id)
        values["level" + std::to_string(id)] = std::to_string(p->getIntensifyValueFromEquipId(id));
    return values;
}

// Both maps must come from profileNow, since a key missing from before would throw. Only the new
// value is reported, and walking the sorted map fixes the order that the rows rely on.
std::vector<std::string> changes(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> out;
    for (const auto& [key, value] : after)
        if (before.at(key) != value) out.push_back(key + "=" + value);
    return out;
}

const char* onOff(bool on) {
    return on ? "on" : "off";
}

// Takes the first label in tree order, the parent before its children. Without a label it gives
// "?", so the row fails with a readable text instead of a crash.
std::string firstText(engine::Node* node) {
    engine::Label* label = firstOf<engine::Label>(node);
    return label ? label->getString() : "?";
}

// The screen in words: which one, what it shows, and what lies on top of it.
std::string describe(engine::Scene* scene) {
    // Stays "nothing" for a null scene or an unknown screen, because the searches below then find
    // no node.
    std::string out = "nothing";
    // The first kind found names the screen, and the kinds are looked for at any depth below the
    // scene.
    if (auto* main = firstOf<GameMainScene>(scene)) {
        TankInfoCell* panel = firstOf<TankInfoCell>(main);
        out = "main: tank " + std::to_string(main->getShowTankId()) + ", panel " +
              (panel ? std::to_string(panel->getItemId()) : "none") + ", mark " +
              onOff(main->getFightMark() && main->getFightMark()->isVisible());
    } else if (auto* shop = firstOf<GameShopLayer>(scene)) {
        std::string marked;
        // Lists every visible mark. Exactly one is expected, so a mark left on the old item would
        // read "mark on 1,2" and fail the row.
        for (UIButtonObject* button : shop->getItemButtons()) {
            engine::Node* mark = button->getChildByTag(GameShopLayer::kMarkTag);
            if (mark && mark->isVisible())
                marked += (marked.empty() ? "" : ",") + std::to_string(button->m_nButtonId);
        }
        IntensifyPanel* panel = firstOf<IntensifyPanel>(shop);
        out = "shop: mark on " + (marked.empty() ? std::string("none") : marked) + ", panel " +
              (panel ? std::to_string(panel->getItemId()) +
                           (panel->getShowType() == IntensifyPanel::kBuyView ? " buy" : " upgrade")
                     : "none");
    } else if (firstOf<GameSettingLayer>(scene)) {
        bool music = false, effects = false;
        // A switch with the value 1 is the music switch and any other counts as effects; the
        // conditional picks which of the two variables receives its state.
        for (UISwitchController* control : allOf<UISwitchController>(scene))
            (control->getValue() == 1 ? music : effects) = control->isOn();
        out = std::string("settings: music ") + onOff(music) + ", effects " + onOff(effects);
    } else if (firstOf<GameCopySelectLayer>(scene)) {
        out = "campaigns";
    } else if (auto* levels = firstOf<GamePassSelectLayer>(scene)) {
        out = "levels of campaign " + std::to_string(levels->getCopyId());
    } else if (auto* loading = firstOf<StartFightLayer>(scene)) {
        // Campaign first, then level: "1-5" is level five of campaign one.
        out = "loading level " + std::to_string(loading->getCopterInfo().copyId) + "-" +
              std::to_string(loading->getCopterInfo().id);
    } else if (auto* battle = firstOf<GameFightLayer>(scene)) {
        out = "battle";
        // Asks whether the battle's own scheduling is paused, since the director keeps running
        // frames under a dialog.
        if (engine::Director::getInstance()->getScheduler()->isTargetPaused(battle)) out += ", frozen";
    } else if (firstOf<GameStartLayer>(scene)) {
        out = "start";
    }
    // What lies on top is added whatever the screen is, in this fixed order and not in drawing
    // order. Kinds gathered in a loop appear once for each node, so a dialog or message opened
    // twice is noticed.
    if (firstOf<FightPauseLayer>(scene)) out += " + pause menu";
    for (FightDialog* dialog : allOf<FightDialog>(scene))
        out += dialog->getType() == FIGHT_DIALOG_WIN ? " + victory dialog" : " + defeat dialog";
    if (firstOf<FightOverRewardLayer>(scene)) out += " + card reward";
    if (firstOf<NewGuildLayer>(scene)) out += " + guide";
    for (GameTipDialog* question : allOf<GameTipDialog>(scene)) out += " + question " + firstText(question);
    for (GameFadebox* message : allOf<GameFadebox>(scene)) out += " + message " + firstText(message);
    return out;
}

// Joins the hangar helpers with Google Test's row parameter. The helpers below bring a row's
// screen to rest before the tap, because the positions only hold once entrances and slides are
// over.
class ButtonTableTest : public hangartest::HangarTest, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        HangarTest::SetUp();
        // A fixed seed gives each row the same run of random numbers, whichever rows ran before
        // it.
        engine::Random::instance().seed(1);
    }

    // Puts the row's screen up the way the player reaches it, with its entrance over.
    void showFrom(From from) {
        switch (from) {
            case From::Start:
                show(GameStartLayer::scene());
                break;
            case From::Main:
            case From::MainPrompt:
                show(GameMainScene::scene());
                // The prompt opens over the finished hangar, so the key is pressed only after
                // show() has run its frames.
                if (from == From::MainPrompt) pressBack();
                break;
            case From::Shop:
            case From::ShopBomb:
            case From::ShopArmour:
                show(GameShopLayer::scene());
                // The item is selected by a tap, as a player would do it, and the panel gets time
                // to change before the row's own tap.
                if (from == From::ShopBomb) tapAndSettle(at::shopBomb);
                if (from == From::ShopArmour) tapAndSettle(at::shopArmour);
                break;
            case From::Settings:
                show(GameSettingLayer::scene());
                break;
            case From::Campaigns:
                show(GameCopySelectLayer::scene());
                break;
            case From::Levels1:
            case From::Levels2: {
                // Campaign 2 serves the locked row: a returning player without progress cannot
                // enter even its first level.
                const int copy = from == From::Levels1 ? 1 : 2;
                show(GamePassSelectLayer::scene(copy, profile()->getPassXmlByCopyId(copy).c_str()));
                break;
            }
            default:
                showBattle(from);
                break;
        }
    }

    // All battle rows fight the same level, 1 of campaign 1, and differ only in what is opened
    // over it. The profile matters too: the bomb question needs a player without bombs, the guide
    // a new one.
    void showBattle(From from) {
        CopterInfo copter;
        copter.id = 1;
        copter.copyId = 1;
        copter.planes = {1, 2, 3};
        copter.boss = 7;
        copter.scene = 1;
        show(GameFightLayer::scene(copter), 100);  // past the tank's entrance
        GameFightLayer* battle = GameFightLayer::shareInstance();
        ASSERT_NE(battle, nullptr);
        switch (from) {
            case From::BattlePaused:
                // Calls the pause directly, so these rows do not depend on the pause button, which
                // has a row of its own.
                battle->stopGameCallfun();
                break;
            case From::BattleQuestion:
                // With no bomb in the profile, this tap opens the question instead of dropping
                // one.
                tapAndSettle(at::bombButton);
                break;
            case From::BattlePrompt:
                pressBack();
                break;
            case From::Victory:
            case From::Reward:
                // As after the boss's fall: the fight has stopped, then the dialogs come.
                battle->unscheduleAllSelectors();
                battle->fightSuccess();
                runFrames(60);
                // The card reward comes up over the victory dialog, so the Victory rows close it
                // first, while the Reward row leaves it for its own tap.
                if (from == From::Victory) tapAndSettle(at::rewardClose);
                break;
            case From::Defeat:
                // Zero hit points are handed to the battle directly, which saves waiting for
                // enemies to hit the tank.
                battle->refreshTankBlood(battle->getTank(), 0);
                runFrames(30);
                break;
            case From::Guide:
                // Nothing is called here: with a new player's profile the battle brings up the
                // guide by itself.
                runFrames(10);
                break;
            default:
                break;
        }
        // Half a second more for every case, so that whatever was opened last has settled before
        // the tap.
        runFrames(30);
    }

    void pressBack() {
        // The key goes through the touch dispatcher, like the taps, and the frames after it let
        // the dialog appear.
        touches()->dispatchBackKey();
        runFrames(2);
    }
    void tapAndSettle(const engine::Vec2& point) {
        tap(point);
        runFrames(30);
    }
};

TEST_P(ButtonTableTest, TapLeadsWhereItSays) {
    const Row& row = GetParam();
    if (row.before) row.before();
    showFrom(row.from);
    if (HasFatalFailure()) return;
    const std::map<std::string, std::string> before = profileNow();
    // Holds on to the old scene after it is replaced. Otherwise a new scene could be created at
    // the freed address and pass for the old one in the comparison below.
    const engine::RefPtr<engine::Scene> screen(director()->getRunningScene());
    const std::string was = describe(screen.get());

    // Press and release are separate here, unlike in tap(), so that the recorded sounds can be
    // cleared between them.
    press(row.tap);
    runFrames(1);
    // Drops what was played up to now, such as sounds of the battle during the frame in between.
    // Only the release is to be heard.
    m_audio->clear();
    release(row.tap);
    std::vector<std::string> sounds;
    // Collected before the next frame runs, for the same reason: that frame may add sounds that do
    // not belong to the tap.
    for (const engine::AudioCall& call : m_audio->callsNamed("playEffect")) sounds.push_back(call.path);

    runFrames(1);  // a replacement asked for during the tap is applied between frames
    engine::Scene* next = director()->getRunningScene();
    // Looked at after a single frame, while a transition would still be the running scene.
    auto* fade = dynamic_cast<engine::TransitionFade*>(next);
    if (row.fade > 0) {
        ASSERT_NE(fade, nullptr) << "expected a fade through black";
        EXPECT_FLOAT_EQ(fade->getDuration(), row.fade);
    } else {
        EXPECT_EQ(fade, nullptr) << "expected no fade";
    }
    // The length of the fade in frames and half a second to settle: 0.5 gives 30 + 30 = 60 frames,
    // 1.0 gives 90, and no fade 30.
    runFrames(static_cast<int>(row.fade * 60) + 30);

    EXPECT_EQ(describe(director()->getRunningScene()), row.shows);
    // Cuts the description at the first colon, comma or space: "main: tank 1" becomes "main",
    // "battle, frozen" becomes "battle". Equal words before and after mean the same screen, which
    // must then be the very same scene object.
    const auto screenWord = [](const std::string& text) { return text.substr(0, text.find_first_of(":, ")); };
    if (screenWord(row.shows) == screenWord(was)) {
        EXPECT_EQ(director()->getRunningScene(), screen.get()) << "the screen stays, not rebuilt";
    }
    // Read only after the settling frames, so a change that comes late, or one that is not
    // expected at all, is caught too.
    EXPECT_EQ(changes(before, profileNow()), row.profileChange);
    EXPECT_EQ(sounds, row.sounds);
}

INSTANTIATE_TEST_SUITE_P(EveryButton, ButtonTableTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // Names the test after its row. Google Test needs these names to be
                             // unique and made of letters and digits, so a new row must keep to
                             // that.
                             return std::string(info.param.name);
                         });

}  // namespace

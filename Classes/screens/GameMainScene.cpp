/*
 * Builds the hangar from the profile and keeps two ids in step: the tank shown by the carousel and
 * the tank or item whose panel is open. Scrolling the carousel sets both, while an item slot
 * changes just the panel. The dialog and the panel holder are found again by tag, so a panel can
 * be replaced without rebuilding the screen. The deploy button writes the fighting tank to the
 * profile, and the mark on it follows the panel shown. The menu bar and the bomb slot leave for
 * other screens through ScreenGraph.
 */
#include "screens/GameMainScene.h"

#include "actions/Actions.h"
#include "base/Create.h"
#include "base/StringUtils.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "data/GameDataManager.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "screens/TankInfoCell.h"
#include "screens/TankView.h"
#include "ui/GameCommonDialog.h"
#include "ui/ScreenGraph.h"

namespace {
// Slot ids and menu ids overlap, for example 3 is both the bomb and the campaigns button. That
// works because the two groups report to different handlers, onItemBtnEvent and onButtonEvent.
const int kMissileSlotId = 1;
const int kArmourSlotId = 2;
const int kBombButtonId = 3;
const int kShopButtonId = 2;
const int kCampaignsButtonId = 3;
const int kSettingsButtonId = 4;
// These two are equipment ids, used for profile lookups and for initInfoPanel. They must not be
// mixed up with the slot ids above: the armour slot is 2, its equipment is 4.
const int kArmourId = 4;
const int kMissileId = 5;
const int kSlotZ = 9;

// "item/<base>NN.png" at the equipment's level when owned, else the empty-slot picture.
std::string slotIcon(const char* base, int equipId) {
    GameDataManager* profile = GameDataManager::shareInstance();
    if (!profile->userHaveEquip(equipId)) return "ui/prop_no.png";
    // The level is padded to two digits: base "prop_jia" at level 3 gives "item/prop_jia03.png".
    return engine::StringUtils::format("item/%s%02d.png", base,
                                       profile->getIntensifyValueFromEquipId(equipId));
}

// Also adds the child to the parent. The parent's size is read once here, so it has to be final
// before the call.
void centreIn(engine::Node* parent, engine::Node* child) {
    const engine::Size size = parent->getContentSize();
    child->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    child->setPosition(size.width / 2, size.height / 2);
    parent->addChild(child);
}
}  // namespace

engine::Scene* GameMainScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // When the layer cannot be created the caller still receives a scene, just an empty one.
    if (GameMainScene* layer = create()) scene->addChild(layer);
    return scene;
}

GameMainScene* GameMainScene::create() {
    return engine::autoreleaseIfInit(new GameMainScene(), &GameMainScene::initLayer);
}

bool GameMainScene::initLayer() {
    if (!GameLayer::init()) return false;
    setContentSize(engine::Director::getInstance()->getWinSize());
    makeCurrent(this);
    return true;
}

GameMainScene::~GameMainScene() = default;

void GameMainScene::onEnter() {
    // Both ids are reset before the base class runs, because buildContent reads them to choose the
    // title, the first card and the panel.
    m_nShowTankId = 1;
    m_nPanelId = 1;
    GameLayer::onEnter();
}

void GameMainScene::buildContent() {
    // Both pointers refer to nodes of an earlier build, so they are cleared before the early
    // return below can leave them standing.
    m_pFightMark = nullptr;
    m_pTankView = nullptr;
    GameCommonDialog* dialog = GameCommonDialog::create();
    if (!dialog) return;
    // The tag is needed by initInfoPanel and tankViewScrollCallfun, which look the dialog up with
    // it.
    addChild(dialog, 1, kDialogTag);
    dialog->setTitle(engine::StringUtils::format("ui/new_title_txt%02d.png", m_nShowTankId).c_str());

    if (TankView* carousel =
            TankView::create(this, tankview_selector(GameMainScene::tankViewScrollCallfun), m_nShowTankId)) {
        carousel->setAnchorPoint(engine::Vec2(0, 0));
        carousel->setPosition(10, 130);
        dialog->addChild(carousel);
        m_pTankView = carousel;
    }
    initItemBtn(dialog);
    initButton();
    // This has to come after initItemBtn, which creates the deploy mark; initInfoPanel then
    // decides whether the mark is visible.
    initInfoPanel(m_nPanelId);
}

void GameMainScene::onExit() {
    GameLayer::onExit();
    // The pointers do not own their nodes. Once they are null, a later refreshTankCard does
    // nothing, and initInfoPanel leaves the mark alone.
    m_pFightMark = nullptr;
    m_pTankView = nullptr;
}

void GameMainScene::refreshTankCard(int tankId) {
    if (m_pTankView) m_pTankView->refreshCard(tankId);
}

// Lays out the missile, armour and bomb slots from left to right, then the deploy button at a
// fixed place. The slot icons and the bomb count are read from the profile here, so they show the
// state at the time of the build.
void GameMainScene::initItemBtn(engine::Node* node) {
    GameDataManager* profile = GameDataManager::shareInstance();
    float x = 55;
    const float y = 40;

    const std::pair<int, std::string> slots[2] = {{kMissileSlotId, slotIcon("prop_daodan", kMissileId)},
                                                  {kArmourSlotId, slotIcon("prop_jia", kArmourId)}};
    for (const auto& slot : slots) {
        UIButtonObject* button = UIButtonObject::create("ui/icon_bg.png", "ui/icon_bg.png", this,
                                                        control_selector(GameMainScene::onItemBtnEvent));
        // A button that cannot be made is skipped without moving x, so the next slot takes its
        // place.
        if (!button) continue;
        button->m_nButtonId = slot.first;
        button->setAnchorPoint(engine::Vec2(0, 0));
        button->setPosition(x, y);
        node->addChild(button, kSlotZ);
        if (engine::Sprite* icon = engine::Sprite::create(slot.second)) centreIn(button, icon);
        // With a slot picture 80 wide the slots stand at 55, 145 and 235.
        x += button->getContentSize().width + 10;
    }

    // Here the frame is a plain sprite and the bomb picture inside it is the button, the reverse
    // of the two slots above.
    if (engine::Sprite* bombSlot = engine::Sprite::create("ui/icon_bg.png")) {
        bombSlot->setAnchorPoint(engine::Vec2(0, 0));
        bombSlot->setPosition(x, y);
        node->addChild(bombSlot, kSlotZ);
        UIButtonObject* bomb = UIButtonObject::create("item/prop_bomb.png", "item/prop_bomb.png", this,
                                                      control_selector(GameMainScene::onItemBtnEvent));
        if (bomb) {
            bomb->m_nButtonId = kBombButtonId;
            centreIn(bombSlot, bomb);
        }
        if (engine::Sprite* badge = engine::Sprite::create("ui/icon_bg_num.png")) {
            badge->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // The badge is centred near the lower right corner of the slot, 10 in from the edge
            // and 8 up, and drawn above the bomb by its order of 1.
            badge->setPosition(bombSlot->getContentSize().width - 10, 8);
            bombSlot->addChild(badge, 1);
            engine::Label* count = engine::Label::create(
                engine::StringUtils::format("%d", profile->getBoombNum()), "Helvetica", 19.8f);
            if (count) centreIn(badge, count);
        }
    }

    UIButtonObject* deploy = UIButtonObject::create("ui/new_index_chuzhan.png", "ui/new_index_chuzhan.png",
                                                    this, control_selector(GameMainScene::goFightBtnEvent));
    if (deploy) {
        deploy->setAnchorPoint(engine::Vec2(0, 0.5f));
        deploy->setPosition(390, 81);
        node->addChild(deploy);
        m_pFightMark = engine::Sprite::create("ui/new_index_chuzhan2.png");
        if (m_pFightMark) {
            m_pFightMark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            m_pFightMark->setPosition(30, 30);
            // Starts hidden; initInfoPanel shows it when the panel's id is the current fighting
            // tank.
            m_pFightMark->setVisible(false);
            deploy->addChild(m_pFightMark, 1);
        }
    }
}

// Builds the menu bar as a layer of window size that slides in from below. Button positions are
// relative to the background picture, which is centred on the window, so they move with it.
void GameMainScene::initButton() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Layer* bar = engine::Layer::create();
    bar->setContentSize(win);
    bar->setAnchorPoint(engine::Vec2(0, 0));
    // It comes to rest above the part of the screen a phone's home bar or rounded corners hide.
    bar->setPosition(0, -150 + engine::Director::getInstance()->getSafeArea().bottom);
    addChild(bar, 1);

    engine::Node* background = engine::Sprite::create("ui/index-menu-bg.png");
    if (!background) background = engine::Node::create();
    background->setAnchorPoint(engine::Vec2(0.5f, 0));
    background->setPosition(win.width / 2, 0);
    bar->addChild(background, 2);

    struct Entry {
        const char* normal;
        const char* pressed;
        float x;
        int id;
    };
    const Entry entries[3] = {{"ui/index-menu-ck01.png", "ui/index-menu-ck02.png", 178, kShopButtonId},
                              {"ui/index-menu-zd01.png", "ui/index-menu-zd02.png", 333, kCampaignsButtonId},
                              {"ui/index-menu-sz01.png", "ui/index-menu-sz02.png", 483, kSettingsButtonId}};
    for (const Entry& entry : entries) {
        UIButtonObject* button = UIButtonObject::create(entry.normal, entry.pressed, this,
                                                        control_selector(GameMainScene::onButtonEvent));
        if (!button) continue;
        button->m_nButtonId = entry.id;
        button->setAnchorPoint(engine::Vec2(0, 0));
        button->setPosition(entry.x, 12);
        background->addChild(button);
    }
    // After a wait of 0.3 s the bar rises by the 150 units it was lowered: with a bottom inset of
    // 34 it starts at -116 and rests at 34. The two 150s must stay equal. The closing nullptr ends
    // the argument list.
    bar->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                            engine::MoveBy::create(0.3f, engine::Vec2(0, 150)), nullptr));
}

// Swaps the panel for the one of the given tank or item. Without a dialog it returns before
// touching m_nPanelId, so the remembered id belongs to a panel that was really requested on
// screen.
void GameMainScene::initInfoPanel(int id) {
    engine::Node* dialog = getChildByTag(kDialogTag);
    if (!dialog) return;
    // The old holder goes first, since two children with the same tag would make the next lookup
    // ambiguous.
    dialog->removeChildByTag(kInfoPanelTag, true);
    m_nPanelId = id;

    engine::Node* holder = engine::Node::create();
    holder->setContentSize(engine::Size(377, 377));
    holder->ignoreAnchorPointForPosition(false);
    holder->setAnchorPoint(engine::Vec2(0, 0));
    holder->setPosition(543, 31);
    dialog->addChild(holder, 0, kInfoPanelTag);

    GameDataManager* profile = GameDataManager::shareInstance();
    // Owned equipment opens in the upgrade view, the rest in the buying view.
    const int view = profile->userHaveEquip(id) ? IntensifyPanel::kIntensifyView : IntensifyPanel::kBuyView;
    if (TankInfoCell* panel = TankInfoCell::create(id, view)) {
        panel->setAnchorPoint(engine::Vec2(0, 0));
        panel->setPosition(0, 0);
        holder->addChild(panel);
    }
    if (m_pFightMark) m_pFightMark->setVisible(id == profile->getCurrentFightTank());
}

// Called by the carousel with the tank now in view. The id is stored because goFightBtnEvent acts
// on it and a rebuild starts the carousel from it. For tank 2 the title becomes
// "ui/new_title_txt02.png".
void GameMainScene::tankViewScrollCallfun(int tankId) {
    m_nShowTankId = tankId;
    initInfoPanel(tankId);
    if (auto* dialog = dynamic_cast<GameCommonDialog*>(getChildByTag(kDialogTag)))
        dialog->setTitle(engine::StringUtils::format("ui/new_title_txt%02d.png", tankId).c_str());
}

void GameMainScene::onItemBtnEvent(engine::Ref* sender, ControlEvent) {
    auto* button = dynamic_cast<UIButtonObject*>(sender);
    // A sender of another type counts as id 0 and, like the bomb button, falls through to the
    // shop.
    const int id = button ? button->m_nButtonId : 0;
    if (id == kMissileSlotId)
        initInfoPanel(kMissileId);
    else if (id == kArmourSlotId)
        initInfoPanel(kArmourId);
    else if (ScreenGraph* graph = ScreenGraph::current())
        graph->showShop(0);
}

void GameMainScene::goFightBtnEvent(engine::Ref*, ControlEvent) {
    GameDataManager* profile = GameDataManager::shareInstance();
    // A tank the player does not own cannot be deployed, and one already fighting needs no second
    // write to the profile.
    if (!profile->userHaveEquip(m_nShowTankId)) return;
    if (profile->getCurrentFightTank() == m_nShowTankId) return;
    if (m_pFightMark) m_pFightMark->setVisible(true);
    profile->setCurrentFightTank(m_nShowTankId);
}

void GameMainScene::onButtonEvent(engine::Ref* sender, ControlEvent) {
    auto* button = dynamic_cast<UIButtonObject*>(sender);
    if (!button) return;
    switch (button->m_nButtonId) {
        case kShopButtonId:
            if (ScreenGraph* graph = ScreenGraph::current()) graph->showShop(0);
            break;
        case kCampaignsButtonId:
            if (ScreenGraph* graph = ScreenGraph::current()) graph->showCampaignList(0);
            break;
        case kSettingsButtonId:
            if (ScreenGraph* graph = ScreenGraph::current()) graph->showSettings(0);
            break;
        default:
            break;
    }
}

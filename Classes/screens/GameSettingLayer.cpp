/*
 * Shows the music and effects switches on a panel that drops in from above, with the usual bottom
 * bar leading back to the hangar. The switches start from the profile's values. A flip goes back
 * to the profile and to the audio engine in the same callback, so the stored setting and the sound
 * heard change together. The panel hangs on a layer of its own, which lets one action move the
 * picture, switches and captions as a unit.
 */
#include "screens/GameSettingLayer.h"

#include "actions/Actions.h"
#include "base/Create.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "data/GameDataManager.h"
#include "platform/AudioEngine.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "screens/HangarBottomBar.h"
#include "ui/ScreenGraph.h"
#include "ui/UISwitchController.h"

engine::Scene* GameSettingLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (GameSettingLayer* layer = create()) scene->addChild(layer);
    return scene;
}

GameSettingLayer* GameSettingLayer::create() {
    return engine::autoreleaseIfInit(new GameSettingLayer(), &GameSettingLayer::initLayer);
}

bool GameSettingLayer::initLayer() {
    if (!GameLayer::init()) return false;
    setContentSize(engine::Director::getInstance()->getWinSize());
    return true;
}

void GameSettingLayer::buildContent() {
    initView();
    initButton();
}

void GameSettingLayer::initView() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float h = win.height;
    engine::Layer* layer = engine::Layer::create();
    layer->setContentSize(win);
    layer->setAnchorPoint(engine::Vec2(0, 0));
    // The layer starts a full window height up, so the panel is out of view until the action at
    // the end brings it down.
    layer->setPosition(0, h);
    addChild(layer, 1, kPanelLayerTag);

    engine::Node* panel = engine::Sprite::create("ui/pro_box.png");
    // An empty sprite stands in for a missing picture, so the switches still have a parent.
    if (!panel) panel = engine::Sprite::create();
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(win.width / 2, h / 2);
    layer->addChild(panel);
    const float panelHeight = panel->getContentSize().height;

    GameDataManager* profile = GameDataManager::shareInstance();
    struct Entry {
        int value;
        bool on;
        float x;
        const char* caption;
    };
    // Each row joins the id that switcherCallback looks at, the state at the time of the build, a
    // horizontal place on the panel and the caption.
    const Entry entries[2] = {{kMusicSwitch, profile->getIsPlayBackMusic(), 560, "背景音乐"},
                              {kEffectsSwitch, profile->getIsPlayEffectMusic(), 690, "音效开关"}};
    for (const Entry& entry : entries) {
        UISwitchController* control =
            UISwitchController::create("ui/music_bg.png", "ui/music.png", this,
                                       switch_selector(GameSettingLayer::switcherCallback), entry.on);
        if (!control) continue;
        // The value is the switch's identity, not its on or off state, which was passed to create.
        control->setValue(entry.value);
        control->setAnchorPoint(engine::Vec2(0, 0));
        control->setPosition(entry.x, panelHeight / 2);
        panel->addChild(control);
        if (engine::Label* caption = engine::Label::create(entry.caption, "Helvetica", 19.8f)) {
            caption->setAnchorPoint(engine::Vec2(0.5f, 1));
            // The control is anchored at its lower left corner, so half its width finds its
            // middle. The caption, anchored at its top, hangs 10 below the control: for one at x
            // 560 and 80 wide, it is centred on 600.
            caption->setPosition(control->getPosition() +
                                 engine::Vec2(control->getContentSize().width / 2, -10));
            panel->addChild(caption);
        }
    }
    if (engine::Sprite* girl = engine::Sprite::create("ui/girl.png")) {
        girl->setAnchorPoint(engine::Vec2(0, 0));
        girl->setPosition(10, 15);
        panel->addChild(girl);
    }
    if (engine::Sprite* logo = engine::Sprite::create("ui/logo-l.png")) {
        logo->setAnchorPoint(engine::Vec2(0, 0));
        logo->setPosition(260, 200);
        panel->addChild(logo);
    }

    // The drop overshoots and settles: from h the layer goes to 30, then 50, 35, 45 and finally
    // 40, in 0.7 s altogether. The first step contains -h, so it matches the starting height for
    // windows of different sizes. The panel therefore rests 40 above the middle of the window.
    layer->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, engine::Vec2(0, 30 - h)),
                                              engine::MoveBy::create(0.1f, engine::Vec2(0, 20)),
                                              engine::MoveBy::create(0.1f, engine::Vec2(0, -15)),
                                              engine::MoveBy::create(0.1f, engine::Vec2(0, 10)),
                                              engine::MoveBy::create(0.1f, engine::Vec2(0, -5)), nullptr));
}

void GameSettingLayer::initButton() {
    if (engine::Layer* bar = HangarBottomBar::create(this, control_selector(GameSettingLayer::onButtonEvent)))
        addChild(bar, 1);
}

// Serves both switches and tells them apart by value. Sound is turned off by setting the volume to
// 0 and on by setting it to 1; no track is started or stopped here.
void GameSettingLayer::switcherCallback(engine::Ref* sender, bool on) {
    auto* control = dynamic_cast<UISwitchController*>(sender);
    if (!control) return;
    const float volume = on ? 1.f : 0.f;
    GameDataManager* profile = GameDataManager::shareInstance();
    switch (control->getValue()) {
        case kMusicSwitch:
            // The choice is handed to the profile as well as the audio engine, because initView
            // reads it from there when the screen is built again.
            profile->setIsPlayBackMusic(on);
            engine::AudioEngine::instance().setBackgroundMusicVolume(volume);
            break;
        case kEffectsSwitch:
            profile->setIsPlayEffectMusic(on);
            engine::AudioEngine::instance().setEffectsVolume(volume);
            break;
        default:
            break;
    }
}

void GameSettingLayer::onButtonEvent(engine::Ref* sender, ControlEvent) {
    auto* button = dynamic_cast<UIButtonObject*>(sender);
    // The bar's handler reacts to the back button alone; other senders and ids are ignored.
    if (!button || button->m_nButtonId != HangarBottomBar::kBackButtonId) return;
    if (ScreenGraph* graph = ScreenGraph::current()) graph->showHangar(0);
}

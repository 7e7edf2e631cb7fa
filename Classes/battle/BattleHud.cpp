/*
 * Builds the fight's display as one layer on the stage and keeps it in place when the window
 * changes. build() lays out the pieces, and pin() notes which window edges each belongs to;
 * followWindow() later moves them by the change in size and safe area instead of building them
 * again. showCombo() restarts the combo counter's animation. build() has to run first, and
 * forget() drops the pointers, after which showCombo() and followWindow() do nothing.
 */
#include "battle/BattleHud.h"

#include "actions/Actions.h"
#include "base/StringUtils.h"
#include "core/Director.h"
#include "scene/Label.h"
#include "scene/LabelAtlas.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"

namespace {
constexpr float kLargeFont = 25.8f;
constexpr float kSmallFont = 19.8f;
constexpr float kHpBarFillSeconds = 1.5f;

// Returns null when the picture is missing, so callers must check before they pin or measure the
// piece.
engine::Sprite* addSprite(engine::Node* parent, const char* image, const engine::Vec2& anchor,
                          const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

engine::Vec2 centreOf(const engine::Node* node) {
    return engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f);
}
}  // namespace

// Only pieces placed directly on the display are pinned; the buttons, the bomb's badge and the
// arrow are children of a pinned piece and move with it.
void BattleHud::build(engine::Node& stage, engine::Ref* buttons, SEL_ControlHandler handler, int comboCount) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Layer* display = engine::Layer::create();
    if (!display) return;
    display->setContentSize(window);
    display->setAnchorPoint(engine::Vec2(0, 0));
    display->setPosition(0, 0);
    stage.addChild(display, kLayerZOrder, kLayerTag);
    m_pUILayer = display;
    // A second build must not go on moving the pieces of an earlier one.
    m_pins.clear();
    // The corners' pieces stay clear of a notch and of rounded corners.
    const engine::Director::Insets safe = engine::Director::getInstance()->getSafeArea();
    // Kept so that followWindow() can tell how much each inset has changed.
    m_safeLeft = safe.left;
    m_safeTop = safe.top;
    m_safeRight = safe.right;
    m_safeBottom = safe.bottom;

    // Missing pictures leave gaps; the counters, bars and buttons that the fight updates are
    // still built from what is there.
    engine::Vec2 frameAt(20 + safe.left, window.height - 10 - safe.top);
    float frameHeight = 0;
    const engine::Vec2 topLeft(0, 1);
    if (engine::Sprite* frame = addSprite(display, "ui/left-top.png", engine::Vec2(0, 1), frameAt)) {
        frameHeight = frame->getContentSize().height;
        pin(frame, topLeft);
    }
    // With a window 720 high, no insets and a frame 60 high, the frame's top is at 710 and the
    // icon at (50, 680). Without the frame's picture the height stays 0 and the icon sits at 710.
    m_goldIconPos = frameAt + engine::Vec2(30, -frameHeight * 0.5f);
    float goldIconWidth = 0;
    if (engine::Sprite* icon =
            addSprite(display, "ui/icon-gold.png", engine::Vec2(0.5f, 0.5f), m_goldIconPos)) {
        goldIconWidth = icon->getContentSize().width;
        pin(icon, topLeft);
    }
    m_pGoldLabel = engine::Label::create("0", "Helvetica", kLargeFont);
    if (m_pGoldLabel) {
        m_pGoldLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_pGoldLabel->setPosition(m_goldIconPos + engine::Vec2(goldIconWidth * 0.5f + 10, 0));
        display->addChild(m_pGoldLabel);
        pin(m_pGoldLabel, topLeft);
    }
    const engine::Vec2 hpIconAt = m_goldIconPos + engine::Vec2(190, 0);
    float hpIconWidth = 0;
    if (engine::Sprite* icon = addSprite(display, "ui/icon-hp.png", engine::Vec2(0.5f, 0.5f), hpIconAt)) {
        hpIconWidth = icon->getContentSize().width;
        pin(icon, topLeft);
    }
    if (engine::Scale9Sprite* bar = engine::Scale9Sprite::create("ui/red.png", engine::Rect(0, 0, 108, 20))) {
        bar->setAnchorPoint(engine::Vec2(0, 0.5f));
        bar->setPosition(hpIconAt + engine::Vec2(hpIconWidth * 0.5f + 2, 2));
        // Anchored at its left end, the bar grows to the right from nothing; BattleDamage later
        // sets the same scale to the share of HP left.
        bar->setScaleX(0);
        display->addChild(bar);
        bar->runAction(engine::ScaleTo::create(kHpBarFillSeconds, 1.f, 1.f));
        m_pHpBar = bar;
        pin(bar, topLeft);
    }

    if (engine::Sprite* frame =
            addSprite(display, "ui/icon_bg.png", engine::Vec2(1, 1),
                      engine::Vec2(window.width - 10 - safe.right, window.height - 10 - safe.top))) {
        pin(frame, engine::Vec2(1, 1));
        if (UIButtonObject* pause =
                UIButtonObject::create("ui/icon_pause.png", "ui/icon_pause.png", buttons, handler)) {
            pause->m_nButtonId = kPauseButtonId;
            pause->setPosition(centreOf(frame));
            frame->addChild(pause);
            m_pPauseButton = pause;
        }
    }
    if (engine::Sprite* frame = addSprite(display, "ui/icon_bg.png", engine::Vec2(0, 0),
                                          engine::Vec2(10 + safe.left, 10 + safe.bottom))) {
        pin(frame, engine::Vec2(0, 0));
        // The scale carries over to the button and the badge, which are placed in the frame's own
        // unscaled units.
        frame->setScale(1.3f);
        if (UIButtonObject* bomb =
                UIButtonObject::create("ui/icon_bomb.png", "ui/icon_bomb.png", buttons, handler)) {
            bomb->m_nButtonId = kBombButtonId;
            // The blast brings its own sound, played in BattleDamage::bomb().
            bomb->setHaveMusic(false);
            bomb->setPosition(centreOf(frame));
            frame->addChild(bomb);
            m_pBombButton = bomb;
        }
        if (engine::Sprite* badge = addSprite(frame, "ui/icon_bg_num.png", engine::Vec2(0.5f, 0.5f),
                                              engine::Vec2(frame->getContentSize().width - 10, 8))) {
            m_pBoombLabel = engine::Label::create("0", "Helvetica", kSmallFont);
            if (m_pBoombLabel) {
                m_pBoombLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                m_pBoombLabel->setPosition(centreOf(badge));
                badge->addChild(m_pBoombLabel);
            }
        }
    }

    engine::Sprite* progress = engine::Sprite::create("ui/jindu.png");
    if (progress) {
        progress->setAnchorPoint(engine::Vec2(0, 0));
        // The anchor is the lower left corner, so the picture's own width is taken off: 300 wide
        // in a 1280 window without insets, it starts at 970.
        progress->setPosition(window.width - progress->getContentSize().width - 10 - safe.right,
                              10 + safe.bottom);
        display->addChild(progress);
        pin(progress, engine::Vec2(1, 0));
        m_pTimeArrow = addSprite(progress, "ui/arrow.png", engine::Vec2(0.5f, 0.5f),
                                 engine::Vec2(0, progress->getContentSize().height * 0.5f));
    }
    buildCombo(comboCount);
}

// Needs the layer and the insets that build() has set. The background and the number start hidden
// and wait for showCombo(), which finds the background by its tag.
void BattleHud::buildCombo(int count) {
    if (!m_pUILayer) return;
    const engine::Size size = m_pUILayer->getContentSize();
    engine::Sprite* background = engine::Sprite::create("ui/lianji_bg.png");
    if (!background) return;
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background->setPosition(size.width - 230 - m_safeRight, size.height - 155 - m_safeTop);
    background->setVisible(false);
    m_pUILayer->addChild(background, 0, kComboTag);
    pin(background, engine::Vec2(1, 1));
    m_pComboLabel = engine::LabelAtlas::create(engine::StringUtils::format("%d", count), "ui/lianji_num.png",
                                               32, 58, '0');
    if (!m_pComboLabel) return;
    m_pComboLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pComboLabel->setPosition(100, 45);
    m_pComboLabel->setVisible(false);
    background->addChild(m_pComboLabel);
}

void BattleHud::showCombo(int count) {
    if (!m_pUILayer) return;
    if (engine::Node* background = m_pUILayer->getChildByTag(kComboTag)) {
        background->setVisible(true);
        // A new kill may come while the last fade still runs; stopping it and restoring the
        // opacity lets the counter start afresh.
        background->stopAllActions();
        background->setOpacity(255);
        background->runAction(engine::Sequence::create(engine::DelayTime::create(0.9f),
                                                       engine::FadeOut::create(0.5f), nullptr));
    }
    if (!m_pComboLabel) return;
    m_pComboLabel->setVisible(true);
    m_pComboLabel->stopAllActions();
    m_pComboLabel->setOpacity(255);
    m_pComboLabel->setScale(1.f);
    m_pComboLabel->setString(engine::StringUtils::format("%d", count));
    // The number pops to double size and back and is gone after 1.2 s; the background, with 0.9 s
    // of waiting and 0.5 s of fading, lasts 1.4 s.
    m_pComboLabel->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.1f, 2.f), engine::ScaleTo::create(0.1f, 1.f),
                                 engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f), nullptr));
}

// An edge value of 0 stands for left or bottom and 1 for right or top. The piece must be a direct
// child of the display, or followWindow() drops it.
void BattleHud::pin(engine::Node* piece, const engine::Vec2& edges) {
    if (piece) m_pins.push_back({piece, edges});
}

void BattleHud::followWindow(const engine::Size& window) {
    if (!m_pUILayer) return;
    const engine::Size before = m_pUILayer->getContentSize();
    const engine::Vec2 change(window.width - before.width, window.height - before.height);
    // Must come after the old size has been read; the new one is what the next call measures from.
    m_pUILayer->setContentSize(window);
    const engine::Director::Insets safe = engine::Director::getInstance()->getSafeArea();
    // How far a piece on each edge moves for the safe area: inward by what its edge gained.
    const float moveLeft = safe.left - m_safeLeft, moveRight = m_safeRight - safe.right;
    const float moveBottom = safe.bottom - m_safeBottom, moveTop = m_safeTop - safe.top;
    m_safeLeft = safe.left;
    m_safeTop = safe.top;
    m_safeRight = safe.right;
    m_safeBottom = safe.bottom;
    // If the window goes from 1280 to 1480 wide and the right inset from 0 to 40, a piece on the
    // right edge moves by 200 - 40 = 160, and one on the left stays. A value between 0 and 1 takes
    // its part of the size change and ignores the insets.
    auto shift = [&](const engine::Vec2& edges) {
        return engine::Vec2(change.x * edges.x + (edges.x == 0   ? moveLeft
                                                  : edges.x == 1 ? moveRight
                                                                 : 0),
                            change.y * edges.y + (edges.y == 0   ? moveBottom
                                                  : edges.y == 1 ? moveTop
                                                                 : 0));
    };
    std::vector<Pin> kept;
    for (const Pin& p : m_pins) {
        // A piece that has left the display (the boss warning once it has blinked) is dropped.
        if (p.piece->getParent() != m_pUILayer) continue;
        p.piece->setPosition(p.piece->getPosition() + shift(p.edges));
        kept.push_back(p);
    }
    m_pins = kept;
    // This is a plain point, not a node, so no pin moves it; it has to keep up with the icon.
    m_goldIconPos += shift(m_goldIconEdges);
}

// Lets go of the pointers only; the nodes themselves are not removed from the stage here.
void BattleHud::forget() {
    m_pins.clear();
    m_pUILayer = nullptr;
    m_pGoldLabel = nullptr;
    m_pHpBar = nullptr;
    m_pBoombLabel = nullptr;
    m_pPauseButton = nullptr;
    m_pBombButton = nullptr;
    m_pTimeArrow = nullptr;
    m_pComboLabel = nullptr;
    m_pBossHpBar = nullptr;
}

/*
 * Runs the card reward from the falling box to the last card turned. onEnter builds the box and
 * resets the deal. A picked card reports back through its callback once its turn ends, and
 * touchCardCallfun then settles everything in one go: it fixes the pick, deals the remaining
 * values, shows the message and credits the gold. Confirming the message leads to openAllCard. The
 * chosen id, -1 until a pick is settled, and the list of values left are the state these steps
 * share.
 */
#include "battle/FightOverRewardLayer.h"

#include <algorithm>

#include "actions/Actions.h"
#include "base/Create.h"
#include "base/Random.h"
#include "base/StringUtils.h"
#include "battle/CardSprite.h"
#include "data/GameDataManager.h"
#include "scene/Sprite.h"
#include "ui/GameTipDialog.h"
#include "ui/WindowFollow.h"

namespace {
constexpr int kTopZOrder = 2147483647;
// Card centres in the box's coordinates: 155, 295, 435, 575 and 715 for cards 0 to 4.
constexpr float kFirstCardX = 155;
constexpr float kCardSpacing = 140;
}  // namespace

FightOverRewardLayer* FightOverRewardLayer::create() {
    return engine::autoreleaseIfInit(new FightOverRewardLayer(), &FightOverRewardLayer::initLayer);
}

const std::vector<int>& FightOverRewardLayer::cardValues() {
    // One value per card. The last two are the only ones a pick can draw, taken from CardSprite's
    // constants so that the drawn value is found in this list and removed; the first three only
    // ever show on unpicked cards.
    static const std::vector<int> values = {18000, 12000, 8000, CardSprite::kHighPickGold,
                                            CardSprite::kLowPickGold};
    return values;
}

FightOverRewardLayer::~FightOverRewardLayer() = default;

bool FightOverRewardLayer::initLayer() {
    if (!initModal()) return false;
    // Published only after the modal set-up has succeeded, so shareInstance() doesn't return a box
    // that failed there.
    makeCurrent(this);
    addShade(getContentSize(), kShakeMargin);
    return true;
}

void FightOverRewardLayer::onEnter() {
    engine::Layer::onEnter();
    // The deal starts afresh on each entry; onExit has emptied both lists, and the pick and opened
    // flags would otherwise still block a new one.
    m_pCards.clear();
    m_vGoldValues = cardValues();
    m_nChosenCard = -1;
    m_bAllOpened = false;

    const engine::Size win = getContentSize();
    engine::Sprite* box = engine::Sprite::create("ui/pro_box.png");
    // Without the box image the cards and the close button still work on an empty box.
    if (!box) box = engine::Sprite::create();
    if (!box) return;
    box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Starts one window height above the centre. The moves at the end of this method add up to -h
    // - 10 + 20 - 15 + 10 - 5 = -h, so the box stops exactly on the centre after 0.7 s.
    box->setPosition(win.width * 0.5f, win.height * 0.5f + win.height);
    addChild(box, 0, kBoxTag);
    const engine::Size boxSize = box->getContentSize();

    if (engine::Sprite* titleBg = engine::Sprite::create("ui/new_titlebg.png")) {
        titleBg->setAnchorPoint(engine::Vec2(0.5f, 1));
        titleBg->setPosition(boxSize.width * 0.5f, boxSize.height + 8);
        box->addChild(titleBg);
        if (engine::Sprite* title = engine::Sprite::create("ui/new_title_txt06.png")) {
            const engine::Size tab = titleBg->getContentSize();
            title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            title->setPosition(tab.width * 0.5f, tab.height * 0.5f + 10);
            titleBg->addChild(title);
        }
    }

    for (int i = 0; i < kCardCount; ++i) {
        CardSprite* card = CardSprite::create("ui/new_card2.png", "ui/new_card.png", kFlipTime);
        // A card that can't be created leaves a gap: the others keep their places and ids, because
        // both come from i.
        if (!card) continue;
        card->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        card->setPosition(kFirstCardX + kCardSpacing * i, boxSize.height * 0.5f + 20);
        card->setCardId(i);
        // Only a box that is still up and holds the card credits it: the card may end its turn
        // after the box has gone.
        card->setPickTurnedCallback([](CardSprite& picked) {
            FightOverRewardLayer* reward = FightOverRewardLayer::shareInstance();
            if (reward && reward->holdsCard(&picked))
                reward->touchCardCallfun(picked.getCardId(), picked.getGoldNum());
        });
        box->addChild(card);
        m_pCards.pushBack(card);
    }

    if (UIButtonObject* close = UIButtonObject::create(
            "ui/close.png", "ui/close.png", this, control_selector(FightOverRewardLayer::onButtonEvent))) {
        close->setAnchorPoint(engine::Vec2(1, 1));
        close->setPosition(boxSize.width - 5, boxSize.height - 5);
        close->m_nButtonId = kCloseButtonId;
        box->addChild(close);
    }

    // Drops one screen and ten points, then settles with a bounce on the window's centre.
    box->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, engine::Vec2(0, -win.height - 10)),
                                            engine::MoveBy::create(0.1f, engine::Vec2(0, 20)),
                                            engine::MoveBy::create(0.1f, engine::Vec2(0, -15)),
                                            engine::MoveBy::create(0.1f, engine::Vec2(0, 10)),
                                            engine::MoveBy::create(0.1f, engine::Vec2(0, -5)), nullptr));
}

void FightOverRewardLayer::onExit() {
    engine::Layer::onExit();
    removeAllChildrenWithCleanup(true);
    // Once the list is empty holdsCard answers false, which is what stops a card still turning
    // from crediting its gold after the box has left the stage.
    m_pCards.clear();
    m_vGoldValues.clear();
}

bool FightOverRewardLayer::holdsCard(const CardSprite* card) const {
    return card && m_pCards.contains(card);
}

void FightOverRewardLayer::touchCardCallfun(int cardId, int gold) {
    // One pick per box: a second report would deal and credit twice.
    if (m_nChosenCard != -1) return;
    // The pick's own value leaves the list before the deal, so the others share exactly what is
    // left. A pick of 500 leaves 18000, 12000, 8000 and 1600.
    removeGoldFromVector(gold);
    m_nChosenCard = cardId;
    for (CardSprite* card : m_pCards) {
        if (card->getCardId() == cardId) continue;
        if (!m_vGoldValues.empty()) {
            // The cast to an unsigned type comes before the remainder, so the index is in range
            // even for a negative random number. With four values left, a draw of 10 takes index
            // 2.
            const std::size_t index = static_cast<std::size_t>(engine::Random::next()) % m_vGoldValues.size();
            card->setGoldNum(m_vGoldValues[index]);
            // Erasing the dealt value keeps two cards from showing the same one.
            m_vGoldValues.erase(m_vGoldValues.begin() + static_cast<std::ptrdiff_t>(index));
        }
        // Turned off on the unpicked cards, which wait for openAllCard to turn them over.
        card->setTouchEnabled(false);
    }
    const std::string text = engine::StringUtils::format("恭喜将军获得：%d金币", gold);
    // A null dialog skips only the message; the gold below is credited either way.
    if (GameTipDialog* dialog = GameTipDialog::create(
            text.c_str(), this, control_selector(FightOverRewardLayer::dialogConfirmCallback), nullptr)) {
        addChild(dialog, kTopZOrder);
    }
    GameDataManager::shareInstance()->changeGold(gold);
}

void FightOverRewardLayer::dialogConfirmCallback(engine::Ref*, ControlEvent) {
    openAllCard();
}

void FightOverRewardLayer::openAllCard() {
    // A second confirmation would otherwise start the turns again on cards already open.
    if (m_bAllOpened) return;
    m_bAllOpened = true;
    for (CardSprite* card : m_pCards) {
        // The pick is skipped because it has already turned over to show its value.
        if (card->getCardId() != m_nChosenCard) card->openCard();
    }
}

void FightOverRewardLayer::removeGoldFromVector(int value) {
    // Only one occurrence goes, so equal values would stay available to other cards; a value not
    // in the list changes nothing.
    auto it = std::find(m_vGoldValues.begin(), m_vGoldValues.end(), value);
    if (it != m_vGoldValues.end()) m_vGoldValues.erase(it);
}

void FightOverRewardLayer::onButtonEvent(engine::Ref* sender, ControlEvent) {
    auto* button = dynamic_cast<UIButtonObject*>(sender);
    // Removal comes last, as it can release this layer.
    if (button && button->m_nButtonId == kCloseButtonId) removeFromParentAndCleanup(true);
}

void FightOverRewardLayer::layoutForWindow(const engine::Size& window) {
    WindowFollow::centred(this, window);
}

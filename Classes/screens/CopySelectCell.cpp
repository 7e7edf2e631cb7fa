/*
 * Shows one campaign as a picture button above three text plates and turns a press on the picture
 * into a request for that campaign's level list. The record is copied when the card is created,
 * while the nodes wait for onEnter, so the card has no content size of its own making until then.
 * onExit removes the nodes again, which makes entering and leaving a matched pair. The screen
 * change itself goes through the current ScreenGraph.
 */
#include "screens/CopySelectCell.h"

#include "base/Create.h"
#include "core/Scene.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "ui/ScreenGraph.h"

namespace {
const char* const kFont = "Helvetica";
const float kFontSize = 25.8f;

// A plate sprite centred at `at` on `parent`; a bare node of the same place when the image is
// missing, so its text still shows.
engine::Node* addPlate(engine::Node* parent, const char* image, const engine::Vec2& at) {
    engine::Node* plate = engine::Sprite::create(image);
    if (!plate) plate = engine::Sprite::create();
    plate->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    plate->setPosition(at);
    parent->addChild(plate);
    return plate;
}

// The position comes from the plate's content size, so the plate must have its picture before this
// is called. When no label can be made the plate simply stays without text.
void addCentredLabel(engine::Node* plate, const std::string& text) {
    engine::Label* label = engine::Label::create(text, kFont, kFontSize);
    if (!label) return;
    const engine::Size size = plate->getContentSize();
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(size.width / 2, size.height / 2);
    plate->addChild(label);
}
}  // namespace

CopySelectCell* CopySelectCell::create(CopyInfo& record) {
    return engine::autoreleaseIfInit(new CopySelectCell(), &CopySelectCell::initCell, record);
}

bool CopySelectCell::initCell(CopyInfo& record) {
    if (!engine::Layer::init()) return false;
    // The card keeps its own copy, because the caller may pass a local variable that is gone
    // before onEnter reads the record.
    m_copyInfo = record;
    ignoreAnchorPointForPosition(false);
    return true;
}

void CopySelectCell::onEnter() {
    engine::Layer::onEnter();
    engine::Node* background = engine::Sprite::create("ui/win-box-guanka.png");
    if (!background) background = engine::Sprite::create();
    background->setAnchorPoint(engine::Vec2(0, 0));
    background->setPosition(0, 0);
    addChild(background);
    // The card takes its size from the background, and the offsets below are measured from the
    // middle of that same picture.
    setContentSize(background->getContentSize());
    const float w = background->getContentSize().width;
    const float h = background->getContentSize().height;

    const std::string picture = "ui/" + m_copyInfo.image;
    UIButtonObject* button = UIButtonObject::create(picture.c_str(), picture.c_str(), this,
                                                    control_selector(CopySelectCell::onButtonEvent));
    if (button) {
        button->m_nButtonId = m_copyInfo.id;
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setPosition(w / 2, h / 2 + 80);
        background->addChild(button);
    }

    addCentredLabel(addPlate(background, "ui/title-bg.png", engine::Vec2(w / 2, h / 2 - 30)),
                    m_copyInfo.copyName);

    engine::Node* difficulty = addPlate(background, "ui/title-bg2.png", engine::Vec2(w / 2, h / 2 - 85));
    if (engine::Label* caption = engine::Label::create("难度：", kFont, kFontSize)) {
        const engine::Vec2 at(15, difficulty->getContentSize().height / 2);
        caption->setAnchorPoint(engine::Vec2(0, 0.5f));
        caption->setPosition(at);
        difficulty->addChild(caption);
        // A difficulty of zero or less draws no star.
        for (int i = 0; i < m_copyInfo.difficulty; ++i) {
            engine::Sprite* star = engine::Sprite::create("ui/icon_star.png");
            // The stars share one picture, so when it fails to load the loop ends instead of
            // trying again.
            if (!star) break;
            star->setAnchorPoint(engine::Vec2(0, 0.5f));
            // Stars follow the caption at steps of 20: with a caption 70 wide they start at 15 +
            // 70 + 5 = 90, then 110, then 130.
            star->setPosition(at.x + caption->getContentSize().width + 5 + 20.f * static_cast<float>(i),
                              at.y);
            difficulty->addChild(star);
        }
    }

    addCentredLabel(addPlate(background, "ui/title-bg2.png", engine::Vec2(w / 2, h / 2 - 140)),
                    "推荐：" + m_copyInfo.recommendTank);
}

void CopySelectCell::onExit() {
    engine::Layer::onExit();
    // Without this a second onEnter would put a new background and button on top of the old ones.
    removeAllChildrenWithCleanup(true);
}

void CopySelectCell::onButtonEvent(engine::Ref*, ControlEvent) {
    if (ScreenGraph* graph = ScreenGraph::current())
        graph->showLevelList(m_copyInfo.id, m_copyInfo.copter, 0);
}

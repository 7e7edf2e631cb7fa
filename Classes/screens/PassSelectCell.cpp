/*
 * Builds one level box from a record found at init and from the player's progress read on stage
 * entry. The record and the unlocked flag stay fixed for the life of the cell, while the passed
 * look is worked out again on each entry. The children are dropped on exit, so entering again does
 * not stack a second set. A tap goes through the button to onButtonEvent, which either shows a
 * message or hands the stored record to the loading screen.
 */
#include "screens/PassSelectCell.h"

#include "base/Create.h"
#include "base/StringUtils.h"
#include "data/GameDataManager.h"
#include "data/XmlManager.h"
#include "scene/LabelAtlas.h"
#include "scene/Sprite.h"
#include "ui/GameLayer.h"
#include "ui/ScreenGraph.h"

PassSelectCell* PassSelectCell::create(int copyId, int passId, const char* copterFile, bool unlocked) {
    return engine::autoreleaseIfInit(new PassSelectCell(), &PassSelectCell::initCell, copyId, passId,
                                     copterFile, unlocked);
}

bool PassSelectCell::initCell(int copyId, int passId, const char* copterFile, bool unlocked) {
    if (!engine::Layer::init()) return false;
    m_nCopyId = copyId;
    m_nPassId = passId;
    // The lookup compares against m_nCopyId and m_nPassId, so both must be set before it. The
    // unlocked flag in turn needs the id of the record found.
    m_copterInfo = getCurrentPassInfo(copterFile);
    m_bUnlocked = unlocked && m_copterInfo.id != 0;
    ignoreAnchorPointForPosition(false);
    setContentSize(engine::Size(kWidth, kHeight));
    return true;
}

// The extension is added here, so the caller passes the bare file name. The first record matching
// both ids wins; a null or empty name skips the file lookup.
CopterInfo PassSelectCell::getCurrentPassInfo(const char* copterFile) {
    if (!copterFile || !*copterFile) return CopterInfo();
    const std::string name = engine::StringUtils::format("%s.xml", copterFile);
    for (const CopterInfo& record : XmlManager::getCopterInfo("config/", name.c_str(), true))
        if (record.copyId == m_nCopyId && record.id == m_nPassId) return record;
    return CopterInfo();
}

void PassSelectCell::onEnter() {
    engine::Layer::onEnter();
    GameDataManager* profile = GameDataManager::shareInstance();
    const int currentCopy = profile->getCurrentCopy();
    // Progress is compared by campaign first, then by level. With the player at campaign 2, level
    // 5, levels 1 to 4 of campaign 2 and the unlocked levels of campaign 1 count as passed, while
    // level 5 itself does not.
    const bool passed = m_bUnlocked && (currentCopy > m_nCopyId ||
                                        (currentCopy == m_nCopyId && m_nPassId < profile->getCurrentPass()));
    const char* box = passed ? "ui/guanka-box2.png" : "ui/guanka-box.png";
    // The button is made for locked cells too, because the tap on it is what brings up the locked
    // message.
    if (UIButtonObject* button =
            UIButtonObject::create(box, box, this, control_selector(PassSelectCell::onButtonEvent))) {
        button->m_nButtonId = m_nPassId;
        button->setAnchorPoint(engine::Vec2(0, 0));
        button->setPosition(0, 0);
        addChild(button);
    }

    const engine::Vec2 centre(kWidth / 2, kHeight / 2 - 10);
    engine::Node* mark = nullptr;
    if (m_bUnlocked)
        mark = engine::LabelAtlas::create(engine::StringUtils::format("%d", m_nPassId), "ui/guanka-num.png",
                                          69, 76, '0');
    else
        mark = engine::Sprite::create("ui/guanka-clock02.png");
    if (mark) {
        mark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        mark->setPosition(centre);
        addChild(mark, 1);
    }
}

void PassSelectCell::onExit() {
    engine::Layer::onExit();
    // The button and the mark are rebuilt by onEnter, so they must go here.
    removeAllChildrenWithCleanup(true);
}

void PassSelectCell::onButtonEvent(engine::Ref*, ControlEvent) {
    if (!m_bUnlocked) {
        GameLayer::popMessage("还没有解锁当前关卡！");
        return;
    }
    // The loading screen comes at once; it fades into the battle itself.
    if (ScreenGraph* screens = ScreenGraph::current()) screens->showLoading(m_copterInfo, 0);
}

/*
 * Builds the shop inside one dialog with two areas and acts as the data source of the item table
 * in the left one. A tap on an item reaches itemBtnCallback, which records the id in m_nSelectedId
 * and rebuilds the right area; the panel placed there calls back into drawLeftPanel after an
 * upgrade and drawRightPanel after a buy attempt. Areas and table are looked up by tag at each
 * use, and a draw method whose area is absent does nothing. The selection outlives a rebuild of
 * the content, whereas the button list is emptied with it.
 */
#include "screens/GameShopLayer.h"

#include "base/Create.h"
#include "base/StringUtils.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "data/GameDataManager.h"
#include "data/XmlManager.h"
#include "scene/Sprite.h"
#include "screens/HangarBottomBar.h"
#include "screens/IntensifyPanel.h"
#include "screens/ItemSelectCell.h"
#include "ui/GameCommonDialog.h"
#include "ui/ScreenGraph.h"

namespace {
const int kColumns = 2;
const int kRowsInView = 3;
// The grid's 246 points give columns 123 wide; its 362 points give rows about 120.7 high.
const float kColumnWidth = GameShopLayer::kGridWidth / kColumns;
const float kRowHeight = GameShopLayer::kGridHeight / kRowsInView;
// Ahead of the item buttons (-128) without swallowing, so a drag that starts on an item still
// scrolls a long grid.
const int kGridTouchPriority = -129;

// The bottom-left anchor counts for the position, so x and y name the area's lower left corner.
engine::Node* makeArea(float width, float height, float x, float y) {
    engine::Node* area = engine::Node::create();
    area->setContentSize(engine::Size(width, height));
    area->ignoreAnchorPointForPosition(false);
    area->setAnchorPoint(engine::Vec2(0, 0));
    area->setPosition(x, y);
    return area;
}

// Only ids 2 and 3 have a frame of their own; the bomb (0), tank 1 and the rest share the first
// one.
const char* boxImageFor(int id) {
    if (id == 2) return "ui/new_cangku_box3.png";
    if (id == 3) return "ui/new_cangku_box2.png";
    return "ui/new_cangku_box1.png";
}
}  // namespace

engine::Scene* GameShopLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // If the layer cannot be made, the caller still gets a scene, but an empty one; null means the
    // scene itself failed.
    if (GameShopLayer* layer = create()) scene->addChild(layer);
    return scene;
}

GameShopLayer* GameShopLayer::create() {
    return engine::autoreleaseIfInit(new GameShopLayer(), &GameShopLayer::initLayer);
}

bool GameShopLayer::initLayer() {
    if (!GameLayer::init()) return false;
    setContentSize(engine::Director::getInstance()->getWinSize());
    // Comes after the base init, so a layer that failed there is not registered for
    // shareInstance().
    makeCurrent(this);
    return true;
}

GameShopLayer::~GameShopLayer() = default;

void GameShopLayer::onEnter() {
    // Set before the base class enters, so that content built from then on marks item 1 and opens
    // its panel.
    m_nSelectedId = 1;
    GameLayer::onEnter();
}

// kGridTag serves on two levels: for the area within the dialog and for the table within that
// area. The result is null if either is absent.
engine::TableView* GameShopLayer::gridTable() const {
    engine::Node* dialog = getChildByTag(kDialogTag);
    engine::Node* grid = dialog ? dialog->getChildByTag(kGridTag) : nullptr;
    return grid ? dynamic_cast<engine::TableView*>(grid->getChildByTag(kGridTag)) : nullptr;
}

// The base call rebuilds the content, so the scroll offset has to be read first. Afterwards the
// old table pointer is only tested, not followed, and the new table is looked up again.
void GameShopLayer::layoutForWindow(const engine::Size& window) {
    engine::TableView* table = isRunning() ? gridTable() : nullptr;
    const engine::Vec2 offset = table ? table->getContentOffset() : engine::Vec2();
    GameLayer::layoutForWindow(window);
    if (!table) return;
    if (engine::TableView* rebuilt = gridTable()) rebuilt->setContentOffset(offset);
}

void GameShopLayer::buildContent() {
    m_pItemButtons.clear();
    GameCommonDialog* dialog = GameCommonDialog::create();
    if (!dialog) return;
    addChild(dialog, 1, kDialogTag);
    dialog->setTitle("ui/new_title_txt08.png");
    // Both areas must be in the dialog before the draw calls below, which find them by tag.
    dialog->addChild(makeArea(kGridWidth, kGridHeight, 52, 38), 0, kGridTag);
    dialog->addChild(makeArea(575, 366, 335, 38), 0, kPanelTag);

    drawLeftPanel();
    drawRightPanel(m_nSelectedId);
    initButton();
}

void GameShopLayer::onExit() {
    GameLayer::onExit();
    m_pItemButtons.clear();
}

void GameShopLayer::drawLeftPanel() {
    engine::Node* dialog = getChildByTag(kDialogTag);
    engine::Node* grid = dialog ? dialog->getChildByTag(kGridTag) : nullptr;
    if (!grid) return;
    // A redraw keeps the scroll position of a long grid.
    engine::Vec2 offset;
    bool keepOffset = false;
    if (auto* old = dynamic_cast<engine::TableView*>(grid->getChildByTag(kGridTag))) {
        offset = old->getContentOffset();
        keepOffset = true;
    }
    grid->removeAllChildrenWithCleanup(true);
    m_pItemButtons.clear();
    // Filled before the table is created, because the row count and the rows are taken from this
    // list.
    m_vecItems = XmlManager::getItemInfo(true);

    engine::TableView* table = engine::TableView::create(this, grid->getContentSize());
    if (!table) return;
    table->setDirection(engine::TableView::Direction::Vertical);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->setTouchPriority(kGridTouchPriority);
    table->setDelegate(this);
    table->setPosition(0, 0);
    grid->addChild(table, 0, kGridTag);
    table->reloadData();
    if (keepOffset) table->setContentOffset(offset);
}

engine::Size GameShopLayer::cellSizeForTable(engine::TableView*) {
    return engine::Size(kGridWidth, kRowHeight);
}

unsigned GameShopLayer::numberOfCellsInTableView(engine::TableView*) {
    // Rounds up so that an odd last item still gets a row: 5 items give 6 / 2 = 3 rows, 6 give 7 /
    // 2 = 3, and an empty list gives 1 / 2 = 0.
    return static_cast<unsigned>((m_vecItems.size() + kColumns - 1) / kColumns);
}

engine::TableViewCell* GameShopLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A recycled row is discarded, not refilled, so no buttons of another row's items are left in
    // it.
    if (engine::TableViewCell* reused = table->dequeueCell()) reused->removeFromParentAndCleanup(true);
    engine::TableViewCell* row = engine::TableViewCell::create();
    for (int column = 0; column < kColumns; ++column) {
        // Row 2 covers items 4 and 5; in a list of five, index 5 ends the loop and the right half
        // stays empty.
        const size_t i = static_cast<size_t>(idx) * kColumns + static_cast<size_t>(column);
        if (i >= m_vecItems.size()) break;
        const ItemInfo& record = m_vecItems[i];
        const char* image = boxImageFor(record.id);
        UIButtonObject* button =
            UIButtonObject::create(image, image, this, control_selector(GameShopLayer::itemBtnCallback));
        if (!button) continue;
        button->m_nButtonId = record.id;
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The button centres lie at x = 61.5 and 184.5, halfway up the row.
        button->setPosition(kColumnWidth / 2 + kColumnWidth * static_cast<float>(column), kRowHeight / 2);
        row->addChild(button);

        if (engine::Sprite* mark = engine::Sprite::create("ui/new_index_chuzhan2.png")) {
            const engine::Size size = button->getContentSize();
            mark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            mark->setPosition(size.width / 2, size.height / 2);
            // Unselected items get a hidden mark too, so itemBtnCallback only has to switch
            // visibility.
            mark->setVisible(record.id == m_nSelectedId);
            button->addChild(mark, 10, kMarkTag);
        }
        drawItem(button, record);
        // A row may be built again (reloads, scrolling); keep only the newest button per item.
        for (const engine::RefPtr<UIButtonObject>& old : m_pItemButtons.snapshot())
            if (old->m_nButtonId == record.id) m_pItemButtons.erase(old.get());
        // The loop above erases from the list while walking a snapshot of it; with the old entries
        // gone first, the list holds at most one button per id.
        m_pItemButtons.pushBack(button);
    }
    return row;
}

// Can be called again on the same button: the former picture is removed by its tag, and the flash
// goes with it as its descendant.
void GameShopLayer::drawItem(engine::Node* button, const ItemInfo& record) {
    if (!button) return;
    button->removeChildByTag(kPictureTag, true);
    const engine::Size size = button->getContentSize();
    const int level = GameDataManager::shareInstance()->getIntensifyValueFromEquipId(record.id);
    // Item 0 has no level in its file name; the others do, in two digits, so level 2 ends in
    // "02.png".
    const std::string path = record.id == 0
                                 ? engine::StringUtils::format("%s.png", record.image.c_str())
                                 : engine::StringUtils::format("%s%02d.png", record.image.c_str(), level);
    engine::Sprite* picture = engine::Sprite::create(path);
    if (!picture) return;
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(size.width / 2, size.height / 2);
    button->addChild(picture, 0, kPictureTag);
    // Only ids 1 to 3 are stood on a base line and given a muzzle flash; the rest keep the centred
    // picture.
    if (record.id < 1 || record.id > 3) return;

    picture->setAnchorPoint(engine::Vec2(0.5f, 0));
    picture->setPosition(size.width / 2, 15);
    picture->setScale(0.7f);
    const engine::Size pictureSize = picture->getContentSize();
    engine::Node* holder = engine::Node::create();
    // Placed in the picture's own unscaled coordinates: for a picture 100 high the flash starts at
    // 80, and z-order -1 puts it behind the picture.
    holder->setPosition(pictureSize.width / 2, pictureSize.height - 20);
    picture->addChild(holder, -1);
    engine::Sprite* flash =
        engine::Sprite::create(engine::StringUtils::format("%s_fire%02d.png", record.image.c_str(), level));
    if (flash) {
        flash->setAnchorPoint(engine::Vec2(0.5f, 0));
        holder->addChild(flash);
    }
}

void GameShopLayer::drawRightPanel(int id) {
    engine::Node* dialog = getChildByTag(kDialogTag);
    engine::Node* panelArea = dialog ? dialog->getChildByTag(kPanelTag) : nullptr;
    if (!panelArea) return;
    panelArea->removeAllChildrenWithCleanup(true);
    // Ownership is read at each call, so a redraw after a purchase can switch from the buy view to
    // the upgrade view.
    const int view = GameDataManager::shareInstance()->userHaveEquip(id) ? IntensifyPanel::kIntensifyView
                                                                         : IntensifyPanel::kBuyView;
    if (ItemSelectCell* panel = ItemSelectCell::create(id, view)) {
        panel->setAnchorPoint(engine::Vec2(0, 0));
        panel->setPosition(0, 0);
        panelArea->addChild(panel);
    }
}

void GameShopLayer::itemBtnCallback(engine::Ref* sender, ControlEvent) {
    auto* selected = dynamic_cast<UIButtonObject*>(sender);
    if (!selected) return;
    if (engine::Node* mark = selected->getChildByTag(kMarkTag)) mark->setVisible(true);
    // Stored before the redraw and kept for later: rows built while scrolling compare their ids
    // with it to show the right mark.
    m_nSelectedId = selected->m_nButtonId;
    drawRightPanel(m_nSelectedId);
    for (UIButtonObject* button : m_pItemButtons) {
        if (button == selected) continue;
        if (engine::Node* mark = button->getChildByTag(kMarkTag)) mark->setVisible(false);
    }
}

// The back id equals the id of item 1, but item buttons report to itemBtnCallback, so the two do
// not meet here.
void GameShopLayer::onButtonEvent(engine::Ref* sender, ControlEvent) {
    auto* button = dynamic_cast<UIButtonObject*>(sender);
    if (!button || button->m_nButtonId != HangarBottomBar::kBackButtonId) return;
    if (ScreenGraph* graph = ScreenGraph::current()) graph->showHangar(0);
}

void GameShopLayer::initButton() {
    if (engine::Layer* bar = HangarBottomBar::create(this, control_selector(GameShopLayer::onButtonEvent)))
        addChild(bar, 1);
}

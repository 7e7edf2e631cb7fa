/*
 * Lists campaigns as cards in a horizontal table and acts as both data source and delegate of that
 * table. The records are loaded on entry, and the table then asks back for the count, size and
 * content of its cells, reading from the same vector. The table pointer is a plain reference to a
 * node held by the dialog, so it is renewed with each build. A change of window shape carries the
 * scroll position over from the old table to the new one.
 */
#include "screens/GameCopySelectLayer.h"

#include <algorithm>

#include "base/Create.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "data/XmlManager.h"
#include "screens/CopySelectCell.h"
#include "screens/HangarBottomBar.h"
#include "ui/GameCommonDialog.h"
#include "ui/ScreenGraph.h"

engine::Scene* GameCopySelectLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (GameCopySelectLayer* layer = create()) scene->addChild(layer);
    return scene;
}

GameCopySelectLayer* GameCopySelectLayer::create() {
    return engine::autoreleaseIfInit(new GameCopySelectLayer(), &GameCopySelectLayer::initLayer);
}

bool GameCopySelectLayer::initLayer() {
    if (!GameLayer::init()) return false;
    setContentSize(engine::Director::getInstance()->getWinSize());
    makeCurrent(this);
    return true;
}

GameCopySelectLayer::~GameCopySelectLayer() = default;

void GameCopySelectLayer::onEnter() {
    // The records are loaded before the base class runs, because the table counts them as soon as
    // it is filled.
    m_vecCopyInfo = XmlManager::getCopyInfo(true);
    GameLayer::onEnter();
}

void GameCopySelectLayer::layoutForWindow(const engine::Size& window) {
    // The cards scrolled to stay in view.
    const bool keep = m_pTableView && isRunning();
    // The offset is read before the base class lays the screen out, since that may replace the
    // table. The pointer is tested again afterwards because a rebuild can end without a table.
    const engine::Vec2 offset = keep ? m_pTableView->getContentOffset() : engine::Vec2();
    GameLayer::layoutForWindow(window);
    if (keep && m_pTableView) m_pTableView->setContentOffset(offset);
}

void GameCopySelectLayer::buildContent() {
    initButton();
    initTableView();
}

void GameCopySelectLayer::initButton() {
    if (engine::Layer* bar =
            HangarBottomBar::create(this, control_selector(GameCopySelectLayer::onButtonEvent)))
        addChild(bar, 1);
}

void GameCopySelectLayer::initTableView() {
    // Cleared first, so that an early return below does not leave the pointer on a table from the
    // previous build.
    m_pTableView = nullptr;
    GameCommonDialog* dialog = GameCommonDialog::create();
    if (!dialog) return;
    addChild(dialog);
    dialog->setTitle("ui/new_title_txt04.png");

    engine::TableView* table = engine::TableView::create(this, engine::Size(778, 440));
    if (!table) return;
    table->setDirection(engine::TableView::Direction::Horizontal);
    table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    table->ignoreAnchorPointForPosition(false);
    table->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = dialog->getContentSize();
    table->setPosition(size.width / 2, size.height / 2 - 10);
    table->setDelegate(this);
    dialog->addChild(table);
    m_pTableView = table;
    // The reload comes last, when direction, fill order and delegate are set.
    table->reloadData();
}

engine::Size GameCopySelectLayer::cellSizeForTable(engine::TableView*) {
    // Three cards take 3 * 261 = 783 units, 5 more than the 778 of the view.
    return engine::Size(261, 440);
}

unsigned GameCopySelectLayer::numberOfCellsInTableView(engine::TableView*) {
    return std::min<unsigned>(kCardCount, static_cast<unsigned>(m_vecCopyInfo.size()));
}

engine::TableViewCell* GameCopySelectLayer::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A cell handed back by the table is detached and not refilled; a new one is built, because a
    // card is tied to the record it was created with.
    if (engine::TableViewCell* reused = table->dequeueCell()) reused->removeFromParentAndCleanup(true);
    engine::TableViewCell* cell = engine::TableViewCell::create();
    // An index past the records gets an empty cell rather than a read beyond the vector.
    if (idx >= m_vecCopyInfo.size()) return cell;
    CopyInfo record = m_vecCopyInfo[idx];
    if (CopySelectCell* card = CopySelectCell::create(record)) {
        card->setAnchorPoint(engine::Vec2(0, 0));
        card->setPosition(0, 0);
        cell->addChild(card);
    }
    return cell;
}

void GameCopySelectLayer::onButtonEvent(engine::Ref* sender, ControlEvent) {
    auto* button = dynamic_cast<UIButtonObject*>(sender);
    // A sender that is not a UIButtonObject, or a button with another id, is ignored.
    if (!button || button->m_nButtonId != HangarBottomBar::kBackButtonId) return;
    if (ScreenGraph* graph = ScreenGraph::current()) graph->showHangar(0);
}

// Table view: which cells exist for the offset, reuse through the free list, clamped drags,
// taps to the delegate, and clipping.

#include <gtest/gtest.h>

#include "core/Director.h"
#include "core/Scene.h"
#include "core/TouchDispatcher.h"
#include "engine/MediaTestSupport.h"
#include "scene/TableView.h"

using namespace engine;

namespace {

// Plays both roles the table needs, data source and delegate, and records what it is asked. A cell
// from the free list counts in reused and a new one in made, so the tests can tell recycling from
// creation; asked and touched keep the order of the calls.
class Cells : public TableViewDataSource, public TableViewDelegate {
public:
    Cells(unsigned count, Size size) : count(count), size(size) {}
    Size cellSizeForTable(TableView*) override { return size; }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override {
        // The free list is tried first. It gives null when no retired cell waits, and only then is
        // a new cell made.
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
        } else {
            cell = TableViewCell::create();
            ++made;
        }
        asked.push_back(idx);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(int(cell->getIdx()));
    }

    unsigned count;
    Size size;
    int made = 0, reused = 0;
    std::vector<unsigned> asked;
    std::vector<int> touched;
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The Director is a single shared object, so it is reset both before and after a test to
        // keep one test's scene out of the next.
        director()->reset();
        scene = Scene::create();
        director()->runWithScene(scene);
        director()->runFrame(nullptr);
    }
    void TearDown() override { director()->reset(); }
    static Director* director() { return Director::getInstance(); }
    TableView* addTable(Cells& cells, Size view, TableView::Direction direction, Vec2 at = Vec2(100, 100)) {
        // The data source comes last so the one reload below is the only one that asks it.
        TableView* table = TableView::create(nullptr, view);
        table->setDirection(direction);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        // The table gets the address of cells, not a copy, so cells must live for as long as the
        // table may ask it.
        table->setDataSource(&cells);
        table->setDelegate(&cells);
        table->setPosition(at);
        scene->addChild(table);
        table->reloadData();
        return table;
    }
    // Moves in four equal steps, the last one exactly on the end point: 500 to 300 passes 450,
    // 400, 350 and 300. With equal ends the finger does not travel at all.
    void drag(Vec2 from, Vec2 to, int id = 1) {
        TouchDispatcher* d = director()->getTouchDispatcher();
        d->touchBegan(id, from);
        // The division by 4.f keeps the fraction; a whole-number division would stay at 0 until
        // the last step.
        for (int i = 1; i <= 4; ++i) d->touchMoved(id, from + (to - from) * (i / 4.f));
        d->touchEnded(id, to);
    }
    Scene* scene = nullptr;
};

// Three cards of 261 make 783 points in a view of 778, which leaves 5 to scroll. Dragging 200 to
// the left therefore stops at -5, and dragging 300 back stops at 0.
TEST_F(TableViewTest, ThreeCampaignCardsScrollByAtMostTheirFivePointsOfOverhang) {
    Cells cards(3, Size(261, 440));
    TableView* table = addTable(cards, Size(778, 440), TableView::Direction::Horizontal);
    for (unsigned i = 0; i < 3; ++i) ASSERT_NE(table->cellAtIndex(i), nullptr) << i;
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(261, 0));
    drag(Vec2(500, 300), Vec2(300, 300));
    EXPECT_EQ(table->getContentOffset(), Vec2(-5, 0));
    drag(Vec2(300, 300), Vec2(600, 310));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_TRUE(cards.touched.empty()) << "drags are not taps";
}

// Ten rows of 50 make 500 points, with row 0 at 450 to 500 because y grows upwards. The view of
// 120 first shows 380 to 500, which touches rows 0, 1 and 2.
TEST_F(TableViewTest, OnlyCellsInViewExistAndScrolledOutCellsAreReused) {
    Cells rows(10, Size(200, 50));
    TableView* table = addTable(rows, Size(200, 120), TableView::Direction::Vertical);
    // Top-down: index 0 at the top of the view.
    EXPECT_EQ(rows.asked, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(3), nullptr);
    EXPECT_GT(table->cellAtIndex(0)->getPositionY(), table->cellAtIndex(1)->getPositionY());

    // The view ends at y 220, so the drag has to keep scrolling after the finger has left it. The
    // visible part becomes 280 to 400, which is rows 2, 3 and 4; row 1 only meets its edge and
    // does not count.
    drag(Vec2(200, 150), Vec2(200, 250));  // finger up by 100: later rows come in
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_NE(table->cellAtIndex(4), nullptr);
    // Holds only if a row that leaves is put on the free list before the row that enters is asked
    // for; the other way round a fourth cell would be made.
    EXPECT_EQ(rows.made, 3) << "rows 3 and 4 reuse the cells of rows 0 and 1";
    EXPECT_EQ(rows.reused, 2);

    drag(Vec2(200, 130), Vec2(200, 2000));  // far past the end: clamped to the last row
    EXPECT_NE(table->cellAtIndex(9), nullptr);
    EXPECT_EQ(table->getContentOffset(), table->maxContainerOffset());
    table->reloadData();
    EXPECT_NE(table->cellAtIndex(0), nullptr) << "reload starts from the top again";
}

// With the table at x 50 the second card covers 150 to 250, so a press at 160 lands on index 1.
TEST_F(TableViewTest, ATapReportsTheCellUnderItAndTouchesOutsideAreNotClaimed) {
    Cells cards(3, Size(100, 80));
    addTable(cards, Size(250, 80), TableView::Direction::Horizontal, Vec2(50, 50));
    drag(Vec2(160, 90), Vec2(163, 92));  // a wobble within the slop on the second card
    EXPECT_EQ(cards.touched, (std::vector<int>{1}));
    // The list of touches still has its one entry from before, so this press reached no cell.
    drag(Vec2(20, 90), Vec2(20, 90));  // left of the view
    EXPECT_EQ(cards.touched.size(), 1u);
}

// The cards are 300 wide in a view of 250, so something does stick out. One clip is expected for
// the whole table, in scene coordinates: its position plus its view size.
TEST_F(TableViewTest, DrawsItsCellsInsideAClipOfItsViewRect) {
    Cells cards(3, Size(100, 80));
    addTable(cards, Size(250, 80), TableView::Direction::Horizontal, Vec2(50, 40));
    flaktest::RecordingRenderer r;
    scene->visit(r, AffineTransform::identity());
    ASSERT_EQ(r.clips.size(), 1u);
    EXPECT_EQ(r.clips[0], Rect(50, 40, 250, 80));
    EXPECT_EQ(r.depth, 0);
}

// With no cells there is nothing to scroll, so a drag that starts inside the view leaves the
// offset at zero. The free list is empty too, as no cell was ever retired.
TEST_F(TableViewTest, EmptyTableAndMissingCellsAreHarmless) {
    Cells none(0, Size(100, 80));
    TableView* table = addTable(none, Size(250, 80), TableView::Direction::Horizontal);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    drag(Vec2(150, 120), Vec2(50, 120));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(table->dequeueCell(), nullptr);
}

}  // namespace

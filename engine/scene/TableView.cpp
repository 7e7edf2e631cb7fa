/*
 * Shows a scrolling row or column of equal-sized cells, keeping only those in view as nodes. The
 * cells sit in a container whose position is the scroll offset; drags, the wheel and
 * scrollToShow() all end in setContentOffset(), which clamps the offset, moves the container and
 * calls updateCellsInView(). That parks cells that have left the view on a free list and asks the
 * data source for those coming in, which it can build from dequeueCell(). A touch that hardly
 * moves is reported to the delegate as a tap instead.
 */
#include "scene/TableView.h"

#include <algorithm>
#include <cmath>

#include "base/Create.h"
#include "core/Director.h"
#include "core/Touch.h"
#include "core/TouchDispatcher.h"
#include "render/Renderer.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return autoreleaseIfInit(new TableView(), &TableView::initWithViewSize, dataSource, viewSize);
}

// No cells are made here; they first appear on a reloadData() or a change of offset.
bool TableView::initWithViewSize(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!Layer::init()) return false;
    m_dataSource = dataSource;
    m_viewSize = viewSize;
    setContentSize(viewSize);
    m_container = Node::create();
    addChild(m_container);
    setTouchPriority(0);
    // Leaving touches unswallowed lets a button inside a cell hold the same touch. onTouchMoved()
    // cancels that other claim once the touch becomes a drag.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

void TableView::setDirection(Direction direction) {
    m_direction = direction;
    reloadData();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (m_fillOrder == order) return;
    m_fillOrder = order;
    reloadData();
}

// The data source is asked afresh on each call, so the limits follow its current count. Ten cells
// of 80x60 give 800x60 when horizontal and 80x600 when vertical.
Size TableView::getContainerSize() const {
    if (!m_dataSource) return Size();
    auto* self = const_cast<TableView*>(this);
    const Size cell = m_dataSource->cellSizeForTable(self);
    const float n = static_cast<float>(m_dataSource->numberOfCellsInTableView(self));
    if (m_direction == Direction::Horizontal) return Size(cell.width * n, cell.height);
    return Size(cell.width, cell.height * n);
}

// The lowest offset puts the far end of the content at the far edge of the view. With a view 300
// high and ten cells of 50, it is 300 - 500 = -200, which shows the top. Three cells leave 150
// spare: a top-down table is lifted by 150, a bottom-up one stays at 0.
Vec2 TableView::minContainerOffset() const {
    const Size content = getContainerSize();
    if (m_direction == Direction::Horizontal)
        return Vec2(std::min(0.f, m_viewSize.width - content.width), 0.f);
    const float lo = m_viewSize.height - content.height;
    if (lo <= 0.f) return Vec2(0.f, lo);
    // Fewer cells than fill the view: top-down tables keep them at the top.
    return Vec2(0.f, m_fillOrder == VerticalFillOrder::TopDown ? lo : 0.f);
}

// Normally zero. For a short top-down table it equals the minimum, which pins the content in place
// and keeps the lower bound from exceeding the upper one, as std::clamp requires.
Vec2 TableView::maxContainerOffset() const {
    const Vec2 lo = minContainerOffset();
    return Vec2(0.f, std::max(0.f, lo.y));
}

// Clamping can swallow the whole delta, so the result tells whether the table really moved or was
// already at its end.
bool TableView::scrollBy(const Vec2& delta) {
    const Vec2 before = getContentOffset();
    setContentOffset(before + delta);
    return getContentOffset() != before;
}

// The low edge is checked after the high one and therefore wins when the rectangle is larger than
// the view. In a view 100 high, 80..130 moves by -30 to 50..100, while -20..130 moves by +20 so
// that its bottom edge shows.
void TableView::scrollToShow(const Rect& worldRect) {
    const Rect r = worldToNodeTransform().applyToRect(worldRect);
    Vec2 delta;
    if (r.maxY() > m_viewSize.height) delta.y = m_viewSize.height - r.maxY();
    if (r.minY() + delta.y < 0.f) delta.y = -r.minY();
    if (r.maxX() > m_viewSize.width) delta.x = m_viewSize.width - r.maxX();
    if (r.minX() + delta.x < 0.f) delta.x = -r.minX();
    if (delta != Vec2()) scrollBy(delta);
}

void TableView::scrollByWheel(int notches) {
    const float distance = static_cast<float>(notches) * kWheelStep;
    scrollBy(m_direction == Direction::Horizontal ? Vec2(distance, 0.f) : Vec2(0.f, -distance));
}

Rect TableView::viewWorldRect() const {
    return nodeToWorldTransform().applyToRect(Rect(0, 0, m_viewSize.width, m_viewSize.height));
}

Vec2 TableView::getContentOffset() const {
    return m_container ? m_container->getPosition() : Vec2();
}

void TableView::setContentOffset(const Vec2& offset) {
    if (!m_container) return;
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    Vec2 clamped(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
    if (m_direction == Direction::Horizontal)
        clamped.y = 0.f;
    else
        clamped.x = 0.f;
    // Cells are refreshed even if the offset stays the same, but the delegate hears only of real
    // movement, and only after the cells match the new position.
    const bool changed = clamped != m_container->getPosition();
    m_container->setPosition(clamped);
    updateCellsInView();
    if (changed && m_delegate) m_delegate->scrollViewDidScroll(this);
}

// Node y runs upwards, so a top-down table puts index 0 highest: with ten cells of 50, index 0 is
// at 450 and index 9 at 0. The index must be below the cell count, because the subtraction is
// unsigned.
Vec2 TableView::cellOrigin(unsigned idx) const {
    auto* self = const_cast<TableView*>(this);
    const Size cell = m_dataSource->cellSizeForTable(self);
    if (m_direction == Direction::Horizontal) return Vec2(cell.width * idx, 0.f);
    if (m_fillOrder == VerticalFillOrder::BottomUp) return Vec2(0.f, cell.height * idx);
    const unsigned n = m_dataSource->numberOfCellsInTableView(self);
    return Vec2(0.f, cell.height * static_cast<float>(n - 1 - idx));
}

// Parks all the cells so that the data source is asked for their content again, and returns to the
// end where index 0 lies. The position is set directly, so the delegate gets no scroll call.
void TableView::reloadData() {
    if (!m_container) return;
    while (m_cellsUsed.size() > 0) moveCellOut(m_cellsUsed.at(0));
    const Vec2 start = m_direction == Direction::Horizontal || m_fillOrder == VerticalFillOrder::BottomUp
                           ? maxContainerOffset()
                           : minContainerOffset();
    m_container->setPosition(start);
    m_container->setContentSize(getContainerSize());
    updateCellsInView();
}

// The cell joins the free list before it leaves the used list and the container, so it stays
// referenced throughout. It is reset only once it is off the container.
void TableView::moveCellOut(TableViewCell* cell) {
    RefPtr<TableViewCell> keep(cell);
    m_cellsFreed.pushBack(cell);
    m_cellsUsed.erase(cell);
    cell->removeFromParentAndCleanup(true);
    cell->reset();
}

// Hands out the cell that has been free longest, or null when there is none and the data source
// has to make a new one.
TableViewCell* TableView::dequeueCell() {
    if (m_cellsFreed.size() == 0) return nullptr;
    TableViewCell* cell = m_cellsFreed.at(0);
    // The free list lets go of it now; the pool keeps it until the data source has used it.
    cell->retain();
    cell->autorelease();
    m_cellsFreed.eraseAt(0);
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (std::size_t i = 0; i < m_cellsUsed.size(); ++i)
        if (m_cellsUsed.at(i)->getIdx() == idx) return m_cellsUsed.at(i);
    return nullptr;
}

void TableView::updateCellsInView() {
    if (!m_dataSource || !m_container) return;
    const unsigned n = m_dataSource->numberOfCellsInTableView(this);
    const Size cell = m_dataSource->cellSizeForTable(this);
    const bool horizontal = m_direction == Direction::Horizontal;
    const float extent = horizontal ? cell.width : cell.height;
    if (n == 0 || extent <= 0.f) {
        while (m_cellsUsed.size() > 0) moveCellOut(m_cellsUsed.at(0));
        return;
    }
    // Visible span of the container along the scroll axis, in container space.
    const Vec2 offset = m_container->getPosition();
    // The container moves against the view: an offset of -120 means the visible span starts at 120
    // in container space.
    const float from = horizontal ? -offset.x : -offset.y;
    const float to = from + (horizontal ? m_viewSize.width : m_viewSize.height);
    auto slot = [&](float p) { return static_cast<long>(std::floor(p / extent)); };
    long first = std::max(0L, slot(from));
    // The small subtraction leaves out a cell that starts exactly at the far edge: a span of
    // 0..300 with cells of 50 ends at slot 5, not 6.
    long last = std::min(static_cast<long>(n) - 1, slot(to - 0.001f));
    // With ten cells of 50, a view of 300 and an offset of -200, the visible slots 4..9 become
    // indices 0..5.
    if (!horizontal && m_fillOrder == VerticalFillOrder::TopDown) {
        // Slots count from the bottom; indices from the top.
        const long lo = static_cast<long>(n) - 1 - last;
        const long hi = static_cast<long>(n) - 1 - first;
        first = std::max(0L, lo);
        last = std::min(static_cast<long>(n) - 1, hi);
    }

    // Walks backwards because moveCellOut() erases from this list. Doing this before the loop
    // below lets cells that just left be reused in the same pass.
    for (std::size_t i = m_cellsUsed.size(); i-- > 0;) {
        TableViewCell* used = m_cellsUsed.at(i);
        const long idx = static_cast<long>(used->getIdx());
        if (idx < first || idx > last || idx >= static_cast<long>(n)) moveCellOut(used);
    }
    for (long idx = first; idx <= last; ++idx) {
        if (cellAtIndex(static_cast<unsigned>(idx))) continue;
        TableViewCell* fresh = m_dataSource->tableCellAtIndex(this, static_cast<unsigned>(idx));
        // A null cell leaves a gap, and its index is asked for again on the next update while it
        // is in view.
        if (!fresh) continue;
        fresh->setIdx(static_cast<unsigned>(idx));
        fresh->setAnchorPoint(Vec2());
        fresh->setPosition(cellOrigin(static_cast<unsigned>(idx)));
        fresh->setContentSize(cell);
        if (fresh->getParent() != m_container) {
            if (fresh->getParent()) fresh->removeFromParentAndCleanup(true);
            m_container->addChild(fresh);
        }
        // The data source may return a cell that is still on the free list; erasing it here keeps
        // it from being in both lists.
        m_cellsFreed.erase(fresh);
        m_cellsUsed.pushBack(fresh);
    }
}

// Touch registration follows the stage, not visibility, so a table under a hidden ancestor could
// still be offered touches. The whole parent chain is checked for that reason.
bool TableView::visibleOnStage() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return isRunning();
}

bool TableView::onTouchBegan(Touch* touch) {
    // One touch is followed at a time; a second finger is refused until the first ends or is
    // cancelled.
    if (m_touch || !visibleOnStage()) return false;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(0, 0, m_viewSize.width, m_viewSize.height).containsPoint(local)) return false;
    m_touch = touch;
    m_moved = 0.f;
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    if (touch != m_touch) return;
    // Drag in node space so a scaled or rotated parent scrolls as it looks.
    const Vec2 now = convertToNodeSpace(touch->getLocation());
    const Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    const Vec2 delta = now - before;
    // m_moved adds up the path length, so going 6 out and 6 back counts as 12. Sampling the state
    // before the addition makes the cancel happen once, at the crossing.
    const bool wasTap = m_moved <= kTapSlop;
    m_moved += delta.length();
    // Now a drag: a button in a cell that also holds the touch must not fire on release.
    if (wasTap && m_moved > kTapSlop)
        Director::getInstance()->getTouchDispatcher()->cancelOtherClaims(touch, this);
    const Vec2 offset = getContentOffset();
    if (m_direction == Direction::Horizontal)
        setContentOffset(Vec2(offset.x + delta.x, 0.f));
    else
        setContentOffset(Vec2(0.f, offset.y + delta.y));
}

void TableView::onTouchEnded(Touch* touch) {
    if (touch != m_touch) return;
    // Cleared before the delegate is called, so the table is already free for a new touch during
    // the callback.
    m_touch = nullptr;
    if (m_moved > kTapSlop || !m_delegate) return;
    const Vec2 inContainer = m_container->convertToNodeSpace(touch->getLocation());
    for (std::size_t i = 0; i < m_cellsUsed.size(); ++i) {
        TableViewCell* cell = m_cellsUsed.at(i);
        if (cell->boundingBox().containsPoint(inContainer)) {
            // The callback may reload the table or drop the cell, so a reference is held across
            // it. The loop returns straight afterwards because the list may have changed.
            RefPtr<TableViewCell> keep(cell);
            m_delegate->tableCellTouched(this, cell);
            return;
        }
    }
}

void TableView::onTouchCancelled(Touch* touch) {
    if (touch == m_touch) m_touch = nullptr;
}

void TableView::onExit() {
    // The dispatcher drops our claim when we leave the stage; forget it here too.
    m_touch = nullptr;
    Layer::onExit();
}

void TableView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    renderer.pushClip(world.applyToRect(Rect(0, 0, m_viewSize.width, m_viewSize.height)));
    // Takes the parent's transform, not `world`, since visit() applies the node's own transform
    // itself. The clip surrounds the call so that the cells are cut to the view.
    Layer::visit(renderer, parentToWorld);
    renderer.popClip();
}

}  // namespace engine

#pragma once
// A scrolling list of equal-sized cells, clipped to its view size. Cells are asked from the
// data source only for the indices in view; cells that scroll out leave the tree and wait in a
// free list that dequeueCell() hands back to the data source.
//
// Touch: a targeted handler at priority 0 that does not swallow (buttons inside cells, at
// -128, still get their touches first). It claims touches that begin inside its view; a drag
// scrolls along the direction, clamped so the cells never leave a gap; a touch that moved no
// more than kTapSlop points in all is a tap and reports the cell under it to the delegate. A
// table asked before its cells' buttons (a lower priority number) shares their touches; once
// a touch has moved more than kTapSlop it cancels the buttons' claims, so a drag that scrolls
// never also presses a button.
// Horizontal tables lay cells out left to right; vertical ones top-down (or bottom-up).

#include <vector>

#include "base/RefArray.h"
#include "core/ScrollList.h"
#include "scene/Layer.h"
#include "scene/TableViewCell.h"

namespace engine {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) = 0;
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void scrollViewDidScroll(TableView* table) { (void)table; }
    virtual void scrollViewDidZoom(TableView* table) { (void)table; }
};

class TableView : public Layer, public ScrollList {
public:
    enum class Direction { Horizontal, Vertical };
    enum class VerticalFillOrder { TopDown, BottomUp };
    static constexpr float kTapSlop = 10.f;

    // The data source is not retained; it must outlive the table (it is usually its owner).
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool initWithViewSize(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return m_dataSource; }
    // Not retained.
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }
    TableViewDelegate* getDelegate() const { return m_delegate; }
    void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    // Drops every cell and asks the data source again; the offset goes back to the start.
    void reloadData();
    // A free cell to refill, or null. It stays alive until the end of the frame.
    TableViewCell* dequeueCell();
    // The cell showing this index, or null when it is not in view.
    TableViewCell* cellAtIndex(unsigned idx) const;

    // Offset of the cell container from the view's origin (points). Clamped to the scroll range.
    void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    const Size& getViewSize() const override { return m_viewSize; }
    // Total size of all cells.
    Size getContainerSize() const;
    Node* getContainer() const { return m_container; }

    // Scrolling without a finger (the mouse wheel, the keyboard and pad focus: ScrollList).
    // Each stays in the scroll range; scrollBy returns true when the cells moved.
    bool scrollBy(const Vec2& delta) override;
    void scrollToShow(const Rect& worldRect) override;
    void scrollByWheel(int notches) override;
    Rect viewWorldRect() const override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    const char* className() const override { return "TableView"; }

protected:
    TableView() = default;

private:
    Vec2 cellOrigin(unsigned idx) const;
    // Brings the cells in view onto the container and moves the others to the free list.
    void updateCellsInView();
    void moveCellOut(TableViewCell* cell);
    bool visibleOnStage() const;

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    Direction m_direction = Direction::Vertical;
    VerticalFillOrder m_fillOrder = VerticalFillOrder::BottomUp;
    Size m_viewSize;
    Node* m_container = nullptr;  // child, owned by the tree
    RefArray<TableViewCell> m_cellsUsed;
    RefArray<TableViewCell> m_cellsFreed;
    Touch* m_touch = nullptr;  // the claimed touch, while it is down
    float m_moved = 0.f;
};

}  // namespace engine

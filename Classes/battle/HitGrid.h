#pragma once
// Broad phase for the shells-against-enemies pass. The shells' boxes are computed once per frame
// and binned into a uniform grid of square cells; a query returns, in list order, exactly the
// boxes that Rect::intersectsRect says meet the query rectangle, so the pass makes the same hits
// in the same order as testing every pair, at a cost that follows the boxes near each enemy.
//
// A box with a NaN coordinate passes intersectsRect's comparisons in unexpected ways, so such
// boxes are offered to every query (and a NaN query is tested against every box); boxes outside
// the gridded area land in its edge cells. Nothing is allocated once the buffers have grown.

#include <vector>

#include "base/Geometry.h"

class HitGrid {
public:
    static constexpr float kCellSize = 64.f;

    // Below this many box tests in all, binning costs more than it saves: queries scan the list.
    static constexpr std::size_t kScanPairs = 1024;

    // Replaces the contents with `boxes` (indexed by position); `area` is the region divided
    // into cells; `queries` is how many queries are coming (only for choosing to scan).
    void build(const std::vector<engine::Rect>& boxes, const engine::Rect& area, std::size_t queries);
    // The indices of the boxes that intersect `box`, ascending, into `out` (cleared first).
    void query(const engine::Rect& box, std::vector<int>& out) const;

private:
    struct CellRange {
        int x0, y0, x1, y1;
    };
    static bool isWild(const engine::Rect& box);
    CellRange cellsOf(const engine::Rect& box) const;

    std::vector<engine::Rect> m_boxes;
    bool m_scan = false;
    std::vector<CellRange> m_ranges;  // per box, from the counting pass
    engine::Vec2 m_origin;
    int m_columns = 1;
    int m_rows = 1;
    std::vector<int> m_cellStart;  // m_items[m_cellStart[c] .. m_cellStart[c + 1]) are cell c's boxes
    std::vector<int> m_items;
    std::vector<int> m_wild;  // boxes with a NaN coordinate, ascending
    std::vector<int> m_scratchFill;
    mutable std::vector<unsigned> m_seen;  // query stamp per box, so a box in several cells counts once
    mutable unsigned m_stamp = 0;
};

#include "battle/HitGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// Past this many cells a side the grid only grows its bookkeeping; boxes beyond sit in the edges.
constexpr int kMaxCellsPerSide = 256;

int clampedCell(float offset, int cells) {
    // Clamped as a float first: infinities and huge values have no int conversion.
    const float cell = std::floor(offset / HitGrid::kCellSize);
    return static_cast<int>(std::clamp(cell, 0.f, static_cast<float>(cells - 1)));
}
}  // namespace

bool HitGrid::isWild(const engine::Rect& box) {
    return std::isnan(box.minX()) || std::isnan(box.maxX()) || std::isnan(box.minY()) ||
           std::isnan(box.maxY());
}

HitGrid::CellRange HitGrid::cellsOf(const engine::Rect& box) const {
    // min/max, so a box of negative size still covers every cell a meeting box could be in.
    const float x0 = std::min(box.minX(), box.maxX()) - m_origin.x;
    const float x1 = std::max(box.minX(), box.maxX()) - m_origin.x;
    const float y0 = std::min(box.minY(), box.maxY()) - m_origin.y;
    const float y1 = std::max(box.minY(), box.maxY()) - m_origin.y;
    return CellRange{clampedCell(x0, m_columns), clampedCell(y0, m_rows), clampedCell(x1, m_columns),
                     clampedCell(y1, m_rows)};
}

void HitGrid::build(const std::vector<engine::Rect>& boxes, const engine::Rect& area, std::size_t queries) {
    m_boxes = boxes;
    m_scan = boxes.size() * queries <= kScanPairs;
    if (m_scan) return;
    m_origin = area.origin;
    const auto cellsAcross = [](float length) {
        const float cells = std::ceil(length / kCellSize);
        return cells >= 1.f ? static_cast<int>(std::min(cells, static_cast<float>(kMaxCellsPerSide))) : 1;
    };
    m_columns = cellsAcross(area.size.width);
    m_rows = cellsAcross(area.size.height);
    const int cells = m_columns * m_rows;

    // Counting sort by cell: boxes go in in index order, so every cell's list is ascending.
    m_cellStart.assign(static_cast<std::size_t>(cells) + 1, 0);
    m_wild.clear();
    m_ranges.resize(m_boxes.size());
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (isWild(m_boxes[i])) continue;
        const CellRange r = m_ranges[i] = cellsOf(m_boxes[i]);
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) ++m_cellStart[static_cast<std::size_t>(y * m_columns + x) + 1];
    }
    for (int c = 0; c < cells; ++c) m_cellStart[c + 1] += m_cellStart[c];
    m_items.resize(static_cast<std::size_t>(m_cellStart[cells]));
    std::vector<int>& fill = m_scratchFill;
    fill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (isWild(m_boxes[i])) {
            m_wild.push_back(static_cast<int>(i));
            continue;
        }
        const CellRange& r = m_ranges[i];
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) m_items[fill[y * m_columns + x]++] = static_cast<int>(i);
    }
    m_seen.assign(m_boxes.size(), 0);
    m_stamp = 0;
}

void HitGrid::query(const engine::Rect& box, std::vector<int>& out) const {
    out.clear();
    if (m_scan || isWild(box)) {
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            if (m_boxes[i].intersectsRect(box)) out.push_back(static_cast<int>(i));
        return;
    }
    if (++m_stamp == 0) {  // wrapped: old stamps could collide with new ones
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    const CellRange r = cellsOf(box);
    for (int y = r.y0; y <= r.y1; ++y) {
        for (int x = r.x0; x <= r.x1; ++x) {
            const int cell = y * m_columns + x;
            for (int k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
                const int i = m_items[k];
                if (m_seen[i] == m_stamp) continue;
                m_seen[i] = m_stamp;
                if (m_boxes[i].intersectsRect(box)) out.push_back(i);
            }
        }
    }
    for (int i : m_wild)
        if (m_boxes[i].intersectsRect(box)) out.push_back(i);
    std::sort(out.begin(), out.end());
}

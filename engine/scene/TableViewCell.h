#pragma once
// One cell of a TableView: a plain node the data source fills, with the index it shows.

#include "core/Node.h"

namespace engine {

class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = static_cast<unsigned>(-1);

    static TableViewCell* create();
    unsigned getIdx() const { return m_idx; }
    void setIdx(unsigned idx) { m_idx = idx; }
    // Forgets the index (the cell is free for reuse).
    void reset() { m_idx = kInvalidIndex; }
    const char* className() const override { return "TableViewCell"; }

protected:
    TableViewCell() = default;

private:
    unsigned m_idx = kInvalidIndex;
};

}  // namespace engine

// The broad phase of the shells-against-enemies pass: every query returns exactly the boxes a
// test of every pair would find, in list order, whatever the boxes look like.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "battle/HitGrid.h"

namespace {

using engine::Rect;

// The same seed replays the same boxes: the state wraps modulo 2^32, and next() drops its low 8
// bits, returning a 24-bit value.
struct Lcg {
    uint32_t state;
    uint32_t next() { return (state = state * 1664525u + 1013904223u) >> 8; }
    // Steps of limit / 100000, from 0 to just under limit.
    float upTo(float limit) { return static_cast<float>(next() % 100000) / 100000.f * limit; }
};

// The reference answer. Indices come out ascending, so comparing a query's result with it checks
// the order as well as the members.
std::vector<int> everyPair(const std::vector<Rect>& boxes, const Rect& query) {
    std::vector<int> out;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].intersectsRect(query)) out.push_back(static_cast<int>(i));
    return out;
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Shape {
    const char* name;
    std::function<Rect(Lcg&)> box;
};

// Shell-sized boxes anywhere in and around the window; lattice corners that sit exactly on cell
// edges, so boxes that only touch are found; boxes far outside, huge, inverted or not finite.
const Shape kShapes[] = {
    {"small boxes in and around the window",
     [](Lcg& r) { return Rect(r.upTo(1100) - 70, r.upTo(780) - 70, 4 + r.upTo(40), 4 + r.upTo(40)); }},
    {"corners on the cell edges",
     [](Lcg& r) {
         // Whole multiples of the cell size, so a box from cell 3 that is one cell wide ends
         // exactly where a box from cell 4 begins. A size of 0 also comes up, giving lines and
         // points.
         const float cell = HitGrid::kCellSize;
         return Rect(cell * (r.next() % 16), cell * (r.next() % 11), cell * (r.next() % 3),
                     cell * (r.next() % 3));
     }},
    {"far outside and huge",
     [](Lcg& r) {
         switch (r.next() % 4) {
             case 0:
                 return Rect(-5000 + r.upTo(200), r.upTo(640), 10, 10);
             case 1:
                 return Rect(r.upTo(960), 1e7f, 10, 10);
             case 2:
                 // Spans -1e30 to 1e30 on both axes, so it covers each of the test's areas.
                 return Rect(-1e30f, -1e30f, 2e30f, 2e30f);
             default:
                 // Starts inside the window but ends at x = 3000 or beyond, past even the
                 // 2340-wide area.
                 return Rect(r.upTo(960), r.upTo(640), 3000, 5);
         }
     }},
    {"inverted and not finite",
     [](Lcg& r) {
         switch (r.next() % 5) {
             case 0:
                 // From x = 100 a width of -30 puts the far edge at 70, before the near one.
                 return Rect(r.upTo(960), r.upTo(640), -30, -20);
             case 1:
                 // NaN fails every ordered comparison, so whether such a box counts as a hit is
                 // left to intersectsRect, which everyPair asks directly.
                 return Rect(kNan, r.upTo(640), 10, 10);
             case 2:
                 return Rect(r.upTo(960), kNan, 10, 10);
             case 3:
                 return Rect(kInf, r.upTo(640), 10, 10);
             default:
                 return Rect(-kInf, -kInf, 10, 10);
         }
     }},
};

TEST(HitGrid, EveryQueryFindsWhatEveryPairWouldInListOrder) {
    // The last area has no extent at all, yet queries over it must still match the reference.
    const Rect areas[] = {Rect(0, 0, 960, 640), Rect(0, 0, 2340, 1080), Rect(0, 0, 0, 0)};
    for (const Rect& area : areas) {
        for (const Shape& boxes : kShapes) {
            for (const Shape& queries : kShapes) {
                SCOPED_TRACE(std::string(boxes.name) + " queried with " + queries.name + ", area " +
                             std::to_string(area.size.width));
                // Reseeded for each combination, so one that fails can be replayed without running
                // the others before it.
                Lcg random{12345};
                for (int round = 0; round < 4; ++round) {
                    std::vector<Rect> list;
                    const int count = static_cast<int>(random.next() % 300);
                    for (int i = 0; i < count; ++i) list.push_back(boxes.box(random));
                    HitGrid grid;
                    // Announcing one query makes a short list a plain scan; both ways must agree.
                    grid.build(list, area, round % 2 ? 1 : 60);
                    // Shared by all the round's queries, so each query has to replace the previous
                    // result, not append to it.
                    std::vector<int> found;
                    for (int q = 0; q < 60; ++q) {
                        const Rect query = queries.box(random);
                        grid.query(query, found);
                        ASSERT_EQ(found, everyPair(list, query));
                    }
                }
            }
        }
    }
}

TEST(HitGrid, RebuildingForgetsTheLastFramesBoxes) {
    HitGrid grid;
    const Rect area(0, 0, 960, 640);
    grid.build({Rect(100, 100, 10, 10), Rect(500, 300, 10, 10)}, area, 1000);
    std::vector<int> found;
    // Covers 95 to 105 on both axes, overlapping the box at 100 but not the one at 500.
    grid.query(Rect(95, 95, 10, 10), found);
    EXPECT_EQ(found, std::vector<int>{0});

    // The surviving box moves from index 1 to index 0, so a stale entry would show up as a wrong
    // index or an extra hit.
    grid.build({Rect(500, 300, 10, 10)}, area, 1000);
    grid.query(Rect(95, 95, 10, 10), found);
    EXPECT_TRUE(found.empty());
    grid.query(Rect(505, 305, 1, 1), found);
    EXPECT_EQ(found, std::vector<int>{0});

    // found still holds {0} here, so the query on an empty grid must also clear it.
    grid.build({}, area, 1000);
    grid.query(Rect(0, 0, 960, 640), found);
    EXPECT_TRUE(found.empty());
}

}  // namespace

#pragma once
// One level of a campaign's level file (element <Copter>). Plain value type.

#include <vector>

struct CopterInfo {
    int id = 0;               // level number inside its campaign, 1 to 8
    int copyId = 0;           // campaign the level belongs to
    std::vector<int> planes;  // regular enemy kinds the waves draw from
    int boss = 0;
    int scene = 0;  // background set: "scene/pk_background_%02d_%02d.png"
};

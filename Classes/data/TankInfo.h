#pragma once
// One tank of the tank table (Tank.xml, element <Tank>). Plain value type; fields are named
// after the XML elements they are read from.

#include <string>

struct TankInfo {
    int id = 0;         // 1 to 3; also the tank's equipment and item id
    std::string name;   // shown in the colour of getQualityColor(quality)
    std::string sName;  // nickname
    std::string image;  // picture base name: "tank/%s%02d.png", "tank/%s_fire%02d.png"
    int quality = 0;
    int force = 0;    // combat power, shown as a number
    int attack = 0;   // attack rating in stars
    int defense = 0;  // defence rating in stars
};

#pragma once
// One entry of the shop (Item.xml, element <Item>). Ids share the equipment id space:
// 0 the bomb, 1 to 3 the tanks, 4 the armour, 5 the missile. Plain value type.

#include <string>

struct ItemInfo {
    int id = 0;
    std::string image;  // "%s.png" for the bomb, "%s%02d.png" with the level otherwise
    std::string name;
    std::string attributeName;
    std::string attributeValue;  // display text
    int priceType = 0;
    int price = 0;  // gold
};

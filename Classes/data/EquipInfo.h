#pragma once
// One upgradeable piece of equipment (IntensifyEquip.xml, element <Equip>) with its values per
// upgrade level; the lists are indexed with level - 1. Plain value type.

#include <string>
#include <vector>

struct EquipInfo {
    int id = 0;         // 1 to 3 the tanks, 4 the armour, 5 the missile
    std::string image;  // path prefix of "%s%02d.png" (and "%s_fire%02d.png" for tanks)
    std::string name;
    std::string attributeName;
    std::vector<int> attributeValue;  // tank attack, armour hit-point bonus, missile attack
    std::vector<int> value;           // base hit points of a tank
    std::vector<int> price;           // price[L - 1] buys level L + 1
};

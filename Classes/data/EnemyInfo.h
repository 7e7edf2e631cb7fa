#pragma once
// Base values of one enemy kind (Enemy.xml, element <Enemy>). Plain value type. The battle
// multiplies blood and attack by the level's strength factor.

#include <string>

struct EnemyInfo {
    int type = 0;  // 1 regular aircraft, 2 boss
    int id = 0;    // kind within its type
    std::string image;
    int blood = 0;
    int attack = 0;
    std::string boombEffect;  // explosion animation name
};

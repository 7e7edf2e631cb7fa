#pragma once
// The numbers shared by the combatants, their bullets and the battle: the message codes of
// the sender-to-receiver link, the bullet kinds and the tank's weapon pattern kinds.

// Message codes. Codes 0, 3 and 4 carry the address of a variable holding the object
// pointer with size 4; codes 1 and 2 carry an object list of new bullets.
enum {
    MSG_TANK_BULLET_GONE = 0,
    MSG_TANK_BULLETS_FIRED = 1,
    MSG_ENEMY_BULLETS_FIRED = 2,
    MSG_ENEMY_GONE = 3,
    MSG_ENEMY_BULLET_GONE = 4,
};

// The size every sender passes with a message.
constexpr int kMessageSize = 4;

// The height the tank drives at; enemies aim there when there is no tank.
constexpr float kTankRowY = 100.f;

enum BulletType {
    BULLET_TANK_MISSILE = -3,
    BULLET_TANK_SHELL = -2,
    BULLET_ENEMY = -1,
    BULLET_LIGHTNING = 0,
};

// 1 to 3: the tank shell volleys, one look per tank id; any other value builds nothing.
enum SkillType {
    SKILL_TANK_ONE = 1,
    SKILL_TANK_TWO = 2,
    SKILL_TANK_THREE = 3,
    SKILL_MISSILE = 4,
    SKILL_TRUDGE = 5,
};

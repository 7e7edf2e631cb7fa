#pragma once
// The numbers shared by the combatants, their bullets and the battle: the message codes of
// the sender-to-receiver link, the enemy and boss kinds, the turn constants, the bullet kinds
// and the tank's weapon pattern kinds.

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

// Aircraft kinds: 0 dives at the tank, 1 to 10 cross the window, 11 and 12 sweep from the top.
enum EnemyType {
    ENEMY_SUICIDE = 0,
    ENEMY_LAST_CROSSING = 10,
    ENEMY_SWEEP_FIRST = 11,
    ENEMY_SWEEP_LAST = 12,
};

// Boss kinds 1 to 7; 0 marks an ordinary aircraft. The four heavy aircraft are named after
// their pictures (enemy/super01..04), the three big bosses after theirs (enemy/boss01..03).
enum BossType {
    BOSS_NONE = 0,
    BOSS_SUPER_ONE = 1,    // crosses the window, two shells
    BOSS_SUPER_TWO = 2,    // crosses the window, a double fan or three heavy shells
    BOSS_SUPER_THREE = 3,  // sweeps the upper window, two lightning bolts
    BOSS_SUPER_FOUR = 4,   // sweeps the upper window, three lightning bolts
    BOSS_ONE = 5,          // loops through the upper right, a spray of nine
    BOSS_TWO = 6,          // bobs at the right edge, a fan or two boss missiles
    BOSS_THREE = 7,        // slides along the top, a wide fan or a row of bombs
    BOSS_FIRST = BOSS_SUPER_ONE,
    BOSS_LAST = BOSS_THREE,
};

// The game's own turn constants: angles come from straight up, clockwise, and the aiming and
// homing formulas use these rounded values, not pi, so shots land where the game always put them.
constexpr float kDegreesToRadians = 0.0174533f;
constexpr float kQuarterTurn = 1.57f;
constexpr float kHalfTurn = 3.14f;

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

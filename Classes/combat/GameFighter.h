#pragma once
// Base of every combatant (the tank, enemy aircraft, bosses): an untextured sprite the size of
// its image child, carrying hit points, an attack value and a hit box. The image child sits at
// the centre and takes tinting, flipping and frame animation; it is owned by the node tree.

#include <string>

#include "scene/Sprite.h"

class Battlefield;

class GameFighter : public engine::Sprite {
public:
    ~GameFighter() override;

    static GameFighter* create(const char* imagePath);
    static GameFighter* createAnimate(const char* animationName);

    bool initFighter(const char* imagePath);
    bool initAnimateFighter(const char* animationName);

    virtual int getBlood() const { return m_nBlood; }
    virtual void setBlood(int blood) { m_nBlood = blood; }
    virtual int getAttact() const { return m_nAttact; }
    virtual void setAttact(int attact) { m_nAttact = attact; }
    virtual void shoot(float angle);
    virtual void attacked();
    // The centre half of the fighter, in the parent's coordinates.
    virtual engine::Rect hitBox() const;

    // Adds a signed amount; hit points never go below 0. The battlefield's boss bar follows.
    void changeBlood(int delta);
    // The fight this fighter was handed, or null while it fights alone.
    virtual Battlefield* battlefield() const { return nullptr; }

    engine::Sprite* getFighterSprite() const { return m_pFighterSprite; }
    const std::string& getAnimateName() const { return m_strAnimateName; }

    const char* className() const override { return "GameFighter"; }
    // Dumps show hit points and attack, so a scripted run can tell how a fight went.
    void inspect(engine::InspectWriter& writer) const override;

protected:
    GameFighter() = default;
    // Puts the image child at the centre and takes its size.
    void adoptImage(engine::Sprite* image);

    std::string m_strAnimateName;
    int m_nBlood = 0;
    int m_nAttact = 0;
    engine::Sprite* m_pFighterSprite = nullptr;
};

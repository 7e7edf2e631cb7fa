// What the player hears and sees move in and around a battle: the sound of each event, the
// music, the looping animations really running, the animation packs let go when their screen
// or effect ends, and where the tank's rampage glow, flash and shield sit and stack.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "actions/AnimationPackLoader.h"
#include "animate/GameAnimatePacks.h"
#include "battle/FightDialog.h"
#include "battle/StartFightLayer.h"
#include "game/FightFlowTestSupport.h"
#include "game/HangarTestSupport.h"
#include "screens/GameMainScene.h"
#include "screens/TankCell.h"

namespace {

using fightflow::FightFlowTest;

// Adds to the battle fixture the loaded animation packs, a log of played effects and ways to find
// a node by the animation it shows. Most tests run a table of cases in one battle, so a case may
// depend on what an earlier one left behind, and clearTheSky separates those that must not mix.
class BattleSightAndSoundTest : public FightFlowTest {
protected:
    // The packs the loading screen would have loaded before the battle.
    void SetUp() override {
        FightFlowTest::SetUp();
        for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::loadPack(pack);
    }
    // Leaves no aircraft or bullet of one case to the next.
    void clearTheSky() {
        // Empties both lists and then runs a frame, so that the next case starts from a battle
        // that has already moved on without them.
        clearList(m_battle->roster().enemies());
        clearList(m_battle->roster().enemyBullets());
        m_tank->stopAllActions();  // a hit's blink would leave the tank invincible
        // A blink hides and shows the tank in turn, so stopping it halfway could leave the tank
        // hidden.
        m_tank->setVisible(true);
        runFrames(1);
    }
    // Paths come in the order played with repeats kept, so comparing the whole list also catches a
    // sound too many or in the wrong order.
    std::vector<std::string> effects() const {
        std::vector<std::string> paths;
        for (const engine::AudioCall& call : m_audio->callsNamed("playEffect")) paths.push_back(call.path);
        return paths;
    }
    // The first node below root (root included) made from the named animation.
    static engine::Node* showingAnimation(engine::Node* root, const std::string& animation) {
        if (!root) return nullptr;
        const std::string image = battletest::imageOf(root);
        // The name must match whole or be followed by an underscore: "exp01" finds "exp01" and
        // "exp01_3" but not "exp012". The node itself is tried before its children, depth first.
        if (image == animation || image.rfind(animation + "_", 0) == 0) return root;
        for (engine::Node* child : root->getChildren())
            if (engine::Node* found = showingAnimation(child, animation)) return found;
        return nullptr;
    }
    static bool packLoaded(const char* pack) {
        return engine::AnimationPackLoader::instance().isPackLoaded(pack);
    }
    // A coin flying to the gold icon.
    engine::Node* aCoin() const {
        // A coin has no type of its own to test for, so it is found by elimination: it shares the
        // tank's z-order but is neither the tank nor a pickup. With several coins about, the first
        // in the child list is returned.
        for (engine::Node* child : m_battle->getChildren())
            if (child->getZOrder() == GameFightLayer::kTankZOrder && child != m_tank &&
                !dynamic_cast<DropGoods*>(child))
                return child;
        return nullptr;
    }
    // One hit point and a shell on the same spot let a single hit check bring the aircraft down,
    // with no frame needed for the shell to fly. Unlike a bare kill, this goes through a real hit.
    void shootDown(const engine::Vec2& at) {
        addEnemy(1, at, 1);
        addTankBullet(at);
        m_battle->hitFun(0);
    }
};

TEST_F(BattleSightAndSoundTest, EachEventPlaysItsSound) {
    struct Case {
        const char* event;
        std::function<void()> happen;
        // The coins need the longest: they rest for 2 s before they fly to the icon, so 3.2 s
        // covers both sounds.
        int frames;  // how long the event takes to play out
        std::vector<std::string> heard;
    };
    const engine::Vec2 onTank = m_tank->getPosition();
    const Case cases[] = {
        {"a shell volley", [&] { m_tank->shoot(0); }, 1, {"sound/bullethit.mp3"}},
        {"a lightning bolt",
         [&] { GameBullet::createEffectSkill("light", addEnemy(11, engine::Vec2(480, 500), 100), 0); },
         1,
         {"sound/light.mp3"}},
        {"an enemy bullet on the tank",
         [&] {
             addEnemyBullet(onTank, 10);
             m_battle->hitFun(0);
         },
         1,
         {"sound/baozha0.wav"}},
        {"an enemy bullet on the ground",
         [&] {
             // One unit below the tank's row is low enough for the bullet to count as landed.
             addEnemyBullet(engine::Vec2(200, GameFightLayer::kTankRowY - 1), 10);
             m_battle->hitFun(0);
         },
         1,
         {"sound/baozha0.wav"}},
        {"an aircraft shot down, then its two coins at the gold icon",
         [&] { shootDown(engine::Vec2(300, 400)); },
         framesFor(3.2f),
         {"sound/baozha1.mp3", "sound/gold.mp3", "sound/gold.mp3"}},
        {"a bomb",
         [&] {
             // The stock is set first, so that there is a bomb to set off.
             GameDataManager::shareInstance()->setBoombNum(1);
             m_battle->boombCallFun();
         },
         1,
         {"sound/baozha1.mp3"}},
        {"a pickup collected",
         [&] {
             addPickup(GOODS_BOMB, onTank);
             m_battle->hitFun(0);
         },
         1,
         {"sound/gold.mp3"}},
        {"the boss warning", [&] { m_battle->timeOverCallFun(); }, 1, {"sound/boss.mp3"}},
        {"the victory dialog",
         [&] { m_battle->addChild(FightDialog::create(FIGHT_DIALOG_WIN, 5), 20); },
         1,
         {"sound/pass.wav"}},
        {"the defeat dialog",
         [&] { m_battle->addChild(FightDialog::create(FIGHT_DIALOG_LOSE, 0), 20); },
         1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Cleared right before the event, so sounds from setting up or from the case before do not
        // count. The list must match exactly, and the defeat dialog with its empty list must
        // therefore stay silent.
        m_audio->clear();
        c.happen();
        runFrames(c.frames);
        EXPECT_EQ(effects(), c.heard);
        clearTheSky();
    }
}

TEST_F(BattleSightAndSoundTest, BattleMusicTakesOverAndTheHangarMusicComesBack) {
    // From here on exactly two tracks may start: the hangar's when its scene comes up, then the
    // battle's.
    m_audio->clear();
    engine::Director::getInstance()->replaceScene(GameMainScene::scene());
    runFrames(2);
    startLevel(firstLevel(), /*arrive=*/false);
    std::vector<std::string> music;
    // Path and loop flag are joined into one string, so one comparison checks the tracks, their
    // order and that both repeat.
    for (const engine::AudioCall& call : m_audio->callsNamed("playMusic"))
        music.push_back(call.path + (call.loop ? " looping" : " once"));
    EXPECT_EQ(music, std::vector<std::string>({"sound/bg.mp3 looping", "sound/zhandou.mp3 looping"}));
}

TEST_F(BattleSightAndSoundTest, LoopingAnimationsKeepMoving) {
    // What is sampled on each frame: the picture shown, the rotation, the orbit angle or the
    // vertical position. A node is judged by the one value that its kind of motion changes.
    enum Look { Frame, Turn, Spin, Height };
    struct Case {
        const char* what;
        std::function<engine::Node*()> find;
        Look look;
        int from, to;  // the frames watched, counted from when it appeared
    };
    const Case cases[] = {
        {"rampage glow",
         [&] {
             // This also puts the flash on the tank. The next case only looks the flash up, so it
             // has to stay after this one.
             m_tank->setTrudgeEffect(true);
             return m_tank->getChildByTag(PlaneFighter::kTrudgeGlowTag);
         },
         Frame, 60, 120},
        {"rampage flash", [&] { return m_tank->getChildByTag(PlaneFighter::kTrudgeFlashTag); }, Frame, 60,
         120},
        {"shield",
         [&] {
             m_tank->shield();
             return m_tank->getChildByTag(PlaneFighter::kShieldTag);
         },
         Frame, 60, 120},
        {"coin resting where the aircraft fell",
         [&] {
             // Two coins come out of the wreck; the first one found is watched.
             shootDown(engine::Vec2(300, 400));
             return aCoin();
         },
         Frame, 30, 100},
        {"diving suicide plane",
         [&] { return addEnemy(ENEMY_SUICIDE, engine::Vec2(100, 500), 100)->getFighterSprite(); }, Frame, 30,
         100},
        {"flames of boss 5",
         [&] {
             EnemyFighter* boss = EnemyFighter::createBoss(5, 1, m_tank);
             m_battle->addChild(boss, GameFightLayer::kEnemyZOrder);
             return showingAnimation(boss, "boss01_bullet_light");
         },
         Frame, 60, 120},
        {"glow of boss 7",
         [&] {
             EnemyFighter* boss = EnemyFighter::createBoss(7, 1, m_tank);
             m_battle->addChild(boss, GameFightLayer::kEnemyZOrder);
             return showingAnimation(boss, "boss03_light");
         },
         Frame, 60, 120},
        {"spinning pickup icon",
         [&] { return addPickup(GOODS_SHIELD, engine::Vec2(300, 90))->getChildren().at(0); }, Spin, 60, 120},
        {"turning pickup ring",
         [&] { return addPickup(GOODS_TRUDGE, engine::Vec2(600, 90))->getChildren().at(1); }, Turn, 60, 120},
        {"loading screen",
         [&] {
             // Replaces the battle's scene, so this case and the carousel one stand last: the
             // cases before them still use the battle and the tank. The frame lets the new scene
             // take over before it is searched.
             engine::Director::getInstance()->replaceScene(StartFightLayer::scene(firstLevel()));
             runFrames(1);
             return showingAnimation(engine::Director::getInstance()->getRunningScene(), "Loading");
         },
         Frame, 2, 55},
        {"tank on its carousel card",
         [&] {
             engine::Director::getInstance()->replaceScene(GameMainScene::scene());
             runFrames(1);
             TankCell* card =
                 hangartest::firstOf<TankCell>(engine::Director::getInstance()->getRunningScene());
             // Without a card this gives null, which the check on the found node reports instead
             // of crashing here.
             return card ? card->getChildByTag(TankCell::kPictureTag) : nullptr;
         },
         Height, 130, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* node = c.find();
        ASSERT_NE(node, nullptr);
        // The node may be taken off its parent while it is watched; this reference keeps it alive
        // until the sampling is done.
        engine::RefPtr<engine::Node> kept(node);
        // Skips the start, where an animation that plays only once would still be moving.
        runFrames(c.from);
        std::set<std::string> seen;
        for (int frame = c.from; frame < c.to; ++frame) {
            switch (c.look) {
                case Frame: {
                    auto* sprite = dynamic_cast<engine::Sprite*>(node);
                    ASSERT_NE(sprite, nullptr);
                    // The address of the frame object stands for the picture, so showing the same
                    // frame again adds nothing to the set.
                    seen.insert(std::to_string(reinterpret_cast<std::uintptr_t>(sprite->displayFrame())));
                    break;
                }
                case Turn:
                    // Whole degrees within one turn: 361.5 becomes 1, the same look as 1.2, so
                    // full turns do not pass for new positions.
                    seen.insert(std::to_string(static_cast<int>(node->getRotation()) % 360));
                    break;
                case Spin:
                    seen.insert(std::to_string(static_cast<int>(node->getOrbitAngle()) % 360));
                    break;
                case Height:
                    // Cut to whole units, so a drift of less than one unit does not count as
                    // movement unless it crosses a whole number.
                    seen.insert(std::to_string(static_cast<int>(node->getPositionY())));
                    break;
            }
            runFrames(1);
        }
        // Still changing well after it appeared: neither frozen nor played once and stopped.
        EXPECT_GE(seen.size(), 3u);
    }
}

TEST_F(BattleSightAndSoundTest, PacksAreLetGoWhenTheirScreenOrEffectEnds) {
    const char* const shield = "effect/shield01.xml";
    // The shield brings its own pack when it goes up and gives it back when it comes down, apart
    // from the packs that belong to the battle.
    m_tank->shield();
    EXPECT_TRUE(packLoaded(shield));
    m_tank->unShield();
    EXPECT_FALSE(packLoaded(shield)) << "shield dropped";

    for (const char* pack : GameFightLayer::battlePacks()) EXPECT_TRUE(packLoaded(pack)) << pack;
    for (const char* pack : {"effect/blue_baozhou.xml", "effect/flash_tx.xml"}) EXPECT_TRUE(packLoaded(pack));
    // Raised again and left up, so that the pack must be released by the tank leaving and not by
    // unShield.
    m_tank->shield();
    engine::Director::getInstance()->replaceScene(StartFightLayer::scene(firstLevel()));
    // The scene change happens on a frame, so the old battle and its tank are gone only after
    // these.
    runFrames(2);
    EXPECT_TRUE(packLoaded("effect/Loading.xml"));
    for (const char* pack : {"effect/blue_baozhou.xml", "effect/flash_tx.xml", shield})
        EXPECT_FALSE(packLoaded(pack)) << pack << " after the tank left";
    // The loading screen loads the battle's packs itself; before that the old battle's are gone.
    for (const char* pack : GameFightLayer::battlePacks()) EXPECT_FALSE(packLoaded(pack)) << pack;

    engine::Director::getInstance()->replaceScene(GameMainScene::scene());
    runFrames(2);
    EXPECT_FALSE(packLoaded("effect/Loading.xml")) << "loading screen left";
}

TEST_F(BattleSightAndSoundTest, EffectsAppearWhereTheyHappen) {
    struct Case {
        const char* what;
        std::function<void()> happen;
        std::function<bool(engine::Node*)> is;  // picks the effect among the battle's children
        engine::Vec2 at;
        float scale;
    };
    const engine::Vec2 sky(300, 400);
    const engine::Vec2 onTank = m_tank->getPosition() + engine::Vec2(0, 5);
    // This shell is made only to be measured. The spark is expected half its width to the right
    // and its full height above the hit position: a shell 20 by 40 would put it at (310, 440).
    const engine::Size shell = GameBullet::create("bullet/tank_bullet1_01.png", 0, 0, 0)->getContentSize();
    auto showing = [](const std::string& animation) {
        // Comparing with the node itself accepts only a child that shows the animation directly,
        // not one that merely has it somewhere below.
        return [animation](engine::Node* node) { return showingAnimation(node, animation) == node; };
    };
    const Case cases[] = {
        {"spark where a shell meets an aircraft",
         [&] {
             // With 1000 hit points the aircraft outlives the shell, so the spark is seen without
             // a wreck's burst.
             addEnemy(1, sky, 1000);
             addTankBullet(sky);
             m_battle->hitFun(0);
         },
         [](engine::Node* node) { return battletest::imageOf(node) == "effect/shouji.png"; },
         sky + engine::Vec2(shell.width / 2, shell.height), 0},
        {"burst where a bullet hits the tank",
         [&] {
             addEnemyBullet(onTank, 10);
             m_battle->hitFun(0);
         },
         showing("exp03"), onTank, 0.5f},
        {"the bomb's blast over the middle of the field",
         [&] {
             GameDataManager::shareInstance()->setBoombNum(1);
             m_battle->boombCallFun();
         },
         showing("exp01"), engine::Vec2(480, 320), 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No frame runs between the event and the checks, so these are the values an effect starts
        // with. That is why the spark is expected at scale 0.
        c.happen();
        engine::Node* effect = nullptr;
        // The search does not stop at the first match, so the last fitting child in the list is
        // the one checked.
        for (engine::Node* child : m_battle->getChildren())
            if (c.is(child)) effect = child;
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getZOrder(), GameFightLayer::kEffectZOrder);
        EXPECT_NEAR(effect->getPositionX(), c.at.x, 1e-3);
        EXPECT_NEAR(effect->getPositionY(), c.at.y, 1e-3);
        EXPECT_FLOAT_EQ(effect->getScale(), c.scale);
        clearTheSky();
        // A burst left over from this case could be picked up as the effect of the next.
        runFrames(framesFor(1.5f));  // every burst over
    }

    // A coin rests where its aircraft fell for 2 s, then flies into the gold icon.
    shootDown(sky);
    engine::Node* coin = aCoin();
    ASSERT_NE(coin, nullptr);
    // The coin is taken off the battle when it arrives but is still asked for its parent
    // afterwards, so it must be kept alive.
    engine::RefPtr<engine::Node> kept(coin);
    // Stops two frames short of the 2 s, when the coin must still lie exactly where the aircraft
    // fell.
    runFrames(framesFor(2.0f) - 2);
    EXPECT_NEAR(coin->getPosition().distance(sky), 0, 1e-3);
    engine::Vec2 last = coin->getPosition();
    // The position is noted before each frame, so when the coin disappears the note is from one
    // frame earlier. The limit of 90 ends the loop for a coin that does not arrive, and the parent
    // check below then fails.
    for (int frame = 0; frame < 90 && coin->getParent(); ++frame) {
        last = coin->getPosition();
        runFrames(1);
    }
    EXPECT_EQ(coin->getParent(), nullptr);
    // Seen last one frame before it arrives.
    const engine::Vec2 icon = m_battle->hud().goldIconPos();
    // A steady flight of 60 frames covers a sixtieth of the way on each, so the last seen position
    // may be that far from the icon plus half a unit. Over a distance of 300 that allows 5.5.
    EXPECT_LT(last.distance(icon), sky.distance(icon) / 60 + 0.5f);
}

TEST_F(BattleSightAndSoundTest, ComboCountShowsOnItsPlateBelowThePauseButton) {
    // Two kills, because the first of a row does not show the count.
    shootDown(engine::Vec2(300, 400));
    shootDown(engine::Vec2(500, 400));
    engine::Node* plate = m_battle->hud().layer()->getChildByTag(GameFightLayer::kComboTag);
    engine::LabelAtlas* number = m_battle->hud().comboLabel();
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(plate->isVisible());
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->getString(), "2");
    EXPECT_EQ(battletest::imageOf(plate), "ui/lianji_bg.png");
    const engine::Vec2 plateCentre = plate->getParent()->convertToWorldSpace(plate->getPosition());
    // The middle of the plate lies 230 in from the right edge and 155 down from the top, at (730,
    // 485).
    EXPECT_EQ(plateCentre, engine::Vec2(960 - 230, 640 - 155));
    EXPECT_EQ(number->getParent(), plate);
    // Measured inside the plate, as the number is its child. The centred anchor keeps it in place
    // when the count grows to two digits.
    EXPECT_EQ(number->getPosition(), engine::Vec2(100, 45));
    EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(BattleSightAndSoundTest, LoadingAnimationTurnsInTheMiddleOfTheScreen) {
    // Leaves the battle for the loading screen; the frames give the new scene time to take over
    // and show its animation.
    engine::Director::getInstance()->replaceScene(StartFightLayer::scene(firstLevel()));
    runFrames(2);
    engine::Node* loading = showingAnimation(engine::Director::getInstance()->getRunningScene(), "Loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isVisible());
    EXPECT_EQ(loading->getParent()->convertToWorldSpace(loading->getPosition()), engine::Vec2(480, 320));
}

// A falling pickup is a rampage for half the draws, a shield for the next 30 and a bomb for the
// last 20: checked at the edges of each band.
TEST_F(BattleSightAndSoundTest, PickupKindFollowsItsDrawAtTheBandEdges) {
    struct Case {
        int draw;  // the next random number modulo 100
        const char* icon;
    };
    const Case cases[] = {{0, "item/prop_baozhou.png"}, {49, "item/prop_baozhou.png"},
                          {50, "item/prop_dun03.png"},  {79, "item/prop_dun03.png"},
                          {80, "item/prop_bomb.png"},   {99, "item/prop_bomb.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // A seed whose first number gives this draw, found the way the game's generator draws.
        uint32_t seed = 0;
        // Tries seeds from 0 upwards until one fits; about one in a hundred does, so the search is
        // short.
        for (;; ++seed) {
            std::mt19937 probe(seed);
            // Dropping the lowest bit leaves 31 bits, so the cast to int cannot turn negative and
            // the remainder lies between 0 and 99. For example, 4294967295 becomes 2147483647, a
            // draw of 47.
            if (static_cast<int>(probe() >> 1) % 100 == c.draw) break;
        }
        // Only the first number after seeding is known, so nothing that draws one may come between
        // this and dropGoods.
        engine::Random::instance().seed(seed);
        // A bare node will do for the wreck, since all the test gives it is a position.
        engine::Node* wreck = engine::Node::create();
        wreck->setPosition(300, 400);
        m_battle->dropGoods(wreck);
        ASSERT_FALSE(m_battle->roster().drops().empty());
        // The list is not emptied between cases, so the newest pickup is taken from its end.
        DropGoods* goods = m_battle->roster().drops().back();
        ASSERT_NE(goods, nullptr);
        // The icon is the first child of a pickup and tells its kind.
        EXPECT_EQ(battletest::imageOf(goods->getChildren().at(0)), c.icon);
    }
}

TEST_F(BattleSightAndSoundTest, RampageDarkensTheSkyBehindTheFightAndItsBannerIsOnTop) {
    // An aircraft and a bullet are put up before the rampage starts, so that the dimmer has to
    // slip in behind fighters already there.
    EnemyFighter* enemy = addEnemy(1, engine::Vec2(300, 400), 1000);
    GameBullet* bullet = addEnemyBullet(engine::Vec2(600, 400), 10);
    m_battle->beginTrudge();
    engine::Node* dimmer = m_battle->getChildByTag(GameFightLayer::kTrudgeDimmerTag);
    engine::Node* banner = m_battle->getChildByTag(GameFightLayer::kTrudgeBannerTag);
    ASSERT_NE(dimmer, nullptr);
    ASSERT_NE(banner, nullptr);
    // A child's index here is its place in the drawing order, and a lower one is further back. The
    // copy fixes the order as beginTrudge left it.
    std::vector<engine::Node*> painted(m_battle->getChildren().begin(), m_battle->getChildren().end());
    auto place = [&](engine::Node* node) {
        return std::find(painted.begin(), painted.end(), node) - painted.begin();
    };
    // The background bands come first, then the dimmer, then everything that fights.
    for (engine::Node* child : painted) {
        // The dimmer is in this list too, and it cannot come before itself, so the check also
        // fails if its own z-order is 0 or less.
        if (child->getZOrder() <= 0) {
            EXPECT_LT(place(child), place(dimmer));
        }
    }
    // The casts give the three fighters one common type, which the braced list needs.
    for (engine::Node* fighter : {static_cast<engine::Node*>(enemy), static_cast<engine::Node*>(m_tank),
                                  static_cast<engine::Node*>(bullet)}) {
        EXPECT_GT(place(fighter), place(dimmer));
        EXPECT_LT(place(fighter), place(banner));
    }
    EXPECT_EQ(dimmer->getContentSize(), m_battle->getContentSize());
    // The banner grows into place, so its size and position are checked once 0.3 s have passed.
    runFrames(framesFor(0.3f));
    EXPECT_FLOAT_EQ(banner->getScale(), 1.f);
    EXPECT_EQ(banner->getPosition(), engine::Vec2(250, m_battle->getContentSize().height / 2));
}

TEST_F(BattleSightAndSoundTest, GlowSitsUnderTheTankFlashOverItAndTheShieldAroundIt) {
    m_tank->setTrudgeEffect(true);
    m_tank->shield();
    const engine::Size size = m_tank->getContentSize();
    // The tank's lower left corner in the window.
    const engine::Vec2 corner = m_tank->convertToWorldSpace(engine::Vec2(0, 0));
    struct Case {
        const char* what;
        engine::Node* node;
        engine::Vec2 offset;  // from the tank's lower left corner
        float scaleX;
    };
    const Case cases[] = {
        {"glow", m_tank->getChildByTag(PlaneFighter::kTrudgeGlowTag), engine::Vec2(size.width / 2, 30), 2.f},
        {"turret", m_tank->getShooter(), engine::Vec2(size.width / 2, size.height - 20), 1.f},
        {"body", m_tank->getFighterSprite(), engine::Vec2(size.width / 2, size.height / 2), 1.f},
        {"shield", m_tank->getChildByTag(PlaneFighter::kShieldTag),
         engine::Vec2(size.width / 2, size.height / 2 + 20), 1.f},
        {"flash", m_tank->getChildByTag(PlaneFighter::kTrudgeFlashTag),
         engine::Vec2(size.width / 2, size.height / 2), 1.f},
    };
    // Children are drawn in this order: from the glow at the back to the flash in front.
    std::vector<const char*> drawn;
    // Goes through the children in their own order and notes the names of those in the table;
    // others are passed over. A part that is missing, or not a direct child of the tank, leaves a
    // gap in the list and fails the comparison.
    for (engine::Node* child : m_tank->getChildren())
        for (const Case& c : cases)
            if (c.node == child) drawn.push_back(c.what);
    EXPECT_EQ(drawn, std::vector<const char*>({"glow", "turret", "body", "shield", "flash"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.node, nullptr);
        // Positions are relative to the parent, so each is converted to the window before it is
        // compared with the corner plus its offset. The glow, for instance, must come out half the
        // tank's width to the right and 30 up.
        const engine::Vec2 shownAt = c.node->getParent()->convertToWorldSpace(c.node->getPosition());
        EXPECT_NEAR(shownAt.x, corner.x + c.offset.x, 1e-3);
        EXPECT_NEAR(shownAt.y, corner.y + c.offset.y, 1e-3);
        EXPECT_FLOAT_EQ(c.node->getScaleX(), c.scaleX);
        EXPECT_TRUE(c.node->isVisible());
    }
}

}  // namespace

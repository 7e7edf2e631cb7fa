// Bosses: start, entrance and orbit of every kind, the firing interval and the alternating
// variants, the extra glow sprites.

#include <vector>

#include "animate/GameAnimatePacks.h"
#include "combat/CombatCodes.h"
#include "combat/EnemyFighter.h"
#include "core/Director.h"
#include "game/BattleTestSupport.h"

namespace {

using battletest::BattleTest;
using battletest::Message;
using battletest::RecordingReceiver;

// Stamps every message with the frames completed since the boss was put on stage: 0 for a shot
// fired as it arrives, 59 for one fired during the 60th frame.
class StampedReceiver : public RecordingReceiver {
public:
    // Adds the stamp and then lets the base class record the message, so that both lists grow
    // together and the stamp at index i belongs to message i. The firing test depends on this
    // pairing.
    void onReceive(int code, void* payload, int size) override {
        frames.push_back(engine::Director::getInstance()->getTotalFrames() - start);
        RecordingReceiver::onReceive(code, payload, size);
    }
    unsigned start = 0;
    std::vector<unsigned> frames;
};

class BossTest : public BattleTest {
protected:
    // The packs are loaded after the base set-up and before a boss is created. The tank at (480,
    // 100) is the one handed to createBoss.
    void SetUp() override {
        BattleTest::SetUp();
        for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::loadPack(pack);
        m_scene = runEmptyScene();
        m_tank = GameFighter::create("enemy/plain01.png");
        m_tank->setPosition(480, 100);
        m_scene->addChild(m_tank);
    }
    // Undoes SetUp in reverse: the packs go first, then what the base class has set up.
    void TearDown() override {
        for (const char* pack : GameFightLayer::battlePacks()) GameAnimatePacks::freePack(pack);
        BattleTest::TearDown();
    }

    // Creates a boss that isn't on stage yet, so a test can read its size and starting place
    // first. The three lists of the receiver are emptied together: the count starts afresh for
    // this boss, and stamps and messages stay paired.
    EnemyFighter* boss(int kind) {
        m_receiver.messages.clear();
        m_receiver.frames.clear();
        m_receiver.kept.clear();
        EnemyFighter* fighter = EnemyFighter::createBoss(kind, 1, m_tank);
        EXPECT_NE(fighter, nullptr) << "boss " << kind;
        fighter->setReceiver(&m_receiver);
        fighter->setAttact(10);
        fighter->setType(EnemyFighter::kTypeBoss);
        return fighter;
    }

    void putOnStage(EnemyFighter* fighter) {
        // Must be read before addChild, since a boss can fire while it is being added, and that
        // shot has to be stamped 0.
        m_receiver.start = engine::Director::getInstance()->getTotalFrames();
        m_scene->addChild(fighter, 2, 1000);
    }

    engine::Scene* m_scene = nullptr;
    GameFighter* m_tank = nullptr;
    StampedReceiver m_receiver;
};

// A point as a + b times the boss's width (x) or height (y).
struct Place {
    unsigned frames;
    // With a boss 200 wide, x 960 and perWidth 0.5 mean 960 + 100 = 1060, beyond the right edge.
    float x, perWidth;
    float y, perHeight;
};

TEST_F(BossTest, EachKindEntersThenLoopsItsOrbit) {
    struct Case {
        int kind;
        std::vector<Place> places;  // frames since the boss was put on stage; 0 = as created
    };
    // One crossing takes 240 frames, so the boss is back at its start after 480 and the entry at
    // 720 repeats the one at 240.
    const std::vector<Place> crossing = {
        {0, 0, -0.5f, 490, 0}, {240, 960, 0.5f, 490, 0}, {480, 0, -0.5f, 490, 0}, {720, 960, 0.5f, 490, 0}};
    // The boss comes down to the middle, goes to the left edge and then swings from side to side.
    // The loop is 480 frames long: the place at 720 is the one at 240.
    const std::vector<Place> sweeping = {{0, 480, 0, 640, 0.5f}, {120, 480, 0, 450, 0},
                                         {240, 0, 0.5f, 450, 0}, {480, 960, -0.5f, 450, 0},
                                         {600, 480, 0, 450, 0},  {720, 0, 0.5f, 450, 0}};
    // Each row runs on until a place comes round again, which shows that the orbit loops. Kind 5
    // is at the same place at 120 and 900, and at 360 and 1140, a loop of 780 frames; kind 6
    // repeats after 240 and kind 7 after 480.
    const Case cases[] = {
        {1, crossing},
        {2, crossing},
        {3, sweeping},
        {4, sweeping},
        {5,
         {{0, 960, 0.5f, 640, -0.5f},
          {120, 960, -0.5f, 640, -0.5f},
          {360, 480, 0, 640, -0.5f},
          {540, 480, 0.5f, 640, -1.5f},
          {720, 960, -0.5f, 640, -1.5f},
          {900, 960, -0.5f, 640, -0.5f},
          {1140, 480, 0, 640, -0.5f}}},
        {6,
         {{0, 960, 0.5f, 640, -0.5f},
          {120, 960, -0.5f, 640, -0.5f},
          {240, 960, -0.5f, 640, -1.5f},
          {360, 960, -0.5f, 640, -0.5f},
          {480, 960, -0.5f, 640, -1.5f}}},
        {7,
         {{0, 960, -0.5f, 640, 0.5f},
          {120, 960, -0.5f, 620, -0.5f},
          {360, 0, 0.5f, 620, -0.5f},
          {600, 960, -0.5f, 620, -0.5f}}},
    };
    for (const Case& c : cases) {
        EnemyFighter* fighter = boss(c.kind);
        const engine::Size size = fighter->getContentSize();
        putOnStage(fighter);
        unsigned stepped = 0;
        for (const Place& place : c.places) {
            // The table holds frames since the start, so just the difference is run: from 240 to
            // 480 that is 240 more. The entries must be in rising order, as the subtraction is
            // unsigned. The entry at 0 runs nothing and checks the starting place.
            runFrames(static_cast<int>(place.frames - stepped));
            stepped = place.frames;
            EXPECT_NEAR(fighter->getPositionX(), place.x + place.perWidth * size.width, 1e-2)
                << "boss " << c.kind << " frame " << place.frames;
            EXPECT_NEAR(fighter->getPositionY(), place.y + place.perHeight * size.height, 1e-2)
                << "boss " << c.kind << " frame " << place.frames;
        }
        // Standing half outside the window at the ends of a pass never removes a boss.
        EXPECT_EQ(fighter->getParent(), m_scene);
        EXPECT_EQ(m_receiver.count(MSG_ENEMY_GONE), 0) << "boss " << c.kind;
        // Taken off before the next kind is created, so that two bosses never report to the same
        // receiver at once.
        m_scene->removeChild(fighter, true);
    }
}

TEST_F(BossTest, CrossingBossesTurnTheirPictureAtEachEnd) {
    EnemyFighter* fighter = boss(1);
    putOnStage(fighter);
    // The first pass ends at frame 240. The picture is checked at 239 and 241, on both sides of
    // the turn, and again at 481, just after the second one.
    runFrames(239);
    EXPECT_FALSE(fighter->isFlipX());
    runFrames(2);
    EXPECT_TRUE(fighter->isFlipX());
    runFrames(240);
    EXPECT_FALSE(fighter->isFlipX());
}

TEST_F(BossTest, FiresOnItsIntervalAlternatingVariants) {
    struct Case {
        int kind;
        std::vector<unsigned> frames;  // stamps of the first shots
        std::vector<size_t> bullets;
    };
    // Kinds 1 and 2 fire as they arrive and then once a second. The others wait for frame 120,
    // then fire every 240 frames (3 and 4), 90 (5) or 120 (6 and 7). Kinds 2, 6 and 7 switch
    // between two volleys, such as 10 bullets and then 3.
    const Case cases[] = {
        {1, {0, 59, 119, 179}, {2, 2, 2, 2}},      {2, {0, 59, 119, 179}, {10, 3, 10, 3}},
        {3, {119, 359, 599}, {2, 2, 2}},           {4, {119, 359, 599}, {3, 3, 3}},
        {5, {119, 209, 299}, {9, 9, 9}},           {6, {119, 239, 359, 479}, {8, 2, 8, 2}},
        {7, {119, 239, 359, 479}, {11, 7, 11, 7}},
    };
    for (const Case& c : cases) {
        EnemyFighter* fighter = boss(c.kind);
        putOnStage(fighter);
        // A shot stamped 179 is fired during the 180th frame, hence the one more. Running no
        // further matters too, because the lists are compared whole and a later shot would make
        // them differ.
        runFrames(static_cast<int>(c.frames.back()) + 1);
        std::vector<unsigned> frames;
        std::vector<size_t> bullets;
        for (size_t i = 0; i < m_receiver.messages.size(); ++i) {
            // Other messages are passed over, but the index still counts them, which keeps the
            // stamp and the message in step.
            if (m_receiver.messages[i].code != MSG_ENEMY_BULLETS_FIRED) continue;
            frames.push_back(m_receiver.frames[i]);
            bullets.push_back(m_receiver.messages[i].fired.size());
        }
        EXPECT_EQ(frames, c.frames) << "boss " << c.kind;
        EXPECT_EQ(bullets, c.bullets) << "boss " << c.kind;
        m_scene->removeChild(fighter, true);
    }
}

TEST_F(BossTest, GlowSpritesSitWhereTheirKindWantsThem) {
    struct Glow {
        float x, perWidth, y;
        int z;
    };
    struct Case {
        int kind;
        const char* image;
        std::vector<Glow> glows;
    };
    const Case cases[] = {
        {1, "enemy/super01.png", {}},
        {4, "enemy/super04.png", {}},
        {5, "enemy/boss01.png", {{20, 1, 110, -1}, {0, 1, 175, -1}}},
        {6, "enemy/boss02.png", {}},
        {7, "enemy/boss03.png", {{150, 0, 50, 1}}},
    };
    for (const Case& c : cases) {
        EnemyFighter* fighter = boss(c.kind);
        EXPECT_EQ(battletest::imageOf(fighter->getFighterSprite()), c.image);
        EXPECT_EQ(fighter->getType(), EnemyFighter::kTypeBoss);
        const float w = fighter->getContentSize().width;
        std::vector<Glow> found;
        for (engine::Node* child : fighter->getChildren()) {
            if (child == fighter->getFighterSprite()) continue;
            // The measured x is stored as it is, with perWidth 0; the expected side is worked out
            // with the boss's width when the two are compared.
            found.push_back({child->getPositionX(), 0, child->getPositionY(), child->getZOrder()});
        }
        // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
        // It also compares in child order, so the glows of a row must be listed in that order.
        ASSERT_EQ(found.size(), c.glows.size()) << "boss " << c.kind;
        for (size_t i = 0; i < found.size(); ++i) {
            // For kind 5 and a width of 300, the first glow belongs at 20 + 300 = 320.
            EXPECT_FLOAT_EQ(found[i].x, c.glows[i].x + c.glows[i].perWidth * w);
            EXPECT_FLOAT_EQ(found[i].y, c.glows[i].y);
            EXPECT_EQ(found[i].z, c.glows[i].z);
        }
    }
}

}  // namespace

// Object lifetimes under reference counting: the pool, parents, retained lists, smart pointers.

#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "base/Create.h"
#include "base/RefArray.h"
#include "base/RefPtr.h"
#include "core/Node.h"
#include "engine/CoreTestSupport.h"

namespace engine::testing {
namespace {

// Counts its living instances in an int owned by the test. The destructor writes through the
// pointer, so that int has to outlive each object that was given it.
class Tracked : public Ref {
public:
    explicit Tracked(int* alive) : m_alive(alive) { ++*m_alive; }
    ~Tracked() override { --*m_alive; }

private:
    int* m_alive;
};

using AutoreleaseTest = CoreTest;

TEST_F(AutoreleaseTest, AutoreleasedObjectLivesUntilTheFrameEndsUnlessRetained) {
    int alive = 0;
    auto* loose = new Tracked(&alive);
    loose->autorelease();
    auto* kept = new Tracked(&alive);
    kept->autorelease();
    kept->retain();
    EXPECT_EQ(alive, 2);

    // Ending the frame drains the pool. Both objects began with the one reference from new, which
    // autorelease handed to the pool; loose drops from 1 to 0 and is freed, kept drops from 2 to
    // 1.
    director()->runFrame(nullptr);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // This gives back the test's own retain, the last reference.
    kept->release();
    EXPECT_EQ(alive, 0);
}

TEST_F(AutoreleaseTest, ObjectsAutoreleasedByDestructorsDuringTheDrainAreReleasedInTheSameDrain) {
    int alive = 0;
    struct Chain : Tracked {
        Chain(int* a, Tracked* next) : Tracked(a), next(next) {}
        // Runs in the middle of a drain, so the pool gains an entry while it is being emptied. A
        // drain that walked only the entries present at its start would leave next behind.
        ~Chain() override { next->autorelease(); }
        Tracked* next;
    };
    auto* tail = new Tracked(&alive);
    (new Chain(&alive, tail))->autorelease();
    // The drain frees the Chain, whose destructor puts tail into the pool, and then frees tail
    // too: alive goes 2, 1, 0 in one call.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

// create() = new + init: a failed init frees at once and gives null, a good one waits in the pool.
TEST_F(AutoreleaseTest, TwoPhaseCreationFreesAFailedInitAndAutoreleasesAGoodOne) {
    struct Initable : Tracked {
        using Tracked::Tracked;
        bool initWith(bool ok, int value) {
            seen = value;
            return ok;
        }
        int seen = 0;
    };
    int alive = 0;
    // The arguments after the member pointer go to initWith in order: ok is false, value is 7.
    EXPECT_EQ(autoreleaseIfInit(new Initable(&alive), &Initable::initWith, false, 7), nullptr);
    EXPECT_EQ(alive, 0) << "a failed init leaves nothing behind";
    // The failed object must not stay in the pool either, or the next drain would release freed
    // memory.
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);

    Initable* made = autoreleaseIfInit(new Initable(&alive), &Initable::initWith, true, 7);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seen, 7) << "the arguments reach init";
    // One pool entry for one reference; a second entry would release the object once too often.
    EXPECT_EQ(AutoreleasePool::instance().count(made), 1u);
    EXPECT_EQ(made->getReferenceCount(), 1u);
    // Any callable taking the object works as the init too.
    Initable* byLambda =
        autoreleaseIfInit(new Initable(&alive), [](Initable* o) { return o->initWith(true, 3); });
    ASSERT_NE(byLambda, nullptr);
    EXPECT_EQ(byLambda->seen, 3);
    director()->runFrame(nullptr);
    EXPECT_EQ(alive, 0) << "nobody retained them, so the frame's drain frees them";
}

TEST_F(AutoreleaseTest, ParentKeepsChildAliveAndRemovalReleasesIt) {
    bool destroyed = false;
    Node* parent = Node::create();
    // create() leaves the parent to the pool, so without this retain the frame below would free it
    // and the child with it.
    parent->retain();
    LoggingNode* child = LoggingNode::create(&log, "child");
    child->destroyed = &destroyed;
    parent->addChild(child);
    // The drain takes the pool's reference from both nodes. The parent lives on through the test's
    // retain, the child through the reference addChild took.
    director()->runFrame(nullptr);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(child->getReferenceCount(), 1u);

    // The parent held the child's last reference, so child must not be used after this line.
    parent->removeChild(child);
    EXPECT_TRUE(destroyed);
    parent->release();
}

TEST_F(AutoreleaseTest, RefArrayRetainsMembersAndReleasesOnEraseClearAndDestruction) {
    int alive = 0;
    auto* a = new Tracked(&alive);
    auto* b = new Tracked(&alive);
    {
        RefArray<Tracked> list;
        list.pushBack(a);
        list.pushBack(b);
        list.pushBack(nullptr);  // ignored
        // The list took references of its own, so the test can give up the ones from new and leave
        // the list as the only owner.
        a->release();
        b->release();
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(alive, 2);

        // Copying retains each member again; erasing from one list does not touch the other.
        RefArray<Tracked> copy = list;
        EXPECT_TRUE(list.erase(a));
        EXPECT_FALSE(list.erase(a));
        EXPECT_EQ(alive, 2);  // the copy still holds a
        EXPECT_EQ(list.indexOf(b), 0);
        EXPECT_EQ(list.at(5), nullptr);
        // Asked through a base pointer: members are found, anything else is not.
        const Ref* asBase = b;
        EXPECT_TRUE(list.contains(asBase));
        // a has left this list but is still alive through copy, so the pointer may still be asked
        // about.
        EXPECT_FALSE(list.contains(static_cast<const Ref*>(a)));
        int other = 0;
        // Has a counter of its own so that it does not disturb the checks on alive.
        Tracked stranger(&other);
        EXPECT_FALSE(list.contains(static_cast<const Ref*>(&stranger)));
        // Only copy still held a, so a goes now, while b stays through list until the block ends.
        copy.clear();
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST_F(AutoreleaseTest, RefArraySnapshotKeepsMembersAliveWhileTheListChanges) {
    int alive = 0;
    RefArray<Tracked> list;
    for (int i = 0; i < 3; ++i) {
        auto* t = new Tracked(&alive);
        list.pushBack(t);
        t->release();
    }
    int visited = 0;
    // The loop walks a separate list of RefPtrs, each owning a reference. Erasing from the real
    // list therefore neither upsets the iteration nor frees the item in hand.
    for (const RefPtr<Tracked>& item : list.snapshot()) {
        list.erase(item.get());
        ++visited;
        EXPECT_GE(item->getReferenceCount(), 1u);
    }
    EXPECT_EQ(visited, 3);
    EXPECT_TRUE(list.empty());
    // The snapshot ended with the loop and took the last references with it.
    EXPECT_EQ(alive, 0);
}

TEST_F(AutoreleaseTest, RefPtrRetainsCopiesAndAdopts) {
    int alive = 0;
    auto* t = new Tracked(&alive);
    {
        // adopt takes over the reference from new without adding one, so the test never calls
        // release on t itself.
        RefPtr<Tracked> owner = RefPtr<Tracked>::adopt(t);
        EXPECT_EQ(t->getReferenceCount(), 1u);
        RefPtr<Tracked> second = owner;
        EXPECT_EQ(t->getReferenceCount(), 2u);
        // A move hands the reference over: the count stays at 2 and the source is left empty.
        RefPtr<Tracked> moved = std::move(second);
        EXPECT_EQ(t->getReferenceCount(), 2u);
        EXPECT_FALSE(second);
        moved.reset();
        EXPECT_EQ(t->getReferenceCount(), 1u);
    }
    EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace engine::testing

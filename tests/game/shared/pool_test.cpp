/*
 * Exercises the game and menu pools on small template folders: loading, preloading, handing out,
 * growing, giving back and losing destroyed copies. Spawn takes an idle copy and runs its
 * OnSpawned; Despawn runs OnDespawned and puts it to rest. The tests also read the pools' books:
 * ENTRIES leads from a name to its settings and number, POOL from that number to the copies, and
 * INSTANCE_IDS from a copy's id back to the number. Each test has its own runtime, content and log
 * capture, while registered component types are shared.
 */
#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/content/content.h"
#include "engine/content/template_ref.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tweens.h"
#include "game/shared/game_pool.h"
#include "game/shared/generic_poolable.h"
#include "game/shared/menu_pool.h"
#include "game/shared/movable_poolable.h"
#include "game/shared/poolable_object.h"
#include "game/shared/shared_types.h"

namespace {

// Counts the pool's calls and notes whether any OnDespawned ran on an inactive object.
class CountingPoolable final : public PoolableObject {
public:
    int spawned = 0;
    // Stands at 1 before first use, because a new copy is put to rest once when it is made.
    int despawned = 0;
    bool despawnedWhileInactive = false;

    void OnSpawned() override { ++spawned; }
    void OnDespawned() override {
        ++despawned;
        // Looks at the whole hierarchy, so a copy under an inactive parent counts as inactive too.
        if (!gameObject().ActiveInHierarchy()) despawnedWhileInactive = true;
    }

    // Takes over the fields of the base and adds none, so the counters are not part of the
    // description.
    static void Describe(engine::Fields<CountingPoolable>& f) { f.Inherit<PoolableObject>(); }
};

// Compared exactly with the position of idle copies that stay active, so it must equal the place
// the pool uses.
const glm::vec3 kParking{10000.0f, 10000.0f, 0.0f};
constexpr float kFrame = 0.25f;  // exact in binary, so game time lands on whole seconds

class PoolTest : public ::testing::Test {
protected:
    // The types must be known before a pool loads templates that use them. The suite derived from
    // this fixture runs this function again, so registering twice has to be harmless.
    static void SetUpTestSuite() {
        RegisterSharedTypes();
        engine::TypeRegistry::Instance().RegisterComponent<CountingPoolable>("CountingPoolable");
    }

    engine::Runtime rt;
    engine::Content& content = rt.AddSystem<engine::Content>("tests/game/shared/fixtures/content");
    // In place before a test makes its pool, so the lines written while loading are caught.
    engine::LogCapture log;

    template <class Pool>
    Pool& MakePool() {
        // Loading is finished when AddComponent returns; the tests read the books without stepping
        // a frame first.
        return *rt.ActiveScene().CreateObject(Pool::TARGET_DIR)->template AddComponent<Pool>();
    }

    static std::list<PoolObject>& CopiesOf(ObjectPool& pool, const std::string& name) {
        // Two lookups, from name to number to list. A name without an entry or without copies
        // makes at throw, which fails the test.
        return pool.POOL.at(pool.ENTRIES.at(name).uniqueID);
    }

    static CountingPoolable& Counter(engine::GameObject* gob) {
        // Meant for copies that carry the counting component, such as Crate, Beacon and Badge;
        // Spark and Trail are driven by other components.
        return *gob->GetComponent<CountingPoolable>();
    }

    bool Logged(const std::string& line) const {
        // Matches a whole log line, not a part of one.
        return std::ranges::find(log.Lines(), line) != log.Lines().end();
    }
};

TEST_F(PoolTest, LoadsPoolableTemplatesNumberedInLoaderOrder) {
    GamePool& pool = MakePool<GamePool>();

    EXPECT_TRUE(Logged("Loading GamePoolPrefabs from Resources, path: GamePoolPrefabs"));
    // Scenery carries no PoolableObject and is not loaded; Banner is loaded but skipped.
    EXPECT_TRUE(Logged("Loaded GamePoolPrefabs: 5"));
    // Follows the loader's numbering, which starts at 1. Scenery is passed over without using a
    // number, while Banner uses one but gets no entry, so five loaded templates leave four
    // entries.
    int number = 0;
    for (const std::string& name : content.TemplatesIn("GamePoolPrefabs")) {
        if (name == "Scenery") continue;
        ++number;
        if (name == "Banner") {
            EXPECT_FALSE(pool.ENTRIES.contains(name));
            EXPECT_FALSE(pool.POOL.contains(number)) << "a skipped template still uses up its number";
            continue;
        }
        ASSERT_TRUE(pool.ENTRIES.contains(name)) << name;
        EXPECT_EQ(pool.ENTRIES.at(name).uniqueID, number) << name;
        EXPECT_EQ(pool.ENTRIES.at(name).templateName, name);
    }
    EXPECT_EQ(pool.ENTRIES.size(), 4u);

    // Destruction is completed by a frame, so the search for leftovers has to wait for one.
    rt.Step(kFrame);
    // Reading a template's settings leaves nothing behind.
    EXPECT_EQ(rt.ActiveScene().Find("Banner"), nullptr);
    EXPECT_EQ(rt.ActiveScene().Find("Scenery"), nullptr);
}

TEST_F(PoolTest, PreloadedCopiesRestAtTheOriginOrParked) {
    struct Case {
        const char* name;
        int copies;
        bool deactivation;
    };
    // These values mirror the fixture templates. Beacon is the one that stays active while idle.
    const Case cases[] = {{"Crate", 5, true}, {"Beacon", 2, false}, {"Spark", 1, true}, {"Trail", 1, true}};

    GamePool& pool = MakePool<GamePool>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PoolEntry& entry = pool.ENTRIES.at(c.name);
        EXPECT_EQ(entry.preloadCount, c.copies);
        EXPECT_EQ(entry.deactivation, c.deactivation);
        const auto& copies = CopiesOf(pool, c.name);
        ASSERT_EQ(copies.size(), size_t(c.copies));
        for (const PoolObject& copy : copies) {
            engine::GameObject* gob = copy.gob.Get();
            ASSERT_NE(gob, nullptr);
            EXPECT_EQ(gob->Name(), c.name);
            EXPECT_TRUE(copy.ready);
            EXPECT_EQ(copy.deactivation, c.deactivation);
            EXPECT_EQ(copy.uniqueID, entry.uniqueID);
            // The pool keeps a reference to the component beside the object; both must belong to
            // the same copy.
            EXPECT_EQ(copy.poolableObject.Get(), gob->GetComponent<PoolableObject>());
            // This entry is what lets a returned object be recognised as the pool's own.
            EXPECT_EQ(pool.INSTANCE_IDS.at(gob->GetInstanceID()), entry.uniqueID);
            EXPECT_EQ(gob->ActiveSelf(), !c.deactivation);
            // An inactive copy may rest at the origin, but one that stays active has to be moved
            // far away while idle.
            EXPECT_EQ(gob->transform().Position(), c.deactivation ? glm::vec3(0.0f) : kParking);
            // The quaternion constructor takes w first, so this is no rotation.
            EXPECT_EQ(gob->transform().Rotation(), glm::quat(1, 0, 0, 0));
            if (auto* counter = gob->GetComponent<CountingPoolable>()) {
                // Coming to rest after being made counts as one despawn, and no spawn has happened
                // yet.
                EXPECT_EQ(counter->despawned, 1);
                EXPECT_EQ(counter->spawned, 0);
                EXPECT_FALSE(counter->despawnedWhileInactive);
            }
        }
    }
}

TEST_F(PoolTest, SpawnHandsOutIdleCopiesInOrderThenGrows) {
    GamePool& pool = MakePool<GamePool>();
    std::vector<engine::GameObject*> preloaded;
    // Recorded before anything is taken, to show that copies go out in the order in which they
    // were made.
    for (const PoolObject& copy : CopiesOf(pool, "Crate")) preloaded.push_back(copy.gob.Get());

    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < 5; ++i) spawned.push_back(pool.Spawn("Crate"));
    EXPECT_EQ(spawned, preloaded);

    // All five preloaded copies are in use at this point, so the pool has to make another.
    engine::GameObject* sixth = pool.Spawn("Crate");
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(std::ranges::count(preloaded, sixth), 0);
    EXPECT_EQ(CopiesOf(pool, "Crate").size(), 6u);
    EXPECT_TRUE(sixth->ActiveSelf());
    EXPECT_EQ(sixth->Name(), "Crate");
    // Made, put to rest once, then taken.
    EXPECT_EQ(Counter(sixth).despawned, 1);
    EXPECT_EQ(Counter(sixth).spawned, 1);

    // Given back, the oldest idle copy goes out first and the pool keeps its size.
    pool.Despawn(spawned[2]);
    pool.Despawn(sixth);
    EXPECT_EQ(pool.Spawn("Crate"), spawned[2]);
    EXPECT_EQ(pool.Spawn("Crate"), sixth);
    EXPECT_EQ(CopiesOf(pool, "Crate").size(), 6u);
}

TEST_F(PoolTest, WithoutExpansionAnExhaustedPoolGivesNothing) {
    GamePool& pool = MakePool<GamePool>();
    // Set after loading, so the five preloaded copies exist and only growth is switched off.
    pool.expandIfNeeded = false;
    for (int i = 0; i < 5; ++i) ASSERT_NE(pool.Spawn("Crate"), nullptr);
    EXPECT_EQ(pool.Spawn("Crate"), nullptr);
    EXPECT_EQ(CopiesOf(pool, "Crate").size(), 5u);
}

TEST_F(PoolTest, SpawnAndDespawnCallTheHooksOnlyOnRealChanges) {
    GamePool& pool = MakePool<GamePool>();
    engine::GameObject* crate = pool.Spawn("Crate");
    CountingPoolable& counter = Counter(crate);

    // The steps build on each other and on the spawn above, which left both counters at 1. Giving
    // back an idle copy must change nothing, so the second step repeats the numbers of the first.
    struct Step {
        const char* what;
        bool despawn;
        int spawned, despawned;
        bool active;
    };
    // Counts include the rest every copy gets when it is made.
    const Step steps[] = {
        {"despawn in use", true, 1, 2, false},
        {"despawn idle", true, 1, 2, false},
        {"spawn", false, 2, 2, true},
        {"despawn again", true, 2, 3, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.despawn)
            pool.Despawn(crate);
        else
            ASSERT_EQ(pool.Spawn("Crate"), crate);  // the oldest idle copy
        EXPECT_EQ(counter.spawned, s.spawned);
        EXPECT_EQ(counter.despawned, s.despawned);
        EXPECT_EQ(crate->ActiveSelf(), s.active);
        // A copy of this kind is ready exactly while it is inactive.
        EXPECT_EQ(CopiesOf(pool, "Crate").front().ready, !s.active);
    }
}

TEST_F(PoolTest, OnDespawnedRunsOnAnActiveObject) {
    GamePool& pool = MakePool<GamePool>();
    engine::GameObject* crate = pool.Spawn("Crate");
    crate->SetActive(false);  // a caller hid it before giving it back
    // The pool must switch the hidden copy on before it calls the hook and off again afterwards.
    // The count of 2 is the rest at creation plus this return. The call also covers giving back by
    // transform.
    pool.Despawn(crate->transform());
    EXPECT_EQ(Counter(crate).despawned, 2);
    EXPECT_FALSE(Counter(crate).despawnedWhileInactive);
    EXPECT_FALSE(crate->ActiveSelf());
}

TEST_F(PoolTest, CopiesThatStayActiveAreParkedWhileIdle) {
    GamePool& pool = MakePool<GamePool>();
    engine::GameObject* beacon = pool.Spawn("Beacon");
    ASSERT_NE(beacon, nullptr);
    // Taken from where it was parked; the caller places it.
    EXPECT_EQ(beacon->transform().Position(), kParking);
    EXPECT_TRUE(beacon->ActiveSelf());
    // Moved away from the parking place, so the check after the return proves that the pool put it
    // back.
    beacon->transform().SetPosition({1, 2, 3});

    pool.Despawn(beacon);
    EXPECT_TRUE(beacon->ActiveSelf());
    EXPECT_EQ(beacon->transform().Position(), kParking);
    EXPECT_TRUE(CopiesOf(pool, "Beacon").front().ready);

    rt.Step(kFrame);
    EXPECT_TRUE(beacon->ActiveInHierarchy());
    // One rest at creation and one return; staying active through a frame adds no further call.
    EXPECT_EQ(Counter(beacon).despawned, 2);
}

TEST_F(PoolTest, SpawnOverloadsPlaceAndParentTheCopy) {
    GamePool& pool = MakePool<GamePool>();
    engine::GameObject* holder = rt.ActiveScene().CreateObject("Holder");
    holder->transform().SetPosition({10, 0, 0});

    // The last vector holds Euler angles in degrees.
    engine::GameObject* placed = pool.Spawn("Crate", glm::vec3(1, 2, 3), glm::vec3(0, 90, 0));
    EXPECT_EQ(placed->transform().Parent(), nullptr);
    EXPECT_EQ(placed->transform().Position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(placed->transform().EulerAngles().y, 90.0f, 1e-3f);

    engine::GameObject* child = pool.Spawn("Crate", glm::vec3(1, 2, 3), glm::vec3(0), &holder->transform());
    EXPECT_EQ(child->transform().Parent(), &holder->transform());
    // The position given to Spawn is in world space, so under a holder at x = 10 the local x
    // becomes 1 - 10 = -9.
    EXPECT_EQ(child->transform().LocalPosition(), glm::vec3(-9, 2, 3));

    engine::GameObject* unparented = pool.Spawn("Crate", glm::vec3(1, 2, 3), glm::vec3(0), nullptr);
    EXPECT_EQ(unparented->transform().Parent(), nullptr);

    engine::GameObject* kept = pool.Spawn("Crate", &holder->transform());
    EXPECT_EQ(kept->transform().Parent(), &holder->transform());
    // Parenting alone must not move the copy: it stays at the origin, where it rested, and not at
    // the holder.
    EXPECT_EQ(kept->transform().Position(), glm::vec3(0));  // world position kept

    engine::GameObject* enemy = pool.SpawnEnemy("Crate");
    EXPECT_EQ(Counter(enemy).spawned, 1);
    // The five preloaded copies are all out by now, so this sixth request also makes the pool
    // grow.
    EXPECT_EQ(pool.Spawn(engine::TemplateRef("Crate"))->Name(), "Crate");
}

TEST_F(PoolTest, UnknownOrSkippedNamesGiveNothing) {
    GamePool& pool = MakePool<GamePool>();
    for (const char* name : {"NoSuchThing", "Banner", "Scenery"}) {
        SCOPED_TRACE(name);
        // Loading may already have mentioned these names, so only lines from the requests below
        // may count.
        log.Clear();
        for (int i = 0; i < 100; ++i) EXPECT_EQ(pool.Spawn(name), nullptr);
        EXPECT_EQ(log.Count(name), 1) << "a content warning once per name, not once per ask";
    }
}

TEST_F(PoolTest, DespawnOfAForeignObjectLeavesItAlone) {
    GamePool& pool = MakePool<GamePool>();
    engine::GameObject* stranger = rt.ActiveScene().CreateObject("Stranger");
    auto* counter = stranger->AddComponent<CountingPoolable>();
    log.Clear();

    pool.Despawn(stranger);
    EXPECT_TRUE(log.Contains("Stranger"));
    EXPECT_TRUE(stranger->ActiveSelf());
    // An object the pool did not make gets a log line and nothing else: no hook, no deactivation
    // and no place in the books.
    EXPECT_EQ(counter->despawned, 0);
    EXPECT_FALSE(pool.INSTANCE_IDS.contains(stranger->GetInstanceID()));

    // Null is accepted and changes nothing.
    pool.Despawn(nullptr);
    EXPECT_EQ(CopiesOf(pool, "Crate").size(), 5u);
}

// Destroyed before the pool looks again (true), or in the same frame, still pending (false).
class DestroyedCopyTest : public PoolTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyedCopyTest, CopyDestroyedWithItsParentIsDroppedAndNeverHandedOut) {
    const bool stepBetween = GetParam();
    GamePool& pool = MakePool<GamePool>();

    // A caller moves the first copy under its own object and gives it back there.
    engine::GameObject* holder = rt.ActiveScene().CreateObject("Holder");
    engine::GameObject* doomed = pool.Spawn("Crate", &holder->transform());
    // The id and the weak reference are taken now, because the plain pointer must not be followed
    // once the object may be gone.
    const uint64_t doomedID = doomed->GetInstanceID();
    const engine::Ref<engine::GameObject> doomedRef(doomed);
    pool.Despawn(doomed);
    // The game pool leaves a returned copy under its current parent, so destroying the holder
    // takes the idle copy with it.
    engine::Destroy(holder);
    // Without this step the copy still exists and is only marked as being destroyed, so checking
    // for a missing object would not be enough.
    if (stepBetween) rt.Step(kFrame);

    std::vector<engine::GameObject*> handedOut;
    for (int i = 0; i < 6; ++i) handedOut.push_back(pool.Spawn("Crate"));
    for (engine::GameObject* gob : handedOut) {
        // The loop asks for six because five copies less the lost one leave four; two must be
        // made, and no slot may be filled with the dead copy.
        ASSERT_NE(gob, nullptr);
        EXPECT_NE(gob->GetInstanceID(), doomedID);
        EXPECT_FALSE(gob->IsDestroying());
    }
    EXPECT_EQ(CopiesOf(pool, "Crate").size(), 6u) << "four survivors and two new copies";
    EXPECT_FALSE(pool.INSTANCE_IDS.contains(doomedID));
    ASSERT_NE(pool.FindAnyCopy("Crate"), nullptr);
    EXPECT_NE(pool.FindAnyCopy("Crate")->GetInstanceID(), doomedID);

    rt.Step(kFrame);
    // By now the destruction is complete in both variants, so the reference no longer finds the
    // object.
    EXPECT_EQ(doomedRef.Get(), nullptr);
    for (engine::GameObject* gob : handedOut) pool.Despawn(gob);
    // All six copies are given back and idle again, so the loss did not upset the bookkeeping of
    // the others.
    EXPECT_EQ(std::ranges::count_if(CopiesOf(pool, "Crate"), &PoolObject::ready), 6);
}

INSTANTIATE_TEST_SUITE_P(AfterOrBeforeTheFrameEnds, DestroyedCopyTest, ::testing::Bool());

// A copy destroyed while in use is never given back; the pool's books still let it go.
TEST_F(PoolTest, CopyDestroyedInUseIsForgottenWithinAFewCalls) {
    GamePool& pool = MakePool<GamePool>();
    engine::GameObject* holder = rt.ActiveScene().CreateObject("Holder");
    // Only the id is kept, since the object will be gone when it is needed.
    const uint64_t doomedID = pool.Spawn("Crate", &holder->transform())->GetInstanceID();
    engine::Destroy(holder);
    rt.Step(kFrame);
    // Each round gives the pool a chance to come across the lost copy. An idle copy is at hand
    // every time, so nothing new is made and four of the five remain.
    for (int i = 0; i < 10; ++i) pool.Despawn(pool.Spawn("Crate"));
    EXPECT_FALSE(pool.INSTANCE_IDS.contains(doomedID));
    EXPECT_EQ(CopiesOf(pool, "Crate").size(), 4u);
}

TEST_F(PoolTest, GenericPoolableReturnsOnTheFirstFrameAfterItsLifeTime) {
    GamePool& pool = MakePool<GamePool>();
    // Lets some game time pass first, so the timer has to be the current time plus the lifetime
    // and not the lifetime alone.
    rt.Step(kFrame);
    const float spawnedAt = engine::Time::time();
    engine::GameObject* spark = pool.Spawn("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_FLOAT_EQ(spark->GetComponent<GenericPoolable>()->timer, spawnedAt + 5.0f);

    // Twenty frames of 0.25 s bring the clock level with the timer, and the copy must still be out
    // then. It goes back one frame later, when the time is past the timer.
    while (engine::Time::time() < spawnedAt + 5.0f) {
        rt.Step(kFrame);
        ASSERT_TRUE(spark->ActiveSelf()) << "returned early at " << engine::Time::time();
    }
    EXPECT_FLOAT_EQ(engine::Time::time(), spawnedAt + 5.0f);
    rt.Step(kFrame);
    EXPECT_FALSE(spark->ActiveSelf());
    EXPECT_TRUE(CopiesOf(pool, "Spark").front().ready);

    EXPECT_EQ(pool.Spawn("Spark"), spark);
    // The same single copy was used again, so the pool did not grow.
    EXPECT_EQ(CopiesOf(pool, "Spark").size(), 1u);
}

TEST_F(PoolTest, MovablePoolableSlidesFromInitializeAndReturnsAfterItsLifeTime) {
    // The slide is driven by the tween system, which the fixture does not add by itself.
    rt.AddSystem<engine::Tweens>();
    GamePool& pool = MakePool<GamePool>();
    engine::GameObject* trail = pool.Spawn("Trail", glm::vec3(1, 0, 0), glm::vec3(0));
    auto* movable = trail->GetComponent<MovablePoolable>();
    movable->Initialize({0, 0, 1});
    const float launchedAt = engine::Time::time();

    // Launched again half way: the first slide is finished before the second starts.
    for (int i = 0; i < 2; ++i) rt.Step(kFrame);
    // The slide covers 5 units in 0.75 s at an even pace, so 0.5 s bring it two thirds of the way,
    // to about 3.33.
    EXPECT_NEAR(trail->transform().Position().z, 5.0f * 0.5f / 0.75f, 1e-4f);
    movable->Initialize({1, 0, 0});
    // The second launch moves the copy straight to the end of the first slide, so z is already 5
    // before another frame runs.
    EXPECT_NEAR(trail->transform().Position().z, 5.0f, 1e-4f);
    // Three frames are 0.75 s, the whole second slide: x goes from 1 to 6 while z keeps its value.
    for (int i = 0; i < 3; ++i) rt.Step(kFrame);
    EXPECT_NEAR(trail->transform().Position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(trail->transform().Position().z, 5.0f, 1e-4f);

    // LifeTime 2 counts from the second launch, 0.5 s after the first.
    while (engine::Time::time() < launchedAt + 2.5f) {
        rt.Step(kFrame);
        ASSERT_TRUE(trail->ActiveSelf()) << "returned early at " << engine::Time::time();
    }
    rt.Step(kFrame);
    EXPECT_FALSE(trail->ActiveSelf());
}

TEST_F(PoolTest, SecondGamePoolLosesAndLoadsNothing) {
    GamePool& first = MakePool<GamePool>();
    MakePool<GamePool>();
    // The single line comes from the first pool, so the second one did not load the templates at
    // all.
    EXPECT_EQ(log.Count("Loaded GamePoolPrefabs"), 1);
    EXPECT_EQ(GamePool::Instance(), &first);
    EXPECT_EQ(CopiesOf(first, "Crate").size(), 5u);
}

TEST_F(PoolTest, MenuPoolKeepsIdleCopiesUnderItselfAndDeactivated) {
    MenuPool& pool = MakePool<MenuPool>();
    EXPECT_TRUE(Logged("Loading MenuPoolPrefabs from Resources, path: MenuPoolPrefabs"));
    EXPECT_TRUE(Logged("Loaded MenuPoolPrefabs: 2"));

    // The template asks to stay active; the menu pool deactivates all the same.
    const PoolEntry& badgeEntry = pool.ENTRIES.at("Badge");
    EXPECT_TRUE(badgeEntry.deactivation);
    for (const PoolObject& copy : CopiesOf(pool, "Badge")) {
        EXPECT_FALSE(copy.gob->ActiveSelf());
        // Unlike the game pool, this one keeps resting copies as its own children.
        EXPECT_EQ(copy.gob->transform().Parent(), &pool.transform());
        EXPECT_EQ(Counter(copy.gob.Get()).despawned, 1);
    }

    engine::GameObject* badge = pool.Spawn("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->ActiveInHierarchy());
    // Spawning takes the copy out from under the pool, so its parent no longer decides whether it
    // is active.
    EXPECT_EQ(badge->transform().Parent(), nullptr);
    EXPECT_EQ(Counter(badge).spawned, 1);

    pool.Despawn(badge);
    EXPECT_FALSE(badge->ActiveSelf());
    // Returning it puts it back under the pool, although the caller never set a parent.
    EXPECT_EQ(badge->transform().Parent(), &pool.transform());
    EXPECT_EQ(Counter(badge).despawned, 2);
    EXPECT_FALSE(Counter(badge).despawnedWhileInactive);

    // Registered although it asks for no copies, so it has a number but nothing to hand out.
    ASSERT_TRUE(pool.ENTRIES.contains("Empty"));
    EXPECT_FALSE(pool.POOL.contains(pool.ENTRIES.at("Empty").uniqueID));
    EXPECT_EQ(pool.Spawn("Empty"), nullptr);
    EXPECT_TRUE(log.Contains("Empty"));
}

TEST_F(PoolTest, PoolsKeepSeparateBooks) {
    GamePool& game = MakePool<GamePool>();
    MenuPool& menu = MakePool<MenuPool>();
    engine::GameObject* badge = menu.Spawn("Badge");
    log.Clear();
    game.Despawn(badge);
    EXPECT_TRUE(log.Contains("Badge"));
    EXPECT_TRUE(badge->ActiveSelf());
    // The game pool does not know the id of a menu copy, so the count stays at the 1 from creation
    // and the badge remains in use.
    EXPECT_EQ(Counter(badge).despawned, 1);
}

}  // namespace

/*
 * Checks that a singleton component keeps its first instance and destroys a later one, and that a
 * singleton asset is found only while its content has it loaded. The tests create instances in a
 * live runtime and read Instance() around steps, scene resets and the end of a runtime. Timing
 * matters: waking happens at creation, while an ordinary destruction waits for the end of the
 * frame.
 */
#include "game/core/singleton_behaviour.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/const.h"
#include "game/game_types.h"
#include "game/world/gmgr.h"
#include "game/world/level.h"

namespace {

// Counts the creation work each instance got to do.
class Probe final : public SingletonBehaviour<Probe> {
public:
    int awakened = 0;

private:
    // Expected to run for the instance that wins and not for a duplicate, so the count tells the
    // two apart.
    void SingletonAwake() override { ++awakened; }
};

class Sidecar final : public engine::Behaviour {};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        engine::Prefs::Install(store.get());
        RegisterGameTypes();
    }
    ~SingletonTest() override { engine::Prefs::Install(nullptr); }

    Probe* MakeProbe(const std::string& name) {
        // Adding to a live object wakes the probe at once, so tests can read Instance() without a
        // step.
        return rt.ActiveScene().CreateObject(name)->AddComponent<Probe>();
    }
    void Step() { rt.Step(1.0f / 60.0f); }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
};

TEST_F(SingletonTest, DuplicateDestroysItsOwnObjectAndTheFirstStays) {
    Probe* first = MakeProbe("first");
    engine::GameObject* second = rt.ActiveScene().CreateObject("second");
    // Has nothing to do with the singleton, so the Ref reading false later proves that the whole
    // object went, not just the duplicate component.
    engine::Ref<Sidecar> sidecar = second->AddComponent<Sidecar>();
    Probe* duplicate = second->AddComponent<Probe>();

    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_TRUE(second->IsDestroying());
    EXPECT_EQ(first->awakened, 1);
    // The duplicate's object is only marked for destruction here, so the pointer can still be read
    // until the step below.
    EXPECT_EQ(duplicate->awakened, 0);
    EXPECT_FALSE(duplicate->IsActiveAndEnabled());

    Step();
    EXPECT_EQ(rt.ActiveScene().Find("second"), nullptr);
    EXPECT_FALSE(sidecar);
    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_FALSE(first->gameObject().IsDestroying());
}

TEST_F(SingletonTest, DestroyedInstanceReadsAbsentAndANewOneTakesOver) {
    Probe* first = MakeProbe("first");
    engine::Destroy(&first->gameObject());
    // Destruction lands at the end of the frame; until then the instance is still alive.
    EXPECT_EQ(Probe::Instance(), first);
    Step();
    EXPECT_EQ(Probe::Instance(), nullptr);

    Probe* next = MakeProbe("next");
    EXPECT_EQ(Probe::Instance(), next);
    EXPECT_EQ(next->awakened, 1);
}

TEST_F(SingletonTest, DuplicatesInABuiltSceneLoseWhateverTheirOrder) {
    engine::Scene& scene = rt.ActiveScene();
    std::vector<engine::GameObject*> roots;
    for (const char* name : {"GMgr A", "Level", "GMgr B"}) roots.push_back(scene.CreateUnbuilt(name));
    GMgr* a = roots[0]->AddComponent<GMgr>();
    roots[1]->AddComponent<Level>();
    roots[2]->AddComponent<GMgr>();
    // Wakes the three roots as one batch, so both GMgr components exist before either wakes; the
    // first in the list wins.
    scene.Awaken(roots);
    EXPECT_EQ(GMgr::Instance(), a);
    EXPECT_FALSE(roots[0]->IsDestroying());
    EXPECT_TRUE(roots[2]->IsDestroying());
    Step();
    EXPECT_EQ(scene.Find("GMgr B"), nullptr);
    EXPECT_EQ(GMgr::Instance(), a);
}

TEST_F(SingletonTest, InstanceIsNotCarriedAcrossSceneLoads) {
    MakeProbe("first");
    // No step follows, so the reset itself must end the instance.
    rt.ResetScene();
    EXPECT_EQ(Probe::Instance(), nullptr);
}

TEST(SingletonRuntimeTest, AHandleFromAnEndedRuntimeNeverResolvesInTheNextOne) {
    {
        engine::Runtime old;
        // The probe becomes the fourth object created, and the eight fillers in the next runtime
        // go past that number.
        for (int i = 0; i < 3; ++i) old.ActiveScene().CreateObject("filler")->AddComponent<Sidecar>();
        old.ActiveScene().CreateObject("probe")->AddComponent<Probe>();
        ASSERT_NE(Probe::Instance(), nullptr);
    }
    EXPECT_EQ(Probe::Instance(), nullptr);  // no runtime at all
    engine::Runtime fresh;
    // Fill the slots the old probe's handle pointed at with unrelated objects.
    for (int i = 0; i < 8; ++i) fresh.ActiveScene().CreateObject("filler")->AddComponent<Sidecar>();
    EXPECT_EQ(Probe::Instance(), nullptr);
}

class SingletonAssetTest : public SingletonTest {};

TEST_F(SingletonAssetTest, NoneLoadedReadsAbsentAndIsFoundOnceLoaded) {
    using Tarvex::Constants::Const;
    EXPECT_EQ(Const::Instance(), nullptr);  // no content at all
    auto& content = rt.AddSystem<engine::Content>("content");
    EXPECT_EQ(Const::Instance(), nullptr);
    EXPECT_EQ(Const::Instance(), nullptr);  // and it keeps looking
    // Reading Instance() does not load the asset; this call does, and the result must be the same
    // object, not a copy.
    Const& loaded = content.LoadAsset<Const>("Const");
    EXPECT_EQ(Const::Instance(), &loaded);
}

TEST(SingletonAssetRuntimeTest, CachedAssetGoesWithItsContent) {
    using Tarvex::Constants::Const;
    RegisterGameTypes();
    {
        engine::Runtime rt;
        rt.AddSystem<engine::Content>("content").LoadAsset<Const>("Const");
        // Resolves the asset once before its runtime ends, so the last check covers a result
        // remembered from the earlier content.
        ASSERT_NE(Const::Instance(), nullptr);
    }
    engine::Runtime rt;
    rt.AddSystem<engine::Content>("content");
    EXPECT_EQ(Const::Instance(), nullptr);
}

}  // namespace

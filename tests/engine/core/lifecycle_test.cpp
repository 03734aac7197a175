/*
 * Pins down the order in which the engine calls component hooks, when destruction takes effect,
 * and how transforms pass movement to their children. Recorder components append "<label>.<hook>"
 * to a global list, and the lifecycle tests compare that list with an exact sequence after
 * stepping the runtime. Clearing the list just before the action of interest keeps earlier hooks
 * out of the comparison. The transform tests don't use the recorder; they compare positions and
 * rotations with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace {

// Global because the hooks have no way to reach the fixture. It outlives a single test, so SetUp
// empties it.
std::vector<std::string> g_calls;
std::string g_nextLabel = "r";  // hooks run inside AddComponent, so the label is set beforehand

// Records every hook it receives as "<name>.<hook>".
class Recorder : public engine::Behaviour {
public:
    // Read once, at construction, so a later change to g_nextLabel leaves existing recorders
    // alone.
    std::string Label = g_nextLabel;
    bool DestroySelfInUpdate = false;

private:
    void Awake() override { g_calls.push_back(Label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(Label + ".OnEnable"); }
    void Start() override { g_calls.push_back(Label + ".Start"); }
    void Update() override {
        g_calls.push_back(Label + ".Update");
        // The call is logged first and the object only marked, so this recorder still gets
        // LateUpdate in the same frame.
        if (DestroySelfInUpdate) engine::Destroy(&gameObject());
    }
    void LateUpdate() override { g_calls.push_back(Label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(Label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(Label + ".OnDestroy"); }
};

// The execution order is registered per type, so running early or late takes types of their own.
// The hooks are inherited unchanged.
class EarlyRecorder : public Recorder {};
class LateRecorder : public Recorder {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        auto& reg = engine::TypeRegistry::Instance();
        // The lower number runs first. Plain Recorder isn't registered here and is expected to run
        // between -100 and 100.
        reg.RegisterComponent<EarlyRecorder>("EarlyRecorder", -100);
        reg.RegisterComponent<LateRecorder>("LateRecorder", 100);
    }
    // Object and label share one name. For an active parent, or none, Awake and OnEnable are
    // already in g_calls when this returns, so tests often clear the list afterwards.
    Recorder* Make(const std::string& name, engine::Transform* parent = nullptr) {
        g_nextLabel = name;
        return rt.ActiveScene().CreateObject(name, parent)->AddComponent<Recorder>();
    }
    void Step() { rt.Step(1.0f / 60.0f); }
    // GoogleTest builds a new fixture for each test, so each one starts with its own runtime and
    // scene.
    engine::Runtime rt;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    Make("a");
    // Both hooks run inside AddComponent, before any step. Start waits for the first step and, as
    // the second step shows, doesn't come again.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto* g = rt.ActiveScene().CreateObject("g");
    // Must come before AddComponent: on an active object the recorder would wake at once.
    g->SetActive(false);
    g_nextLabel = "g";
    g->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(g_calls.empty());
    g->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"g.Awake", "g.OnEnable"}));
    g_calls.clear();
    // Awake belongs to the first activation only, so going off and on again gives just the disable
    // and enable pair.
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"g.OnDisable", "g.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndSkipsTheirUpdate) {
    Make("p");
    auto* c = Make("c", &rt.ActiveScene().Find("p")->transform());
    Step();
    g_calls.clear();
    rt.ActiveScene().Find("p")->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    EXPECT_FALSE(c->gameObject().ActiveInHierarchy());
    // The child's own flag is untouched. Only the state derived from its ancestors changed, which
    // lets it come back with its parent.
    EXPECT_TRUE(c->gameObject().ActiveSelf());
    g_calls.clear();
    Step();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
    auto* r = Make("a");
    // Disabled before its first step, so Start is still owed when the component is enabled again
    // below. Awake has already run and isn't repeated.
    r->SetEnabled(false);
    Step();
    g_calls.clear();
    Step();
    EXPECT_TRUE(g_calls.empty());
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Disabled components leave the step lists; coming back they step in their old place, and toggling
// or destroying them within a frame leaves nothing stale behind.
TEST_F(LifecycleTest, ReenabledComponentsStepInCreationOrder) {
    // A braced list is evaluated from left to right, so a, b and c are created in that order,
    // which is the order the steps must keep.
    Recorder* r[3] = {Make("a"), Make("b"), Make("c")};
    Step();
    r[0]->SetEnabled(false);
    r[1]->SetEnabled(false);
    r[1]->SetEnabled(true);  // off and on again before the frame ends
    Step();
    r[0]->SetEnabled(true);
    // Cleared after SetEnabled, so a's OnEnable stays out of the list and only the step's own
    // calls are compared.
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                                 "b.LateUpdate", "c.LateUpdate"}));
    // The step in between lets c drop out of the step lists, so enabling it again makes it wait
    // for a new entry.
    r[2]->SetEnabled(false);
    Step();
    r[2]->SetEnabled(true);
    // Frees c at once, which leaves r[2] pointing at nothing valid. If the waiting entry stayed,
    // the next step would call into a destroyed component.
    rt.DestroyImmediate(&r[2]->gameObject());  // waiting to be listed again, then gone
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* a = Make("a");
    auto* b = Make("b");
    // a is freed inside Step, so its fate can be checked only through a handle, not through the
    // raw pointer.
    engine::Ref<Recorder> ra = a;
    engine::Ref<engine::GameObject> gb = &b->gameObject();
    a->DestroySelfInUpdate = true;
    g_calls.clear();
    Step();
    // a's own Update ran, b still updated in the same frame, then a went at the end.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ra);
    EXPECT_TRUE(gb);
    EXPECT_EQ(rt.ActiveScene().Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndDisablesBeforeDestroying) {
    auto* p = Make("p");
    Make("c", &p->transform());
    Step();
    // Destroying the parent is enough: the child goes with it. OnDisable runs for both before
    // either gets OnDestroy, so when p.OnDestroy runs, c has been disabled but not yet destroyed.
    engine::Destroy(&p->gameObject());
    engine::Destroy(&p->gameObject());  // twice is harmless
    // Drops the earlier hooks and would also hide any that Destroy ran at once. The expected list
    // therefore shows that the disable and destroy hooks come in the step.
    g_calls.clear();
    Step();
    // The frame still runs for them; they go at its end.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                        "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, HandlesOfDestroyedObjectsNeverResolveAgain) {
    auto* a = Make("a");
    engine::Ref<Recorder> old = a;
    // The transform is tracked by a handle of its own and must go stale along with the recorder.
    engine::Ref<engine::Transform> oldTransform = &a->transform();
    engine::Destroy(&a->gameObject());
    Step();
    // New objects reuse the freed slots; the old handles must not see them.
    for (int i = 0; i < 4; ++i) Make("n" + std::to_string(i));
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(oldTransform.Get(), nullptr);
    // A handle whose object is gone can be told from a live one by asking it, even after new
    // objects have been made.
    EXPECT_TRUE(old.IsDangling());
}

// A pooled copy starting another life: what pointed at the last one lets go, the object lives on.
TEST_F(LifecycleTest, AReissuedComponentIsANewObjectToReferencesAndLivesOn) {
    auto* a = Make("a");
    engine::Ref<Recorder> old = a;
    // Gives the component a new identity at the same address: the handle taken before lets go,
    // while one taken afterwards resolves to the same pointer.
    rt.registry().Reissue(*a);
    EXPECT_TRUE(old.IsDangling());
    engine::Ref<Recorder> now = a;
    EXPECT_EQ(now.Get(), a);
    g_calls.clear();
    // The component must still be in the step lists. Start appears because no step had run since
    // it was made.
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    engine::Destroy(&a->gameObject());
    Step();
    // The new identity must end like any other, so destroying the object clears the newer handle
    // too.
    EXPECT_FALSE(now);
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ComponentDestroyLeavesTheObject) {
    auto* a = Make("a");
    engine::Ref<Recorder> ref = a;
    // Passing the component rather than its object removes only the component.
    engine::Destroy(a);
    // Lookups stop finding it at once; the component itself goes at the end of the frame.
    EXPECT_EQ(a->gameObject().GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(ref);
    // Taken before the step, since a is no longer valid after it.
    engine::GameObject* g = &a->gameObject();
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(rt.ActiveScene().Find("a"), g);
}

TEST_F(LifecycleTest, CreationOrderFollowsExecutionOrderThenHierarchy) {
    auto& scene = rt.ActiveScene();
    // Objects made with CreateUnbuilt hold their hooks back until Awaken is called on the root.
    // The children are added as late, plain, early, the reverse of the expected order, so creation
    // order alone can't pass.
    auto* root = scene.CreateUnbuilt("root");
    g_nextLabel = "late";
    scene.CreateUnbuilt("late", &root->transform())->AddComponent<LateRecorder>();
    g_nextLabel = "plain";
    scene.CreateUnbuilt("plain", &root->transform())->AddComponent<Recorder>();
    g_nextLabel = "early";
    scene.CreateUnbuilt("early", &root->transform())->AddComponent<EarlyRecorder>();
    EXPECT_TRUE(g_calls.empty()) << "nothing wakes while the scene is being built";
    scene.Awaken(*root);
    // Each component gets Awake and then its own OnEnable before the next one wakes.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Awake", "early.OnEnable", "plain.Awake",
                                                 "plain.OnEnable", "late.Awake", "late.OnEnable"}));
    g_calls.clear();
    Step();
    // With three recorders, entries 0 to 2 are the Starts and entry 3 is the first Update, so no
    // Update comes before the last Start.
    EXPECT_EQ(g_calls[0], "early.Start");
    EXPECT_EQ(g_calls[2], "late.Start");
    EXPECT_EQ(g_calls[3], "early.Update");
}

TEST_F(LifecycleTest, SurvivesSceneLoadOnlyWhenMarked) {
    auto* keep = Make("keep");
    Make("drop");
    engine::DontDestroyOnLoad(&keep->gameObject());
    engine::Ref<Recorder> kept = keep;
    // Accepts any name and adds nothing, so the switch to "Next" needs no content files.
    rt.SetSceneBuilder([](std::string_view, engine::Scene&) { return true; });
    rt.LoadScene("Next");
    EXPECT_EQ(rt.ActiveScene().Name(), "Untitled") << "loads at the end of the frame";
    g_calls.clear();
    Step();
    EXPECT_EQ(rt.ActiveScene().Name(), "Next");
    EXPECT_TRUE(kept);
    // The order of teardown isn't at issue here, so the list is only searched for the two entries.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "drop.OnDestroy"), g_calls.end());
    EXPECT_EQ(std::find(g_calls.begin(), g_calls.end(), "keep.OnDestroy"), g_calls.end());
}

TEST_F(LifecycleTest, ObjectsLeaveTheSceneFromAnywhereInIt) {
    std::vector<Recorder*> r;
    for (int i = 0; i < 5; ++i) r.push_back(Make("o" + std::to_string(i)));
    // The persistent scene may already hold objects, so later counts are compared with this one
    // and not with zero.
    const size_t kept = rt.PersistentScene().ObjectCount();
    // Counts for the active scene: five objects less o1 and o3 leave 3, moving o4 out leaves 2,
    // destroying o0 leaves 1, and moving o2 out leaves 0.
    engine::Destroy(&r[1]->gameObject());
    engine::Destroy(&r[3]->gameObject());
    Step();
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), 3u);
    // Those that stood behind the gaps can still be moved out and destroyed.
    engine::DontDestroyOnLoad(&r[4]->gameObject());
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), 2u);
    EXPECT_EQ(rt.PersistentScene().ObjectCount(), kept + 1);
    engine::Destroy(&r[0]->gameObject());
    engine::Destroy(&r[4]->gameObject());
    Step();
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), 1u);
    EXPECT_EQ(rt.PersistentScene().ObjectCount(), kept);
    EXPECT_EQ(rt.ActiveScene().Find("o2"), &r[2]->gameObject());
    engine::DontDestroyOnLoad(&r[2]->gameObject());
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), 0u);
}

TEST(TransformTest, ParentingKeepsWorldPoseOrLocalPose) {
    engine::Runtime rt;
    auto* p = rt.ActiveScene().CreateObject("p");
    auto* c = rt.ActiveScene().CreateObject("c");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    c->transform().SetPosition({10, 0, 5});
    // True keeps the world pose. The child stands 5 along +Z from the parent, and the parent's 90
    // degree turn makes that (-5, 0, 0) in local terms, so its length is still 5.
    c->transform().SetParent(&p->transform(), true);
    EXPECT_NEAR(c->transform().Position().z, 5, 1e-4);
    EXPECT_NEAR(glm::length(c->transform().LocalPosition()), 5, 1e-4);
    // With the parent at the origin, the child's world position becomes (0, 0, 5).
    p->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(glm::length(c->transform().Position()), 5, 1e-4) << "child follows its parent";
    // False keeps the local pose instead, so without a parent the world position becomes equal to
    // the local one.
    c->transform().SetParent(nullptr, false);
    EXPECT_NEAR(glm::length(c->transform().Position() - c->transform().LocalPosition()), 0, 1e-5);
}

// Marking skips subtrees nobody read since; whichever level was read last, a move of any ancestor
// still reaches every descendant.
TEST(TransformTest, MovesReachDescendantsWhateverWasReadBetween) {
    engine::Runtime rt;
    engine::Transform* chain[3];
    for (int i = 0; i < 3; ++i) {
        chain[i] = &rt.ActiveScene().CreateObject("n" + std::to_string(i))->transform();
        // False leaves the local values alone. With a local x of 1 on each level, the world x
        // values start at 1, 2 and 3.
        if (i > 0) chain[i]->SetParent(chain[i - 1], false);
        chain[i]->SetLocalPosition({1, 0, 0});
    }
    struct Case {
        int first, read, then;  // move a level, read one (or none), move another
    };
    // A read of -1 means none. In the first case the root moves, the leaf is read and the root
    // moves again: the root's local x goes from 1 to 3, so the levels must end at 3, 4 and 5. A
    // move skipped as already marked would leave an old value.
    const Case cases[] = {{0, 2, 0},  {0, 1, 0}, {0, 1, 1}, {1, 2, 0},
                          {0, -1, 1}, {2, 1, 0}, {1, 0, 1}, {0, 2, 2}};
    // Carried over from case to case together with the chain, so the expected sums keep growing.
    float x[3] = {1, 1, 1};  // local x of each level
    auto move = [&](int level) {
        x[level] += 1;
        chain[level]->SetLocalPosition({x[level], 0, 0});
    };
    for (const Case& c : cases) {
        move(c.first);
        // The result is dropped on purpose: the read matters only for its effect on what the next
        // move must mark.
        if (c.read >= 0) chain[c.read]->Position();
        move(c.then);
        for (int i = 0; i < 3; ++i) {
            float expected = 0;
            // The world x of a level is the sum of the local x values from the root down to it, as
            // nothing is rotated or scaled.
            for (int j = 0; j <= i; ++j) expected += x[j];
            EXPECT_FLOAT_EQ(chain[i]->Position().x, expected)
                << "level " << i << " after moving " << c.first << ", reading " << c.read << ", moving "
                << c.then;
        }
    }
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {80, 200, 350}};
    for (const glm::vec3& e : cases) {
        // The angles that come back may differ from those put in and still describe the same turn,
        // so the rotations are compared, not the angles.
        const glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
        const glm::quat a = engine::QuatFromEuler(e), b = engine::QuatFromEuler(back);
        // A quaternion and its negative are the same rotation, so a dot product near -1 counts as
        // equal too.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
    // Y turns +Z towards +X.
    const glm::vec3 f = engine::QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-5);
}

}  // namespace

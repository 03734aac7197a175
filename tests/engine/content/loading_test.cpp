/*
 * Loads a fixture scene through the engine's content system and compares the built objects, field
 * values, references, template copies, shared assets and authored calls with values written into
 * the tests. SetUp registers the probe types by name, sets the layer-name hook, adds the content
 * system and only then loads the scene, since the loader depends on all three. Probes append their
 * label to g_woke from Awake, which is how the tests see what woke and in which order. Each test
 * has its own runtime, but the type registry, the hook and g_woke are shared by the whole process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/template_ref.h"
#include "engine/core/event_list.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/math/animation_curve.h"
#include "engine/platform/application.h"

namespace {

constexpr const char* kRoot = "tests/engine/content/fixtures/good";

// Labels in the order Awake ran. SetUp empties it before the scene loads, and tests that care only
// about their own copies empty it again.
std::vector<std::string> g_woke;

// Awake records Label, so the loader must fill the fields before it wakes the component; otherwise
// an empty string would land in g_woke.
class LoadProbe : public engine::Behaviour {
public:
    std::string Label;
    static void Describe(engine::Fields<LoadProbe>& f) { f.Field("Label", &LoadProbe::Label); }

protected:
    void Awake() override { g_woke.push_back(Label); }
};

// Adds nothing to LoadProbe but its own type and registration, so that execution order and lookup
// by base class can be tested. Inherit takes over the description of Label without repeating it.
class LoadEarlyProbe final : public LoadProbe {
public:
    static void Describe(engine::Fields<LoadEarlyProbe>& f) { f.Inherit<LoadProbe>(); }
};

// Total is both an authored starting value and a running sum. Add is described as an operation so
// that event lists in the content can call it by name.
class LoadCounter final : public engine::Behaviour {
public:
    int Total = 0;
    void Add(int n) { Total += n; }
    static void Describe(engine::Fields<LoadCounter>& f) {
        f.Field("Total", &LoadCounter::Total);
        f.Op("Add", &LoadCounter::Add);
    }
};

// Carries both kinds of reference path: Anchor must resolve inside the template copy that holds
// it, Ground to an object elsewhere in the scene.
class LoadHealth final : public engine::Behaviour {
public:
    float Max = 0;
    int Armour = 0;
    engine::Ref<engine::Transform> Anchor;
    engine::Ref<engine::GameObject> Ground;
    static void Describe(engine::Fields<LoadHealth>& f) {
        f.Field("Max", &LoadHealth::Max);
        f.Field("Armour", &LoadHealth::Armour);
        f.Field("Anchor", &LoadHealth::Anchor);
        f.Field("Ground", &LoadHealth::Ground);
    }
};

// Upgrade points at another asset of the same type, so loading one resource can pull in a second.
// The pointer is only borrowed; nothing here frees it.
class LoadResource final : public engine::Asset {
public:
    std::string Title;
    int Price = 0;
    LoadResource* Upgrade = nullptr;
    static void Describe(engine::Fields<LoadResource>& f) {
        f.Field("Title", &LoadResource::Title);
        f.Field("Price", &LoadResource::Price);
        f.Field("Upgrade", &LoadResource::Upgrade);
    }
};

class LoadShop final : public engine::Behaviour {
public:
    LoadResource* Sells = nullptr;
    engine::Ref<engine::GameObject> Owner;
    static void Describe(engine::Fields<LoadShop>& f) {
        f.Field("Sells", &LoadShop::Sells);
        f.Field("Owner", &LoadShop::Owner);
    }
};

enum class Mood { Calm, Angry };

// A plain record without an engine base class; its Describe is enough for it to be read as an
// element of a list.
struct Cost {
    std::string Resource;
    int Amount = 0;
    static void Describe(engine::Fields<Cost>& f) {
        f.Field("Resource", &Cost::Resource);
        f.Field("Amount", &Cost::Amount);
    }
};

// A record holding calls: its list sits in a std::vector, so it must stay put once read.
struct Stage {
    std::string Name;
    engine::EventList OnEnter;
    static void Describe(engine::Fields<Stage>& f) {
        f.Field("Name", &Stage::Name);
        f.Field("OnEnter", &Stage::OnEnter);
    }
};

}  // namespace

// A template can be specialised only in a namespace that encloses it, so the unnamed namespace is
// closed before this and reopened after it. It must also stay ahead of the first code that would
// instantiate EnumNames for Mood.
template <>
struct engine::EnumNames<Mood> {
    static constexpr std::pair<const char*, Mood> names[] = {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}};
    // Must equal the number of pairs in names; change both together when Mood gains a value.
    static constexpr size_t count = 2;
};

namespace {

// Holds one or more members for each kind of value the loader reads. The scalar, colour and
// rotation defaults differ from what FieldsOfEveryKindAreRead expects, so a field the loader skips
// makes that test fail.
class LoadFields final : public engine::Behaviour {
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0;
    std::string Title;
    Mood Feeling = Mood::Calm;
    glm::vec3 Offset{0.0f};
    glm::vec4 Tint{0.0f}, Hex{0.0f}, HexOpaque{0.0f};
    // The quaternion constructor takes w first, so this is the identity rotation.
    glm::quat Turn{1, 0, 0, 0};
    std::vector<Cost> Costs;
    std::map<std::string, int> Limits;
    engine::AnimationCurve Curve;
    engine::TemplateRef Spawn;
    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::Transform> TargetTransform;
    engine::Ref<LoadHealth> TargetHealth;
    engine::Ref<engine::GameObject> Self;
    std::vector<engine::Ref<engine::GameObject>> Friends;
    LoadResource* Resource = nullptr;
    engine::EventList OnUse;
    std::vector<Stage> Stages;

    static void Describe(engine::Fields<LoadFields>& f) {
        using T = LoadFields;
        f.Field("Flag", &T::Flag);
        f.Field("Count", &T::Count);
        f.Field("Speed", &T::Speed);
        f.Field("Title", &T::Title);
        // The described name is "Mood" while the member is Feeling: content is matched by this
        // string, so renaming the member leaves the files valid.
        f.Field("Mood", &T::Feeling);
        f.Field("Offset", &T::Offset);
        f.Field("Tint", &T::Tint);
        f.Field("Hex", &T::Hex);
        f.Field("HexOpaque", &T::HexOpaque);
        f.Field("Turn", &T::Turn);
        f.Field("Costs", &T::Costs);
        f.Field("Limits", &T::Limits);
        f.Field("Curve", &T::Curve);
        f.Field("Spawn", &T::Spawn);
        f.Field("Target", &T::Target);
        f.Field("TargetTransform", &T::TargetTransform);
        f.Field("TargetHealth", &T::TargetHealth);
        f.Field("Self", &T::Self);
        f.Field("Friends", &T::Friends);
        f.Field("Resource", &T::Resource);
        f.Field("OnUse", &T::OnUse);
        f.Field("Stages", &T::Stages);
    }
};

// Allows 1e-4 per axis, because positions and angles that pass through rotation and scale pick up
// float rounding.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Lists direct children only, in sibling order. For World that gives Ground and the two trees, but
// not Stone, which sits below Ground.
std::vector<std::string> ChildNames(const engine::GameObject& g) {
    std::vector<std::string> names;
    for (const engine::Transform* c : g.transform().Children()) names.push_back(c->gameObject().Name());
    return names;
}

class ContentLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_woke.clear();
        // The registry outlives the fixture and SetUp runs for every test, so the same names are
        // registered again and again within one process.
        auto& reg = engine::TypeRegistry::Instance();
        reg.RegisterComponent<LoadProbe>("LoadProbe");
        // The second argument is the execution order. At -100 this type wakes ahead of the types
        // registered without one.
        reg.RegisterComponent<LoadEarlyProbe>("LoadEarlyProbe", -100);
        reg.RegisterComponent<LoadCounter>("LoadCounter");
        reg.RegisterComponent<LoadHealth>("LoadHealth");
        reg.RegisterComponent<LoadShop>("LoadShop");
        reg.RegisterComponent<LoadFields>("LoadFields");
        reg.RegisterAsset<LoadResource>("LoadResource");
        // Has to be in place before the load, because layer names are turned into numbers while
        // objects are built. "Water" gives 4 and any other name gives -1.
        engine::Content::LayerByName = [](std::string_view name) { return name == "Water" ? 4 : -1; };
        content = &rt.AddSystem<engine::Content>(kRoot);
        // If the load fails, the fatal assertion in SetUp keeps the test body from running, so no
        // test works on a half-built scene.
        ASSERT_TRUE(rt.LoadSceneNow("Main"));
    }
    // The hook is static and would otherwise stay set for whatever runs next in this process.
    void TearDown() override { engine::Content::LayerByName = nullptr; }

    // Throws instead of returning null, so a wrong path ends the test with that path in the
    // message. It searches the active scene only, so after another scene loads, paths from Main no
    // longer resolve.
    engine::GameObject& Get(std::string_view path) {
        engine::GameObject* g = rt.ActiveScene().Find(path);
        if (!g) throw std::runtime_error("no object " + std::string(path));
        return *g;
    }
    // Looks Box up afresh on each call, and needs Main to be the active scene with a LoadFields on
    // Box.
    LoadFields& Fields() { return *Get("Box").GetComponent<LoadFields>(); }

    engine::Runtime rt;
    engine::Content* content = nullptr;
};

TEST_F(ContentLoadingTest, SceneBuildsHierarchyWithTransformsLayersAndTags) {
    std::vector<std::string> roots;
    for (const engine::GameObject* r : rt.ActiveScene().Roots()) roots.push_back(r->Name());
    EXPECT_EQ(roots, (std::vector<std::string>{"World", "Late", "Early", "Hidden", "Box"}));
    EXPECT_EQ(ChildNames(Get("World")), (std::vector<std::string>{"Ground", "Tree 1", "Tree 2"}));

    engine::GameObject& ground = Get("World/Ground");
    ExpectNear(ground.transform().LocalPosition(), {1, 2, 3});
    ExpectNear(ground.transform().LocalEulerAngles(), {0, 90, 0});
    ExpectNear(ground.transform().LocalScale(), {2, 2, 2});
    EXPECT_EQ(ground.Layer(), 4);  // "Water", through the layer-name hook
    EXPECT_EQ(ground.Tag(), "Floor");
    // The child sits in its parent's rotated, scaled space: one unit up becomes two.
    engine::GameObject& stone = Get("World/Ground/Stone");
    // On Y the parent's 2 plus 1 * 2 gives 4. The parent's turn is about Y, so it leaves an upward
    // offset alone and X and Z stay at the parent's 1 and 3.
    ExpectNear(stone.transform().Position(), {1, 4, 3});
    // Neither layer nor tag passes down: the parent Ground has layer 4 and the tag "Floor".
    EXPECT_EQ(stone.Layer(), 3);
    EXPECT_EQ(stone.Tag(), "Untagged");

    EXPECT_FALSE(Get("Hidden").ActiveSelf());
    EXPECT_TRUE(Get("Late").ActiveInHierarchy());
}

TEST_F(ContentLoadingTest, ComponentsWakeByExecutionOrderThenHierarchy) {
    // "early" (order -100) comes last in the file; the inactive object does not wake at all.
    EXPECT_EQ(g_woke, (std::vector<std::string>{"early", "leaves", "leaves", "late"}));
    // Awake runs inside SetActive, so the label is there without stepping a frame.
    Get("Hidden").SetActive(true);
    EXPECT_EQ(g_woke.back(), "hidden");

    const LoadCounter* off = Get("Early").GetComponent<LoadCounter>();  // written with "enabled": false
    // Enabled is the component's own switch, while IsActiveAndEnabled also needs the object to be
    // active in the hierarchy.
    EXPECT_FALSE(off->Enabled());
    EXPECT_FALSE(off->IsActiveAndEnabled());
    EXPECT_TRUE(Get("Late").GetComponent<LoadCounter>()->IsActiveAndEnabled());
}

TEST_F(ContentLoadingTest, FieldsOfEveryKindAreRead) {
    const LoadFields& f = Fields();
    EXPECT_TRUE(f.Flag);
    EXPECT_EQ(f.Count, 3);
    EXPECT_FLOAT_EQ(f.Speed, 1.5f);
    EXPECT_EQ(f.Title, "box");
    EXPECT_EQ(f.Feeling, Mood::Angry);
    ExpectNear(f.Offset, {1, 2, 3});
    EXPECT_EQ(f.Tint, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    // Compared exactly, so each byte must come out as the same float as byte / 255: 128 gives
    // about 0.502 and an alpha of 64 about 0.251.
    EXPECT_EQ(f.Hex, glm::vec4(1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f));
    EXPECT_EQ(f.HexOpaque, glm::vec4(0, 1, 0, 1));
    // Checks what the rotation does to a vector rather than its four numbers, since q and -q are
    // the same rotation.
    ExpectNear(f.Turn * glm::vec3(0, 0, 1), {1, 0, 0});  // 90 degrees about Y turns +Z to +X

    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(f.Costs.size(), 2u);
    EXPECT_EQ(f.Costs[1].Resource, "Gem");
    EXPECT_EQ(f.Costs[1].Amount, 1);
    EXPECT_EQ(f.Limits, (std::map<std::string, int>{{"gem", 2}, {"wood", 10}}));

    ASSERT_EQ(f.Curve.Keys().size(), 3u);
    EXPECT_FALSE(f.Curve.Keys()[0].hasTangents);
    EXPECT_TRUE(f.Curve.Keys()[1].hasTangents);
    EXPECT_EQ(f.Curve.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(f.Curve.Evaluate(2.0f), 1.0f);

    EXPECT_EQ(f.Spawn.Name(), "Sapling");
}

TEST_F(ContentLoadingTest, ReferencesResolveToObjectsTransformsAndComponents) {
    const LoadFields& f = Fields();
    // These compare addresses, so a reference that landed on another object with the same name
    // would fail.
    EXPECT_EQ(f.Target.Get(), &Get("World/Ground"));
    EXPECT_EQ(f.TargetTransform.Get(), &Get("World/Ground/Stone").transform());
    EXPECT_EQ(f.TargetHealth.Get(), Get("World/Tree 2").GetComponent<LoadHealth>());
    EXPECT_EQ(f.Self.Get(), &Get("Box"));
    ASSERT_EQ(f.Friends.size(), 3u);
    EXPECT_EQ(f.Friends[0].Get(), &Get("Late"));
    EXPECT_EQ(f.Friends[1].Get(), &Get("Early"));
    EXPECT_EQ(f.Friends[2].Get(), &Get("World/Tree 1/Trunk"));
    EXPECT_EQ(Get("Box/Lid").GetComponent<LoadShop>()->Owner.Get(), &Get("Box"));  // ".."
}

TEST_F(ContentLoadingTest, TemplatePathsResolveInsideEachCopyAndAbsoluteOnesInTheScene) {
    // Both trees contain a Trunk/Top, so an Anchor resolved against the wrong copy would find a
    // valid object in the other tree. Ground, in contrast, must be the same scene object for both.
    for (const char* tree : {"World/Tree 1", "World/Tree 2"}) {
        SCOPED_TRACE(tree);
        const LoadHealth* health = Get(tree).GetComponent<LoadHealth>();
        ASSERT_NE(health, nullptr);
        EXPECT_EQ(health->Anchor.Get(), &Get(std::string(tree) + "/Trunk/Top").transform());
        EXPECT_EQ(health->Ground.Get(), &Get("World/Ground"));
    }
}

TEST_F(ContentLoadingTest, TemplateOverridesPatchAddAndAppend) {
    // Tree 1 is the baseline: Max 10, two children and no LoadCounter. It would also show it if
    // the overrides of Tree 2 had changed the shared template.
    engine::GameObject& plain = Get("World/Tree 1");
    EXPECT_FLOAT_EQ(plain.GetComponent<LoadHealth>()->Max, 10);
    ExpectNear(plain.transform().LocalPosition(), {5, 0, 0});
    ExpectNear(plain.transform().LocalScale(), {1, 1, 1});
    EXPECT_EQ(ChildNames(plain), (std::vector<std::string>{"Trunk", "Leaves"}));
    EXPECT_EQ(Get("World/Tree 1/Leaves").Tag(), "Foliage");
    EXPECT_NE(Get("World/Tree 1/Leaves").GetComponent<LoadProbe>(), nullptr);
    EXPECT_EQ(plain.GetComponent<LoadCounter>(), nullptr);

    // BigTree is Tree with its own overrides; the scene instance overrides again.
    engine::GameObject& big = Get("World/Tree 2");
    // An override of an existing component must patch it; a second LoadHealth would mean it had
    // been added instead.
    ASSERT_EQ(big.GetComponents<LoadHealth>().size(), 1u);
    // Max passes through three layers, 10 in Tree, 30 in BigTree and 50 in the instance, and the
    // last one wins. A field that a layer leaves out keeps the value from the layer below.
    const LoadHealth& health = *big.GetComponent<LoadHealth>();
    EXPECT_FLOAT_EQ(health.Max, 50);  // instance wins over the variant's 30
    EXPECT_EQ(health.Armour, 4);      // from the variant
    EXPECT_TRUE(health.Anchor);       // from the base
    ExpectNear(big.transform().LocalScale(), {2, 2, 2});
    ExpectNear(big.transform().LocalPosition(), {-5, 0, 0});
    // Tree has no LoadCounter, so here the override adds a component rather than patching one.
    ASSERT_NE(big.GetComponent<LoadCounter>(), nullptr);
    EXPECT_EQ(big.GetComponent<LoadCounter>()->Total, 7);
    // A child added by an override goes after the inherited ones.
    EXPECT_EQ(ChildNames(big), (std::vector<std::string>{"Trunk", "Leaves", "Bird"}));
}

TEST_F(ContentLoadingTest, AssetsAreSharedNamedByFileAndListedInLoadOrder) {
    LoadResource* wood = Fields().Resource;
    ASSERT_NE(wood, nullptr);
    // Equal pointers mean that the users share one object, so a change made through one of them is
    // seen by all.
    EXPECT_EQ(Get("Box").GetComponent<LoadShop>()->Sells, wood);
    EXPECT_EQ(Get("Box/Lid").GetComponent<LoadShop>()->Sells, wood);
    EXPECT_EQ(&content->LoadAsset<LoadResource>("Wood"), wood);
    EXPECT_EQ(wood->Name(), "Wood");
    EXPECT_EQ(wood->Price, 3);
    ASSERT_NE(wood->Upgrade, nullptr);
    EXPECT_EQ(wood->Upgrade->Title, "Gem");
    // Gem was loaded because Wood names it, so it comes second.
    EXPECT_EQ(content->LoadedAssets(), (std::vector<engine::Asset*>{wood, wood->Upgrade}));
    // Wood and the Gem it names; the other references to Wood add no further entries.
    EXPECT_EQ(content->LoadedAssetsOfType<LoadResource>().size(), 2u);
}

TEST_F(ContentLoadingTest, InstantiateMakesWokenCopiesUnderTheParent) {
    // Drops the labels from loading Main, so that only the new copies are counted.
    g_woke.clear();
    engine::Transform& world = Get("World").transform();
    engine::GameObject* a = content->Instantiate("Sapling", &world);
    // The free function must behave as the member does: a separate copy under the same parent,
    // already awake.
    engine::GameObject* b = engine::Instantiate("Sapling", &world);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Name(), "Sapling");
    EXPECT_EQ(a->transform().Parent(), &world);
    // The template's own position is kept as local to the new parent.
    ExpectNear(a->transform().LocalPosition(), {0, 0.5f, 0});
    EXPECT_EQ(ChildNames(*a), (std::vector<std::string>{"Bud"}));
    EXPECT_EQ(g_woke, (std::vector<std::string>{"sapling", "sapling"}));

    // Without a parent the copy becomes a root object. Its label is the third, after those of a
    // and b.
    engine::GameObject* spawned = Fields().Spawn.Instantiate();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform().Parent(), nullptr);
    EXPECT_EQ(g_woke.size(), 3u);
}

TEST_F(ContentLoadingTest, InactiveCopyWakesOnlyWhenActivated) {
    g_woke.clear();
    engine::GameObject* copy = engine::Instantiate("Sapling", nullptr, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    // A whole frame passes to show that Awake waits for activation and not merely for the next
    // step.
    rt.Step(1.0f / 60);
    EXPECT_TRUE(g_woke.empty());
    copy->SetActive(true);
    EXPECT_EQ(g_woke, (std::vector<std::string>{"sapling"}));
}

TEST_F(ContentLoadingTest, SceneLoadByNameHappensAtTheEndOfTheFrame) {
    int loaded = 0;
    // Subscribed after SetUp loaded Main, so the count starts at zero. The token must be kept,
    // since dropping it would unsubscribe the handler.
    engine::Subscription sub = rt.SceneLoaded.Subscribe([&](engine::Scene&) { ++loaded; });
    // Only requests the change: World can still be found until Step reaches the end of the frame.
    rt.LoadScene("Second");
    EXPECT_NE(rt.ActiveScene().Find("World"), nullptr);
    EXPECT_EQ(loaded, 0);
    rt.Step(1.0f / 60);
    EXPECT_EQ(rt.ActiveScene().Name(), "Second");
    EXPECT_EQ(rt.ActiveScene().Find("World"), nullptr);
    EXPECT_NE(rt.ActiveScene().Find("Arrival"), nullptr);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(g_woke.back(), "arrival");
}

TEST_F(ContentLoadingTest, EditorOnlyObjectsStayInactiveInPlayers) {
    // Replaces Main at once, so Get now searches the new scene.
    ASSERT_TRUE(rt.LoadSceneNow("EditorTools"));
    // The expected value follows the build: active and woken once in the editor, inactive and
    // never woken in a player.
    EXPECT_EQ(Get("Cheats").ActiveSelf(), engine::Application::isEditor());
    EXPECT_TRUE(Get("Game").ActiveSelf());
    EXPECT_EQ(std::count(g_woke.begin(), g_woke.end(), "cheats"), engine::Application::isEditor() ? 1 : 0);
}

TEST_F(ContentLoadingTest, TemplatesInListsAFolderWithItsSubfoldersInPathOrder) {
    using Names = std::vector<std::string>;
    // Sapling lies in the subfolder Props/Small, whose path sorts before Props/Tree.
    EXPECT_EQ(content->TemplatesIn("Props"), (Names{"BigTree", "Leaves", "Sapling", "Tree"}));
    EXPECT_EQ(content->TemplatesIn("Props/"), content->TemplatesIn("Props"));
    EXPECT_EQ(content->TemplatesIn("Props/Small"), (Names{"Sapling"}));
    EXPECT_EQ(content->TemplatesIn("Pool"), (Names{"Beacon", "Crate"}));
    EXPECT_TRUE(content->TemplatesIn("Prop").empty());  // a folder, not a name prefix
    EXPECT_TRUE(content->HasTemplate("Tree"));
    // Templates are known by bare name; the folder is not part of it.
    EXPECT_FALSE(content->HasTemplate("Props/Tree"));
}

TEST_F(ContentLoadingTest, TemplateRootComponentsAreKnownWithoutBuilding) {
    // Counted before and after the queries, to show that they add no objects to the scene.
    const size_t objects = rt.ActiveScene().ObjectCount();
    EXPECT_TRUE(content->TemplateRootHasComponent("BigTree", "LoadHealth"));  // through its base
    EXPECT_FALSE(content->TemplateRootHasComponent("Tree", "LoadProbe"));     // only on a child
    EXPECT_FALSE(content->TemplateRootHasComponent("Beacon", "LoadProbe"));   // the name is exact
    EXPECT_TRUE(content->TemplateRootHas<LoadProbe>("Beacon"));               // the class may derive
    EXPECT_FALSE(content->TemplateRootHas<LoadCounter>("Beacon"));
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), objects);
}

TEST_F(ContentLoadingTest, EventListRunsAuthoredCallsThenCodeListeners) {
    engine::GameObject& hidden = Get("Hidden");
    LoadCounter& counter = *Get("Late").GetComponent<LoadCounter>();
    // The listener goes through this handle because Late is destroyed further down. An empty
    // handle then yields -1, where the plain reference would point at a dead object.
    const engine::Ref<LoadCounter> counterRef(&counter);
    std::vector<std::pair<int, bool>> seen;  // what each listener call found
    engine::Subscription sub = Fields().OnUse.AddListener([&] {
        seen.push_back({counterRef ? counterRef->Total : -1, hidden.ActiveSelf()});
    });

    Fields().OnUse.Invoke();
    EXPECT_TRUE(hidden.ActiveSelf());
    EXPECT_EQ(counter.Total, 5);
    // The listener saw the total already at 5 and Hidden already active, so it ran after the
    // authored calls.
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{5, true}}));

    ASSERT_EQ(Fields().Stages.size(), 2u);
    Fields().Stages[1].OnEnter.Invoke();
    // The second stage adds 2 to the same counter: 5 + 2 = 7.
    EXPECT_EQ(counter.Total, 7);

    // A destroyed target is skipped; the other calls and the listener still run.
    hidden.SetActive(false);
    engine::Destroy(&Get("Late"));
    // Destruction waits for the end of the frame, so a step is needed before the target is really
    // gone.
    rt.Step(1.0f / 60);
    Fields().OnUse.Invoke();
    EXPECT_TRUE(hidden.ActiveSelf());
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{5, true}, {-1, true}}));
}

}  // namespace

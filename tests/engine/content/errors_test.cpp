/*
 * Checks how content loading fails: which file, object path, component and field a ContentError
 * carries, and what state the engine is left in. Small asset and behaviour types are registered by
 * name, and JSON fixtures under one root folder fill them with bad values. The table test loads
 * one scene per row through LoadFailure and compares the caught error part by part. The remaining
 * tests cover the wording of the message, the layer-name hook, very deep nesting, duplicate
 * template names and failures in Instantiate and LoadAsset. The type registry and the layer hook
 * are shared by the whole process, so a test that sets the hook has to clear it again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/source_file.h"
#include "engine/content/template_ref.h"
#include "engine/core/event_list.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"
#include "engine/math/animation_curve.h"

namespace {

using ::testing::HasSubstr;

// Relative to the working directory, so the tests have to be started from the folder that contains
// "tests".
const std::string kRoot = "tests/engine/content/fixtures/errors";

// The integer makes two refusals possible: 2.5 is no integer, and 3000000000 is above the 32-bit
// maximum of 2147483647.
class ErrLoot final : public engine::Asset {
public:
    int Value = 0;
    static void Describe(engine::Fields<ErrLoot>& f) { f.Field("Value", &ErrLoot::Value); }
};

// Has a double use: Owner is a scene reference, which an asset may not hold, and a note is also
// the wrong type for ErrHealth's Drop.
class ErrNote final : public engine::Asset {
public:
    std::string Text;
    engine::Ref<engine::GameObject> Owner;
    static void Describe(engine::Fields<ErrNote>& f) {
        f.Field("Text", &ErrNote::Text);
        f.Field("Owner", &ErrNote::Owner);
    }
};

class ErrHealth final : public engine::Behaviour {
public:
    float Max = 0;
    ErrLoot* Drop = nullptr;
    ErrNote* Note = nullptr;
    engine::Ref<engine::GameObject> Target;
    // Resolving this takes two steps, finding the object and then finding an ErrHealth on it.
    // Target needs only the first, so the two fields fail with different messages.
    engine::Ref<ErrHealth> Buddy;
    static void Describe(engine::Fields<ErrHealth>& f) {
        f.Field("Max", &ErrHealth::Max);
        f.Field("Drop", &ErrHealth::Drop);
        f.Field("Note", &ErrHealth::Note);
        f.Field("Target", &ErrHealth::Target);
        f.Field("Buddy", &ErrHealth::Buddy);
    }
};

// A record read by a codec that asks the JSON library directly, which throws its own exceptions.
struct ErrSpot {
    int x = 0;
};

}  // namespace

// A specialisation of an engine template can't be written inside the unnamed namespace, which is
// why that namespace is closed above and opened again below. It has to stand before
// ErrSpawner::Describe, which hands an ErrSpot member to Field.
template <>
struct engine::FieldCodec<ErrSpot> {
    // at() throws the library's own out_of_range when "x" is missing, and get<int>() throws its
    // type_error for a non-number. Nothing is caught here, so turning either into a ContentError
    // with a place is left to the loader.
    static void Read(ErrSpot& out, const nlohmann::json& j, LoadContext&) { out.x = j.at("x").get<int>(); }
};

namespace {

class ErrSpawner final : public engine::Behaviour {
public:
    engine::TemplateRef Spawn;
    engine::EventList OnClick;
    engine::AnimationCurve Curve;
    glm::vec4 Tint{1.0f};
    // Count and Stops start inside the ranges given in Describe, so a scene that leaves them out
    // does not start from a value the ranges forbid.
    int Count = 1;
    std::vector<int> Stops{1};
    ErrSpot Spot;
    static void Describe(engine::Fields<ErrSpawner>& f) {
        f.Field("Spawn", &ErrSpawner::Spawn);
        f.Field("OnClick", &ErrSpawner::OnClick);
        f.Field("Curve", &ErrSpawner::Curve);
        f.Field("Tint", &ErrSpawner::Tint);
        f.Field("Count", &ErrSpawner::Count, engine::Range{1, 10});
        f.Field("Stops", &ErrSpawner::Stops, engine::Range{1, 4});
        f.Field("Spot", &ErrSpawner::Spot);
    }
};

// Refuses, once its paths are bound, to be built without the door it opens.
class ErrGate final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Door;
    static void Describe(engine::Fields<ErrGate>& f) { f.Field("Door", &ErrGate::Door); }
    void CheckContent(engine::ContentCheck& check) const override {
        // An unset Door tests false whether the scene left it out or gave null, and both cases
        // expect this same reason. The first argument is what the error later returns from
        // Field().
        if (!Door) check.Fail("Door", "a gate needs its door");
    }
};

// Several tests in one process call this, so the same names are registered again and again in the
// one registry. The strings are the names that the table expects back from Component().
void RegisterTypes() {
    auto& reg = engine::TypeRegistry::Instance();
    reg.RegisterComponent<ErrHealth>("ErrHealth");
    reg.RegisterComponent<ErrSpawner>("ErrSpawner");
    reg.RegisterComponent<ErrGate>("ErrGate");
    reg.RegisterAsset<ErrLoot>("ErrLoot");
    reg.RegisterAsset<ErrNote>("ErrNote");
}

// Loads a scene that must fail and hands back the error.
engine::ContentError LoadFailure(engine::Runtime& rt, std::string_view scene) {
    // LoadSceneNow loads during the call, so the error surfaces inside this try. LoadScene would
    // put the load off to the end of a frame.
    try {
        rt.LoadSceneNow(scene);
    } catch (const engine::ContentError& e) {
        // Returned by value, because the caught object is gone once the handler ends.
        return e;
    }
    // Reached only when the load succeeded. Throwing ends the calling test, so no caller goes on
    // to compare a made-up error.
    throw std::runtime_error("scene " + std::string(scene) + " loaded without an error");
}

// One row of the table. The file, object path, component and field must match exactly, while the
// message needs only to be contained in the reason.
struct ErrorCase {
    const char* scene;
    // The file that holds the bad value, which need not be the scene: the scene FieldInTemplate
    // expects templates/BadRock.json here.
    const char* file;  // below the content folder
    const char* objectPath;
    const char* component;
    const char* field;
    const char* message;  // a fragment of the reason
};

// The large numbers are picked to pass one limit and break the next. 1e400 is beyond a double
// (about 1.8e308), so the parser itself refuses it before any object exists, and only a key can be
// named. 1e39 fits a double but not a float (about 3.4e38), so the field's own check refuses it
// and the object path is known. 4294967305 is 2^32 + 9: cut down to 32 bits it would become 9, a
// valid layer, so the range must be checked before narrowing.
const ErrorCase kCases[] = {
    {"BadNumber", "scenes/BadNumber.json", "/World/Tree 3", "ErrHealth", "Max",
     "expected a number, got \"x\""},
    {"UnknownType", "scenes/UnknownType.json", "/Rock", "Damagble", "", "unknown component type"},
    {"UnknownField", "scenes/UnknownField.json", "/Rock", "ErrHealth", "Maxx", "no such field"},
    {"NotAComponent", "scenes/NotAComponent.json", "/Rock", "ErrLoot", "",
     "data asset type, not a component"},
    {"UnknownKey", "scenes/UnknownKey.json", "/Rock", "", "positon", "unknown key"},
    {"BadPosition", "scenes/BadPosition.json", "/Rock", "", "position", "expected a list of 3 numbers"},
    {"LayerName", "scenes/LayerName.json", "/Rock", "", "layer", "no layer names are set up"},
    {"SceneShape", "scenes/SceneShape.json", "", "", "object", "unknown key"},
    {"BadJson", "scenes/BadJson.json", "", "", "", "invalid JSON: parse error at line 3, column 30"},
    {"UnknownTemplate", "scenes/UnknownTemplate.json", "/Thing", "", "template",
     "unknown template \"Missing\""},
    {"BrokenTemplateFile", "templates/Broken.json", "", "", "",
     "invalid JSON: parse error at line 1, column 17"},
    // A bad value inside a template names the template file and the copy's place in the scene.
    {"FieldInTemplate", "templates/BadRock.json", "/Quarry/Rock 2", "ErrHealth", "Max", "got \"lots\""},
    // The same field given by an override names the scene file.
    {"FieldInOverride", "scenes/FieldInOverride.json", "/Rock 1", "ErrHealth", "Max", "got true"},
    {"TemplateCycle", "templates/CycleB.json", "/CycleA/CycleB/CycleA", "", "template",
     "template cycle: CycleA > CycleB > CycleA"},
    {"UnknownTemplateRef", "scenes/UnknownTemplateRef.json", "/Rock", "ErrSpawner", "Spawn",
     "unknown template \"Ghost\""},
    {"UnknownAsset", "scenes/UnknownAsset.json", "/Rock", "ErrHealth", "Drop", "unknown asset \"Nothing\""},
    {"WrongAssetType", "scenes/WrongAssetType.json", "/Rock", "ErrHealth", "Drop",
     "asset \"Letter\" is a ErrNote, not a ErrLoot"},
    {"BadAssetUse", "assets/Broken/BadLoot.json", "", "ErrLoot", "Value", "expected an integer, got 2.5"},
    {"PathInAsset", "assets/Broken/Haunted.json", "", "ErrNote", "Owner", "cannot refer to scene objects"},
    {"UnresolvedPath", "scenes/UnresolvedPath.json", "/World/Rock", "ErrHealth", "Target",
     "no object at \"/World/Nowhere\""},
    {"MissingComponent", "scenes/MissingComponent.json", "/Rock", "ErrHealth", "Buddy",
     "object \"Plain\" has no ErrHealth"},
    {"EventUnknownOp", "scenes/EventUnknownOp.json", "/Button", "ErrSpawner", "OnClick",
     "call 1: ErrHealth has no operation \"Explode\""},
    {"EventTargetMissing", "scenes/EventTargetMissing.json", "/Button", "ErrSpawner", "OnClick",
     "no object at \"/Door\""},
    {"BadCurve", "scenes/BadCurve.json", "/Rock", "ErrSpawner", "Curve", "keys 1 and 2 share the time 1"},
    {"BadColour", "scenes/BadColour.json", "/Rock", "ErrSpawner", "Tint", "expected a colour"},
    {"HugeNumber", "assets/Broken/HugeLoot.json", "", "ErrLoot", "Value",
     "3000000000 does not fit the field's 32-bit integer"},
    {"CountOutOfRange", "scenes/CountOutOfRange.json", "/Rock", "ErrSpawner", "Count", "0 is outside 1..10"},
    {"EmptyList", "scenes/EmptyList.json", "/Rock", "ErrSpawner", "Stops", "0 is outside 1..4"},
    {"DeepNesting", "scenes/DeepNesting.json", "", "", "", "nested deeper than 100 levels"},
    // Numbers too big for their type, in any kind of file: the parser's own overflow names the key
    // it was under, a value beyond the field's type names the field.
    {"OverflowInScene", "scenes/OverflowInScene.json", "", "", "Max",
     "invalid JSON: number overflow parsing '1e400'"},
    {"OverflowInTemplate", "templates/OverflowRock.json", "", "", "Max", "number overflow parsing '-1e400'"},
    {"OverflowInAsset", "assets/Broken/OverflowLoot.json", "", "", "Value",
     "number overflow parsing '1e400'"},
    {"FloatOverflow", "scenes/FloatOverflow.json", "/Rock", "ErrHealth", "Max",
     "1e+39 does not fit the field's 32-bit number"},
    {"PositionOverflow", "scenes/PositionOverflow.json", "/Rock", "", "position",
     "does not fit the field's 32-bit number"},
    {"LayerOverflow", "scenes/LayerOverflow.json", "/Rock", "", "layer",
     "a layer number is 0 to 31, got 4294967305"},
    // A component's own check, once the copy is bound, names the file that gave (or left out) the field.
    {"MissingDoor", "scenes/MissingDoor.json", "/Gate", "ErrGate", "Door", "a gate needs its door"},
    {"DoorNulled", "scenes/DoorNulled.json", "/Gate", "ErrGate", "Door", "a gate needs its door"},
    // Whatever a codec lets the JSON library throw is a content error too.
    {"CodecThrows", "scenes/CodecThrows.json", "/Rock", "ErrSpawner", "Spot", "key 'x' not found"},
};

TEST(ContentErrorsTest, EachErrorNamesFileObjectPathComponentAndField) {
    RegisterTypes();
    for (const ErrorCase& c : kCases) {
        SCOPED_TRACE(c.scene);
        // A fresh runtime for each row, so nothing left by one failed load can affect the next.
        engine::Runtime rt;
        // The root also holds the broken files, so adding the system must not throw because of
        // them. Their errors are due only when a scene uses them, inside LoadFailure.
        rt.AddSystem<engine::Content>(kRoot);
        const engine::ContentError e = LoadFailure(rt, c.scene);
        EXPECT_EQ(e.File(), kRoot + "/" + c.file);
        EXPECT_EQ(e.ObjectPath(), c.objectPath);
        EXPECT_EQ(e.Component(), c.component);
        EXPECT_EQ(e.Field(), c.field);
        EXPECT_THAT(e.Message(), HasSubstr(c.message));
        // Message() holds the reason alone, whereas what() must carry the file as well, since that
        // is the text a log would show.
        EXPECT_THAT(e.what(), HasSubstr(kRoot + "/" + c.file));
        EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
}

// Deep enough to overflow the stack of anything that walks it recursively, even without ASan.
TEST(ContentErrorsTest, HostileNestingIsRefusedNotOverflowed) {
    // The process id keeps test processes running at the same time from writing to the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("timberhold-deep-" + std::to_string(::getpid()) + ".json");
    // The brackets balance, so the text is valid JSON and depth is the only ground for refusing
    // it. The stream is a temporary that closes at the end of this statement, so the file is
    // complete before Load opens it.
    std::ofstream(file) << std::string(100'000, '[') << std::string(100'000, ']');
    try {
        // The second argument is the name that errors report, which is why File() below gives
        // "deep.json" and not the temporary path.
        engine::SourceFile::Load(file, "deep.json");
        // ADD_FAILURE lets the test run on to the removal of the file, where FAIL would return at
        // once.
        ADD_FAILURE() << "a file nested 100000 deep was accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), "deep.json");
        EXPECT_THAT(e.Message(), HasSubstr("nested deeper than"));
    }
    std::filesystem::remove(file);
}

TEST(ContentErrorsTest, MessageReadsFileThenPathAndComponentThenField) {
    RegisterTypes();
    engine::Runtime rt;
    rt.AddSystem<engine::Content>(kRoot);
    // Compares the whole text, so a change to the separators or the order of parts shows up here.
    // Both strings are temporaries, and the comparison finishes before they are destroyed.
    EXPECT_STREQ(
        LoadFailure(rt, "BadNumber").what(),
        (kRoot +
         "/scenes/BadNumber.json: /World/Tree 3/ErrHealth: field \"Max\": expected a number, got \"x\"")
            .c_str());
    // With no file to read there is no object or field to name, so the reason follows the path
    // directly. The same runtime is used again after the failed load above.
    EXPECT_STREQ(LoadFailure(rt, "Nowhere").what(), (kRoot + "/scenes/Nowhere.json: no such scene").c_str());
}

TEST(ContentErrorsTest, UnknownLayerNameIsAnError) {
    RegisterTypes();
    engine::Runtime rt;
    rt.AddSystem<engine::Content>(kRoot);
    // A static hook that maps a name to a layer number, with -1 for an unknown name. "Damagable"
    // gives 9, and "Lava" gives -1 and so the error below.
    engine::Content::LayerByName = [](std::string_view name) { return name == "Damagable" ? 9 : -1; };
    // The same scene fails in the table test, where no hook is set.
    EXPECT_NO_THROW(rt.LoadSceneNow("LayerName"));
    EXPECT_EQ(rt.ActiveScene().Find("Rock")->Layer(), 9);
    const engine::ContentError e = LoadFailure(rt, "UnknownLayer");
    // Without this reset the hook would outlive the test, and the table's LayerName row, which
    // expects that no names are set up, would depend on the order in which tests run.
    engine::Content::LayerByName = nullptr;
    EXPECT_EQ(e.Field(), "layer");
    EXPECT_THAT(e.Message(), HasSubstr("unknown layer \"Lava\""));
}

TEST(ContentErrorsTest, DuplicateNamesStopTheIndex) {
    engine::Runtime rt;
    try {
        // Names are indexed while the system is being added, so the clash is reported here, before
        // any scene asks for a Rock. Both paths must appear, since either file may be the one to
        // rename.
        rt.AddSystem<engine::Content>("tests/engine/content/fixtures/duplicate");
        FAIL() << "two templates named Rock were accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("templates/A/Rock.json"));
        EXPECT_THAT(e.what(), HasSubstr("templates/B/Rock.json"));
    }
    // The runtime whose AddSystem has just failed is used again, and a missing folder gives the
    // same error type as bad content.
    EXPECT_THROW(rt.AddSystem<engine::Content>("tests/engine/content/fixtures/no_such_folder"),
                 engine::ContentError);
}

TEST(ContentErrorsTest, FailedInstantiateLeavesNothingBehind) {
    RegisterTypes();
    engine::Runtime rt;
    engine::Content& content = rt.AddSystem<engine::Content>(kRoot);
    EXPECT_THROW(content.Instantiate("BadRock"), engine::ContentError);
    EXPECT_THROW(content.Instantiate("NoSuchTemplate"), engine::ContentError);
    // Destruction may wait for the end of a frame, so one step runs before the objects are
    // counted.
    rt.Step(1.0f / 60);
    EXPECT_EQ(rt.ActiveScene().ObjectCount(), 0u);
    // A good template must still build after the two failures.
    EXPECT_NE(content.Instantiate("GoodRock"), nullptr);
}

TEST(ContentErrorsTest, FailedAssetIsNotKeptHalfRead) {
    RegisterTypes();
    engine::Runtime rt;
    engine::Content& content = rt.AddSystem<engine::Content>(kRoot);
    EXPECT_THROW(content.LoadAsset<ErrLoot>("BadLoot"), engine::ContentError);
    // The second call tells a real failure from a cached one: had the first left a half-read asset
    // behind, this call could return it instead of throwing.
    EXPECT_THROW(content.LoadAsset<ErrLoot>("BadLoot"), engine::ContentError);
    EXPECT_TRUE(content.LoadedAssets().empty());
    // A request with the wrong type must not spoil the asset, as the next line loads the same name
    // with the right one.
    EXPECT_THROW(content.LoadAsset<ErrLoot>("Letter"), engine::ContentError);  // an ErrNote
    EXPECT_EQ(content.LoadAsset<ErrNote>("Letter").Text, "hello");
}

}  // namespace

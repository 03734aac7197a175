/*
 * Runs small scenes in an engine runtime and checks the start-up resolution change and the
 * screen-shape helpers from outside, through log lines, preferences, screen size and the scene
 * names asked for. The first half builds a FirstScene for a chosen display size, steps it frame by
 * frame and looks at how the change ends. The second half captures a camera view with BuildView
 * and compares the numbers derived from it. Display size, preferences and several flags are shared
 * by the whole process, so the fixtures set or restore them around the tests.
 */
#include "game/core/resolution_script.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/screen.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "game/core/aspect_ratio_scaler.h"
#include "game/core/developer_tools.h"
#include "game/core/platform_utils.h"
#include "game/core/screen_utils.h"
#include "game/game_types.h"

namespace {

using engine::Prefs;
using engine::Screen;

constexpr const char* kTimedOut = "ResolutionAlreadyTimedOut";
constexpr const char* kEnded = "Resolution change ended. Loading InitialScene";

// The first start-up scene: a camera, the resolution component and the developer overlay with its
// confirmation button. `deviceApplies` false stands for a device that ignores resolution requests.
class FirstScene {
public:
    FirstScene(bool deviceApplies, bool overlayActive) {
        // Without this system a request stays pending and the screen keeps its size, which is how
        // the time-out path is reached.
        if (deviceApplies) rt.AddSystem<engine::PlatformSystem>();
        // Records the name and builds nothing, so a load request can be checked without the next
        // scene's content. The lambda holds `this`, so a FirstScene must stay where it was
        // constructed.
        rt.SetSceneBuilder([this](std::string_view name, engine::Scene&) {
            loads.emplace_back(name);
            return true;
        });
        engine::Scene& scene = rt.ActiveScene();
        camera = scene.CreateUnbuilt("StartupCamera");
        camera->AddComponent<engine::Camera>();
        overlay = scene.CreateUnbuilt("DevOverlay");
        overlay->SetActive(overlayActive);
        overlay->AddComponent<DeveloperTools>();
        button = scene.CreateUnbuilt("Confirm", &overlay->transform());
        engine::GameObject* holder = scene.CreateUnbuilt("Resolution");
        script = holder->AddComponent<ResolutionScript>();
        // The references are wired, and the overlay's active state is set, while the objects are
        // still unbuilt, because the component decides on developer mode as soon as Awaken runs.
        script->developerGameobject = overlay;
        script->developerConfirmationButton = button;
        script->currentCamera = camera->GetComponent<engine::Camera>();
        scene.Awaken({camera, overlay, holder});
        // The stand-in loader unloads this scene; keep the pieces so the test can look at them after.
        for (engine::GameObject* g : {camera, holder}) engine::DontDestroyOnLoad(g);
    }

    void Step(float dt = 1.0f / 60.0f) { rt.Step(dt); }
    // Frames until the next scene is asked for (or the time runs out); true if it was.
    bool RunUntilLoad(float seconds) {
        // The time is a frame budget: 3 seconds is at most 180 steps of 1/60 s. A load already
        // recorded returns true without a step.
        for (int i = 0; i < int(seconds * 60) && loads.empty(); ++i) Step();
        return !loads.empty();
    }

    engine::Runtime rt;
    engine::LogCapture log;
    std::vector<std::string> loads;
    engine::GameObject* camera;
    // Not kept across the load, and destroyed earlier when developer mode is off, so read it
    // before that point or through an engine::Ref. The same goes for the button, which is its
    // child.
    engine::GameObject* overlay;
    engine::GameObject* button;
    ResolutionScript* script;
};

class ResolutionTest : public ::testing::Test {
protected:
    ResolutionTest() {
        Prefs::Install(store.get());
        RegisterGameTypes();
        DeveloperTools::DebugMode = false;
        ResolutionScript::ForceDeveloper = false;
    }
    // Runs before the store member is destroyed, so Prefs is not left pointing at a dead store.
    // The display size goes back to 1080x1920 for the next test.
    ~ResolutionTest() override {
        ResolutionScript::ForceDeveloper = false;
        Screen::SetDisplaySize(1080, 1920);
        Prefs::Install(nullptr);
    }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
};

TEST_F(ResolutionTest, LargeDisplaysAreLoweredOnceAndOthersLeftAlone) {
    struct Case {
        int w, h;
        bool timedOutBefore;
        std::optional<std::pair<int, int>> requested;
    };
    // For 1440x3120 the expected size is 70% of the display: 1440 * 0.7 = 1008 and 3120 * 0.7 =
    // 2184. For 1080x2340 that would be 756 wide, but the expected width is 800 and the height
    // keeps the aspect ratio: 2340 * 800 / 1080 = 1733.3, cut to 1733. Displays 800 or 720 wide
    // expect no request.
    const Case cases[] = {
        {1080, 2340, false, std::pair{800, 1733}}, {1440, 3120, false, std::pair{1008, 2184}},
        {1200, 1920, false, std::pair{840, 1344}}, {800, 1280, false, std::nullopt},
        {720, 1280, false, std::nullopt},          {1080, 2340, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << (c.timedOutBefore ? " timed out before" : ""));
        store->DeleteAll();
        if (c.timedOutBefore) Prefs::SetInt(kTimedOut, 0);  // the key's presence is what counts
        Screen::SetDisplaySize(c.w, c.h);
        FirstScene s(true, false);
        s.Step();
        EXPECT_TRUE(
            s.log.Contains("Initial screen resolution: " + std::to_string(c.w) + "/" + std::to_string(c.h)));

        ASSERT_TRUE(s.RunUntilLoad(3));
        EXPECT_EQ(s.loads, (std::vector<std::string>{"Tarvex_SecondScene"}));
        EXPECT_EQ(s.log.Count(kEnded), 1);
        if (c.requested) {
            const auto [w, h] = *c.requested;
            EXPECT_TRUE(
                s.log.Contains("Setting resolution to: " + std::to_string(w) + "/" + std::to_string(h)));
            EXPECT_EQ(s.script->targetWidth, w);
            EXPECT_EQ(s.script->targetHeight, h);
            EXPECT_EQ(Screen::width(), w);
            EXPECT_EQ(Screen::height(), h);
            EXPECT_TRUE(s.log.Contains("Resolution change successfull"));
            // A success must leave the key absent, since its presence would suppress the request
            // on the next launch.
            EXPECT_FALSE(Prefs::HasKey(kTimedOut));
        } else {
            EXPECT_TRUE(s.log.Contains("No need to change resolution."));
            EXPECT_FALSE(s.log.Contains("Setting resolution to"));
            EXPECT_EQ(Screen::width(), c.w);
            EXPECT_EQ(Screen::height(), c.h);
        }
    }
}

TEST_F(ResolutionTest, CameraIsOffWhileTheResolutionChanges) {
    Screen::SetDisplaySize(1080, 2340);
    // No platform system here, so the request stays pending and the camera can be looked at
    // between the request and the time-out.
    FirstScene s(false, false);
    EXPECT_TRUE(s.camera->ActiveSelf());
    for (int i = 0; i < 60 && !Screen::HasPendingResolution(); ++i) s.Step();
    ASSERT_TRUE(Screen::HasPendingResolution());
    EXPECT_FALSE(s.camera->ActiveSelf());
    ASSERT_TRUE(s.RunUntilLoad(3));
    EXPECT_TRUE(s.camera->ActiveSelf());
}

TEST_F(ResolutionTest, IgnoredRequestTimesOutAndIsNeverRepeatedOnThisDevice) {
    Screen::SetDisplaySize(1080, 2340);
    {
        // This block is the first launch. Leaving it ends that runtime, while the fixture's store
        // survives and carries the key to the second launch.
        FirstScene s(false, false);
        for (int i = 0; i < 110; ++i) s.Step();  // 1.83 s: still waiting
        EXPECT_TRUE(s.loads.empty());
        // Adds at most 60 frames, so the load must come by about 2.83 s, after the 2 s time-out.
        ASSERT_TRUE(s.RunUntilLoad(1));
        EXPECT_EQ(Prefs::GetInt(kTimedOut, 0), 1);
        EXPECT_TRUE(s.log.Contains("Resolution change timeout"));
        EXPECT_FALSE(s.log.Contains("Resolution change successfull"));
        EXPECT_EQ(s.log.Count(kEnded), 1);
    }
    Screen::SetDisplaySize(1080, 2340);
    FirstScene next(true, false);
    ASSERT_TRUE(next.RunUntilLoad(1));
    EXPECT_TRUE(next.log.Contains("No need to change resolution."));
    EXPECT_EQ(Screen::width(), 1080);
}

TEST_F(ResolutionTest, WatcherAndTimeOutInTheSameFrameEndTheChangeOnce) {
    Screen::SetDisplaySize(1080, 2340);
    FirstScene s(false, false);
    for (int i = 0; i < 60 && !Screen::HasPendingResolution(); ++i) s.Step();
    ASSERT_TRUE(Screen::HasPendingResolution());
    for (int i = 0; i < 100; ++i) s.Step();  // 1.67 s of the 2 s time-out
    ASSERT_TRUE(s.loads.empty());

    // The display lands on the target late: the watcher sees it in the frame the time-out ends.
    Screen::SetDisplaySize(800, 1733);
    // One long frame moves the time since the request from about 1.67 s to 2.17 s, past the 2 s
    // limit, while the screen already matches the target. Both ending conditions hold in this
    // frame; the time-out is the one reported, and the ending must not run twice.
    s.Step(0.5f);
    EXPECT_TRUE(s.log.Contains("Resolution change timeout"));
    EXPECT_EQ(s.log.Count(kEnded), 1);
    EXPECT_FALSE(s.log.Contains("Resolution change successfull"));
    EXPECT_EQ(s.loads, (std::vector<std::string>{"Tarvex_SecondScene"}));
}

TEST_F(ResolutionTest, DeveloperModeIsDecidedAtCreation) {
    struct Case {
        const char* name;
        bool overlayActive;
        // Of the stored values tried, 1 turns the mode on while 0 and 2 leave it off; no value
        // means the key is absent.
        std::optional<int> storedSwitch;
        bool forced;
        bool debug;
    };
    const Case cases[] = {
        {"nothing", false, std::nullopt, false, false},
        {"overlay active in the scene", true, std::nullopt, false, true},
        {"stored switch on", false, 1, false, true},
        {"stored switch off", false, 0, false, false},
        {"stored switch another value", false, 2, false, false},
        {"program option", false, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        if (c.storedSwitch) Prefs::SetInt(ResolutionScript::DeveloperModeForcedByUserKey, *c.storedSwitch);
        ResolutionScript::ForceDeveloper = c.forced;
        // Seeded with the opposite of the expected value, so the check passes only if creating the
        // scene writes the flag.
        DeveloperTools::DebugMode = !c.debug;
        Screen::SetDisplaySize(720, 1280);
        FirstScene s(true, c.overlayActive);
        // The overlay is destroyed in the first frame when developer mode is off. The Ref then
        // reads false where the raw pointer would dangle.
        engine::Ref<engine::GameObject> overlay = s.overlay;

        // Checked before a step is run, which pins the decision to creation rather than to the
        // first frame.
        EXPECT_EQ(DeveloperTools::DebugMode, c.debug);
        EXPECT_EQ(s.script->developerConfirmation, c.debug);
        EXPECT_EQ(s.button->ActiveSelf(), c.debug);
        s.Step();
        EXPECT_EQ(bool(overlay), c.debug);
        if (c.debug) {
            EXPECT_TRUE(overlay->ActiveSelf());
            EXPECT_FALSE(s.RunUntilLoad(2));  // waits for the developer
            EXPECT_FALSE(s.log.Contains("No need to change resolution."));
            s.script->SetDeveloperConfirmed();
            EXPECT_FALSE(s.button->ActiveSelf());
        }
        EXPECT_TRUE(s.RunUntilLoad(1));
    }
}

TEST_F(ResolutionTest, ConfirmationIsAnOperationTheButtonCanCall) {
    ResolutionScript::ForceDeveloper = true;
    FirstScene s(true, false);
    ASSERT_TRUE(s.script->developerConfirmation);
    // Finds the method by its registered name, so it depends on the fixture's RegisterGameTypes.
    // The flag is true while confirmation is awaited and false once it is given.
    EXPECT_TRUE(engine::TypeRegistry::Instance().CallOperation(*s.script, "SetDeveloperConfirmed", {}));
    EXPECT_FALSE(s.script->developerConfirmation);
}

// Aspect classification and layout helpers, through the view ScreenUtils captures.
class ScreenShapeTest : public ::testing::Test {
protected:
    ScreenShapeTest() { RegisterGameTypes(); }
    ~ScreenShapeTest() override {
        Screen::SetDisplaySize(1080, 1920);
        ScreenUtils::orthographicSize = savedSize;
        ScreenUtils::aspect = savedAspect;
        ScreenUtils::ASPECT_RATIO = savedRatio;
    }

    // The main camera and ScreenUtils built like a scene: ScreenUtils wakes before the camera does.
    void BuildView(float orthographicSize) {
        rt.ResetScene();
        engine::Scene& scene = rt.ActiveScene();
        engine::GameObject* cam = scene.CreateUnbuilt("Main Camera");
        cam->SetTag("MainCamera");
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->Orthographic = true;
        camera->OrthographicSize = orthographicSize;
        cam->AddComponent<ScreenUtils>();
        scene.Awaken(*cam);
    }

    // Initialised before a test body can call BuildView, so these hold the earlier values for the
    // destructor to put back.
    const float savedSize = ScreenUtils::orthographicSize;
    const float savedAspect = ScreenUtils::aspect;
    const float savedRatio = ScreenUtils::ASPECT_RATIO;
    engine::Runtime rt;
};

TEST_F(ScreenShapeTest, DisplaysAreClassifiedByHeightOverWidth) {
    struct Case {
        int w, h;
        AspectRatio shape;
    };
    // Height over width for some rows: 1920 / 1080 = 1.78, 1280 / 768 = 1.67, 2388 / 1668 = 1.43,
    // 2688 / 1242 = 2.16. RATIO_2_2 is both the 2:1 shape and the result when no ratio matches, as
    // the square 1000x1000 row shows.
    const Case cases[] = {
        {1080, 1920, AspectRatio::RATIO_9_16},      {768, 1280, AspectRatio::RATIO_3_5},
        {1536, 2048, AspectRatio::RATIO_3_4},       {640, 960, AspectRatio::RATIO_2_3},
        {800, 1280, AspectRatio::RATIO_5_8},        {1242, 2688, AspectRatio::RATIO_19x5_9},
        {1668, 2388, AspectRatio::RATIO_IPADPRO11}, {1080, 2400, AspectRatio::RATIO_20_9},
        {1080, 2160, AspectRatio::RATIO_2_2},       {1000, 1000, AspectRatio::RATIO_2_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetDisplaySize(c.w, c.h);
        BuildView(7);
        const float aspect = float(c.w) / float(c.h);
        ASSERT_NE(ScreenUtils::MainCamera.Get(), nullptr);
        EXPECT_FLOAT_EQ(ScreenUtils::orthographicSize, 7);
        EXPECT_FLOAT_EQ(ScreenUtils::aspect, aspect);
        EXPECT_FLOAT_EQ(ScreenUtils::ASPECT_RATIO, aspect);
        // The orthographic size is half the visible height, so 7 gives 14; at 1080x1920 the width
        // is 14 * 0.5625 = 7.875.
        EXPECT_FLOAT_EQ(ScreenUtils::ScreenHeight(), 14);
        EXPECT_FLOAT_EQ(ScreenUtils::ScreenWidth(), 14 * aspect);
        EXPECT_EQ(PlatformUtils::GetAspectRatio(), c.shape);
    }
}

TEST_F(ScreenShapeTest, NothingCapturedClassifiesAsNoKnownShape) {
    ScreenUtils::orthographicSize = 0;
    ScreenUtils::aspect = 0;
    EXPECT_EQ(PlatformUtils::GetAspectRatio(), AspectRatio::RATIO_2_2);
}

TEST_F(ScreenShapeTest, PercentagesMapOntoTheVisibleArea) {
    Screen::SetDisplaySize(1000, 2000);
    BuildView(10);  // visible 10 x 20 world units
    struct Case {
        float percent, x, y;
    };
    // 0 and 100 percent are the edges and 50 the centre. For 25, x = 10 * 0.25 - 5 = -2.5 and y =
    // 20 * 0.25 - 10 = -5.
    const Case cases[] = {{0, -5, -10}, {25, -2.5f, -5}, {50, 0, 0}, {100, 5, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_FLOAT_EQ(ScreenUtils::PercentToX(c.percent), c.x);
        EXPECT_FLOAT_EQ(ScreenUtils::PercentToY(c.percent), c.y);
        const glm::vec2 xy = ScreenUtils::PercentToXY(c.percent, c.percent);
        EXPECT_FLOAT_EQ(xy.x, c.x);
        EXPECT_FLOAT_EQ(xy.y, c.y);
    }
    // These take a length, not a position: 2.5 of the 10 visible units is 25 percent, whereas the
    // position x = 2.5 lies at 75 percent.
    EXPECT_FLOAT_EQ(ScreenUtils::WidthToPercent(2.5f), 25);
    EXPECT_FLOAT_EQ(ScreenUtils::HeightToPercent(5), 25);
}

TEST_F(ScreenShapeTest, ScalerPicksTheFactorOfTheScreenShape) {
    struct Case {
        int w, h;
        float factor;
    };
    // Factors as set below: 9:16 → 1.1, 19.5:9 → 1.7, and 20:9 shares the 19.5:9 one.
    const Case cases[] = {
        {1080, 1920, 1.1f}, {1242, 2688, 1.7f}, {1080, 2400, 1.7f}, {1080, 2160, 1.6f}, {1536, 2048, 1.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetDisplaySize(c.w, c.h);
        BuildView(5);
        auto* scaler = rt.ActiveScene().CreateObject("Panel")->AddComponent<AspectRatioScaler>();
        // Set after AddComponent on a live scene, so the scaler must use the factors during the
        // step below and not while it is created. They all differ, so a wrong choice shows in the
        // scale.
        scaler->RATIO_9_16 = 1.1f;
        scaler->RATIO_5_8 = 1.2f;
        scaler->RATIO_3_5 = 1.3f;
        scaler->RATIO_3_4 = 1.4f;
        scaler->RATIO_2_3 = 1.5f;
        scaler->RATIO_2_2 = 1.6f;
        scaler->RATIO_19x5_9 = 1.7f;
        scaler->RATIO_IPADPRO11 = 1.8f;
        rt.Step(1.0f / 60.0f);
        const glm::vec3 scale = scaler->transform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, c.factor);
        EXPECT_FLOAT_EQ(scale.y, c.factor);
        EXPECT_FLOAT_EQ(scale.z, c.factor);
    }
}

}  // namespace

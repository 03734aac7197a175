/*
 * Drives the game's start-up over an in-memory preference store, first with scenes built by hand
 * and then with the shipped content. BootTest wakes the managers together through BuildWorld and
 * plays a later launch with Restart, which rebuilds the scene but leaves the store alone.
 * BootChainTest loads the real scenes and follows them from the first to the main one.
 * Preferences, platform, screen, input, log switch and developer flags are static state shared by
 * the whole process, so the fixtures set what they need before each test body runs.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/engine_types.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/screen.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "game/core/app_mgr.h"
#include "game/core/core_events.h"
#include "game/core/developer_tools.h"
#include "game/core/game_settings.h"
#include "game/core/initial_script.h"
#include "game/core/platform_utils.h"
#include "game/core/resolution_script.h"
#include "game/core/save_load_mgr.h"
#include "game/core/screen_utils.h"
#include "game/core/storage.h"
#include "game/game_types.h"
#include "game/world/gmgr.h"
#include "game/world/level.h"

namespace {

using engine::Application;
using engine::Prefs;

class BootTest : public ::testing::Test {
protected:
    BootTest() {
        // Members are initialised before this body runs, so the store is already open when it is
        // installed, and it is in place before a test creates a manager that reads it.
        Prefs::Install(store.get());
        RegisterGameTypes();
        Application::Reset();
        engine::Input::Reset();
        engine::Screen::SetDisplaySize(1080, 1920);
        DeveloperTools::DebugMode = false;
        ResolutionScript::ForceDeveloper = false;
        rt.AddSystem<engine::PlatformSystem>();
        // Scenes get no content here: the builder notes the requested name in loads and reports
        // success, so a test can tell which scene was asked for and when.
        rt.SetSceneBuilder([this](std::string_view name, engine::Scene&) {
            loads.emplace_back(name);
            return true;
        });
    }
    ~BootTest() override {
        Application::Reset();
        engine::Input::Reset();
        engine::Log::SetEnabled(logWasOn);
        // The store still exists at this point, because members are destroyed only after the
        // destructor body, so Prefs lets go of it before it is freed.
        Prefs::Install(nullptr);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(dt);
    }
    // Rounds to the nearest whole frame. 0.18 s is 10.8 frames, plus 0.5 gives 11.3, cut to 11.
    // Without the half, a quotient such as 14.999 would lose a frame.
    void StepSeconds(float seconds) { Step(int(seconds / dt + 0.5f)); }
    // Press and release each get a frame of their own, so repeated calls reach the game as
    // separate presses rather than one held key.
    void PressT() {
        engine::Input::QueueKeyDown(engine::Key::T);
        Step();
        engine::Input::QueueKeyUp(engine::Key::T);
        Step();
    }

    // The main scene's world and managers, built as content builds a scene: all objects first, then
    // woken together. Level is put last so only the creation order can wake it before GMgr.
    void BuildWorld() {
        engine::Scene& scene = rt.ActiveScene();
        engine::GameObject* managers = scene.CreateUnbuilt("Managers");
        managers->AddComponent<GMgr>();
        managers->AddComponent<SaveLoadMgr>();
        managers->AddComponent<GameSettings>();
        managers->AddComponent<AppMgr>();
        engine::GameObject* level = scene.CreateUnbuilt("Level");
        level->AddComponent<Level>();
        scene.Awaken({managers, level});
    }
    // The next start of the game: the main scene anew over the same store.
    void Restart() {
        rt.ResetScene();
        BuildWorld();
    }

    // Declared before the runtime, so it is destroyed after it.
    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
    engine::LogCapture log;
    std::vector<std::string> loads;
    const float dt = 1.0f / 60.0f;
    // Read while the members are initialised, before the constructor or test body can touch the
    // switch; the destructor puts this value back.
    const bool logWasOn = engine::Log::Enabled();
};

// BuildWorld adds Level last, yet GMgr must already find one when it wakes. The launched flag and
// the absent log message show that the first launch went through without waiting.
TEST_F(BootTest, LevelIsCreatedBeforeGMgrWhateverTheSceneOrder) {
    BuildWorld();
    ASSERT_NE(GMgr::Instance(), nullptr);
    ASSERT_NE(Level::Instance(), nullptr);
    EXPECT_TRUE(Storage::FirstTimeAppLaunched.Get());
    EXPECT_FALSE(log.Contains("no Level"));
}

TEST_F(BootTest, FirstLaunchErasesTheStoreBeforeTheSkinCheck) {
    // Values an earlier install or the start-up scenes of this run left behind.
    Prefs::SetInt("ResolutionAlreadyTimedOut", 1);
    // The launched flag is never set here, so BuildWorld treats this filled store as a first
    // launch.
    Prefs::SetInt("DeveloperModeForcedByUserKey", 1);
    Storage::CurrencyMain.Set(500);
    Storage::SkinHelmet.Unlocked.Set(0, true);
    Storage::SkinHelmet.Unlocked.Set(4, true);
    Storage::SkinHelmet.SetSelected(4);

    BuildWorld();

    EXPECT_FALSE(Prefs::HasKey("ResolutionAlreadyTimedOut"));
    EXPECT_FALSE(Prefs::HasKey("DeveloperModeForcedByUserKey"));
    EXPECT_EQ(Storage::CurrencyMain.Get(), 0);
    EXPECT_FALSE(Storage::SkinHelmet.Unlocked.Get(4));
    // The erase took away the unlock written above, so this one comes from the skin step, which
    // must therefore run after it. In the opposite order skin 0 would end up erased as well.
    EXPECT_TRUE(Storage::SkinHelmet.Unlocked.Get(0));
    EXPECT_EQ(Storage::SkinHelmet.Selected(), 0);
    EXPECT_TRUE(Storage::FirstTimeAppLaunched.Get());
}

TEST_F(BootTest, LaterStartsKeepTheStoreAndTheChosenSkin) {
    struct Case {
        const char* name;
        bool helmetZeroUnlocked;
        int selectedAfter;
    };
    // Skin 6 is unlocked and selected in both rows. It stays selected only if skin 0 was already
    // unlocked; otherwise the skin step unlocks skin 0 and selects it, while skin 6 keeps its
    // unlock.
    const Case cases[] = {
        {"skin 0 already unlocked", true, 6},
        {"skin 0 locked", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        // Must follow DeleteAll, which removes the flag too. Without it Restart would be a first
        // launch and would erase the values set below.
        Storage::FirstTimeAppLaunched.Set(true);
        Storage::CurrencyMain.Set(42);
        Storage::SkinHelmet.Unlocked.Set(0, c.helmetZeroUnlocked);
        Storage::SkinHelmet.Unlocked.Set(6, true);
        Storage::SkinHelmet.SetSelected(6);
        Restart();
        EXPECT_EQ(Storage::CurrencyMain.Get(), 42);
        EXPECT_TRUE(Storage::SkinHelmet.Unlocked.Get(0));
        EXPECT_TRUE(Storage::SkinHelmet.Unlocked.Get(6));
        EXPECT_EQ(Storage::SkinHelmet.Selected(), c.selectedAfter);
    }
}

TEST_F(BootTest, AnUnreadableLaunchFlagKeepsAPlayedStore) {
    struct Case {
        const char* name;
        std::function<void()> writeFlag;
    };
    // Taken from the property itself, so the raw writes below land on the very entry it reads.
    const std::string key = Storage::FirstTimeAppLaunched.propertyName;
    // Each row stores the flag in a form its reader does not accept. Even the integer 0 has to
    // lead to a launched game with its coins kept, unlike a store with no flag at all, which is
    // erased.
    const Case cases[] = {
        {"the text 1", [&] { Prefs::SetString(key, "1"); }},
        {"the integer 2", [&] { Prefs::SetInt(key, 2); }},
        {"the integer 0", [&] { Prefs::SetInt(key, 0); }},
        {"a float", [&] { Prefs::SetFloat(key, 1.0f); }},
        {"a null", [&] { Prefs::SetFloat(key, std::nanf("")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        // Cleared for each row, so the message checked below must come from this row's restart.
        log.Clear();
        Storage::CurrencyMain.Set(42);
        Prefs::SetInt("Coin_resource", 300);
        c.writeFlag();
        Restart();
        EXPECT_EQ(Storage::CurrencyMain.Get(), 42);
        // The fallback of -1 tells an erased entry apart from a stored number.
        EXPECT_EQ(Prefs::GetInt("Coin_resource", -1), 300);
        EXPECT_TRUE(log.Contains("treating the game as launched"));
        EXPECT_TRUE(Storage::FirstTimeAppLaunched.Get()) << "rewritten as launched";
    }
}

TEST_F(BootTest, AfterTheDeveloperEraseTheNextStartIsAFirstLaunchAgain) {
    BuildWorld();
    Storage::SkinHelmet.Unlocked.Set(3, true);
    Storage::SkinHelmet.SetSelected(3);

    engine::GameObject* overlay = rt.ActiveScene().CreateObject("DevOverlay");
    auto* tools = overlay->AddComponent<DeveloperTools>();
    // The first tap only asks for confirmation; nothing is erased yet.
    EXPECT_FALSE(tools->Dev_DeleteSavedData());
    EXPECT_TRUE(Storage::SkinHelmet.Unlocked.Get(3));
    EXPECT_TRUE(tools->Dev_DeleteSavedData());
    // The whole store is empty, the launched flag included, and that is what turns the next start
    // into a first launch.
    EXPECT_TRUE(store->Dump().empty());
    EXPECT_TRUE(log.Contains("deleting all saved data"));
    EXPECT_FALSE(Storage::FirstTimeAppLaunched.Get());

    // The next run's first scene writes before the main scene wakes; the first launch erases it.
    Prefs::SetInt("ResolutionAlreadyTimedOut", 1);
    Restart();
    EXPECT_TRUE(Storage::FirstTimeAppLaunched.Get());
    EXPECT_FALSE(Prefs::HasKey("ResolutionAlreadyTimedOut"));
    EXPECT_TRUE(Storage::SkinHelmet.Unlocked.Get(0));
    EXPECT_EQ(Storage::SkinHelmet.Selected(), 0);
}

// The panel asks exactly while an erase is armed; only its Erase button, or the second tap it
// announces, erases.
TEST_F(BootTest, TheEraseConfirmationPanelDecidesWhatTheSecondTapDoes) {
    enum class Answer { Cancel, Erase, SecondTap, LetItLapse };
    const struct {
        const char* name;
        Answer answer;
        bool erased;
    } cases[] = {
        {"cancelled", Answer::Cancel, false},
        {"confirmed on the panel", Answer::Erase, true},
        {"tapped again within the time", Answer::SecondTap, true},
        {"left unanswered", Answer::LetItLapse, false},
    };
    engine::GameObject* overlay = rt.ActiveScene().CreateObject("DevOverlay");
    engine::GameObject* panel = rt.ActiveScene().CreateObject("Erase Confirmation");
    // Hidden to begin with, so finding it active later proves that the first tap showed it.
    panel->SetActive(false);
    auto* tools = overlay->AddComponent<DeveloperTools>();
    tools->eraseConfirmation = engine::Ref<engine::GameObject>(panel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each row, so the store is not empty before the answer and an erase in
        // an earlier row cannot make this one pass.
        Storage::CurrencyMain.Set(77);
        // Confirming does nothing unless an erase is armed. From the second row on, this also
        // shows that the row before left nothing armed.
        EXPECT_FALSE(tools->ConfirmErase()) << "nothing asked yet";
        EXPECT_FALSE(tools->Dev_DeleteSavedData());
        EXPECT_TRUE(panel->ActiveSelf()) << "the question is on screen";
        Step();
        switch (c.answer) {
            case Answer::Cancel:
                tools->CancelErase();
                break;
            case Answer::Erase:
                EXPECT_TRUE(tools->ConfirmErase());
                break;
            case Answer::SecondTap:
                EXPECT_TRUE(tools->Dev_DeleteSavedData());
                break;
            case Answer::LetItLapse:
                // The extra 0.2 s is 12 frames, which takes the wait clearly past the limit. The
                // panel must then close and disarm by itself.
                StepSeconds(DeveloperTools::kEraseConfirmSeconds + 0.2f);
                break;
        }
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_FALSE(tools->EraseArmed());
        EXPECT_FALSE(tools->ConfirmErase()) << "an answered question erases nothing more";
        EXPECT_EQ(Storage::CurrencyMain.Get(), c.erased ? 0 : 77);
        // A zero balance alone could come from a single removed key; the empty dump shows that the
        // erase took everything, and the other rows show that nothing was lost.
        EXPECT_EQ(store->Dump().empty(), c.erased);
    }
}

TEST_F(BootTest, WithoutALevelTheFirstLaunchWaitsForOne) {
    engine::GameObject* managers = rt.ActiveScene().CreateObject("Managers");
    // Added to a live object, so GMgr wakes on its own here instead of together with a Level as in
    // BuildWorld.
    managers->AddComponent<GMgr>();
    EXPECT_TRUE(log.Contains("no Level"));
    // The flag stays unset, so the restart below, which does bring a Level, still counts as the
    // first launch.
    EXPECT_FALSE(Storage::FirstTimeAppLaunched.Get());
    EXPECT_TRUE(Storage::SkinHelmet.Unlocked.Get(0));  // the skin step still runs
    Restart();
    EXPECT_TRUE(Storage::FirstTimeAppLaunched.Get());
}

TEST_F(BootTest, TKeyTogglesTheTimeScale) {
    struct Case {
        float scaleBefore;
        int presses;
        float scaleAfter;
    };
    // A scale close to 5 goes back to 1 and the others here go to 5. Two presses from 1 give 5,
    // then 1. 4.995 is 0.005 away and counts as 5, while 4.98 is 0.02 away and does not, so the
    // tolerance lies between those two.
    const Case cases[] = {{1, 1, 5}, {1, 2, 1}, {2, 1, 5}, {5, 1, 1}, {4.995f, 1, 1}, {4.98f, 1, 5}};
    BuildWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scaleBefore << " x" << c.presses);
        engine::Time::SetTimeScale(c.scaleBefore);
        log.Clear();
        for (int i = 0; i < c.presses; ++i) PressT();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scaleAfter);
        // One message per press shows that a key held for a frame toggles once, which the final
        // scale alone would not show for an even number of presses.
        EXPECT_EQ(log.Count("Timescale"), c.presses);
    }
}

TEST_F(BootTest, LoadLevelRaisesTheWorldEventsAfterTheCoverAndSaveLoadMgrAnswersWithLoad) {
    BuildWorld();
    // Declared before the subscriptions, whose handlers capture it by reference, so it is
    // destroyed after them.
    std::vector<std::string> seen;
    engine::Subscription a = CoreEvents::OnWorldLoaded.Subscribe([&] { seen.push_back("world"); });
    engine::Subscription b = CoreEvents::OnAfterWorldLoaded.Subscribe([&] { seen.push_back("after"); });
    engine::Subscription c = SaveLoadMgr::OnLoad.Subscribe([&] { seen.push_back("load"); });
    engine::Subscription d = SaveLoadMgr::OnSave.Subscribe([&] { seen.push_back("save"); });

    GMgr::Instance()->LoadLevel();
    StepSeconds(0.25f);
    // LoadLevel does not raise the events at once: after 15 frames nothing has arrived, and 6
    // frames later all three have. The cover therefore ends between 0.25 and 0.35 s.
    EXPECT_TRUE(seen.empty());
    StepSeconds(0.1f);
    // SaveLoadMgr subscribed at its creation, before this test did, so its load comes first.
    EXPECT_EQ(seen, (std::vector<std::string>{"world", "load", "after"}));

    seen.clear();
    SaveLoadMgr::Instance()->Save();
    // Save raises its own event and does not set off a load.
    EXPECT_EQ(seen, (std::vector<std::string>{"save"}));

    // A destroyed manager no longer answers the world event.
    seen.clear();
    engine::Destroy(&SaveLoadMgr::Instance()->gameObject());
    // Gives the destruction a frame to take effect before the event is raised.
    Step();
    // With the manager alive, this raise would also have brought "load".
    CoreEvents::OnAfterWorldLoaded.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"after"}));
}

TEST_F(BootTest, GameSettingsCopiesTheStoredSwitchesAtCreation) {
    const bool cases[][2] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << c[1]);
        // Marks the game as launched, so Restart does not erase the two switches before
        // GameSettings can copy them.
        Storage::FirstTimeAppLaunched.Set(true);
        Storage::SoundEnabled.Set(c[0]);
        Storage::VibrationEnabled.Set(c[1]);
        // The copy is made when GameSettings is created, so each row has to store its values first
        // and build the world afterwards.
        Restart();
        EXPECT_EQ(GameSettings::Instance()->SoundEnabled, c[0]);
        EXPECT_EQ(GameSettings::Instance()->VibrationEnabled, c[1]);
    }
}

TEST_F(BootTest, InternetIsMissingOnlyWhenNotReachable) {
    BuildWorld();
    using engine::NetworkReachability;
    for (auto [r, expected] : {std::pair{NetworkReachability::NotReachable, false},
                               std::pair{NetworkReachability::ReachableViaCarrier, true},
                               std::pair{NetworkReachability::ReachableViaLocalArea, true}}) {
        // The same AppMgr serves all three rows, so its answer must follow the current state
        // rather than one remembered from its creation. A carrier connection counts as internet
        // just as a local one does.
        Application::SetInternetReachability(r);
        EXPECT_EQ(AppMgr::Instance()->HasInternetConnection(), expected);
    }
}

TEST_F(BootTest, InitialScriptAppliesTheSettingsThenLoadsTheMainScene) {
    auto& tweens = rt.AddSystem<engine::Tweens>();
    // A precondition: starting below 500 means the capacity check further down can pass only if
    // InitialScript raised it. This holds for the first row; by the second, the capacity has
    // already grown.
    ASSERT_LT(tweens.TweenCapacity(), 500u);
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        // Clears the settings applied in the previous row, so each row has to apply them again.
        Application::Reset();
        // Switched on first, so the release row passes only if InitialScript turns the log off.
        engine::Log::SetEnabled(true);
        DeveloperTools::DebugMode = debug;
        loads.clear();
        rt.ResetScene();
        rt.ActiveScene().CreateObject("Initial")->AddComponent<InitialScript>();

        // No frame has been stepped since the component was added, so the settings must be applied
        // while it wakes, ahead of the delayed scene load.
        EXPECT_EQ(Application::sleepTimeout(), Application::SleepSystemSetting);
        EXPECT_EQ(Application::targetFrameRate(), 60);
        EXPECT_EQ(Application::qualityLevel(), 0);
        EXPECT_EQ(Application::vSyncCount(), 1);
        EXPECT_FALSE(Application::multiTouchEnabled());
        EXPECT_EQ(engine::Log::Enabled(), debug);
        EXPECT_GE(tweens.TweenCapacity(), 500u);
        EXPECT_GE(tweens.SequenceCapacity(), 300u);

        StepSeconds(0.18f);
        // 0.18 s is 11 frames and the next 0.05 s adds 3, so the load must come after frame 11 and
        // no later than frame 14.
        EXPECT_TRUE(loads.empty());
        StepSeconds(0.05f);
        EXPECT_EQ(loads, (std::vector<std::string>{"Tarvex_MainScene"}));
    }
}

TEST_F(BootTest, DeveloperOverlaySurvivesAndDropsItsDispatcherOnlyForTheSecondSceneInDebugMode) {
    struct Case {
        bool debug;
        const char* scene;
        bool dispatcherKept;
    };
    // The dispatcher goes only when both conditions hold; each of the other two rows breaks one of
    // them.
    const Case cases[] = {
        {true, "Tarvex_SecondScene", false},
        {false, "Tarvex_SecondScene", true},
        {true, "Tarvex_MainScene", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.debug << " " << c.scene);
        DeveloperTools::DebugMode = c.debug;
        rt.ResetScene();
        // ResetScene leaves the persistent scene alone, and the overlay of the previous row has
        // moved there, so it is removed by hand. The roots are copied first because destroying one
        // changes the list being walked.
        for (engine::GameObject* g : std::vector<engine::GameObject*>(rt.PersistentScene().Roots()))
            rt.DestroyImmediate(g);
        engine::Scene& scene = rt.ActiveScene();
        // Created unbuilt so that both references are set on the component before Awaken runs it.
        engine::GameObject* overlay = scene.CreateUnbuilt("DevOverlay");
        engine::GameObject* dispatcher = scene.CreateUnbuilt("EventSystem", &overlay->transform());
        engine::GameObject* buttons = scene.CreateUnbuilt("Buttons", &overlay->transform());
        auto* tools = overlay->AddComponent<DeveloperTools>();
        tools->eventSystem = dispatcher;
        tools->buttonsWrapper = buttons;
        scene.Awaken(*overlay);
        // A Ref can be tested after the scene change to see whether the component survived; the
        // raw pointer cannot.
        engine::Ref<DeveloperTools> toolsRef = tools;

        ASSERT_TRUE(rt.LoadSceneNow(c.scene));
        Step();
        ASSERT_TRUE(toolsRef);
        EXPECT_EQ(&toolsRef->gameObject().GetScene(), &rt.PersistentScene());
        // The Ref turns false once its object has been destroyed, so this tells whether the
        // dispatcher was dropped.
        EXPECT_EQ(bool(toolsRef->eventSystem), c.dispatcherKept);

        // The buttons start out shown, so the first toggle hides them and the second brings them
        // back. They are children of the overlay and have survived the scene change with it.
        toolsRef->ToggleButtonsWrapper();
        EXPECT_FALSE(buttons->ActiveSelf());
        toolsRef->ToggleButtonsWrapper();
        EXPECT_TRUE(buttons->ActiveSelf());
    }
}

TEST(PlatformUtilsTest, AnswersFollowTheReportedPlatform) {
    using engine::RuntimePlatform;
#if defined(TIMBERHOLD_EDITOR)
    // In an editor build IsEditorPlatform must answer true whatever platform is reported, hence
    // the "or" in its check below.
    constexpr bool editorBuild = true;
#else
    constexpr bool editorBuild = false;
#endif
    struct Case {
        RuntimePlatform platform;
        bool android, apple, windows, mac, editor, desktop;
    };
    // An editor also counts as its host system and as a desktop: WindowsEditor answers yes to
    // windows, editor and desktop. LinuxPlayer answers yes to desktop alone, having no question of
    // its own here.
    const Case cases[] = {
        {RuntimePlatform::Android, true, false, false, false, false, false},
        {RuntimePlatform::IPhonePlayer, false, true, false, false, false, false},
        {RuntimePlatform::WindowsPlayer, false, false, true, false, false, true},
        {RuntimePlatform::WindowsEditor, false, false, true, false, true, true},
        {RuntimePlatform::OSXPlayer, false, false, false, true, false, true},
        {RuntimePlatform::OSXEditor, false, false, false, true, true, true},
        {RuntimePlatform::LinuxPlayer, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.platform));
        Application::SetPlatform(c.platform);
        EXPECT_EQ(PlatformUtils::isAndroid(), c.android);
        EXPECT_EQ(PlatformUtils::isApple(), c.apple);
        EXPECT_EQ(PlatformUtils::isWindows(), c.windows);
        EXPECT_EQ(PlatformUtils::isMac(), c.mac);
        EXPECT_EQ(PlatformUtils::IsEditorPlatform(), c.editor || editorBuild);
        EXPECT_EQ(PlatformUtils::isDesktopPlatform(), c.desktop);
    }
    // This test has no fixture to clean up after it, so it puts the reported platform back itself.
    Application::Reset();
}

// The real start-up chain from the shipped content, headless.
class BootChainTest : public ::testing::Test {
protected:
    BootChainTest() {
        Prefs::Install(store.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        Application::Reset();
        engine::Screen::SetDisplaySize(1080, 1920);
        DeveloperTools::DebugMode = false;
        ResolutionScript::ForceDeveloper = false;
        rt.AddSystem<engine::PlatformSystem>();
        // Content supplies the scenes here, in place of the recording builder that BootTest
        // installs, so a loaded scene brings its real objects.
        rt.AddSystem<engine::Content>("content");
        engine::Log::SetEnabled(true);  // the engine starts with its log on; start-up decides
    }
    ~BootChainTest() override {
        engine::Log::SetEnabled(logWasOn);
        // Start-up itself lowers the screen size, so the full size is put back for later tests.
        engine::Screen::SetDisplaySize(1080, 1920);
        Application::Reset();
        Prefs::Install(nullptr);
    }
    // Steps until the named scene is active or the time is used up; 3 s allows at most 180 frames.
    // Running out is not reported, so callers check the active scene afterwards. It returns at
    // once if that scene is already active.
    void RunUntilScene(const std::string& name, float seconds) {
        for (int i = 0; i < int(seconds * 60) && rt.ActiveScene().Name() != name; ++i) rt.Step(1.0f / 60.0f);
    }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
    const bool logWasOn = engine::Log::Enabled();
};

TEST_F(BootChainTest, FirstSceneLeadsThroughTheSecondToTheMainScene) {
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_FirstScene"));
    RunUntilScene("Tarvex_SecondScene", 3);
    ASSERT_EQ(rt.ActiveScene().Name(), "Tarvex_SecondScene");
    EXPECT_EQ(engine::Screen::width(), 800);  // 1080 wide lowered once
    // Debug mode is off in this run, so start-up must have turned off the log that the constructor
    // switched on.
    EXPECT_FALSE(engine::Log::Enabled());
    RunUntilScene("Tarvex_MainScene", 1);
    ASSERT_EQ(rt.ActiveScene().Name(), "Tarvex_MainScene");

    EXPECT_NE(Level::Instance(), nullptr);
    ASSERT_NE(GMgr::Instance(), nullptr);
    EXPECT_NE(SaveLoadMgr::Instance(), nullptr);
    EXPECT_NE(GameSettings::Instance(), nullptr);
    EXPECT_NE(AppMgr::Instance(), nullptr);
    // GMgr and ScreenUtils must share one camera. Both could be null and still match, which the
    // next check rules out.
    EXPECT_EQ(GMgr::Instance()->MainCamera.Get(), ScreenUtils::MainCamera.Get());
    ASSERT_NE(ScreenUtils::MainCamera.Get(), nullptr);
    EXPECT_TRUE(ScreenUtils::MainCamera->Orthographic);
    EXPECT_TRUE(Storage::FirstTimeAppLaunched.Get());
    EXPECT_EQ(Storage::SkinHelmet.Selected(), 0);
    EXPECT_TRUE(Storage::SkinHelmet.Unlocked.Get(0));
    EXPECT_EQ(rt.PersistentScene().Roots().size(), 0u);  // no developer overlay outside developer mode
}

TEST_F(BootChainTest, DeveloperRunKeepsTheOverlayAndWaitsForTheConfirmation) {
    // Has to be set before the first scene loads, because debug mode is already expected on right
    // after the load, with no frame stepped.
    ResolutionScript::ForceDeveloper = true;
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_FirstScene"));
    auto* script = rt.ActiveScene().FindObjectOfType<ResolutionScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(DeveloperTools::DebugMode);
    // This wait is meant to run out: without the confirmation the first scene must still be active
    // after 3 s. That also keeps the script pointer usable for the call below.
    RunUntilScene("Tarvex_SecondScene", 3);
    EXPECT_EQ(rt.ActiveScene().Name(), "Tarvex_FirstScene");

    script->SetDeveloperConfirmed();
    // One wait covers both remaining scene changes, so the second scene is passed through without
    // a stop.
    RunUntilScene("Tarvex_MainScene", 4);
    EXPECT_EQ(rt.ActiveScene().Name(), "Tarvex_MainScene");
    EXPECT_TRUE(engine::Log::Enabled());
    // Exactly one root, so the overlay was carried over once and nothing else stayed behind with
    // it.
    ASSERT_EQ(rt.PersistentScene().Roots().size(), 1u);
    EXPECT_NE(rt.PersistentScene().Roots()[0]->GetComponent<DeveloperTools>(), nullptr);
    // The flag is static and outlives the fixture, so it is cleared for whatever runs next.
    ResolutionScript::ForceDeveloper = false;
}

}  // namespace

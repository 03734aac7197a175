/*
 * Checks the switch between the main game and the city builder in the real main scene. Entering
 * turns off the main game's roots and hands the view to the builder's camera; leaving restores the
 * roots that were on before. Both directions are driven by direct calls and by keys, and an entry
 * during a wave is refused. The roots' starting states are recorded once after loading and serve
 * as the reference for what must come back.
 */
#include "game/city/city_builder_state_changer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "game/city/city_builder.h"
#include "game/core/storage.h"
#include "game/world/level.h"
#include "game/world/main_scene_fixture.h"

namespace {

// The real main scene: the builder sits beside the main game, switched off, until it is entered.
class CityStateChangerTest : public main_scene_test::MainSceneFixture {
protected:
    CityStateChangerTest()
        : MainSceneFixture({.platform = true, .physics = true, .tweens = true, .content = "content"}) {}
    void SetUp() override {
        engine::Input::Reset();
        // Stored before the load so that the scene already finds it set when it starts.
        Storage::FirstTimeAppLaunched.Set(true);
        ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
        Frames(2);
        changer = CityBuilderStateChanger::Instance();
        ASSERT_NE(changer, nullptr);
        ASSERT_FALSE(changer->mainState.empty());
        // Filled in the order of mainState, so index i in both lists means the same root; MainOn
        // depends on this pairing.
        for (const auto& g : changer->mainState) onAtStart.push_back(g->ActiveSelf());
    }
    // Input state is global, so it is cleared again here to keep a queued or held key from
    // reaching the next test.
    ~CityStateChangerTest() override { engine::Input::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60.0f);
    }
    engine::GameObject* Find(const char* path) { return rt.ActiveScene().Find(path); }
    std::vector<bool> onAtStart;
    // Every root that was on before the visit is on again (some, the tutorial's, start off).
    bool MainOn() const {
        // Roots that were off at the start are passed over, so this does not show that they stayed
        // off; the visit test checks that separately for one root.
        for (size_t i = 0; i < changer->mainState.size(); ++i)
            if (onAtStart[i] && !changer->mainState[i]->ActiveSelf()) return false;
        return true;
    }
    bool MainOff() const {
        for (const auto& g : changer->mainState)
            if (g->ActiveSelf()) return false;
        return true;
    }
    void Key(engine::Key key) {
        // Press and release get a frame each, so the game sees the key go down before it comes up.
        engine::Input::QueueKeyDown(key);
        Frames(1);
        engine::Input::QueueKeyUp(key);
        Frames(1);
    }

    CityBuilderStateChanger* changer = nullptr;
    engine::LogCapture log;
};

TEST_F(CityStateChangerTest, EnteringSwitchesTheMainGameOffAndLeavingBringsBackWhatWasOn) {
    EXPECT_FALSE(changer->InBuilder());
    for (const char* root : {"World", "Player", "HUD", "Main Camera"})
        EXPECT_TRUE(Find(root)->ActiveSelf()) << root;
    // A root the main game had switched off itself stays off after the visit.
    Find("Unlock Camera")->SetActive(false);
    changer->ChangeToBuilder(false);
    Frames(1);
    EXPECT_TRUE(changer->InBuilder());
    EXPECT_FALSE(changer->builderState->AttackMode);
    EXPECT_TRUE(MainOff());
    // A new game's tutorial step and the idle hint are the main game's: they do not float over
    // the city.
    for (const char* panel : {"Tutorial/Panels", "Next Step Hint"})
        EXPECT_FALSE(Find(panel)->ActiveInHierarchy()) << panel;
    EXPECT_EQ(engine::Camera::Main(), changer->builderState->cam.Get())
        << "the builder's camera shows the city";
    changer->ChangeToMain();
    Frames(1);
    EXPECT_FALSE(changer->InBuilder());
    for (const char* root : {"World", "Player", "HUD", "Main Camera", "Follow Camera"})
        EXPECT_TRUE(Find(root)->ActiveSelf()) << root;
    EXPECT_FALSE(Find("Unlock Camera")->ActiveSelf());
}

TEST_F(CityStateChangerTest, KeyKEntersAttackModeAndKeyLGoesBack) {
    Key(engine::Key::K);
    EXPECT_TRUE(changer->InBuilder());
    EXPECT_TRUE(changer->builderState->AttackMode);
    Key(engine::Key::L);
    EXPECT_FALSE(changer->InBuilder());
    EXPECT_TRUE(MainOn());
    // With the builder already left, a second exit must not disturb the restored roots.
    Key(engine::Key::L);
    EXPECT_TRUE(MainOn()) << "leaving twice changes nothing";
}

TEST_F(CityStateChangerTest, TheCityWaitsWhileAWaveIsFoughtSoTheBattleIsNotCutShort) {
    Level* level = Level::Instance();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->AtRest());
    // Starting a wave ends the rest state, which both ways in depend on: the direct call and the K
    // key below are each refused, and the main game stays on.
    level->StartWaveClicked();
    Frames(1);
    EXPECT_FALSE(level->AtRest());
    EXPECT_FALSE(CityBuilderStateChanger::MainGameAtRest());
    changer->ChangeToBuilder(false);
    Key(engine::Key::K);
    EXPECT_FALSE(changer->InBuilder());
    EXPECT_TRUE(MainOn());
    EXPECT_TRUE(log.Contains("the world is busy"));
}

}  // namespace

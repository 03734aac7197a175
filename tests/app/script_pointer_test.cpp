// Script pointer commands drive engine::Input the way real events do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/script.h"
#include "app/scripted_program.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"

namespace {

using glm::vec2;

// The game may pick its own resolution at start, so percentages are checked against it.
vec2 Pct(float x, float y) {
    // On a screen 800 wide and 600 high, Pct(50, 25) is (400, 150). The size is read at each call,
    // so a change of resolution is followed.
    return {x / 100 * float(engine::Screen::width()), y / 100 * float(engine::Screen::height())};
}

// What the game saw of the pointer, frame by frame.
class PointerLog final : public engine::Behaviour {
public:
    // down and up mark the frame in which the button changed; held covers the frames between them
    // as well.
    struct Sample {
        bool down, held, up;
        vec2 at;
    };
    std::vector<Sample> samples;

private:
    void Update() override {
        // One sample is added per Update, so the number of samples is also the number of frames
        // the script took.
        samples.push_back({engine::Input::GetMouseButtonDown(0), engine::Input::GetMouseButton(0),
                           engine::Input::GetMouseButtonUp(0), engine::Input::mousePosition()});
    }
};

class ScriptPointerTest : public app_test::ScriptedProgram {
protected:
    void SetUp() override {
        Boot("script");
        // The log sits in the persistent scene, apart from the active scene the game plays in.
        engine::GameObject* g = program_->runtime().PersistentScene().CreateObject("PointerLog");
        log_ = g->AddComponent<PointerLog>();
    }
    // Samples since the last call.
    std::vector<PointerLog::Sample> Taken() { return std::exchange(log_->samples, {}); }

    PointerLog* log_ = nullptr;
};

// A browser runs the script one call per animation frame: each call must step exactly one frame,
// and the outcome must be the one Run gives.
TEST_F(ScriptPointerTest, AdvanceStepsOneFramePerCall) {
    const struct {
        const char* text;
        uint64_t frames;
        bool passes;
        const char* error;
    } cases[] = {
        {"frames 3\n", 3, true, ""},
        {"tap 50 50\n", 2, true, ""},
        {"press 50 50\ndrag 10 10\nrelease\n", 8, true, ""},
        {"pref Web int 4\nexpect Web == 4\n", 0, true, ""},
        {"frames 2\nexpect Web == 5\nframes 9\n", 2, false, "test.script:2: expect"},
        {"frames 1\nwalkto Nowhere\n", 1, false, "test.script:2: walkto: no object Nowhere"},
    };
    for (const auto& c : cases) {
        std::string parseError;
        auto script = app::Script::Parse("test.script", c.text, parseError);
        ASSERT_TRUE(script) << parseError;
        app::ScriptRunner runner(*program_, *script);
        std::string error;
        // Until the script has ended, Finish gives false, which is not yet a verdict on the
        // script.
        EXPECT_FALSE(runner.Finish(error)) << "finished before it started: " << c.text;
        const uint64_t start = program_->Frames();
        uint64_t calls = 0;
        // before holds the frame count from ahead of each Advance and is refreshed after the body.
        // A script that takes no frames ends on the first Advance, so the body is skipped and
        // calls stays 0.
        for (uint64_t before = start; runner.Advance(); before = program_->Frames(), ++calls)
            ASSERT_EQ(program_->Frames(), before + 1) << c.text;
        // The Advance that returns false must not step a frame: the frames passed equal the calls
        // that returned true.
        EXPECT_EQ(program_->Frames() - start, c.frames) << c.text;
        EXPECT_EQ(calls, c.frames) << c.text;
        EXPECT_FALSE(runner.Advance()) << "ended scripts stay ended: " << c.text;
        EXPECT_EQ(runner.Finish(error), c.passes) << c.text;
        // An empty expected text is found in any string, so passing cases put no demand on error
        // here.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

TEST_F(ScriptPointerTest, PressDragReleaseReachInputInPercentFromTheTopLeft) {
    ASSERT_TRUE(Run("press 50 25\ndrag 10 25\nrelease\n")) << error_;
    const auto s = Taken();
    ASSERT_GE(s.size(), 8u);  // a press frame, the drag frames, a release frame
    EXPECT_TRUE(s.front().down && s.front().held);
    EXPECT_EQ(s.front().at, Pct(50, 25));
    // The first and last samples are left out, as they are the press and release frames. In
    // between the button is held without being pressed anew.
    for (size_t i = 1; i + 1 < s.size(); ++i) EXPECT_TRUE(s[i].held && !s[i].down) << i;
    // The drag moves step by step, not in one jump.
    EXPECT_GT(s[1].at.x, Pct(10, 0).x);
    EXPECT_LT(s[1].at.x, Pct(50, 0).x);
    EXPECT_TRUE(s.back().up);
    EXPECT_EQ(s.back().at, Pct(10, 25));
}

TEST_F(ScriptPointerTest, TapIsAPressFrameThenAReleaseFrame) {
    ASSERT_TRUE(Run("tap 20 80\n")) << error_;
    const auto s = Taken();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(s[0].down);
    EXPECT_TRUE(s[1].up);
    EXPECT_EQ(s[1].at, Pct(20, 80));
}

TEST_F(ScriptPointerTest, ClickTapsWhereTheMainCameraSeesTheObject) {
    // The scene may come without a main camera. In that case one is made, and the tag is what lets
    // Camera::Main find it.
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) {
        engine::GameObject* g = program_->runtime().ActiveScene().CreateObject("Main Camera");
        g->SetTag("MainCamera");
        cam = g->AddComponent<engine::Camera>();
    }
    engine::GameObject* target = program_->runtime().ActiveScene().CreateObject("ClickTarget");
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        cam->Orthographic = ortho;
        // Five units straight ahead lies on the camera's axis, which lands in the middle of the
        // screen in both projections. The expected tap is therefore 50, 50 whatever the field of
        // view.
        target->transform().SetPosition(cam->transform().Position() + cam->transform().Forward() * 5.0f);
        ASSERT_TRUE(Run("click ClickTarget\n")) << error_;
        const auto s = Taken();
        ASSERT_EQ(s.size(), 2u);
        EXPECT_TRUE(s[0].down);
        EXPECT_NEAR(s[0].at.x, Pct(50, 50).x, 0.5f);
        EXPECT_NEAR(s[0].at.y, Pct(50, 50).y, 0.5f);
        // Behind the camera there is nothing to tap.
        target->transform().SetPosition(cam->transform().Position() - cam->transform().Forward() * 5.0f);
        // The refused click must not step a frame either. A sample left in the log would make
        // three in the next round, where exactly two are expected.
        EXPECT_FALSE(Run("click ClickTarget\n"));
        EXPECT_NE(error_.find("not in view"), std::string::npos) << error_;
    }
}

// Reads the stick each frame, as the player's walking does.
class StickLog final : public engine::Behaviour {
public:
    engine::Joystick* stick = nullptr;
    std::vector<vec2> directions;

private:
    // stick is read without a check, so it has to be set before the first frame runs.
    void Update() override { directions.push_back(stick->Direction()); }
};

TEST_F(ScriptPointerTest, StickHoldsTheJoystickInTheGivenDirection) {
    // The main scene's heads-up display carries the joystick the player steers with.
    auto* stick = program_->runtime().ActiveScene().FindObjectOfType<engine::Joystick>();
    ASSERT_NE(stick, nullptr);
    auto* reader = program_->runtime().PersistentScene().CreateObject("StickLog")->AddComponent<StickLog>();
    reader->stick = stick;

    // The extra frame after the stick command gives the reader one look at the joystick once the
    // finger is up, which the last check relies on.
    ASSERT_TRUE(Run("stick 0 1 0.5\nframes 1\n")) << error_;
    ASSERT_GT(reader->directions.size(), 20u);
    // The middle reading is well away from the press at the start and the lift at the end. The
    // count check above makes sure there is a middle to read.
    const vec2 held = reader->directions[reader->directions.size() / 2];
    EXPECT_NEAR(held.x, 0.0f, 0.02f);
    EXPECT_NEAR(held.y, 1.0f, 0.02f) << "DY is up the screen";
    EXPECT_EQ(reader->directions.back(), vec2(0)) << "lifted at the end";
}

TEST_F(ScriptPointerTest, CommandsThatCannotBeCarriedOutNameTheirLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Some of these lines are refused by the parser and others while running. Run puts either
    // message into error_, so both kinds are checked the same way.
    const Case cases[] = {
        {"frames 1\nscreenshot shot.png\n", "test.script:2: screenshot: needs --offscreen or a window"},
        {"release\n", "test.script:1: release: the pointer is not down"},
        {"drag 5 5\n", "test.script:1: drag: no press to drag"},
        {"click Nowhere/Nothing\n", "test.script:1: click: no object Nowhere/Nothing"},
        {"tap 5\n", "test.script:1: tap: wrong number of arguments"},
        {"press a b\n", "test.script:1: press: needs X Y"},
        {"walkto\n", "test.script:1: walkto: wrong number of arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The cases share one booted program, so a refused command must leave the pointer up: the
        // release and drag rows count on no press being active.
        EXPECT_FALSE(Run(c.script));
        EXPECT_NE(error_.find(c.message), std::string::npos) << error_;
    }
}

}  // namespace

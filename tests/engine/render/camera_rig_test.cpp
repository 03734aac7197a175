/*
 * Drives a CameraRig through runtime frames and checks which VirtualCamera it picks and what it
 * writes to the real camera. The fixture sets up a runtime with the rig as a system and one tagged
 * main camera; a test then adds shots, steps frames and reads back position, field of view or
 * size. Priority decides between shots, and the time of enabling decides a tie. The first shot is
 * taken at once, while a later change of winner is blended.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/camera_rig.h"
#include "engine/render/virtual_camera.h"

namespace {

// Six of these steps make up the 0.3 s blend, so three of them land on its middle.
constexpr float DT = 0.05f;

class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig = &rt.AddSystem<engine::CameraRig>();
        auto* go = rt.ActiveScene().CreateObject("Main Camera", nullptr);
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
    }
    engine::VirtualCamera* Shot(const std::string& name, int priority, glm::vec3 position, float fov) {
        auto* v = rt.ActiveScene().CreateObject(name, nullptr)->AddComponent<engine::VirtualCamera>();
        v->Priority = priority;
        v->FieldOfView = fov;
        v->transform().SetPosition(position);
        return v;
    }
    glm::vec3 CameraAt() const { return camera->transform().Position(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(DT);
    }

    engine::Runtime rt;
    engine::CameraRig* rig = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraRigTest, HighestPriorityWinsAndTheFirstShotCuts) {
    Shot("low", 5, {1, 0, 0}, 40);
    auto* high = Shot("high", 20, {0, 10, -5}, 30);
    Step();
    EXPECT_EQ(rig->LiveCamera(), high);
    EXPECT_EQ(CameraAt(), glm::vec3(0, 10, -5));
    EXPECT_FLOAT_EQ(camera->FieldOfView, 30.0f);
    EXPECT_FALSE(rig->Blending());
}

TEST_F(CameraRigTest, ChangeOfWinnerBlendsOverAboutThreeTenths) {
    Shot("wide", 10, {0, 0, 0}, 60);
    Step();
    // One point of priority is enough to take over. The step that notices the change already moves
    // the camera, so x is above 0 after it.
    auto* close = Shot("close", 11, {10, 0, 0}, 30);
    Step();
    EXPECT_EQ(rig->LiveCamera(), close);
    EXPECT_TRUE(rig->Blending());
    const float early = CameraAt().x;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 5.0f) << "eased: slow at the start";
    Step(2);  // 0.15 s in: half way
    EXPECT_NEAR(CameraAt().x, 5.0f, 0.5f);
    EXPECT_GT(camera->FieldOfView, 30.0f);
    EXPECT_LT(camera->FieldOfView, 60.0f);
    Step(3);  // 0.3 s: there
    EXPECT_FALSE(rig->Blending());
    EXPECT_FLOAT_EQ(CameraAt().x, 10.0f);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 30.0f);
    // Once live, the shot is followed exactly as it moves.
    close->transform().SetPosition({12, 1, 0});
    Step();
    EXPECT_EQ(CameraAt(), glm::vec3(12, 1, 0));
}

TEST_F(CameraRigTest, DisablingTheWinnerHandsBackToTheNextWithABlend) {
    auto* base = Shot("base", 10, {0, 0, 0}, 60);
    auto* boss = Shot("boss", 50, {0, 0, 20}, 60);
    Step();
    EXPECT_EQ(rig->LiveCamera(), boss);
    boss->SetEnabled(false);
    Step();
    EXPECT_EQ(rig->LiveCamera(), base);
    EXPECT_TRUE(rig->Blending());
    // A cut would have put z at 0 at once; being still above it shows the camera is on its way
    // from 20.
    EXPECT_GT(CameraAt().z, 0.0f);
    // Ten more steps are 0.5 s, well past the blend, so the camera rests exactly on the base shot.
    Step(10);
    EXPECT_EQ(CameraAt(), glm::vec3(0));
}

TEST_F(CameraRigTest, TieGoesToTheMostRecentlyEnabled) {
    auto* a = Shot("a", 10, {1, 0, 0}, 60);
    auto* b = Shot("b", 10, {2, 0, 0}, 60);
    // Read without stepping a frame: the order of enabling counts as soon as it changes.
    EXPECT_EQ(engine::VirtualCamera::Live(), b);
    // Going off and on again makes this shot the latest, although it was created first.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(engine::VirtualCamera::Live(), a);
}

TEST_F(CameraRigTest, WithoutShotsTheCameraIsLeftAlone) {
    camera->transform().SetPosition({3, 4, 5});
    Step();
    EXPECT_EQ(CameraAt(), glm::vec3(3, 4, 5));
    EXPECT_EQ(rig->LiveCamera(), nullptr);
}

TEST_F(CameraRigTest, AShotWithAHalfWidthKeepsItOnEveryScreenShape) {
    auto* shot = Shot("battle", 10, {0, 30, 39}, 60);
    // The size is half the visible height, so half the width is size * width / height. Keeping 9
    // at 1080x1920 takes 9 * 1920 / 1080 = 16, while 1000x1000 would take just 9, so the shot's
    // own 10 stands.
    shot->OrthographicSize = 10;
    shot->OrthographicHalfWidth = 9;
    struct Case {
        int width, height;
        float size;
    };
    // 9:16 needs 16 of height for 9 across; 9:19.5 needs 19.5; a square screen keeps the size.
    const Case cases[] = {{1080, 1920, 16.0f}, {1080, 2340, 19.5f}, {1000, 1000, 10.0f}};
    for (const Case& c : cases) {
        engine::Screen::SetDisplaySize(c.width, c.height);
        // The winner stays the same from case to case, so no blend runs and one step shows the new
        // shape.
        Step();
        EXPECT_NEAR(camera->OrthographicSize, c.size, 1e-3f) << c.width << "x" << c.height;
    }
    // The display size is set through a static call, not on this fixture's runtime, so it is put
    // back to portrait at the end.
    engine::Screen::SetDisplaySize(1080, 1920);
}

}  // namespace

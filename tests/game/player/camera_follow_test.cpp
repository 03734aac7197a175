/*
 * Steps a camera that follows a target and compares its position with exact expected values, frame
 * by frame. Make sets up the target and the camera, and each test then changes offsets, freezes or
 * the pause before it calls Frame.
 */
#include "game/player/camera_follow.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace {

using glm::vec3;

class CameraFollowTest : public ::testing::Test {
protected:
    CameraFollow* Make(float smooth, vec3 cameraAt = vec3(0), bool offsetFromScene = false) {
        target = rt.ActiveScene().CreateObject("Player");
        // Unbuilt until the fields are set: with calculateOffsetOnAwake the offset is taken during
        // Awaken, from the positions at that moment.
        engine::GameObject* cam = rt.ActiveScene().CreateUnbuilt("Camera");
        cam->transform().SetPosition(cameraAt);
        auto* f = cam->AddComponent<CameraFollow>();
        f->target = engine::Ref<engine::Transform>(&target->transform());
        f->smoothSpeed = smooth;
        f->calculateOffsetOnAwake = offsetFromScene;
        rt.ActiveScene().Awaken(*cam);
        return f;
    }
    void Frame() { rt.Step(1.0f / 60.0f); }

    engine::Runtime rt;
    engine::GameObject* target = nullptr;
};

TEST_F(CameraFollowTest, CoversAFixedShareOfTheGapPerFrame) {
    struct Case {
        float smooth;
        float after1, after2;
    };
    // The gap is 10. A share of 0.5 covers 5, then half of the remaining 5, giving 7.5; 3 acts
    // like 1 and -1 like 0, so the share is held between 0 and 1.
    const Case cases[] = {{1.0f, 10, 10}, {0.0f, 0, 0}, {3.0f, 10, 10}, {0.5f, 5, 7.5f}, {-1.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smooth);
        rt.ResetScene();
        CameraFollow* f = Make(c.smooth);
        f->SetOffset(vec3(0, 0, 10));
        Frame();
        EXPECT_NEAR(f->transform().Position().z, c.after1, 1e-4f);
        Frame();
        EXPECT_NEAR(f->transform().Position().z, c.after2, 1e-4f);
    }
}

TEST_F(CameraFollowTest, ExtraOffsetScalesAndFrozenAxesStay) {
    CameraFollow* f = Make(1.0f, vec3(0, 7, 0));
    f->offset = vec3(0, 5, -5);
    f->extraOffset = vec3(1, 1, 0);
    f->ExtraOffsetMultiplier = 2;
    f->freezeY = true;
    // For (3, 4, 5), x is 3 + 0 + 1 * 2 = 5 and z is 5 - 5 = 0, while y stays at the camera's own
    // 7.
    for (vec3 p : {vec3(3, 4, 5), vec3(-2, -9, 1)}) {
        target->transform().SetPosition(p);
        Frame();
        EXPECT_EQ(f->transform().Position(), vec3(p.x + 2, 7, p.z - 5));
    }
    // Jumping ignores the freeze.
    f->LerpImmediately();
    EXPECT_EQ(f->transform().Position(), vec3(0, -2, -4));
}

TEST_F(CameraFollowTest, OffsetCanComeFromTheSceneAndFollowingCanPause) {
    CameraFollow* f = Make(1.0f, vec3(0, 10, -10), true);
    EXPECT_EQ(f->offset, vec3(0, 10, -10));
    f->SetMovingToUnlocked(true);
    target->transform().SetPosition(vec3(5, 0, 0));
    Frame();
    EXPECT_EQ(f->transform().Position(), vec3(0, 10, -10));
    f->SetMovingToUnlocked(false);
    Frame();
    EXPECT_EQ(f->transform().Position(), vec3(5, 10, -10));
}

}  // namespace

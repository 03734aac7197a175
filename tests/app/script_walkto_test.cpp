// walkto steers the character through the real joystick, towards an object or the nearest carrier
// of a component, and fails the script line when it cannot get there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/geometric.hpp>

#include "app/program.h"
#include "app/script.h"
#include "app/scripted_program.h"
#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/input.h"
#include "engine/ui/joystick.h"
#include "game/player/player_controller.h"
#include "game/world/loot_spawner.h"

namespace {

using glm::vec3;

// A patch of ground away from the world, so nothing of the scene stands in the way.
const vec3 kField{300, 0, 300};

// Remembers whether the joystick was ever held, i.e. the walk went through the real input.
class StickWatch final : public engine::Behaviour {
public:
    // Must be set before the first frame, since Update reads it without a check.
    engine::Joystick* stick = nullptr;
    bool held = false;

private:
    // Once true it stays true, so a test can look after the walk has ended. The 0.5 threshold asks
    // for a clear push of the stick, and a test clears the flag before each walk.
    void Update() override { held = held || glm::length(stick->Direction()) > 0.5f; }
};

// Puts the player on an empty field with a floor of its own and watches the joystick, so a walk
// depends just on what the test places there.
class ScriptWalkToTest : public app_test::ScriptedProgram {
protected:
    void SetUp() override {
        Boot("walkto");
        engine::Scene& scene = program_->runtime().ActiveScene();
        // The scene may already hold a player; a second one is made only when there is none.
        if (!PlayerController::Instance()) engine::Instantiate("Player");
        player_ = PlayerController::Instance();
        ASSERT_NE(player_, nullptr);
        engine::GameObject* ground = scene.CreateObject("Walk Field");
        // The box is 1 high and centred at -0.5, so its top is at height 0, where the player is
        // put. It reaches 20 units each way, well past the targets below.
        ground->transform().SetPosition(kField + vec3(0, -0.5f, 0));
        ground->AddComponent<engine::BoxCollider>()->Size = {40, 1, 40};
        player_->transform().SetPosition(kField);
        auto* stick = scene.FindObjectOfType<engine::Joystick>();
        ASSERT_NE(stick, nullptr);
        watch_ = program_->runtime().PersistentScene().CreateObject("Watch")->AddComponent<StickWatch>();
        watch_->stick = stick;
        // Ten frames pass before the test begins, so the new objects have been updated and the
        // player has had time to settle on the floor.
        ASSERT_TRUE(Run("frames 10")) << error_;
    }
    engine::GameObject& Place(const char* name, vec3 offset) {
        engine::GameObject* g = program_->runtime().ActiveScene().CreateObject(name);
        g->transform().SetPosition(kField + offset);
        return *g;
    }
    float DistanceTo(const engine::GameObject& g) const {
        // Height is left out: reach is measured along the ground.
        const vec3 d = g.transform().Position() - player_->transform().Position();
        return glm::length(glm::vec2(d.x, d.z));
    }

    PlayerController* player_ = nullptr;
    StickWatch* watch_ = nullptr;
};

TEST_F(ScriptWalkToTest, WalksToANamedObjectUntilWithinReachAndLifts) {
    struct Case {
        const char* script;
        vec3 at;
        float reach;
    };
    // The first row gives no reach and expects 0.5. In the second the trailing 2 is the reach,
    // although the name before it contains a space.
    const Case cases[] = {
        {"walkto Flag A\n", {6, 0, 4}, 0.5f},
        {"walkto Flag B 2\n", {-5, 0, -7}, 2.0f},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        engine::GameObject& flag = Place(i++ == 0 ? "Flag A" : "Flag B", c.at);
        watch_->held = false;
        ASSERT_TRUE(Run(c.script)) << error_;
        EXPECT_LE(DistanceTo(flag), c.reach);
        // With a reach of 2 the player must end between 1.7 and 2 units away, so walking on to the
        // centre would fail.
        EXPECT_GT(DistanceTo(flag), c.reach - 0.3f) << "stops as soon as it is within reach";
        EXPECT_TRUE(watch_->held) << "steered by the joystick";
        EXPECT_TRUE(player_->IsStanding) << "the finger is lifted at the end";
    }
}

TEST_F(ScriptWalkToTest, AtTypeGoesToTheNearestActiveCarrier) {
    Place("Far Chest", {8, 0, 0}).AddComponent<LootSpawner>();
    Place("Near Chest", {0, 0, 5}).AddComponent<LootSpawner>();
    // At 2 units this chest is the closest, ahead of those at 5 and 8. Walking to it would leave
    // the player about 4 units from Near Chest, so the check below would notice.
    engine::GameObject& closed = Place("Closed Chest", {0, 0, 2});
    closed.AddComponent<LootSpawner>();
    closed.SetActive(false);
    ASSERT_TRUE(Run("walkto @LootSpawner 1\n")) << error_;
    EXPECT_LE(DistanceTo(*program_->runtime().ActiveScene().Find("Near Chest")), 1.0f);
}

TEST_F(ScriptWalkToTest, FailsTheLineWhenItCannotGetThere) {
    // The wall spans 15 units to each side at a depth of 3, and the target lies behind it at 6, so
    // a straight walk runs into it.
    engine::GameObject& wall = Place("Wall", {0, 1, 3});
    wall.AddComponent<engine::BoxCollider>()->Size = {30, 2, 0.5f};
    Place("Behind The Wall", {0, 0, 6});
    struct Case {
        const char* script;
        const char* message;
    };
    // None of these lines gets as far as walking. Wall exists, so the last row fails on its reach
    // of 0 alone.
    const Case cases[] = {
        {"frames 1\nwalkto\n", "test.script:2: walkto: wrong number of arguments"},
        {"walkto Nowhere\n", "test.script:1: walkto: no object Nowhere"},
        {"walkto @NoSuchThing\n", "test.script:1: walkto: no active object carries NoSuchThing"},
        {"walkto Wall 0\n", "test.script:1: walkto: needs a reach"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_FALSE(Run(c.script));
        EXPECT_NE(error_.find(c.message), std::string::npos) << error_;
    }
    EXPECT_FALSE(Run("walkto Behind The Wall\n"));
    EXPECT_NE(error_.find("test.script:1: walkto: cannot reach Behind The Wall: stuck"), std::string::npos)
        << error_;
    // A failed walk has to release the joystick too, or the player would keep pushing against the
    // wall.
    EXPECT_TRUE(player_->IsStanding) << "lifted after giving up";
}

}  // namespace

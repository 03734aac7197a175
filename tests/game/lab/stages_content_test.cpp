/*
 * Checks the shipped main scene instead of a fixture scene: what the lab's stages contain, how
 * they are framed when revealed, and whether the lab is offered in later worlds. The first test
 * walks the stages and counts places and upgrades without running a frame. The framing test shows
 * each place in turn and projects its sites to the screen. The last tests finish the lab, then
 * change the world or reload the scene, and rely on preferences to carry the state across loads.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/world_label_cover.h"
#include "game/core/storage.h"
#include "game/economy/deliverable.h"
#include "game/economy/resource_generator.h"
#include "game/economy/resource_spawn_point.h"
#include "game/lab/lab.h"
#include "game/lab/lab_stages.h"
#include "game/lab/unlock_camera.h"
#include "game/lab/unlockable.h"
#include "game/player/player_controller.h"
#include "game/world/level.h"
#include "game/world/main_scene_fixture.h"

namespace {

// The first world of the main scene, as a new game finds it.
using StagesContent = main_scene_test::MainSceneFixture;

TEST_F(StagesContent, TheLabOpensPlacesWithSitesAndTreesAndEveryKindOfUpgrade) {
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
    const Level* level = Level::Instance();
    const LabStages* stages = LabStages::Instance();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(stages, nullptr);
    ASSERT_GE(stages->Unlockables.size(), 6u);
    int places = 0, blocked = 0;
    bool speed = false, attack = false, damage = false, gather = false;
    // Upgrades and places share one list. An upgrade adds to the four flags and is skipped after
    // that, so the checks further down apply to places alone.
    for (const auto& ref : stages->Unlockables) {
        const Unlockable* stage = ref.Get();
        ASSERT_NE(stage, nullptr);
        SCOPED_TRACE(stage->gameObject().Name());
        EXPECT_FALSE(stage->gameObject().ActiveSelf()) << "closed in a new game";
        if (stage->IsPlayerUpgrade) {
            // An upgrade opens no place, so it needs a text to tell the player what was gained.
            EXPECT_FALSE(stage->DescriptionText.empty());
            speed |= stage->SpeedIncrease > 0;
            attack |= stage->AttackSpeedIncrease > 0;
            damage |= stage->DamageIncrease > 0;
            gather |= stage->WoodGatherIncrease > 0;
            continue;
        }
        ++places;
        EXPECT_FALSE(stage->transform().Children().empty()) << "something for the camera to fly to";
        EXPECT_NE(stage->AnimatedTransform.Get(), nullptr);
        // Behind a blocker (the hedge, the gate) or out in the open (the north bank, over the bridge
        // that stands in every world): either way its sites and trees come with it.
        blocked += !stage->CollidersToDisable.empty();
        // The colliders have to be on at the start, or the player could walk into a place that is
        // not open yet.
        for (const auto& blocker : stage->CollidersToDisable) EXPECT_TRUE(blocker->Enabled());
        // The stage is inactive here, so the search must include inactive objects or it would find
        // nothing.
        EXPECT_GE(stage->gameObject().GetComponentsInChildren<Deliverable>(true).size(), 1u);
        EXPECT_GE(stage->gameObject().GetComponentsInChildren<ResourceSpawnPoint>(true).size(), 3u);
    }
    EXPECT_GE(places, 3);
    EXPECT_GE(blocked, 2) << "a blocker keeps the place closed";
    EXPECT_TRUE(speed && attack && damage && gather);

    const Lab* lab = level->LabObject->GetComponentInChildren<Lab>(true);
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->Models.size(), stages->Unlockables.size()) << "one model per step";
    // The comparison is strict, so two steps at the same price fail as well.
    for (int i = 1; i < int(stages->Unlockables.size()); ++i)
        EXPECT_GT(lab->PriceAt(i), lab->PriceAt(i - 1)) << "each step costs more than the last, step " << i;
}

// The main scene with its camera rig, so the fly-over drives the main camera.
class RevealFraming : public main_scene_test::MainSceneFixture {
protected:
    RevealFraming()
        : MainSceneFixture({.cameraRigs = true, .physics = true, .tweens = true, .content = "content"}) {}
};

// Each place the lab opens, on a 540x960 portrait phone and a narrower one: once the fly-over has
// arrived, every new site's frame, price and name lie whole on the screen and under no panel of
// the heads-up display.
TEST_F(RevealFraming, EachRevealShowsItsNewSitesWholeBelowTheHeadsUpDisplay) {
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
    // The display size is global state, so it is remembered here and put back after the loop.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // Runs whole frames of 1/30 s until at least the given time has passed.
    const auto step = [&](float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 30.0f) rt.Step(1.0f / 30.0f);
    };
    UnlockCamera* unlock = UnlockCamera::Instance();
    ASSERT_NE(unlock, nullptr);
    struct Phone {
        int width, height;
    };
    for (const Phone phone : {Phone{540, 960}, Phone{390, 844}}) {
        engine::Screen::SetDisplaySize(phone.width, phone.height);
        // Gives the layout a few frames to follow the new size before the panels are measured;
        // their rectangles are read once per phone.
        step(0.2f);
        const engine::UiRect screen{{0, 0}, {float(phone.width), float(phone.height)}};
        std::vector<engine::UiRect> covers;
        for (const engine::WorldLabelCover* c : rt.ActiveScene().FindObjectsOfType<engine::WorldLabelCover>())
            covers.push_back(c->GetComponent<engine::RectTransform>()->ScreenRect());
        ASSERT_GE(covers.size(), 5u);
        // Requires a rectangle to lie whole on the screen and to overlap no panel. The overlap
        // test is strict, so a label that starts exactly where a panel ends is accepted.
        const auto clear = [&](const engine::UiRect& r, const std::string& what) {
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.max.x && r.max.y <= screen.max.y)
                << what << " leaves the screen: " << r.min.x << ", " << r.min.y << " - " << r.max.x << ", "
                << r.max.y;
            for (const engine::UiRect& c : covers)
                EXPECT_FALSE(c.min.x < r.max.x && c.max.x > r.min.x && c.min.y < r.max.y && c.max.y > r.min.y)
                    << what << " lies under the heads-up display at " << r.min.x << ", " << r.min.y;
        };
        int sites = 0;
        for (const auto& ref : LabStages::Instance()->Unlockables) {
            Unlockable* stage = ref.Get();
            if (stage->IsPlayerUpgrade) continue;
            SCOPED_TRACE(std::to_string(phone.width) + "x" + std::to_string(phone.height) + " " +
                         stage->gameObject().Name());
            // Opened by hand, without payment. The search for sites below takes active objects
            // only, so the stage has to be on first.
            stage->gameObject().SetActive(true);
            unlock->Show(*stage);
            // Half a second beyond the travel time, so that the camera has arrived before anything
            // is projected.
            step(UnlockCamera::TRAVEL_SECONDS + 0.5f);
            const engine::Camera* camera = engine::Camera::Main();
            for (const Deliverable* site : stage->gameObject().GetComponentsInChildren<Deliverable>()) {
                ++sites;
                const std::string name = site->gameObject().Name();
                const engine::MeshRenderer* pad =
                    site->transform().Find("Pad")->gameObject().GetComponent<engine::MeshRenderer>();
                // Starts inside out, with the minimum at the far corner of the screen and the
                // maximum at the near one. A first corner at 200, 300 then sets both, and the
                // others widen the frame.
                engine::UiRect frame{screen.max, screen.min};
                // The four corners of the pad lie half its size to either side of its centre. All
                // four are needed, as perspective makes their places on the screen uneven.
                for (const float x : {-0.5f, 0.5f})
                    for (const float z : {-0.5f, 0.5f}) {
                        const glm::vec2 p = *camera->WorldToScreenPoint(
                            pad->transform().TransformPoint(pad->Size * glm::vec3(x, 0, z)));
                        frame.min = glm::min(frame.min, p);
                        frame.max = glm::max(frame.max, p);
                    }
                // Guards against a pad that shrinks to almost nothing and would pass the checks
                // for screen and panels trivially.
                EXPECT_GT(frame.Size().x, 40.0f) << name << " unpaid, its frame a size";
                clear(frame, name + "'s frame");
                for (const engine::Graphic* g : site->gameObject().GetComponentsInChildren<engine::Graphic>())
                    clear(g->GetComponent<engine::RectTransform>()->ScreenRect(),
                          name + "/" + g->gameObject().Name());
            }
            // Lets the flight end and the camera return, so the next stage is not shown in the
            // middle of this one.
            step(UnlockCamera::SHOW_SECONDS + UnlockCamera::RETURN_SECONDS);
        }
        // Counted anew for each phone, so a search that finds no sites cannot pass unnoticed.
        EXPECT_GE(sites, 5);
    }
    engine::Screen::SetDisplaySize(width, height);
}
}  // namespace

namespace {

using SecondWorld = main_scene_test::MainSceneFixture;

// Asks the current LabStages each time, because a scene load replaces the objects and a kept
// pointer would go stale. Gives null when there is no LabStages.
Deliverable* LabSite() {
    LabStages* stages = LabStages::Instance();
    return stages ? stages->LabSite.Get() : nullptr;
}

// The first world played to its end: the lab built with every stage open and a generator full.
TEST_F(SecondWorld, StartsWithoutALabSiteThatSellsNothingAndWithEmptyGenerators) {
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
    // Runs one frame after the load so that start-up work is done before the state is changed or
    // read.
    rt.Step(1.0f / 60.0f);
    // Started again with the tutorial done: a first world with its lab.
    engine::Prefs::SetInt("TutorialState", 13);
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
    rt.Step(1.0f / 60.0f);
    LabStages* stages = LabStages::Instance();
    ASSERT_NE(LabSite(), nullptr);
    EXPECT_TRUE(LabSite()->gameObject().ActiveSelf()) << "offered in a new game";
    while (stages->UnlockIndex() < stages->StageCount()) stages->OpenNext();
    // Nothing left to pay, saved at once, makes the site count as built when the next load reads
    // it.
    LabSite()->Cost.CostLeft = 0;
    LabSite()->Save();
    Level* level = Level::Instance();
    ASSERT_FALSE(level->ResourceGenerators.empty());
    ResourceGenerator* generator = level->ResourceGenerators[0].Get();
    generator->gameObject().SetActive(true);
    // Filled both in memory and in the store, so that emptying either one alone would be noticed.
    generator->Count = 20;
    generator->Save();

    level->OnPlayerAdvancingLevel();
    // Two seconds for the change of world. The assertion on the level total then makes sure it
    // happened before the lab and the generator are judged.
    for (int i = 0; i < 120; ++i) rt.Step(1.0f / 60.0f);
    ASSERT_EQ(Storage::LevelTotal.Get(), 1);
    EXPECT_FALSE(LabSite()->gameObject().ActiveSelf()) << "the lab has nothing left to sell";
    EXPECT_EQ(generator->Count, 0);
    EXPECT_EQ(engine::Prefs::GetInt(generator->Key(), -1), 0) << "emptied in the store too";

    // The first half checked the running game; this load has to reach the same answer from the
    // stored values alone.
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));  // a restart in the second world
    rt.Step(1.0f / 60.0f);
    ASSERT_NE(LabSite(), nullptr);
    EXPECT_FALSE(LabSite()->gameObject().ActiveSelf()) << "still not offered after a restart";
}

// The first world left with stages closed; the second opens its last one.
TEST_F(SecondWorld, ALabBuiltInTheWorldOfItsLastStageStaysAfterARestart) {
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
    rt.Step(1.0f / 60.0f);
    // Enters the second world by its counter, without playing the first one, so the last stage is
    // opened in the world that is then reloaded. That is the difference from the test above, where
    // the lab was finished one world earlier.
    Storage::LevelTotal.Set(1);
    LabStages* stages = LabStages::Instance();
    while (stages->UnlockIndex() < stages->StageCount()) stages->OpenNext();
    LabSite()->Cost.CostLeft = 0;
    LabSite()->Save();
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
    rt.Step(1.0f / 60.0f);
    // The site stays on although everything is sold, since the lab built in this world still
    // stands on it.
    EXPECT_TRUE(LabSite()->gameObject().ActiveSelf());
    EXPECT_TRUE(Level::Instance()->LabObject->ActiveSelf()) << "the finished site builds the lab again";
}

}  // namespace

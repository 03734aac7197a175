// The bot in the real main scene, in the battle of every arena with its tower ground full: after a
// tower's upgrade panel it brings back the shop's bar, start button included, with a tap that no
// standing tower catches.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "app/autoplay/battle_player.h"
#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_walker.h"
#include "app/scripted_program.h"
#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/core/game_layers.h"
#include "game/world/level.h"

namespace {

// Wide enough to leave bare ground between them, close enough that towers stand in front of it.
constexpr float kSpacing = 4.0f;

// The world number (1 up); worlds past the fifth play the fifth arena again.
class AutoplayShopBarTest : public app_test::ScriptedProgram, public ::testing::WithParamInterface<int> {
protected:
    // Archers in rows over all the tower ground, bare ground between them.
    void FillTowerGround() {
        TD::TowerDefense* arena = TD::TowerDefense::Current();
        ASSERT_NE(arena, nullptr);
        const engine::TemplateRef& archer = Level::Instance()->TowerPrefabs.at(1);
        for (const engine::MeshRenderer* r :
             arena->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (r->gameObject().Layer() != GameLayers::TDTowerAllowed) continue;
            const glm::vec3 half = 0.5f * r->Size;
            for (float x = -half.x; x <= half.x; x += kSpacing)
                for (float z = -half.z; z <= half.z; z += kSpacing) {
                    engine::GameObject* g = archer.Instantiate();
                    g->transform().SetPosition(r->transform().TransformPoint({x, half.y, z}));
                    auto* tower = g->GetComponent<TD::Tower>();
                    tower->Initialize(0);
                    arena->OnTowerSpawned(*tower);
                }
        }
        ASSERT_GT(arena->Towers.size(), 1u);
        ASSERT_TRUE(Run("frames 2")) << error_;
    }
    // Taps the first tower at its middle, which opens its upgrade panel in the bar's place.
    void SelectATower() {
        const TD::Tower* tower = TD::TowerDefense::Current()->Towers.front().Get();
        const auto at =
            engine::Camera::Main()->WorldToScreenPoint(tower->transform().Position() + glm::vec3(0, 0.8f, 0));
        ASSERT_TRUE(at);
        const glm::vec2 pct =
            100.0f * *at / glm::vec2(float(engine::Screen::width()), float(engine::Screen::height()));
        ASSERT_TRUE(Run(fmt::format("tap {} {}\nwait 0.5", pct.x, pct.y))) << error_;
        ASSERT_TRUE(StartFace().Size() == glm::vec2(0.0f)) << "the upgrade panel holds the bar";
    }
    engine::UiRect StartFace() {
        engine::GameObject* face =
            program_->runtime().ActiveScene().Find("Tower Shop/Shop/Buy Panel/Battle Button/Face");
        EXPECT_NE(face, nullptr);
        return face ? face->GetComponent<engine::RectTransform>()->ScreenRect() : engine::UiRect{};
    }
};

TEST_P(AutoplayShopBarTest, BringsBackTheStartButtonOverAFullField) {
    Boot(fmt::format("shopbar{}", GetParam()));
    ASSERT_TRUE(Run(fmt::format(
        "pref TutorialState int 13\npref LabUnlockIndex int 7\npref level_total int {}", GetParam() - 1)));
    BootAgain();
    ASSERT_TRUE(Run("wait 1\nwalkto World/Scenery/Bridge 1\nwalkto World/Battle/Battle Pad 2.5\nwait 1.5"))
        << error_;
    FillTowerGround();
    SelectATower();
    app::BotHands hands(*program_, [] { return false; });
    app::BotWalker walker(hands);
    app::BattlePlayer player(hands, walker);
    EXPECT_TRUE(player.ShowShop());
    const engine::UiRect face = StartFace();
    EXPECT_GT(face.Size().x, 0.0f);
    EXPECT_GT(face.Size().y, 0.0f);
    EXPECT_GE(face.min.x, 0.0f);
    EXPECT_GE(face.min.y, 0.0f);
    EXPECT_LE(face.max.x, float(engine::Screen::width()));
    EXPECT_LE(face.max.y, float(engine::Screen::height()));
}

INSTANTIATE_TEST_SUITE_P(EveryArena, AutoplayShopBarTest, ::testing::Range(1, 6));

}  // namespace

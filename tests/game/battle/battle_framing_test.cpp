// The battle shot in the real main scene, for every arena the content holds, on two phone shapes:
// the road, the tower ground, the chest and the pad fill the width between the heads-up display
// and the tower bar, nothing of the interface covers them, and towers and enemies read large.
#include <algorithm>
#include <cfloat>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/battle_camera_switcher.h"
#include "game/battle/battle_chest.h"
#include "game/battle/enemy.h"
#include "game/battle/road_tile.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/battle/tower_selection.h"
#include "game/core/game_layers.h"
#include "game/economy/deliverable.h"
#include "game/player/player_controller.h"
#include "game/world/level.h"
#include "game/world/main_scene_fixture.h"

namespace {

struct Phone {
    int width, height;
};
// The phone the sizes are asked at, and a taller, narrower one.
constexpr Phone kPhones[] = {{540, 960}, {390, 844}};
// Smallest sizes allowed on a screen kReferenceWidth wide; the test multiplies them by width /
// 540. At 390 wide the scale is about 0.72, so a tower needs about 28.9 pixels, an enemy 17.3 and
// a capital letter 10.1.
constexpr float kTowerPixels = 40.0f, kEnemyPixels = 24.0f, kTitleCapPixels = 14.0f;
constexpr float kReferenceWidth = 540.0f;

using Rect = engine::UiRect;

// Rectangles must share more than one pixel on both axes to count, so edges that touch or differ
// by rounding pass. If a ends at x = 100, a b starting at 99.5 is clear of it, while one starting
// at 98 overlaps if they also meet in y.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float slack = 1.0f;
    return a.min.x < b.max.x - slack && b.min.x < a.max.x - slack && a.min.y < b.max.y - slack &&
           b.min.y < a.max.y - slack;
}

std::string Describe(const Rect& r) {
    std::ostringstream out;
    // The casts cut toward zero, so a printed edge can look fine while the compared value is a
    // fraction outside: -0.5 prints as 0.
    out << "(" << int(r.min.x) << ", " << int(r.min.y) << ")-(" << int(r.max.x) << ", " << int(r.max.y)
        << ")";
    return out.str();
}

// A renderer's box in the world.
engine::Bounds BoxOf(const engine::MeshRenderer& r) {
    // Inverted limits, so the first corner replaces both. The lower one for hi is -FLT_MAX because
    // FLT_MIN is a tiny positive number.
    glm::vec3 lo(FLT_MAX), hi(-FLT_MAX);
    // Bits 0, 1 and 2 of i choose the side in x, y and z: i = 5 gives (1, -1, 1) times half the
    // size. All eight corners are transformed because under a rotation two opposite ones no longer
    // bound the box. The result is aligned to the world axes, so a turned part gets a box larger
    // than itself.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p = r.transform().TransformPoint(
            0.5f * r.Size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    return engine::Bounds::FromMinMax(lo, hi);
}

// The boxes of all a thing's parts, shown or not.
std::vector<engine::Bounds> Boxes(const engine::GameObject& g) {
    std::vector<engine::Bounds> out;
    // The true takes in inactive children as well, so the chest and the pad are measured even
    // while hidden.
    for (const engine::MeshRenderer* r : g.GetComponentsInChildren<engine::MeshRenderer>(true))
        out.push_back(BoxOf(*r));
    return out;
}

// The solid parts of what a thing shows now: flat marks on the ground (a shadow, a ring) do not
// make it look wider.
std::vector<engine::Bounds> SolidBoxes(const engine::GameObject& g) {
    std::vector<engine::Bounds> out;
    // Inactive children are left out here. The height compared is the renderer's own Size.y,
    // before any scale or rotation of its transform.
    for (const engine::MeshRenderer* r : g.GetComponentsInChildren<engine::MeshRenderer>())
        if (r->Size.y >= 0.1f) out.push_back(BoxOf(*r));
    return out;
}

// Enter puts an arena into the loaded main scene and opens the battle shot. Pieces then turns the
// field into screen rectangles, Covers does the same for the interface, and ExpectClear compares
// the two. PlaceAndSelectTowers repeats the comparison with the upgrade panel open for each kind
// of tower.
class BattleFramingTest : public main_scene_test::MainSceneFixture {
protected:
    // Camera rigs are on because every size is read through the main camera, which has to follow
    // the battle's virtual camera first.
    BattleFramingTest()
        : MainSceneFixture({.platform = true,
                            .events = true,
                            .cameraRigs = true,
                            .physics = true,
                            .tweens = true,
                            .content = "content"}) {}
    void SetUp() override {
        // The preferences are written before the scene loads, so its components find them when
        // they wake.
        engine::Prefs::SetInt("FirstTimeAppLaunched", 1);
        engine::Prefs::SetInt("TutorialState", 13);
        for (int32_t id = 0; id < 9; ++id) engine::Prefs::SetInt(Deliverable::KeyFor(id), 20);
        ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
        Frames(2);
    }
    // The display size is static and Enter changes it, so it is put back for whichever test runs
    // next.
    void TearDown() override { engine::Screen::SetDisplaySize(1080, 1920); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step(1.0f / 60.0f);
    }
    engine::GameObject* Find(const std::string& path) { return rt.ActiveScene().Find(path); }

    // Every arena the worlds play and every arena template, once each.
    std::vector<std::string> Arenas() {
        std::vector<std::string> names;
        for (const engine::TemplateRef& t : Level::Instance()->TowerDefenses) names.push_back(t.Name());
        // Adds the arenas in the content folder that the level's list did not name; a name already
        // listed is passed over.
        for (const std::string& n : engine::Content::Current().TemplatesIn("Battle/Arenas"))
            if (std::ranges::find(names, n) == names.end()) names.push_back(n);
        return names;
    }

    // The arena as the current world's, its wave prepared, the woodcutter walked into the battle.
    TD::TowerDefense& Enter(const std::string& arena, Phone phone) {
        // Set before the arena is made, so the frames below lay out the interface and frame the
        // shot for this phone. The returned arena belongs to the scene and is destroyed by the
        // next Enter, so the reference must not be kept across calls.
        engine::Screen::SetDisplaySize(phone.width, phone.height);
        Level* level = Level::Instance();
        if (engine::GameObject* old = level->CurrentTowerDefense.Get()) engine::Destroy(old);
        level->CurrentTowerDefense = engine::Content::Current().Instantiate(arena, &level->transform());
        auto* td = level->CurrentTowerDefense->GetComponent<TD::TowerDefense>();
        td->PrepareWave();
        auto* area = Find("World/Battle/Battle Area")->GetComponent<TD::BattleCameraSwitcher>();
        // Calls the trigger handler directly with the player's collider instead of moving him, so
        // the shot opens without depending on physics to report the contact.
        area->OnTriggerEnter(*PlayerController::Instance()->gameObject().GetComponent<engine::Collider>());
        // A second and a half for the camera to reach the battle shot and the interface to settle;
        // measuring earlier would catch them on the move.
        Frames(90);
        return *td;
    }

    // Gives the screen rectangle around all corners of all boxes. The raise lifts the top of each
    // box in world units, to make room for something standing on it: a road topped at 0.1 with a
    // raise of 1.8 is measured up to 1.9.
    static Rect Project(const std::vector<engine::Bounds>& boxes, float raise = 0.0f) {
        const engine::Camera* camera = engine::Camera::Main();
        Rect r{glm::vec2(FLT_MAX), glm::vec2(-FLT_MAX)};
        for (const engine::Bounds& b : boxes)
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 lo = b.min(), hi = b.max() + glm::vec3(0, raise, 0);
                const auto p = camera->WorldToScreenPoint(
                    {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
                // Corners without a screen point are left out. If none has one, or there are no
                // boxes, the rectangle stays inverted, and its negative width fails the minimum
                // size checks.
                if (!p) continue;
                r.min = glm::min(r.min, *p), r.max = glm::max(r.max, *p);
            }
        return r;
    }
    // Measures from the lowest bottom to the highest top of all boxes together, so parts at 0 to 1
    // and 0.8 to 1.9 give 1.9. With no boxes it returns 0 instead of the inverted limits.
    static float Height(const std::vector<engine::Bounds>& boxes) {
        float lo = FLT_MAX, hi = -FLT_MAX;
        for (const engine::Bounds& b : boxes) lo = std::min(lo, b.min().y), hi = std::max(hi, b.max().y);
        return boxes.empty() ? 0.0f : hi - lo;
    }

    struct Piece {
        std::string name;
        Rect rect;
    };
    // The road with the tallest enemy on it, the tower ground, the chest, the pad with the woodcutter.
    std::vector<Piece> Pieces(const TD::TowerDefense& td) {
        // Each wave's enemy is instantiated just to be measured and is destroyed before any frame
        // runs. The tallest sets the headroom for every road tile.
        float enemy = 0.0f;
        for (const TD::Wave& w : td.Waves) {
            engine::GameObject* e = engine::Content::Current().Instantiate(w.EnemyPrefab.Name());
            enemy = std::max(enemy, Height(SolidBoxes(*e)));
            engine::Destroy(e);
        }
        const float woodcutter = Height(SolidBoxes(PlayerController::Instance()->gameObject()));
        std::vector<Piece> out;
        for (const engine::MeshRenderer* r :
             td.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const int layer = r->gameObject().Layer();
            // The layer tells which renderers belong to the field. Road pieces get the enemy's
            // height on top; tower ground is measured flat, as towers are not part of this check.
            if (layer == GameLayers::TDPath || layer == GameLayers::TDTowerAllowed)
                out.push_back({r->gameObject().Name(),
                               Project({BoxOf(*r)}, layer == GameLayers::TDPath ? enemy : 0.0f)});
        }
        const auto* chest = td.gameObject().GetComponentInChildren<TD::BattleChest>(true);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the test below keeps the null pointer from being followed.
        EXPECT_NE(chest, nullptr);
        if (chest) out.push_back({"chest", Project(Boxes(chest->gameObject()))});
        out.push_back({"pad", Project(Boxes(*Level::Instance()->BattleButton.Get()), woodcutter)});
        return out;
    }

    // Every element of the two interfaces that paints something now.
    std::vector<Piece> Covers() {
        std::vector<Piece> out;
        // Starts from active graphics and drops those that paint nothing: disabled or fully
        // transparent ones, those under a canvas group faded to zero, and empty texts, which still
        // have a rectangle. A closed panel therefore does not count as covering the field.
        for (const char* canvas : {"HUD", "Tower Shop"})
            for (const engine::Graphic* g : Find(canvas)->GetComponentsInChildren<engine::Graphic>()) {
                if (!g->Enabled() || g->GetColor().a <= 0.0f) continue;
                if (engine::CanvasGroup::EffectiveAlpha(g->gameObject()) <= 0.0f) continue;
                if (const auto* text = dynamic_cast<const engine::Text*>(g); text && text->Value.empty())
                    continue;
                const auto* rect = g->gameObject().GetComponent<engine::RectTransform>();
                const Rect r = rect->ScreenRect();
                if (r.Size().x > 0 && r.Size().y > 0)
                    out.push_back(
                        {rect->transform().Parent()->gameObject().Name() + "/" + g->gameObject().Name(), r});
            }
        return out;
    }

    // Nothing of the field under the interface, and the interface whole on the screen.
    void ExpectClear(const std::vector<Piece>& pieces, const std::vector<Piece>& covers) {
        // One pixel of margin on each side absorbs rounding: on a 540 wide screen an element may
        // reach from -1 to 541.
        const Rect screen{{-1.0f, -1.0f},
                          {float(engine::Screen::width()) + 1, float(engine::Screen::height()) + 1}};
        for (const Piece& c : covers)
            EXPECT_TRUE(screen.Contains(c.rect.min) && screen.Contains(c.rect.max))
                << c.name << " " << Describe(c.rect) << " leaves the screen";
        for (const Piece& p : pieces)
            for (const Piece& c : covers)
                EXPECT_FALSE(Overlap(p.rect, c.rect))
                    << p.name << " " << Describe(p.rect) << " under " << c.name << " " << Describe(c.rect);
    }

    // A tower of each kind on tower ground, each tapped: the upgrade panel that opens keeps the
    // field clear, its line whole and readable.
    void PlaceAndSelectTowers(TD::TowerDefense& td, const std::vector<Piece>& field, float scale) {
        // Each child overwrites the spot, so the last piece of tower ground is used; the arena's
        // own position remains if there are no children.
        glm::vec3 spot = td.transform().Position();
        for (const engine::Transform* c : td.transform().Find("Tower Ground")->Children())
            spot = c->Position();
        const engine::Font* font = engine::Font::Bold();
        ASSERT_NE(font, nullptr);
        for (const engine::TemplateRef& kind : Level::Instance()->TowerPrefabs) {
            SCOPED_TRACE(kind.Name());
            engine::GameObject* g = engine::Content::Current().Instantiate(kind.Name());
            g->transform().SetPosition(spot);
            auto* tower = g->GetComponent<TD::Tower>();
            tower->Initialize(0);
            td.OnTowerSpawned(*tower);
            // One frame lets the new tower take up its shown state before it is measured. It
            // stands alone, since the previous kind is destroyed at the end of each pass.
            Frames(1);
            EXPECT_GE(Project(SolidBoxes(*g)).Size().x, kTowerPixels * scale);
            // Selects through the component rather than by a pointer press, then gives the panel a
            // second to open.
            Find("Tower Shop/Selection")->GetComponent<TD::TowerSelection>()->SelectTower(*tower);
            Frames(60);
            // The interface is read afresh with the panel open, while the field keeps the
            // rectangles measured on entering.
            ExpectClear(field, Covers());
            const auto* title = Find("Tower Shop/Upgrade Panel/Title")->GetComponent<engine::Text>();
            EXPECT_FALSE(title->Value.empty());
            // FontSize is in canvas units; the scale factor turns it into screen pixels, the unit
            // of both checks below.
            const float px = title->FontSize * title->Rect()->GetCanvas()->ScaleFactor();
            // The height of a capital L stands for the size of the text. Were it 45 at a bake size
            // of 64, a 20 pixel title would measure 20 * 45 / 64, about 14.1, just enough on a 540
            // wide screen.
            EXPECT_GE(px * font->GlyphFor(U'L').size.y / engine::Font::kBakeSize, kTitleCapPixels * scale)
                << "\"" << title->Value << "\"";
            EXPECT_LE(font->Measure(engine::Font::DecodeUtf8(title->Value), px),
                      title->Rect()->ScreenRect().Size().x)
                << "\"" << title->Value << "\" fits its line";
            // Clears the spot for the next kind, with half a second for the selection and its
            // panel to react before another tower is selected.
            engine::Destroy(g);
            Frames(30);
        }
    }
};

TEST_F(BattleFramingTest, EveryArenaFillsTheWidthClearOfTheInterfaceWithTowersAndEnemiesLargeEnough) {
    const std::vector<std::string> arenas = Arenas();
    // Guards against a listing that comes back empty or short, with which the loops below would
    // pass having checked little.
    ASSERT_GE(arenas.size(), 3u);
    for (const std::string& arena : arenas)
        for (const Phone phone : kPhones) {
            SCOPED_TRACE(arena + " at " + std::to_string(phone.width) + "x" + std::to_string(phone.height));
            TD::TowerDefense& td = Enter(arena, phone);
            const float w = float(phone.width), h = float(phone.height), scale = w / kReferenceWidth;
            const std::vector<Piece> pieces = Pieces(td);
            // Starts inverted and grows to enclose every piece, for the two width checks after the
            // loop.
            Rect all{glm::vec2(FLT_MAX), glm::vec2(-FLT_MAX)};
            for (const Piece& p : pieces) {
                EXPECT_TRUE(p.rect.min.x >= 0 && p.rect.max.x <= w && p.rect.min.y >= 0 && p.rect.max.y <= h)
                    << p.name << " " << Describe(p.rect) << " leaves the screen";
                all.min = glm::min(all.min, p.rect.min), all.max = glm::max(all.max, p.rect.max);
            }
            // The field may leave 6 percent of the width free on each side: at 540 it must begin
            // by 32.4 and reach at least 507.6, at 390 by 23.4 and 366.6.
            EXPECT_LE(all.min.x, 0.06f * w) << "the field starts at the left edge";
            EXPECT_GE(all.max.x, 0.94f * w) << "and ends at the right one";
            // The first comparison, before any tower is selected; the one with the upgrade panel
            // open follows in PlaceAndSelectTowers.
            ExpectClear(pieces, Covers());
            const auto* sign = Find("Tower Shop/Sign/Board/Wave")->GetComponent<engine::Text>();
            EXPECT_TRUE(sign->gameObject().ActiveInHierarchy());
            // The arena was swapped under a scene already running, so this also shows that the
            // sign follows the new arena and not the destroyed one.
            EXPECT_EQ(sign->Value, td.WaveLine()) << "the sign shows this arena's wave";

            for (const TD::Wave& wave : td.Waves) {
                engine::GameObject* e = engine::Content::Current().Instantiate(wave.EnemyPrefab.Name());
                // Sizes on screen can depend on where a thing stands, so every enemy is measured
                // at the same place, the first road tile, and removed before the next.
                e->transform().SetPosition(td.RoadTiles().front()->transform().Position());
                Frames(1);
                EXPECT_GE(Project(SolidBoxes(*e)).Size().x, kEnemyPixels * scale) << wave.EnemyPrefab.Name();
                engine::Destroy(e);
            }

            // Runs last because it adds towers and opens panels, which would disturb the checks
            // above.
            PlaceAndSelectTowers(td, pieces, scale);
        }
}

}  // namespace

// The first world as a player meets it on a phone: the real program, headless, driven by scripts
// through the same input queue as a thumb.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "app/program.h"
#include "app/script.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_motion.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/world_label_cover.h"
#include "game/economy/building_footprint.h"
#include "game/economy/deliverable.h"
#include "game/economy/market_trade_view.h"
#include "game/economy/resource_mgr.h"
#include "game/economy/upgrade_data_view.h"
#include "game/player/player_controller.h"
#include "game/shared/resource.h"

namespace fs = std::filesystem;

namespace {

class FirstWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Input::Reset();
        dir_ = fs::temp_directory_path() / ("timberhold-first-world-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        app::Options o;
        o.headless = true;
        o.prefsPath = (dir_ / "prefs.db").string();
        program_ = std::make_unique<app::Program>(o);
        ASSERT_TRUE(program_->Boot());
        ASSERT_TRUE(Run("until FirstTimeAppLaunched == 1 10\nwait 1")) << error_;
    }
    void TearDown() override {
        program_.reset();
        engine::Input::Reset();
        fs::remove_all(dir_);
    }
    bool Run(const std::string& text) {
        error_.clear();
        std::string parseError;
        auto script = app::Script::Parse("test.script", text, parseError);
        if (!script) return error_ = parseError, false;
        app::ScriptRunner runner(*program_, *script);
        return runner.Run(error_);
    }
    engine::GameObject* Find(const std::string& path) { return program_->runtime().ActiveScene().Find(path); }
    static glm::vec3 Feet() { return PlayerController::Instance()->transform().Position(); }
    // A screen point in the script's percent.
    static std::string Pct(glm::vec2 p) {
        return std::to_string(100.0f * p.x / float(engine::Screen::width())) + " " +
               std::to_string(100.0f * p.y / float(engine::Screen::height()));
    }

    fs::path dir_;
    std::unique_ptr<app::Program> program_;
    std::string error_;
};

TEST_F(FirstWorldTest, ABuildingThatAppearsLeavesTheCharacterInFrontOfItFreeToWalkOn) {
    struct Case {
        const char* site;
        const char* building;
        const char* resource;
    };
    const Case cases[] = {
        {"Wood Generator Site", "Wood Generator", "Wood"},
        {"Mine Site", "Mine", "Wood"},
        {"Market Site", "Market", "Mineral"},
        {"Lab Site", "Lab", "Mineral"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        ResourceMgr::Get(c.resource)->Add(200);
        ASSERT_TRUE(Run(std::string("walkto World/Sites/") + c.site + " 0.3\nwait 6")) << error_;
        engine::GameObject* building = Find(std::string("World/Buildings/") + c.building);
        ASSERT_TRUE(building && building->ActiveSelf()) << "paid off";
        const float radius = PlayerController::Instance()->controller->Radius;
        for (const engine::Bounds& b : building->GetComponent<BuildingFootprint>()->Boxes()) {
            const glm::vec3 d = glm::abs(Feet() - b.center);
            EXPECT_TRUE(d.x >= b.extents.x + radius || d.z >= b.extents.z + radius) << "inside a wall";
        }
        const BuildingFootprint* footprint = building->GetComponent<BuildingFootprint>();
        const glm::vec3 front = building->transform().TransformDirection(footprint->Front);
        EXPECT_GT(glm::dot(Feet() - building->transform().Position(), front), 1.0f) << "out on its front";
        // Out of the walls, the thumb steers it on at once.
        const glm::vec3 before = Feet();
        ASSERT_TRUE(Run("stick " + std::to_string(front.x) + " " + std::to_string(front.z) + " 1")) << error_;
        EXPECT_GT(glm::dot(Feet() - before, front), 1.0f);
    }
}

TEST_F(FirstWorldTest, MarketRowsLightOnlyWithATradesWorthOfTheirGood) {
    Find("World/Buildings/Market")->SetActive(true);
    ASSERT_TRUE(Run("frames 2")) << error_;
    std::vector<MarketTradeView*> rows =
        program_->runtime().ActiveScene().FindObjectsOfType<MarketTradeView>();
    ASSERT_FALSE(rows.empty());
    for (MarketTradeView* row : rows) {
        SCOPED_TRACE(row->Resource->Name);
        struct Step {
            int32_t add;
            bool lit;
        };
        // From a fresh store: nothing to sell before any count changes, then one short of a
        // trade, then a trade's worth.
        for (const Step& s : {Step{0, false}, Step{9, false}, Step{1, true}}) {
            if (s.add) row->Resource->Add(s.add);
            ASSERT_TRUE(Run("frames 1")) << error_;
            EXPECT_EQ(row->EnabledButton->ActiveSelf(), s.lit) << row->Resource->Count;
            EXPECT_EQ(row->DisabledButton->ActiveSelf(), !s.lit);
        }
    }
}

// The thumb lands on a station panel: lifting it in place buys, sliding it walks and buys nothing.
TEST_F(FirstWorldTest, AStationPanelUnderTheThumbBuysOnATapOnlyAndADragWalks) {
    Find("World/Buildings/Wood Generator")->SetActive(true);
    ResourceMgr::Get("Wood")->Add(100);
    ASSERT_TRUE(Run("walkto World/Buildings/Wood Generator 3\nwait 1")) << error_;
    UpgradeDataView* station = nullptr;
    for (UpgradeDataView* v : program_->runtime().ActiveScene().FindObjectsOfType<UpgradeDataView>())
        if (v->transform().IsChildOf(Find("World/Buildings/Wood Generator")->transform()) &&
            v->EnabledButton->ActiveInHierarchy())
            station = v;
    ASSERT_NE(station, nullptr);
    const auto panel = [&] {
        return station->EnabledButton->GetComponent<engine::RectTransform>()->ScreenRect();
    };
    Resource* wood = ResourceMgr::Get("Wood");
    const int32_t before = wood->Count;
    const glm::vec3 from = Feet();
    const glm::vec2 at = panel().Center();
    ASSERT_TRUE(Run("press " + Pct(at) + "\ndrag " + Pct(at + glm::vec2(0, -200)) + "\nwait 1\nrelease"))
        << error_;
    EXPECT_EQ(wood->Count, before) << "a drag bought something";
    EXPECT_GT(Feet().z - from.z, 1.0f) << "the drag walked north";
    ASSERT_TRUE(Run("wait 0.5")) << error_;
    EXPECT_EQ(wood->Count, before);
    ASSERT_TRUE(Run("walkto World/Buildings/Wood Generator 3\nwait 1")) << error_;
    ASSERT_TRUE(Run("tap " + Pct(panel().Center()) + "\nwait 0.5")) << error_;
    EXPECT_LT(wood->Count, before) << "the tap bought the upgrade";
}

// Bushes, hedges and the pond stand clear of every site's pad and every building's walls.
TEST_F(FirstWorldTest, SceneryStandsClearOfEverySiteAndBuilding) {
    std::vector<std::pair<std::string, engine::Bounds>> grounds;
    for (const Deliverable* site : program_->runtime().ActiveScene().FindObjectsOfType<Deliverable>(true))
        if (const auto* box = site->GetComponent<engine::BoxCollider>()) {
            const glm::vec3 c = site->transform().TransformPoint(box->Center);
            grounds.push_back({site->gameObject().Name(), {c, box->Size * 0.5f}});
        }
    for (const BuildingFootprint* b :
         program_->runtime().ActiveScene().FindObjectsOfType<BuildingFootprint>(true))
        for (const engine::Bounds& box : b->Boxes()) grounds.push_back({b->gameObject().Name(), box});
    ASSERT_GE(grounds.size(), 10u);
    engine::GameObject* scenery = Find("World/Scenery");
    ASSERT_NE(scenery, nullptr);
    const std::vector<std::string> underfoot = {"Ground", "Shore", "Water", "Sun"};
    int looked = 0;
    for (const engine::MeshRenderer* mesh : scenery->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Transform* top = &mesh->transform();
        while (top->Parent() && top->Parent() != &scenery->transform()) top = top->Parent();
        if (std::find(underfoot.begin(), underfoot.end(), top->gameObject().Name()) != underfoot.end())
            continue;
        ++looked;
        const glm::vec3 c = mesh->transform().Position();
        const glm::vec3 half = mesh->Size * mesh->transform().LossyScale() * 0.5f;
        for (const auto& [name, g] : grounds) {
            const glm::vec3 d = glm::abs(c - g.center);
            EXPECT_FALSE(d.x < half.x + g.extents.x && d.z < half.z + g.extents.z)
                << mesh->gameObject().Name() << " stands in " << name;
        }
    }
    EXPECT_GT(looked, 10);
}

// Every label in the world reads at least as large as the counters' digits, wherever the player
// stands among the buildings.
TEST_F(FirstWorldTest, WorldLabelsAreAtLeastAsTallAsTheCountersDigits) {
    for (const char* b : {"Wood Generator", "Mine", "Market", "Mineral Generator", "Iron Generator", "Lab"})
        Find(std::string("World/Buildings/") + b)->SetActive(true);
    engine::Scene& scene = program_->runtime().ActiveScene();
    const engine::Text* digits = Find("HUD/Resource Bar/Wood/Count")->GetComponent<engine::Text>();
    const float least = digits->FontSize * digits->Rect()->GetCanvas()->ScaleFactor();
    for (const char* spot :
         {"World/Sites/Wood Generator Site", "World/Sites/Mine Site", "World/Sites/Market Site",
          "World/Sites/Iron Generator Site", "World/Sites/Lab Site"}) {
        SCOPED_TRACE(spot);
        ASSERT_TRUE(Run(std::string("walkto ") + spot + " 4\nwait 1")) << error_;
        for (const engine::Text* text : scene.FindObjectsOfType<engine::Text>()) {
            const engine::Canvas* canvas = text->Rect() ? text->Rect()->GetCanvas() : nullptr;
            if (!canvas || canvas->Mode != engine::CanvasMode::WorldSpace || text->Value.empty()) continue;
            const glm::vec2 at = text->Rect()->ScreenRect().Center();
            if (at.x < 0 || at.y < 0 || at.x > engine::Screen::width() || at.y > engine::Screen::height())
                continue;
            const engine::Transform& t = text->transform();
            const float px = glm::length(canvas->WorldToScreen(t.TransformPoint({0, 1, 0})) -
                                         canvas->WorldToScreen(t.TransformPoint({0, 0, 0})));
            EXPECT_GE(text->FontSize * px, least * 0.95f)
                << "\"" << text->Value << "\" at " << text->FontSize * px / least << " on "
                << t.Parent()->gameObject().Name() << "/" << text->gameObject().Name();
        }
    }
}

// The first world played in order: from where the last building left the character, the thumb
// steers straight at the next site and gets there, and back again.
TEST_F(FirstWorldTest, WalksBetweenNeighbouringSitesAreOpen) {
    struct Leg {
        const char* site;
        const char* resource;
    };
    const Leg legs[] = {
        {"Wood Generator Site", "Wood"},
        {"Mine Site", "Wood"},
        {"Mineral Generator Site", "Wood"},
        {"Market Site", "Mineral"},
        {"Wood Carrier Site", "Iron"},
        {"Iron Generator Site", "Wood"},
        {"Lab Site", "Mineral"},
        {"Crystal Generator Site", "Iron"},
    };
    // Where the last building left the character: walking back there means getting round the
    // buildings in between.
    engine::GameObject* back = program_->runtime().ActiveScene().CreateObject("Back");
    bool first = true;
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.site);
        ResourceMgr::Get(leg.resource)->Add(300);
        ASSERT_TRUE(Run(std::string("walkto World/Sites/") + leg.site + " 0.3\nwait 8")) << error_;
        const glm::vec3 left = Feet();
        if (!first)
            EXPECT_TRUE(Run("walkto Back 0.5\nwalkto World/Sites/" + std::string(leg.site) + " 2.5"))
                << "there and back: " << error_;
        back->transform().SetPosition(left);
        first = false;
    }
}

// A new game shows where the first wood goes: an unpaid site's cost is on the screen, clear of
// the heads-up display.
TEST_F(FirstWorldTest, AnUnpaidSiteIsOnScreenAtTheStart) {
    std::vector<std::string> seen;
    for (const Deliverable* site : program_->runtime().ActiveScene().FindObjectsOfType<Deliverable>()) {
        const engine::Text* label = site->ResourceText.Get();
        if (site->IsFinished() || !label) continue;
        const engine::UiRect r = label->Rect()->ScreenRect();
        const bool inside = r.min.x >= 0 && r.min.y >= 0 && r.max.x <= float(engine::Screen::width()) &&
                            r.max.y <= float(engine::Screen::height());
        if (inside && engine::WorldLabelCover::Covered(r) == 0.0f) seen.push_back(site->gameObject().Name());
    }
    EXPECT_FALSE(seen.empty());
}

}  // namespace

// The first world as a player meets it on a phone: the real program, headless, driven by scripts
// through the same input queue as a thumb.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "app/program.h"
#include "app/script.h"
#include "app/scripted_program.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_motion.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/camera.h"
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
#include "game/player/keep_clear_of_character.h"
#include "game/player/player_controller.h"
#include "game/shared/resource.h"

namespace {

class FirstWorldTest : public app_test::ScriptedProgram {
protected:
    void SetUp() override {
        Boot("first-world");
        ASSERT_TRUE(Run("wait 1")) << error_;
    }
    // The same store started again with every lab step open and the tutorial done: the stages
    // stand open, their sites unpaid.
    void RestartWithStagesOpen() {
        program_.reset();
        auto store = engine::PrefStore::Open(options_.prefsPath);
        store->SetInt("LabUnlockIndex", 7);
        store->SetInt("TutorialState", 13);
        store.reset();
        BootAgain();
        ASSERT_TRUE(Run("wait 1")) << error_;
    }
    engine::GameObject* Find(const std::string& path) { return program_->runtime().ActiveScene().Find(path); }
    static glm::vec3 Feet() { return PlayerController::Instance()->transform().Position(); }
    // A screen point in the script's percent.
    static std::string Pct(glm::vec2 p) {
        return std::to_string(100.0f * p.x / float(engine::Screen::width())) + " " +
               std::to_string(100.0f * p.y / float(engine::Screen::height()));
    }
};

TEST_F(FirstWorldTest, ABuildingThatAppearsLeavesTheCharacterOutsideItFreeToWalkOn) {
    RestartWithStagesOpen();
    struct Case {
        const char* way;  // into the site's place, through its gap or over its bridge
        const char* site;
        const char* building;
        const char* resource;
    };
    const char* meadow = "";
    const char* northBank = "walkto World/Scenery/Bridge 0.6\n";
    const char* eastField = "walkto World/Scenery/Bridge 0.6\nwalkto World/Stages/East Field/Arch 0.6\n";
    const Case cases[] = {
        {meadow, "Sites/Wood Generator Site", "Wood Generator", "Wood"},
        {meadow, "Sites/Market Site", "Market", "Wood"},
        {meadow, "Sites/Lab Site", "Lab", "Wood"},
        {northBank, "Stages/North Bank/Mine Site", "Mine", "Wood"},
        {meadow, "Stages/North Bank/Iron Generator Site", "Iron Generator", "Wood"},
        {eastField, "Stages/East Field/Mineral Generator Site", "Mineral Generator", "Wood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        ResourceMgr::Get(c.resource)->Add(400);
        ASSERT_TRUE(Run(std::string(c.way) + "walkto World/" + c.site + " 0.3\nwait 8")) << error_;
        engine::GameObject* building = Find(std::string("World/Buildings/") + c.building);
        ASSERT_TRUE(building && building->ActiveSelf()) << "paid off";
        const BuildingFootprint* footprint = building->GetComponent<BuildingFootprint>();
        ASSERT_NE(footprint, nullptr);
        const float radius = PlayerController::Instance()->controller->Radius;
        for (const engine::Bounds& b : footprint->Boxes()) {
            const glm::vec3 d = glm::abs(Feet() - b.center);
            EXPECT_TRUE(d.x >= b.extents.x + radius || d.z >= b.extents.z + radius) << "inside a wall";
        }
        // Out of the walls, the thumb steers it on at once, away from the building.
        const glm::vec3 away = building->transform().TransformDirection(footprint->Front);
        const glm::vec3 before = Feet();
        ASSERT_TRUE(Run("stick " + std::to_string(away.x) + " " + std::to_string(away.z) + " 1")) << error_;
        EXPECT_GT(glm::dot(Feet() - before, away), 1.0f);
    }
}

TEST_F(FirstWorldTest, MarketRowsLightOnlyWithATradesWorthOfTheirGood) {
    // The market is switched on directly instead of being paid for, and the two frames let its
    // rows start up.
    Find("World/Buildings/Market")->SetActive(true);
    ASSERT_TRUE(Run("frames 2")) << error_;
    std::vector<MarketTradeView*> rows =
        program_->runtime().ActiveScene().FindObjectsOfType<MarketTradeView>();
    // With no rows the loop below would check nothing and still pass.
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
            // The adds pile up to counts of 0, 9 and 10, so a row must light at ten and not
            // before. This relies on each row having a resource of its own: a second row on the
            // same one would begin at 10.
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
    // The search below accepts only a station whose enabled button is showing, and the tap later
    // needs wood to spend.
    ResourceMgr::Get("Wood")->Add(100);
    ASSERT_TRUE(Run("walkto World/Buildings/Wood Generator 3\nwait 1")) << error_;
    UpgradeDataView* station = nullptr;
    for (UpgradeDataView* v : program_->runtime().ActiveScene().FindObjectsOfType<UpgradeDataView>())
        if (v->transform().IsChildOf(Find("World/Buildings/Wood Generator")->transform()) &&
            v->EnabledButton->ActiveInHierarchy())
            station = v;
    ASSERT_NE(station, nullptr);
    // Measured afresh at each call, because the character moves between the drag and the tap and
    // the panel may then stand elsewhere on the screen.
    const auto panel = [&] {
        return station->EnabledButton->GetComponent<engine::RectTransform>()->ScreenRect();
    };
    Resource* wood = ResourceMgr::Get("Wood");
    const int32_t before = wood->Count;
    const glm::vec3 from = Feet();
    const glm::vec2 at = panel().Center();
    // One script holds the whole touch, so the thumb stays down through the wait. The offset is
    // 200 pixels up the screen, turned into percent by Pct, and should walk the character toward
    // greater z.
    ASSERT_TRUE(Run("press " + Pct(at) + "\ndrag " + Pct(at + glm::vec2(0, -200)) + "\nwait 1\nrelease"))
        << error_;
    // The sawmill hands over what it made as the character passes: wood only grows.
    EXPECT_GE(wood->Count, before) << "a drag bought something";
    EXPECT_GT(Feet().z - from.z, 1.0f) << "the drag walked north";
    // Gives a purchase set off by the release time to show before the wood is compared again.
    ASSERT_TRUE(Run("wait 0.5")) << error_;
    EXPECT_GE(wood->Count, before);
    ASSERT_TRUE(Run("walkto World/Buildings/Wood Generator 3\nwait 1")) << error_;
    // Counted again because wood may have grown since the first count, and that gain could hide
    // what the tap spends.
    const int32_t beforeTap = wood->Count;
    ASSERT_TRUE(Run("tap " + Pct(panel().Center()) + "\nwait 0.5")) << error_;
    EXPECT_LT(wood->Count, beforeTap) << "the tap bought the upgrade";
}

// Bushes, hedges and the pond stand clear of every site's pad and every building's walls.
TEST_F(FirstWorldTest, SceneryStandsClearOfEverySiteAndBuilding) {
    // Sites and building walls share one list, so a single overlap check serves both and can name
    // what was hit.
    std::vector<std::pair<std::string, engine::Bounds>> grounds;
    for (const Deliverable* site : program_->runtime().ActiveScene().FindObjectsOfType<Deliverable>(true))
        if (const auto* box = site->GetComponent<engine::BoxCollider>()) {
            // Only the centre goes through the transform. The size is halved as it stands, so the
            // box fits a site that is neither scaled nor turned.
            const glm::vec3 c = site->transform().TransformPoint(box->Center);
            grounds.push_back({site->gameObject().Name(), {c, box->Size * 0.5f}});
        }
    for (const BuildingFootprint* b :
         program_->runtime().ActiveScene().FindObjectsOfType<BuildingFootprint>(true))
        for (const engine::Bounds& box : b->Boxes()) grounds.push_back({b->gameObject().Name(), box});
    // A short list would let the overlap checks pass with little compared.
    ASSERT_GE(grounds.size(), 10u);
    engine::GameObject* scenery = Find("World/Scenery");
    ASSERT_NE(scenery, nullptr);
    // These branches lie beneath the sites and buildings and are expected to overlap them.
    const std::vector<std::string> underfoot = {"Ground", "Shore", "Water", "Sun"};
    int looked = 0;
    for (const engine::MeshRenderer* mesh : scenery->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Climbs to the ancestor directly under Scenery, so a deeply nested mesh is skipped or
        // kept by the name of its whole branch.
        const engine::Transform* top = &mesh->transform();
        while (top->Parent() && top->Parent() != &scenery->transform()) top = top->Parent();
        if (std::find(underfoot.begin(), underfoot.end(), top->gameObject().Name()) != underfoot.end())
            continue;
        ++looked;
        const glm::vec3 c = mesh->transform().Position();
        // The scale gathered from all parents turns the mesh's own size into a world size;
        // rotation is left out.
        const glm::vec3 half = mesh->Size * mesh->transform().LossyScale() * 0.5f;
        for (const auto& [name, g] : grounds) {
            const glm::vec3 d = glm::abs(c - g.center);
            // Boxes overlap only when they do so on both x and z. With half widths of 1 and 2,
            // centres 2.9 apart on an axis overlap there and centres 3 apart merely touch, which
            // counts as clear.
            EXPECT_FALSE(d.x < half.x + g.extents.x && d.z < half.z + g.extents.z)
                << mesh->gameObject().Name() << " stands in " << name;
        }
    }
    // Guards against the skip list swallowing the scenery and leaving nothing compared.
    EXPECT_GT(looked, 10);
}

// A world opens with an unpaid site in view on a 540x960 phone and a narrower one, the first world
// with the sawmill's: its frame, its price and its name whole on the screen and under no panel of
// the heads-up display; any other site there (the market's, once the tutorial is behind the
// player; another plot's in a later world) is whole as well or out of view, never cut at an edge.
TEST_F(FirstWorldTest, AWorldOpensWithTheSawmillsSiteWholeBelowTheHeadsUpDisplay) {
    struct Start {
        int width, height;
        bool tutorialDone;
        int worldsDone;  // from the third world on, the plots stand in other places
    };
    for (const Start phone : {Start{540, 960, false, 0}, Start{390, 844, false, 0}, Start{540, 960, true, 0},
                              Start{390, 844, true, 0}, Start{540, 960, true, 2}, Start{390, 844, true, 2}}) {
        SCOPED_TRACE(std::to_string(phone.width) + "x" + std::to_string(phone.height) +
                     (phone.tutorialDone ? ", the tutorial done" : ", a new game") + ", world " +
                     std::to_string(phone.worldsDone + 1));
        program_.reset();
        if (phone.tutorialDone) {
            auto store = engine::PrefStore::Open(options_.prefsPath);
            store->SetInt("TutorialState", 13);
            store->SetInt("level_total", phone.worldsDone);
        }
        options_.displayWidth = phone.width;
        options_.displayHeight = phone.height;
        BootAgain();
        ASSERT_TRUE(Run("wait 1")) << error_;
        std::vector<engine::UiRect> covers;
        for (const engine::WorldLabelCover* c :
             program_->runtime().ActiveScene().FindObjectsOfType<engine::WorldLabelCover>())
            covers.push_back(c->GetComponent<engine::RectTransform>()->ScreenRect());
        ASSERT_GE(covers.size(), 5u);
        const auto clear = [&](const engine::UiRect& r, const char* what) {
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= float(phone.width) &&
                        r.max.y <= float(phone.height))
                << what << " leaves the screen: " << r.min.x << ", " << r.min.y << " - " << r.max.x << ", "
                << r.max.y;
            for (const engine::UiRect& c : covers)
                EXPECT_FALSE(c.min.x < r.max.x && c.max.x > r.min.x && c.min.y < r.max.y && c.max.y > r.min.y)
                    << what << " lies under the heads-up display at " << r.min.x << ", " << r.min.y;
        };
        const engine::Camera* camera = engine::Camera::Main();
        const auto onScreen = [&](const engine::Transform& t, glm::vec2 low, glm::vec2 high, glm::vec3 axis) {
            engine::UiRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (const glm::vec2 corner : {low, high, glm::vec2(low.x, high.y), glm::vec2(high.x, low.y)}) {
                const glm::vec3 local = axis.y != 0 ? glm::vec3(corner.x, 0, corner.y) : glm::vec3(corner, 0);
                const glm::vec2 p =
                    camera->WorldToScreenPoint(t.TransformPoint(local)).value_or(glm::vec2(0));
                r.min = glm::min(r.min, p);
                r.max = glm::max(r.max, p);
            }
            return r;
        };
        int inView = 0;
        for (const Deliverable* other : program_->runtime().ActiveScene().FindObjectsOfType<Deliverable>()) {
            const engine::Transform* otherPad = other->transform().Find("Pad");
            if (!otherPad) continue;
            const engine::MeshRenderer* mesh = otherPad->gameObject().GetComponent<engine::MeshRenderer>();
            const glm::vec2 h{mesh->Size.x / 2, mesh->Size.z / 2};
            const engine::UiRect r = onScreen(*otherPad, -h, h, {0, 1, 0});
            if (r.max.x <= 0 || r.min.x >= float(phone.width) || r.max.y <= 0 ||
                r.min.y >= float(phone.height))
                continue;
            clear(r, other->gameObject().Name().c_str());
            ++inView;
        }
        EXPECT_GE(inView, 1) << "a site to build in view";
        if (phone.worldsDone > 0) continue;
        const engine::GameObject* site = Find("World/Sites/Wood Generator Site");
        ASSERT_NE(site, nullptr);
        EXPECT_TRUE(site->ActiveInHierarchy());
        const engine::Text* name =
            Find("World/Sites/Wood Generator Site/Name Board/SiteName")->GetComponent<engine::Text>();
        EXPECT_EQ(name->Value, "Sawmill");
        const engine::MeshRenderer* pad =
            site->transform().Find("Pad")->gameObject().GetComponent<engine::MeshRenderer>();
        const glm::vec2 half{pad->Size.x / 2, pad->Size.z / 2};
        const engine::UiRect frame = onScreen(pad->transform(), -half, half, {0, 1, 0});
        EXPECT_GT(frame.Size().x, 40.0f);
        clear(frame, "the frame");
        clear(Find("World/Sites/Wood Generator Site/Label/Canvas/Cost")
                  ->GetComponent<engine::RectTransform>()
                  ->ScreenRect(),
              "the price");
        clear(Find("World/Sites/Wood Generator Site/Label/Canvas/Icon")
                  ->GetComponent<engine::RectTransform>()
                  ->ScreenRect(),
              "the price's icon");
        // The centred word's box.
        engine::UiRect local = name->Rect()->LocalRect();
        if (const float word = name->PreferredWidth(); word > 0) {
            local.min.x = local.Center().x - word / 2;
            local.max.x = local.min.x + word;
        }
        clear(onScreen(name->transform(), local.min, local.max, {0, 0, 1}), "the name");
    }
}

// World panels stand over the woodcutter where he stops behind them: the market's board when he
// is behind the stall (where he arrives from the market's site) or beside it, a station's panel
// when he stops just behind the station. They step aside there, and the board stays put over the
// counter where he trades.
TEST_F(FirstWorldTest, WorldPanelsStandClearOfTheWoodcutterWhereHeStopsBehindThem) {
    RestartWithStagesOpen();
    engine::GameObject* market = Find("World/Buildings/Market");
    market->SetActive(true);
    Find("World/Buildings/Wood Generator")->SetActive(true);
    engine::Scene& scene = program_->runtime().ActiveScene();
    engine::GameObject* spot = scene.CreateObject("Spot");
    // Round the stall by its open east side.
    engine::GameObject* side = scene.CreateObject("Side");
    side->transform().SetPosition(market->transform().Position() + glm::vec3(3.0f, 0, 0));
    struct Case {
        const char* where;
        const char* near;
        glm::vec3 offset;
        const char* panel;  // its KeepClearOfCharacter
        bool moves;
    };
    const char* board = "World/Buildings/Market/Board";
    const Case cases[] = {
        {"at the counter", "World/Buildings/Market", {0.0f, 0, -2.2f}, board, false},
        {"behind the stall", "World/Buildings/Market", {0.0f, 0, 1.8f}, board, true},
        {"behind its right corner", "World/Buildings/Market", {1.2f, 0, 1.5f}, board, true},
        {"behind its left corner", "World/Buildings/Market", {-1.2f, 0, 1.5f}, board, true},
        {"behind the sawmill's speed station",
         "World/Buildings/Wood Generator/SpeedStation",
         {0, 0, 1.4f},
         "World/Buildings/Wood Generator/SpeedStation/Panel",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const KeepClearOfCharacter* keep = Find(c.panel)->GetComponent<KeepClearOfCharacter>();
        ASSERT_NE(keep, nullptr);
        spot->transform().SetPosition(Find(c.near)->transform().Position() + c.offset);
        ASSERT_TRUE(Run("walkto Side 0.5\nwalkto Spot 0.4\nwait 1")) << error_;
        const engine::UiRect character = KeepClearOfCharacter::CharacterRect();
        const engine::UiRect r = keep->Panel->ScreenRect();
        ASSERT_GT(character.Size().y, 20.0f);
        EXPECT_FALSE(r.min.x < character.max.x && r.max.x > character.min.x && r.min.y < character.max.y &&
                     r.max.y > character.min.y)
            << "the panel over the woodcutter";
        EXPECT_EQ(glm::length(keep->TargetShift()) > 0.0f, c.moves);
    }
}

// Every label in the world reads at least as large as the counters' digits, wherever the player
// stands among the buildings.
TEST_F(FirstWorldTest, WorldLabelsAreAtLeastAsTallAsTheCountersDigits) {
    RestartWithStagesOpen();
    // Switched on without payment, so that the labels on buildings are measured along with those
    // of the sites.
    for (const char* b : {"Wood Generator", "Mine", "Market", "Mineral Generator", "Iron Generator", "Lab"})
        Find(std::string("World/Buildings/") + b)->SetActive(true);
    engine::Scene& scene = program_->runtime().ActiveScene();
    const engine::Text* digits = Find("HUD/Resource Bar/Wood/Count")->GetComponent<engine::Text>();
    // Font size times canvas scale is the digits' height in screen pixels: size 30 at scale 2
    // gives 60. This is the floor for the world labels.
    const float least = digits->FontSize * digits->Rect()->GetCanvas()->ScaleFactor();
    for (const char* spot :
         {"World/Sites/Wood Generator Site", "World/Sites/Lab Site", "World/Stages/East Field/Arch",

          "World/Stages/East Field/Mineral Generator Site"}) {
        SCOPED_TRACE(spot);
        ASSERT_TRUE(Run(std::string("walkto ") + spot + " 4\nwait 1")) << error_;
        for (const engine::Text* text : scene.FindObjectsOfType<engine::Text>()) {
            const engine::Canvas* canvas = text->Rect() ? text->Rect()->GetCanvas() : nullptr;
            // Only text with content on a world-space canvas is measured, which leaves out the
            // counters themselves.
            if (!canvas || canvas->Mode != engine::CanvasMode::WorldSpace || text->Value.empty()) continue;
            const glm::vec2 at = text->Rect()->ScreenRect().Center();
            // A label centred off the screen is not judged from this spot.
            if (at.x < 0 || at.y < 0 || at.x > engine::Screen::width() || at.y > engine::Screen::height())
                continue;
            const engine::Transform& t = text->transform();
            // Projects one local unit of height, so px is screen pixels per unit of font size,
            // with distance and scale included. A font size of 0.5 at 80 pixels per unit stands 40
            // pixels tall.
            const float px = glm::length(canvas->WorldToScreen(t.TransformPoint({0, 1, 0})) -
                                         canvas->WorldToScreen(t.TransformPoint({0, 0, 0})));
            // Allows five percent below the floor: against 40 pixels, 39 passes and 37 fails.
            EXPECT_GE(text->FontSize * px, least * 0.95f)
                << "\"" << text->Value << "\" at " << text->FontSize * px / least << " on "
                << t.Parent()->gameObject().Name() << "/" << text->gameObject().Name();
        }
    }
}

// Neighbouring sites, each pair in its own place of the first world: pay the one, walk straight
// to the other and pay it, and walk straight back to where the first building left the character.
TEST_F(FirstWorldTest, WalksBetweenNeighbouringSitesAreOpen) {
    RestartWithStagesOpen();
    struct Pair {
        const char* way;  // into their place
        const char* first;
        const char* second;
    };
    const Pair pairs[] = {
        {"", "Sites/Wood Generator Site", "Sites/Lab Site"},
        {"walkto World/Scenery/Bridge 0.6\n", "Stages/North Bank/Mine Site",
         "Stages/North Bank/Iron Generator Site"},
    };
    engine::GameObject* back = program_->runtime().ActiveScene().CreateObject("Back");
    for (const char* r : {"Wood", "Mineral", "Iron"}) ResourceMgr::Get(r)->Add(1000);
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.first);
        ASSERT_TRUE(Run(std::string(p.way) + "walkto World/" + p.first + " 0.3\nwait 8")) << error_;
        back->transform().SetPosition(Feet());
        EXPECT_TRUE(Run(std::string("walkto World/") + p.second + " 0.3\nwait 8")) << "there: " << error_;
        EXPECT_TRUE(Run("walkto Back 0.5")) << "and back: " << error_;
    }
}

// The tutorial's scenario, played up to the first tower it buys: a new player builds it within five
// minutes of game time (the wood's coins pay the first world's archer). The whole first world is
// timed too, for the notes; the scenario itself plays on in CTest.
TEST_F(FirstWorldTest, ANewPlayersFirstTowerStandsWithinFiveGameMinutes) {
    std::ifstream file("tests/scenarios/tutorial.script");
    ASSERT_TRUE(file) << "run from the repository's root";
    std::stringstream text;
    text << file.rdbuf();
    const std::string all = text.str();
    const size_t firstTower = all.find("expect TurretCosts1 == 1");
    ASSERT_NE(firstTower, std::string::npos);
    const double start = engine::Time::timeAsDouble();
    ASSERT_TRUE(Run(all.substr(0, firstTower))) << error_;
    const double minutes = (engine::Time::timeAsDouble() - start) / 60.0;
    EXPECT_LE(minutes, 5.0);
    const std::string won = "until level_total == 1 120\n";
    const size_t worldWon = all.find(won);
    ASSERT_NE(worldWon, std::string::npos);
    ASSERT_TRUE(Run(all.substr(firstTower, worldWon + won.size() - firstTower))) << error_;
    std::printf("first tower after %.1f game minutes, the first world won after %.1f\n", minutes,
                (engine::Time::timeAsDouble() - start) / 60.0);
}

}  // namespace

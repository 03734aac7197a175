/*
 * Checks how the way through the worlds is shown and rewarded: the page of world cells, the row of
 * key icons, the floating bubble that hands out a key, and the lab's stages when their setup is
 * incomplete. The tests build small object trees by hand, wire the references, wake them and run a
 * frame before looking at the result. Stored values tie the parts together: the current world and
 * the key count live in Storage, the keys still waiting in Prefs. A value that is read on waking
 * has to be set before the object is built.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/math/animation_curve.h"
#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/key_bubble.h"
#include "game/core/const.h"
#include "game/core/storage.h"
#include "game/economy/deliverable.h"
#include "game/economy/station_test_world.h"
#include "game/lab/lab.h"
#include "game/lab/lab_stages.h"
#include "game/lab/unlock_camera.h"
#include "game/lab/unlockable.h"
#include "game/rules/key_reward.h"
#include "game/ui/button_base.h"
#include "game/ui/button_base_event_trigger.h"
#include "game/ui/key_panel.h"
#include "game/ui/ui_mgr.h"
#include "game/world/level.h"
#include "game/world/progression_panel.h"

namespace {

using State = ProgressionPanelEntryState;
using station_test::StationWorld;

// Each builder links its components before it wakes the root and then runs one frame, so the
// component it returns has already started. The returned pointers are not owned by the test and
// must be fetched again after a scene reset.
class Progression : public StationWorld {
protected:
    // Both stored values are zeroed so that a test begins in the first world with no keys; tests
    // that need another world set it before building.
    Progression() {
        colors = &Asset<Tarvex::Constants::Const>("Const").colors;
        Storage::LevelTotal.Set(0);
        Storage::Keys.Set(0);
    }

    // The entries are not handed to the panel here: it gathers them itself from the cells below
    // it, which is why the tests read panel->entries after this returns. With zero cells the panel
    // wakes with no children at all.
    ProgressionPanel* Panel(int cells) {
        engine::GameObject* root = Unbuilt("Panel");
        for (int b = 0; b < cells; ++b) {
            engine::GameObject* cell = Unbuilt("Cell " + std::to_string(b), &root->transform());
            auto* entry = cell->AddComponent<ProgressionPanelEntry>();
            entry->square = cell->AddComponent<engine::Image>();
            entry->skull = Unbuilt("Skull", &cell->transform());
            entry->key = Unbuilt("Key", &cell->transform());
            entry->levelText = Unbuilt("Number", &cell->transform())->AddComponent<engine::Text>();
        }
        auto* panel = root->AddComponent<ProgressionPanel>();
        Wake(root);
        Frame();
        return panel;
    }
    // Two separate trees: the icon row, and a HUD whose UIMgr points at that row. The panel is
    // woken first, so it has started by the time the manager that refers to it wakes.
    KeyPanel* Keys(int icons) {
        engine::GameObject* root = Unbuilt("Key Panel");
        auto* panel = root->AddComponent<KeyPanel>();
        for (int i = 0; i < icons; ++i)
            panel->keys.emplace_back(
                Unbuilt("Key " + std::to_string(i), &root->transform())->AddComponent<engine::Image>());
        engine::GameObject* ui = Unbuilt("HUD");
        ui->AddComponent<UIMgr>()->duringBattleKeyPanel = panel;
        Wake(root);
        Wake(ui);
        Frame();
        return panel;
    }
    // A won wave as the battle reports it: the key stored with the wave, then the bubble told.
    static void WinWave(TD::KeyBubble& bubble, int wavesWon) {
        // The world is taken from Storage, so a test sets LevelTotal before calling this. The
        // offer has to be stored first, since OnWaveWon takes no arguments and the bubble learns
        // of the key from what is stored.
        KeyReward::OfferForWave(Storage::LevelTotal.Get(), wavesWon);
        bubble.OnWaveWon();
    }
    // The KeyBubble sits on the root while image and button sit on a child. Hiding the child after
    // a key is collected therefore leaves the component's own object active, ready to offer
    // another key later.
    TD::KeyBubble* Bubble() {
        engine::GameObject* root = Unbuilt("Key Bubble");
        engine::GameObject* face = Unbuilt("Bubble", &root->transform());
        auto* bubble = root->AddComponent<TD::KeyBubble>();
        bubble->bubble = face->AddComponent<engine::Image>();
        face->AddComponent<ButtonBaseEventTrigger>();
        bubble->button = face->AddComponent<ButtonBase>();
        bubble->key = Unbuilt("Key", &face->transform())->AddComponent<engine::Image>();
        Wake(root);
        Frame();
        return bubble;
    }
    // Reads each icon's own active flag, not that of its parents, in icon order, so the result can
    // be compared with a plain list.
    static std::vector<bool> Shown(const KeyPanel& panel) {
        std::vector<bool> out;
        for (const auto& icon : panel.keys) out.push_back(icon->gameObject().ActiveSelf());
        return out;
    }

    // Points into the loaded Const asset; borrowed, so expected colours follow the content instead
    // of being repeated here.
    const Tarvex::Constants::Generated::Colors* colors = nullptr;
};

// CellFor needs no scene: it works from the current world index, the number of cells and the
// cell's position alone.
TEST(ProgressionCells, APageOfFiveAroundTheCurrentWorld) {
    struct Case {
        int levelTotal, b;
        int level;
        State state;
        bool skull, key, number;
    };
    // A page starts at levelTotal - levelTotal % 5. For 7 that is 5, so cell b shows index 5 + b:
    // 5 and 6 are behind the player, 7 is current, 8 and 9 are ahead. In these rows a key marks
    // indices 2, 5 and 8, a skull the last cell of a page, and the number shows where neither
    // does.
    const Case cases[] = {
        // World 8 (index 7): cells show worlds 6 to 10.
        {7, 0, 5, State::ACTIVE, false, true, false},
        {7, 1, 6, State::ACTIVE, false, false, true},
        {7, 2, 7, State::CURRENT, false, false, true},
        {7, 3, 8, State::INACTIVE, false, true, false},
        {7, 4, 9, State::INACTIVE, true, false, false},
        // The very first world.
        {0, 0, 0, State::CURRENT, false, false, true},
        {0, 2, 2, State::INACTIVE, false, true, false},
        {0, 4, 4, State::INACTIVE, true, false, false},
        // The boss world is the current one at the end of a page.
        {4, 4, 4, State::CURRENT, true, false, false},
        {5, 0, 5, State::CURRENT, false, true, false},
    };
    for (const Case& c : cases) {
        // Worlds are counted from 1 in the message, from 0 in the data.
        SCOPED_TRACE("world " + std::to_string(c.levelTotal + 1) + " cell " + std::to_string(c.b));
        const ProgressionPanel::Cell cell = ProgressionPanel::CellFor(c.levelTotal, 5, c.b);
        EXPECT_EQ(cell.Level, c.level);
        EXPECT_EQ(cell.State, c.state);
        EXPECT_EQ(cell.Skull, c.skull);
        EXPECT_EQ(cell.Key, c.key);
        EXPECT_EQ(cell.ShowsNumber, c.number);
    }
}

// Covers the same rule as the table above, but through real components: colours, texts and icons
// have to match the computed cells.
TEST_F(Progression, ThePanelColoursItsCellsAndFollowsTheMoveToTheNextWorld) {
    Storage::LevelTotal.Set(7);
    ProgressionPanel* panel = Panel(5);
    ASSERT_EQ(panel->entries.size(), 5u);
    const glm::vec4 expected[] = {colors->progressionPanelActive, colors->progressionPanelActive,
                                  colors->progressionPanelCurrent, colors->progressionPanelInactive,
                                  colors->progressionPanelInactive};
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(b);
        const ProgressionPanelEntry& e = *panel->entries[size_t(b)].Get();
        EXPECT_EQ(e.Level, 5 + b);
        EXPECT_EQ(e.square->Color, expected[b]);
        // The text is filled in for every cell, also where it is hidden behind a key or skull.
        // Level is an index, so cell 0 holds 5 and reads 6.
        EXPECT_EQ(e.levelText->Value, std::to_string(6 + b));
    }
    EXPECT_TRUE(panel->entries[4]->skull->ActiveSelf());
    EXPECT_FALSE(panel->entries[4]->levelText->gameObject().ActiveSelf()) << "the skull, no number";
    EXPECT_TRUE(panel->entries[0]->key->ActiveSelf()) << "world 6 gives a key";

    // The total changes before the event is raised, because the panel recolours from the stored
    // value. Index 8 is still on the page that starts at 5, so the current cell moves from 2 to 3
    // and cell 2 becomes a finished one.
    Storage::LevelTotal.Set(8);
    Level::OnNextWorldLoaded.Raise();
    EXPECT_EQ(panel->entries[3]->square->Color, colors->progressionPanelCurrent);
    EXPECT_EQ(panel->entries[2]->square->Color, colors->progressionPanelActive);

    // The cast makes a value outside the enumeration; the entry must keep the colour it already
    // has.
    panel->entries[0]->SetState(static_cast<State>(7));
    EXPECT_EQ(panel->entries[0]->square->Color, colors->progressionPanelActive)
        << "an unknown state changes nothing";
}

// The page length is the number of cells found, not a fixed five. With three cells and index 4 the
// page starts at 4 - 4 % 3 = 3, so cell 1 is the current world.
TEST_F(Progression, APanelOfFewerThanFiveCellsIsNamedAndStillShown) {
    Storage::LevelTotal.Set(4);
    ProgressionPanel* panel = Panel(3);
    EXPECT_TRUE(log.Contains("Panel")) << "the warning names the object";
    EXPECT_TRUE(log.Contains("fewer than five cells"));
    EXPECT_EQ(panel->entries[1]->Level, 4);
    EXPECT_EQ(panel->entries[1]->square->Color, colors->progressionPanelCurrent);
    Panel(0);  // no cells: nothing to divide by
}

TEST_F(Progression, TheKeyPanelShowsUpToThreeIconsAndPopsOnlyOneItHas) {
    KeyPanel* panel = Keys(3);
    struct Case {
        int count;
        std::vector<bool> shown;
    };
    // Count keeps the number as given, even -1 or 5; just the icons are limited to what the row
    // has.
    const Case cases[] = {{-1, {false, false, false}},
                          {0, {false, false, false}},
                          {2, {true, true, false}},
                          {3, {true, true, true}},
                          {5, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        panel->SetKeyCount(c.count);
        EXPECT_EQ(panel->Count, c.count);
        EXPECT_EQ(Shown(*panel), c.shown);
    }

    // Animate works on the icon at Count - 1. For 4 that is index 3, past the end of three icons,
    // so no scale may change.
    panel->SetKeyCount(4);
    panel->Animate();  // a fourth key has no icon of its own here
    for (const auto& icon : panel->keys) EXPECT_EQ(icon->transform().LocalScale(), glm::vec3(1.0f));

    // From here the count arrives through Storage instead of SetKeyCount, which shows that the
    // panel listens to the stored value.
    Storage::Keys.Set(3);  // the wallet's event refreshes the panel
    EXPECT_EQ(panel->Count, 3);
    panel->Animate();
    // The scale drops to zero within the call itself, before any frame has run, and is back at
    // full size after 1.1 seconds.
    EXPECT_EQ(panel->keys[2]->transform().LocalScale(), glm::vec3(0.0f)) << "the third icon pops in";
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(panel->keys[2]->transform().LocalScale().x, 1.0f);
}

TEST_F(Progression, TheKeyPanelSparklesFromTheKeyThatArrives) {
    KeyPanel* panel = Keys(3);
    engine::GameObject* sparkle = Unbuilt("Sparkle", &panel->transform());
    auto* ps = sparkle->AddComponent<engine::ParticleSystem>();
    // Without playing on waking, the particles counted below come from Animate alone. Zero start
    // speed keeps them where they were emitted, so their position can be compared exactly.
    ps->PlayOnAwake = false;
    ps->StartSpeed = 0;
    Wake(sparkle);
    panel->ps = ps;
    // The icons are spread 100 apart so that the burst's position tells which icon it came from:
    // two keys mean index 1, at x = 100.
    for (int i = 0; i < 3; ++i) panel->keys[size_t(i)]->transform().SetPosition({100.0f * float(i), 7, 0});

    Storage::Keys.Set(2);
    panel->Animate();
    ASSERT_EQ(ps->Particles().size(), size_t(KeyPanel::PARTICLES));
    EXPECT_EQ(ps->Particles().front().position, glm::vec3(100, 7, 0)) << "from the second icon";
    // Cleared so that the next size check counts one burst and not two.
    ps->Clear();
    Storage::Keys.Set(5);  // no icon of its own: the burst stays where it was
    panel->Animate();
    ASSERT_EQ(ps->Particles().size(), size_t(KeyPanel::PARTICLES));
    EXPECT_EQ(ps->Particles().front().position, glm::vec3(100, 7, 0));
}

// A key needs both a key world and its first won wave. Index 0 fails on the world, index 2 with
// two waves won fails on the wave, index 2 with one passes.
TEST_F(Progression, ABubbleOfAKeyWorldGivesOneKeyHoweverOftenItIsTapped) {
    KeyPanel* panel = Keys(3);
    TD::KeyBubble* bubble = Bubble();
    Storage::Keys.Set(2);
    EXPECT_FALSE(bubble->IsOffered());

    WinWave(*bubble, 1);
    EXPECT_FALSE(bubble->IsOffered()) << "world 1 gives no key";
    Storage::LevelTotal.Set(2);
    WinWave(*bubble, 2);
    EXPECT_FALSE(bubble->IsOffered()) << "only once the first wave is won";
    WinWave(*bubble, 1);
    ASSERT_TRUE(bubble->IsOffered());

    bubble->OnButtonClicked();
    bubble->OnButtonClicked();  // the button is already off
    // Stops just short of the arrival at 0.65 s; the wait of up to 0.1 s that follows spans it.
    // Stopping at the moment of arrival also catches the icon at zero scale, before it has grown
    // back.
    Seconds(0.6f);
    EXPECT_EQ(Storage::Keys.Get(), 2) << "the key arrives at 0.65 s";
    ASSERT_TRUE(Until([] { return Storage::Keys.Get() == 3; }, 0.1f));
    EXPECT_EQ(Shown(*panel), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(panel->keys[2]->transform().LocalScale(), glm::vec3(0.0f)) << "and pops in";
    EXPECT_FALSE(bubble->bubble->gameObject().ActiveSelf());
    bubble->OnButtonClicked();
    Seconds(1.0f);
    EXPECT_EQ(Storage::Keys.Get(), 3) << "a bubble is used once";
}

// A kill while the bubble floats, or while it flies, keeps the key for the next start; once it has
// arrived it is neither lost nor given again.
TEST_F(Progression, AKeyOfferedSurvivesARestartUntilItIsCollected) {
    // Stands in for a killed and restarted game: the scene is rebuilt while the stored values
    // stay. It returns the new bubble, since the old pointer must not be used any more.
    const auto restart = [this] {
        rt.ResetScene();
        Keys(3);
        return Bubble();
    };
    Keys(3);
    TD::KeyBubble* bubble = Bubble();
    Storage::Keys.Set(1);
    Storage::LevelTotal.Set(5);
    WinWave(*bubble, 1);
    ASSERT_TRUE(bubble->IsOffered());

    bubble = restart();
    ASSERT_TRUE(bubble->IsOffered()) << "killed before the tap";
    bubble->OnButtonClicked();
    // Less than the 0.65 s flight, so the key has left the bubble but has not been counted.
    Seconds(0.3f);
    bubble = restart();
    EXPECT_EQ(Storage::Keys.Get(), 1);
    ASSERT_TRUE(bubble->IsOffered()) << "killed while the key was flying";

    bubble->OnButtonClicked();
    Seconds(1.0f);
    EXPECT_EQ(Storage::Keys.Get(), 2);
    // The default of -9 tells a stored 0 from a value that was not written at all.
    EXPECT_EQ(engine::Prefs::GetInt(KeyReward::PENDING_KEY, -9), 0);
    Storage::LevelTotal.Set(6);  // the next world gives none; nothing may be left waiting
    bubble = restart();
    EXPECT_FALSE(bubble->IsOffered());
    EXPECT_EQ(Storage::Keys.Get(), 2);
    EXPECT_FALSE(log.Contains(KeyReward::PENDING_KEY));
}

// Worlds left with their bubble untapped each keep their key: the bubble comes back for the next.
TEST_F(Progression, TwoKeysLeftWaitingComeOneBubbleAfterTheOther) {
    Keys(3);
    TD::KeyBubble* bubble = Bubble();
    Storage::LevelTotal.Set(2);
    WinWave(*bubble, 1);
    Storage::LevelTotal.Set(5);
    WinWave(*bubble, 1);
    // Waiting keys are kept as a count, not as a flag, so the second world's offer adds to the
    // first.
    EXPECT_EQ(engine::Prefs::GetInt(KeyReward::PENDING_KEY, -9), 2);

    bubble->OnButtonClicked();
    // Long enough for the first key to land, too short for the second to be offered; the bubble
    // takes a moment before it returns.
    Seconds(0.7f);
    EXPECT_EQ(Storage::Keys.Get(), 1);
    EXPECT_FALSE(bubble->IsOffered());
    ASSERT_TRUE(Until([bubble] { return bubble->IsOffered(); }, 1.5f)) << "the second key floats up";
    // The same bubble is used again, so it has to be back at full size after its first flight.
    EXPECT_EQ(bubble->bubble->transform().LocalScale(), glm::vec3(1.0f));
    bubble->OnButtonClicked();
    Seconds(2.0f);
    EXPECT_EQ(Storage::Keys.Get(), 2);
    EXPECT_FALSE(bubble->IsOffered()) << "none left";
    EXPECT_EQ(engine::Prefs::GetInt(KeyReward::PENDING_KEY, -9), 0);
}

TEST_F(Progression, ASavedCountOfWaitingKeysOutOfRangeIsDroppedWithOneLine) {
    // The accepted range is 0 to MAX_PENDING, both included. One past either end gives no bubble
    // and one log line.
    const struct {
        int saved;
        bool offered;
        int lines;
    } cases[] = {{1, true, 0},   {0, false, 0},
                 {3, true, 0},   {KeyReward::MAX_PENDING, true, 0},
                 {-1, false, 1}, {KeyReward::MAX_PENDING + 1, false, 1}};
    for (const auto& c : cases) {
        rt.ResetScene();
        log.Clear();
        // Saved after the reset and before Bubble(), because the count is read when the bubble
        // starts. The log is cleared for each case so that lines do not add up.
        engine::Prefs::SetInt(KeyReward::PENDING_KEY, c.saved);
        Keys(3);
        EXPECT_EQ(Bubble()->IsOffered(), c.offered) << c.saved;
        EXPECT_EQ(log.Count(KeyReward::PENDING_KEY), c.lines) << c.saved;
    }
}

// The stage has no target for the camera. Show must then finish within the call, with no frame
// run, or whoever waits for the end event would wait for good with the player held.
TEST_F(Progression, AStageWithNothingToFlyToOpensAtOnceAndLetsTheLabGoOn) {
    engine::GameObject* camera = Unbuilt("Unlock Camera");
    camera->AddComponent<engine::VirtualCamera>();
    camera->AddComponent<UnlockCamera>();
    engine::GameObject* stageObject = Unbuilt("Bare Stage");
    auto* stage = stageObject->AddComponent<Unlockable>();
    Wake(camera);
    Wake(stageObject);
    // Declared before the subscription whose handler refers to it, so it outlives that handler.
    int ended = 0;
    engine::Subscription s = UnlockCamera::AnimationEndedEvent.Subscribe([&] { ++ended; });
    UnlockCamera::Instance()->Show(*stage);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(player->MovementEnabled);
    EXPECT_TRUE(log.Contains("Bare Stage"));
}

// Two faults of setup in one tree: no unlockables, and a curve whose single key gives no slope to
// raise prices along. Both are reported by object path and component.
TEST_F(Progression, AnEmptyStageListOrAOneKeyCurveIsNamedAndTheLabStaysOff) {
    engine::GameObject* world = Unbuilt("World");
    world->AddComponent<Level>();
    world->AddComponent<LabStages>();
    engine::GameObject* labObject = Unbuilt("Lab", &world->transform());
    auto* site = labObject->AddComponent<Deliverable>();
    site->Cost.Resource = wood;
    site->Cost.Cost = site->StartingCosts = 10;
    auto* lab = labObject->AddComponent<Lab>();
    lab->Resource = wood;
    lab->RaisingCosts = engine::AnimationCurve({{0.0f, 10.0f}});
    Wake(world);
    Frame();
    EXPECT_TRUE(log.Contains("World/LabStages: Unlockables is empty"));
    EXPECT_TRUE(log.Contains("World/Lab/Lab: RaisingCosts needs at least two keys"));
    EXPECT_TRUE(site->IsDisabled);
    // Raising costs on a lab that is off must not move the unlock progress.
    lab->RaiseCosts();
    EXPECT_EQ(UnlockProgress::UnlockIndex(), 0);
}

}  // namespace

/*
 * Loads the HUD and Overlay templates from the content folder and checks their layout and wiring
 * on a 540x960 display. The fixture installs an in-memory preference store, registers the types
 * and loads the constants asset before it instantiates the HUD. The tests then find parts by path
 * and read their screen rectangles, text and input state, so renaming an object in a template
 * breaks the lookups here.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/engine_types.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/core/const.h"
#include "game/core/game_systems.h"
#include "game/core/storage.h"
#include "game/game_types.h"
#include "game/ui/screen_load_transition.h"
#include "game/ui/screen_text_animation.h"

namespace {

// The heads-up display as the main scene gets it, on the window's 540x960.
class HudTemplate : public ui_test::UiFixture {
protected:
    HudTemplate() : UiFixture({.content = "content"}, AddGameSystems) {
        // The store is declared further down but already built, since members are initialised
        // before the constructor body runs.
        engine::Prefs::Install(store.get());
        // The templates carry both engine and game components, so both sets of types are
        // registered before the HUD is instantiated.
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::Screen::SetDisplaySize(540, 960);
        // The constants asset lists the dialogs the display's openers show.
        engine::Content::Current().LoadAsset("Const", typeid(Tarvex::Constants::Const));
        hud = engine::Instantiate("HUD");
        Frame();
    }
    // Prefs was handed a raw pointer to the store, so it is cleared here, before the member is
    // destroyed.
    ~HudTemplate() override { engine::Prefs::Install(nullptr); }
    // The path is made of child names joined by slashes, starting below the HUD's root.
    engine::GameObject& Child(const char* path) const {
        engine::Transform* t = hud->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::GameObject* hud = nullptr;
};

TEST_F(HudTemplate, CounterAndLabelAreOnScreenAndLargeEnoughToRead) {
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->GetComponent<engine::Canvas>(), nullptr);
    const engine::UiRect screen{{0, 0}, {540, 960}};
    for (const char* path :
         {"Currency Main", "Currency Main/Coin Icon", "Currency Main/Amount", "World Label"}) {
        const engine::UiRect r = Child(path).GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max)) << path;
        // Screen y grows downwards, so the lower edge has to stay above 240 pixels.
        EXPECT_LT(r.max.y, 960 * 0.25f) << path << " belongs in the top quarter";
    }
    // Labels at least 24 real pixels high on the small window.
    const float scale = hud->GetComponent<engine::Canvas>()->ScaleFactor();
    // The scale factor turns the font size into pixels: a size of 48 at a scale of 0.5 would give
    // exactly 24 and just pass.
    for (const char* path : {"Currency Main/Amount", "World Label"})
        EXPECT_GE(Child(path).GetComponent<engine::Text>()->FontSize * scale, 24.0f) << path;
    EXPECT_EQ(Child("World Label").GetComponent<engine::Text>()->Value, "World 1");
    if (engine::Font::Regular()) {
        engine::DrawList2D list;
        hud->GetComponent<engine::Canvas>()->Paint(list);
        EXPECT_GT(list.quads.size(), 10u) << "panel, icon and glyphs";
    }
}

TEST_F(HudTemplate, CounterFollowsTheWallet) {
    // No frame is stepped before the check, so the label has to be written within the Set call
    // itself.
    Storage::CurrencyMain.Set(42);
    EXPECT_EQ(Child("Currency Main/Amount").GetComponent<engine::Text>()->Value, "42");
}

TEST_F(HudTemplate, LowerScreenIsTheStickAndTheCoverStartsOff) {
    auto* stick = Child("Joystick Area").GetComponent<engine::Joystick>();
    ASSERT_NE(stick, nullptr);
    Press({270, 800});
    EXPECT_TRUE(stick->IsHeld());
    // 100 pixels to the right with no change in y, so the direction is almost all x.
    MoveTo({370, 800});
    EXPECT_GT(stick->Direction().x, 0.9f);
    Release({370, 800});

    // The cover lives on the overlay above the heads-up display, with the dialogs it must cover.
    engine::GameObject* overlay = engine::Instantiate("Overlay");
    Frame();
    // The cover hangs under a separate root, so Child, which searches the HUD, cannot be used
    // here.
    engine::GameObject& cover = overlay->transform().Find("Load Cover/Cover")->gameObject();
    EXPECT_FALSE(cover.ActiveSelf());
    ASSERT_NE(ScreenLoadTransition::Instance(), nullptr);
    ScreenLoadTransition::Instance()->ShowImmediately();
    Press({270, 800});
    EXPECT_FALSE(stick->IsHeld()) << "the cover takes every touch";
    Release({270, 800});
    EXPECT_NE(ScreenTextAnimation::Instance(), nullptr);
}

}  // namespace

namespace {

// The gear and helmet buttons: on screen, big enough for a thumb on the small window, and clear of
// the top centre, where the world's progression is shown.
TEST_F(HudTemplate, SettingsAndShopButtonsAreThumbSizedAndClearOfTheTopCentre) {
    for (const char* path : {"Settings Button", "Shop Button"}) {
        const engine::UiRect r = Child(path).GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_TRUE(engine::UiRect({0, 0}, {540, 960}).Contains(r.min) && r.max.x <= 540 && r.max.y <= 960)
            << path;
        EXPECT_GE(r.Size().x, 55.0f) << path;
        EXPECT_GE(r.Size().y, 55.0f) << path;
        // The zone kept free is x 150 to 390, above y 160. A button over x 120 to 200 overlaps it
        // unless it starts at y 160 or lower, while one that ends at x 150 is clear at any height.
        const bool topCentre = r.max.x > 150 && r.min.x < 390 && r.min.y < 160;
        EXPECT_FALSE(topCentre) << path;
    }
}

}  // namespace

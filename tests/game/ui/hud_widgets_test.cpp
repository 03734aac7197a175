/*
 * Checks the button, currency counter and dialog widgets by sending presses or changing the
 * wallet, then reading scale, text and canvas group state. The button tests need three parts
 * together: Controls for the input lock, an event trigger that holds the bound handler, and
 * ButtonBase, which shows the press and can be disabled. The counter test swaps in a preference
 * store held in memory. Animations advance with stepped frames, so a test waits by stepping the
 * runtime and not by the wall clock.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/core/storage.h"
#include "game/ui/button_base.h"
#include "game/ui/button_base_event_trigger.h"
#include "game/ui/controls.h"
#include "game/ui/currency_main_panel.h"
#include "game/ui/ui_coins_animation.h"
#include "game/ui/ui_dialog.h"

namespace {
using ui_test::kDt;
using ui_test::UiFixture;

constexpr glm::vec2 kOnButton{540, 960};
// 660 pixels from the button's centre, far outside its 300x150 box.
constexpr glm::vec2 kOffButton{540, 300};

class Buttons : public UiFixture {
protected:
    Buttons() : canvas(MakeCanvas()) {
        controls = rt.ActiveScene().CreateObject("Controls", nullptr)->AddComponent<Controls>();
        engine::RectTransform& r = MakeBox("Button", canvas.transform(), {300, 150});
        trigger = r.gameObject().AddComponent<ButtonBaseEventTrigger>();
        // The handler other code binds: a pointer-up entry of the trigger, added before the button.
        handlerSub = trigger->Add(engine::PointerEventType::PointerUp, [this] { ++clicks; });
        button = r.gameObject().AddComponent<ButtonBase>();
        button->gobToScale = &r.transform();
        Frame(15);  // past the first 200 ms of game time
    }
    void WaitSeconds(float s) {
        // Waits in game time, in whole frames, so 0.12 s comes to 8 frames. The small tolerance
        // keeps rounding from adding one more.
        const float t0 = engine::Time::time();
        while (engine::Time::time() - t0 < s - 1e-4f) Frame();
    }
    float ScaleX() const { return button->transform().LocalScale().x; }

    engine::Canvas& canvas;
    Controls* controls;
    ButtonBaseEventTrigger* trigger;
    ButtonBase* button;
    engine::Subscription handlerSub;
    int clicks = 0;
};

TEST_F(Buttons, PressShrinksReleaseRunsHandlerAndRestores) {
    Press(kOnButton);
    EXPECT_TRUE(button->IsDown());
    WaitSeconds(0.12f);
    EXPECT_NEAR(ScaleX(), ButtonBase::kPressedScale, 1e-4f);
    EXPECT_FLOAT_EQ(button->transform().LocalScale().z, 1.0f) << "only x and y shrink";
    Release(kOnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsDown());
    WaitSeconds(0.12f);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
}

TEST_F(Buttons, SlidingOffCancelsTheReleaseAndRestoresTheScale) {
    Press(kOnButton);
    WaitSeconds(0.12f);
    MoveTo(kOffButton);
    // Leaving the button marks the press as cancelled. The mark has to last until the release,
    // which runs no handler because of it and then clears it.
    EXPECT_TRUE(trigger->EventCanceled);
    Release(kOffButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(trigger->EventCanceled) << "reset for the next press";
    EXPECT_FALSE(button->IsDown());
    WaitSeconds(0.12f);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
    // The next tap works normally.
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, SecondTapWithin200MsIsIgnored) {
    struct Case {
        float gap;
        int expected;
    };
    for (const Case c : {Case{0.15f, 1}, Case{0.25f, 2}}) {
        clicks = 0;
        // Longer than the 200 ms window, so the taps of the case before have no say in this one.
        WaitSeconds(0.3f);
        Tap(kOnButton);
        // For 0.15 s this waits 7 frames, which with the tap's 2 makes 9, or 0.15 s. For 0.25 s it
        // is 13 + 2 = 15 frames.
        WaitSeconds(c.gap - 2 * kDt);  // the tap itself took two frames
        Tap(kOnButton);
        EXPECT_EQ(clicks, c.expected) << "taps " << c.gap << " s apart";
    }
}

TEST_F(Buttons, LockedInputOrDisabledButtonRunsNothing) {
    // The lock belongs to Controls, so it stops the button without any change to the button's own
    // enabled state.
    controls->InputLocked = true;
    Tap(kOnButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsDown());
    controls->InputLocked = false;
    button->SetButtonEnabled(false);
    Press(kOnButton);
    EXPECT_FALSE(button->IsDown()) << "a disabled button does not look pressed";
    Release(kOnButton);
    EXPECT_EQ(clicks, 0);
    button->SetButtonEnabled(true);
    // Puts the last tap beyond the 200 ms window, so the presses before it cannot cause it to be
    // ignored.
    WaitSeconds(0.25f);
    Tap(kOnButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ToggleGreyTintsTheImage) {
    auto* image = button->GetComponent<engine::Image>();
    button->imageToGrey = image;
    // The argument tells whether the button should look enabled: false darkens the image evenly,
    // true puts it back to full white.
    button->ToggleGrey(false);
    EXPECT_LT(image->Color.r, 1.0f);
    EXPECT_EQ(image->Color.r, image->Color.g);
    button->ToggleGrey(true);
    EXPECT_EQ(image->Color, glm::vec4(1.0f));
}

class Wallet : public UiFixture {
protected:
    Wallet() { engine::Prefs::Install(store.get()); }
    // Runs before the store member is destroyed, so Prefs is not left pointing at a freed store.
    ~Wallet() override { engine::Prefs::Install(nullptr); }
    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
};

// The counter shows the balance from its creation (it used to read 0 until the first change) and
// flies coins into itself when the wallet grows, never when it shrinks.
TEST_F(Wallet, CounterShowsTheBalanceAndFliesCoinsInWhenItGrows) {
    engine::Canvas& canvas = MakeCanvas();
    engine::RectTransform& r = MakeBox("Counter", canvas.transform(), {300, 100});
    // Kept off while the parts are wired, so the panel wakes with its fields set and the wallet at
    // 250. It then has to show the balance by itself, as no change follows.
    r.gameObject().SetActive(false);
    auto* text = r.gameObject().AddComponent<engine::Text>();
    auto* panel = r.gameObject().AddComponent<CurrencyMainPanel>();
    engine::GameObject* burst = rt.ActiveScene().CreateObject("Burst", &canvas.transform());
    auto* coins = burst->AddComponent<UICoinsAnimation>();
    for (int i = 0; i < 10; ++i) {
        engine::GameObject* icon = rt.ActiveScene().CreateObject("Coin", &burst->transform());
        icon->SetActive(false);
        coins->coins.emplace_back(icon);
    }
    panel->text = text;
    panel->coinsAnimation = coins;
    panel->coinsTarget = &r.transform();
    Storage::CurrencyMain.Set(250);
    r.gameObject().SetActive(true);
    EXPECT_EQ(text->Value, "250") << "written at creation";
    auto flying = [&] {
        int n = 0;
        for (const auto& icon : coins->coins) n += icon->ActiveSelf();
        return n;
    };
    // The rise is far larger than ten, so the whole pool flies.
    Storage::CurrencyMain.Set(1234567);
    EXPECT_EQ(text->Value, "1234567") << "plain digits, no grouping";
    EXPECT_EQ(flying(), 10);
    Frame(90);
    // Icons stay switched on after landing, so they are turned off by hand to let the next count
    // start from zero.
    for (const auto& icon : coins->coins) icon->SetActive(false);
    Storage::CurrencyMain.Set(0);
    EXPECT_EQ(text->Value, "0");
    EXPECT_EQ(flying(), 0) << "spending flies nothing";
    // Written straight to the preferences, past Storage. Passing the result of Get back through
    // Set then brings the stored value to the panel.
    engine::Prefs::SetString("currency_main", "-40");
    Storage::CurrencyMain.Set(Storage::CurrencyMain.Get());
    EXPECT_EQ(text->Value, "0") << "a damaged wallet reads as empty";
    // The panel component is destroyed but its object is not, so the text can still be read. The
    // frame lets the removal finish before the wallet changes again.
    engine::Destroy(panel);
    Frame();
    Storage::CurrencyMain.Set(9);
    EXPECT_EQ(text->Value, "0") << "a destroyed panel no longer listens";
}

class Dialog : public UiFixture {
protected:
    Dialog() : canvas(MakeCanvas()) {
        engine::RectTransform& r = MakeBox("Panel", canvas.transform(), {600, 400});
        dialog = r.gameObject().AddComponent<UIDialog>();
        Frame();
    }
    engine::Canvas& canvas;
    UIDialog* dialog;
};

TEST_F(Dialog, StartsHiddenShowsWithOvershootAndClosesThenHides) {
    engine::Transform& t = dialog->transform();
    engine::CanvasGroup* g = dialog->canvasGroup();
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(g->Alpha, 0.0f);
    EXPECT_FALSE(g->BlocksRaycasts);
    EXPECT_FALSE(g->Interactable);
    dialog->Show();
    // Alpha, blocking and interaction switch within the Show call, before a frame has passed; the
    // scale is what takes time.
    EXPECT_FLOAT_EQ(g->Alpha, 1.0f);
    EXPECT_TRUE(g->BlocksRaycasts && g->Interactable);
    // The overshoot is over by the last frame, so the largest scale is recorded along the way.
    float peak = 0;
    for (int i = 0; i < 25; ++i) {
        Frame();
        peak = std::max(peak, t.LocalScale().x);
    }
    EXPECT_GT(peak, 1.01f) << "back-overshoot ease";
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
    dialog->OnExitClicked();
    Frame(12);
    // 12 frames are 0.2 s, so a linear close has lost 0.2 / kPopTime of its scale by now. The next
    // 12 bring the total to 0.4 s, which has to cover the whole of kPopTime.
    EXPECT_NEAR(t.LocalScale().x, 1.0f - 12 * kDt / UIDialog::kPopTime, 1e-3f) << "linear scale-out";
    // The dialog stays opaque while it shrinks; it turns clear and stops taking touches once the
    // scale has reached zero.
    EXPECT_FLOAT_EQ(g->Alpha, 1.0f);
    Frame(12);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(g->Alpha, 0.0f);
    EXPECT_FALSE(g->BlocksRaycasts || g->Interactable);
}

TEST_F(Dialog, ClosingWhileOpeningCompletesTheOpeningFirst) {
    dialog->Show();
    Frame(5);
    dialog->OnExitClicked();
    // Read with no frame in between: the exit click first jumps the opening to its end, and the
    // close then shrinks from 1, not from the size reached after 5 frames.
    EXPECT_FLOAT_EQ(dialog->transform().LocalScale().x, 1.0f) << "scale-in completed at once";
    Frame();
    EXPECT_LT(dialog->transform().LocalScale().x, 1.0f);
    Frame(25);
    EXPECT_FLOAT_EQ(dialog->canvasGroup()->Alpha, 0.0f);
}

}  // namespace

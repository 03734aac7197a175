/*
 * Drives the dialog manager's queue with real dialogs and checks which one is on screen, which
 * ones wait and how dark the background is. A dialog is created, asks to be shown and waits until
 * the one in front has finished hiding; an immediate hide hands over within the call, an ordinary
 * one after its animation. Later tests follow a flow from a tap or a raised event through the
 * dialogs it brings up, and the last one checks the word wrap alone, without the fixture.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "engine/platform/haptics.h"
#include "game/dialogs/level_failed_dialog.h"
#include "game/dialogs/new_weapon_dialog.h"
#include "game/dialogs/settings_dialog.h"
#include "game/lab/lab.h"
#include "game/lab/unlockable.h"
#include "game/ui/screen_load_transition.h"

namespace {

using dialog_test::DialogFixture;

class DialogQueue : public DialogFixture {
protected:
    // Whether the dialog is shown or waits depends on the requests made before it, so the order of
    // calls in a test is the order of the queue.
    template <class T>
    T* Request() {
        T* dialog = mgr->Create<T>();
        EXPECT_NE(dialog, nullptr);
        dialog->RequestShow();
        return dialog;
    }
    // A null pointer counts as not shown, so a failed cast can be passed in directly.
    static bool Shown(const BaseDialog* d) { return d && d->gameObject().ActiveSelf() && d->IsActive; }
};

TEST_F(DialogQueue, OneAtATimeFirstInFirstOutWithTheDimmerKeptBetween) {
    auto* first = Request<LevelFailedDialog>();
    auto* second = Request<NewWeaponDialog>();
    Frame();
    EXPECT_TRUE(Shown(first));
    EXPECT_FALSE(second->gameObject().ActiveSelf()) << "waits behind the first";
    EXPECT_TRUE(mgr->AreThereActiveDialogs);
    Seconds(0.5f);
    EXPECT_NEAR(DimmerAlpha(), 0.6f, 1e-3f);

    first->Hide(false);
    // The hide is still running at 0.1 s and over by 0.25 s, so the first check would catch a
    // handover made at the start of the hide.
    Seconds(0.1f);
    EXPECT_FALSE(second->gameObject().ActiveSelf()) << "shown only once the first's hide has ended";
    Seconds(0.15f);
    EXPECT_TRUE(Shown(second));
    EXPECT_NEAR(DimmerAlpha(), 0.6f, 0.02f) << "the dimmer stays on between two dialogs that want it";

    second->Hide(false);
    Seconds(0.5f);
    EXPECT_FALSE(mgr->AreThereActiveDialogs);
    EXPECT_NEAR(DimmerAlpha(), 0.0f, 1e-3f);
    EXPECT_FALSE(mgr->dialogBackground->background->RaycastTarget) << "touches pass again";
}

TEST_F(DialogQueue, ImmediateHideShowsTheNextWithinTheCall) {
    auto* first = Request<LevelFailedDialog>();
    auto* second = Request<LevelFailedDialog>();
    Frame();
    first->Hide(true);
    // No frame runs between the hide and these checks: the first dialog is marked for destruction
    // but can still be read, and the second has already taken its place.
    EXPECT_TRUE(first->gameObject().IsDestroying());
    EXPECT_TRUE(second->gameObject().ActiveSelf());
    EXPECT_EQ(mgr->currentDialog.Get(), second);
}

TEST_F(DialogQueue, SettingsFromTheQueueFadesAnAlreadyDimmedBackgroundOut) {
    auto* failed = Request<LevelFailedDialog>();
    auto* settingsDialog = mgr->Create<SettingsDialog>();
    settingsDialog->Initialize();
    settingsDialog->RequestShow();
    Seconds(0.5f);
    failed->Hide(true);
    // The dimmer was up for the first dialog and has to go down to 0 although a dialog is still on
    // screen.
    Seconds(0.5f);
    EXPECT_TRUE(Shown(settingsDialog));
    EXPECT_NEAR(DimmerAlpha(), 0.0f, 1e-3f);
}

TEST_F(DialogQueue, BackKeyAndBackgroundNeverCloseADialogHere) {
    auto* dialog = Request<LevelFailedDialog>();
    // The show has ended by now, so a refusal to close cannot be put down to controls that are not
    // ready yet.
    Seconds(0.5f);
    engine::Input::QueueKeyDown(engine::Key::Escape);
    Frame();
    mgr->OnDialogBackgroundClicked();
    Seconds(0.5f);
    EXPECT_TRUE(Shown(dialog));
}

// ClearQueue used to leave the waiting dialogs never set up and cleared the busy flag while one
// was still on screen.
TEST_F(DialogQueue, ClearQueueClosesOnlyTheWaitingOnesAndKeepsTheShownOne) {
    auto* shown = Request<LevelFailedDialog>();
    auto* waitingA = Request<NewWeaponDialog>();
    auto* waitingB = Request<LevelFailedDialog>();
    Frame();
    mgr->ClearQueue();
    EXPECT_TRUE(waitingA->IsSetUp() && waitingB->IsSetUp()) << "set up so their hide could run";
    EXPECT_TRUE(waitingA->gameObject().IsDestroying());
    EXPECT_TRUE(waitingB->gameObject().IsDestroying());
    EXPECT_FALSE(waitingA->gameObject().ActiveSelf()) << "closed without being shown";
    EXPECT_TRUE(mgr->dialogQueue.empty());
    EXPECT_TRUE(mgr->AreThereActiveDialogs) << "one is still on screen";
    EXPECT_TRUE(Shown(shown));
    shown->Hide(false);
    Seconds(0.5f);
    EXPECT_FALSE(mgr->AreThereActiveDialogs);
}

TEST_F(DialogQueue, ControlsReactOnlyOnceTheShowHasEnded) {
    auto* dialog = Request<LevelFailedDialog>();
    Frame();
    // During the show the dialog already catches touches, so they do not fall through to what lies
    // below, but its controls do not react yet.
    EXPECT_TRUE(dialog->canvasGroup->BlocksRaycasts);
    EXPECT_FALSE(dialog->canvasGroup->Interactable);
    Seconds(0.25f);
    EXPECT_TRUE(dialog->canvasGroup->Interactable);
    EXPECT_NEAR(dialog->canvasGroup->Alpha, 1.0f, 1e-3f);
    EXPECT_TRUE(dialog->backButtonHideAvailable);
}

// The cover goes up at once, the dialog closes behind it at 0.4 s and the screen is uncovered at 1 s
// by the manager, after the dialog is gone.
TEST_F(DialogQueue, LevelFailedContinueClosesBehindTheCover) {
    auto* dialog = Request<LevelFailedDialog>();
    Seconds(0.5f);
    TapOn(*dialog, "Panel/Continue Button");
    engine::CanvasGroup* cover = ScreenLoadTransition::Instance()->canvasGroup.Get();
    EXPECT_TRUE(cover->gameObject().ActiveSelf());
    // 0.7 s lies between the close at 0.4 s and the uncovering at 1 s; the further 0.6 s lead to
    // 1.3 s, past both.
    Seconds(0.7f);
    EXPECT_FALSE(mgr->AreThereActiveDialogs);
    EXPECT_TRUE(cover->gameObject().ActiveSelf()) << "still covered";
    Seconds(0.6f);
    EXPECT_FALSE(cover->gameObject().ActiveSelf());
}

// A lab upgrade opens the dialog with the stage's text; two in quick succession queue.
TEST_F(DialogQueue, LabUpgradesOpenTheNewWeaponDialogInTurn) {
    auto* stage = rt.ActiveScene().CreateObject("Stage")->AddComponent<Unlockable>();
    engine::Haptics::ClearRequests();
    stage->DescriptionText = "Sharper axe: chops faster";
    Lab::UpgradeOffered.Raise(*stage);
    auto* dialog = dynamic_cast<NewWeaponDialog*>(mgr->currentDialog.Get());
    ASSERT_NE(dialog, nullptr);
    // The same stage gets a new text while the first dialog is up. That dialog must still show the
    // old one below, so it has to take its text when it is opened.
    stage->DescriptionText = "A bow for the towers";
    Lab::UpgradeOffered.Raise(*stage);
    ASSERT_EQ(mgr->dialogQueue.size(), 1u);
    auto* next = mgr->dialogQueue.front().Get();
    Seconds(1.4f);
    EXPECT_EQ(Child(*dialog, "Description").GetComponent<engine::Text>()->Value, "Sharper axe: chops faster");
    // One light tap per element as it comes in, 0.3 s apart.
    EXPECT_EQ(engine::Haptics::Requests().size(), dialog->animatedElements1.size());
    EXPECT_NEAR(Child(*dialog, "Button Wrapper/Continue Button").transform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_GT(Child(*dialog, "Button Wrapper").transform().LocalScale().x, 0.9f) << "pulses around its size";
    TapOn(*dialog, "Button Wrapper/Continue Button");
    Seconds(0.2f);
    EXPECT_TRUE(Shown(next)) << "the second unlock's dialog follows";
    EXPECT_EQ(Child(*next, "Description").GetComponent<engine::Text>()->Value, "A bow for the towers");
}

}  // namespace

namespace {

TEST(NewWeaponText, LongDescriptionsBreakAtSpacesToFitTheLabel) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"Sharp axe", "Sharp axe"},
                 {"Sharp axe: every swing chops harder", "Sharp axe: every swing\nchops harder"},
                 {"One\nTwo", "One\nTwo"},
                 {"Averyveryverylongwordthatcannotbreak here", "Averyveryverylongwordthatcannotbreak\nhere"}};
    // With a limit of 26, "Sharp axe: every swing" has 22 characters and " chops" would make it
    // 28, so the break goes before "chops". The word of 36 characters stays whole and the break
    // comes after it.
    for (const auto& c : cases) EXPECT_EQ(NewWeaponDialog::WrapWords(c.in, 26), c.out) << c.in;
}

}  // namespace

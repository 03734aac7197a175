/*
 * Builds a dialog's show and hide animations as two paused sequences and switches its touch state
 * from their steps. SetUp runs once, from Awake or from an earlier DialogMgrShow or Hide, and both
 * of those need the sequences it builds. Showing plays inSequence, whose last step opens the
 * dialog to input and to closing by Escape or a background press. Hiding kills that sequence and
 * plays outSequence, whose last step raises DialogsEvents::Closed. The steps start separate tweens
 * on the canvas group or the transform, so OnDestroy has to stop those as well as the sequences.
 */
#include "game/dialogs/base_dialog.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "game/dialogs/dialogs_events.h"
#include "game/services/ad_manager.h"
#include "game/shared/transform_utils.h"

void BaseDialog::Describe(engine::Fields<BaseDialog>& f) {
    f.Op("Hide", &BaseDialog::HideAnimated);
}

void BaseDialog::SetUp() {
    if (_setUp) return;
    // Set before the work, so a nested call returns at once.
    _setUp = true;
    thisRectTransform = GetComponent<engine::RectTransform>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup->Interactable = true;
    canvasGroup->BlocksRaycasts = false;
    canvasGroup->Alpha = GetAnimationType() == DialogAnimationType::FADE ? 0.0f : 1.0f;
    // Read once: later changes of the times do not reach this dialog.
    BuildSequences(AnimationInTime(), AnimationOutTime());
    // The animation steps read these members when they run, not when they are built, so flattening
    // z after the build still reaches them.
    showingPosition.z = 0.0f;
    hidingPosition.z = 0.0f;
    _videoReward = AdManager::OnVideoReward.Subscribe([this] { OnVideoReward(); });
    // Comes last, so an override finds the canvas group, the positions and both sequences ready.
    OnAwake();
}

glm::vec3 BaseDialog::CanvasPoint(float xPercent, float yPercent) const {
    const glm::vec2 p = TransformUtils::PercentToXY(xPercent, yPercent);
    // The dialog manager places every dialog right under its canvas.
    const engine::Transform* parent = transform().Parent();
    engine::Canvas* canvas = parent ? parent->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
    // With no canvas above the dialog, the point stays as PercentToXY gave it, unconverted.
    if (!canvas) return {p, 0.0f};
    return canvas->transform().InverseTransformPoint({p, 0.0f});
}

void BaseDialog::BuildSequences(float inTime, float outTime) {
    inSequence = OwnedSequence().Pause();
    outSequence = OwnedSequence().Pause();
    // The move inserted further down, also at time 0, counts on this step having run first: it
    // puts the dialog at hidingPosition, and the move then leaves from there.
    inSequence.InsertCallback(0.0f, [this] { InAnimationStarted(); });
    outSequence.InsertCallback(0.0f, [this] { OutAnimationStarted(); });
    glm::vec3 exitPoint{0.0f};
    switch (GetAnimationType()) {
        case DialogAnimationType::MOVE_BOT:
            hidingPosition = CanvasPoint(50, -50);
            showingPosition = CanvasPoint(50, 50);
            exitPoint = hidingPosition;
            break;
        // The dialog crosses the screen instead of turning back: x goes from -50 to 50 on show and
        // on to 150 on hide. MOVE_BOT returns to where it came from.
        case DialogAnimationType::MOVE_FROM_LEFT:
            hidingPosition = CanvasPoint(-50, 50);
            showingPosition = CanvasPoint(50, 50);
            exitPoint = CanvasPoint(150, 50);
            exitPoint.z = 0.0f;
            break;
        case DialogAnimationType::MOVE_FROM_TOP:
            hidingPosition = CanvasPoint(50, 150);
            showingPosition = CanvasPoint(50, 50);
            exitPoint = CanvasPoint(50, -50);
            break;
        default:
            showingPosition = hidingPosition = glm::vec3(0.0f);
            break;
    }
    switch (GetAnimationType()) {
        case DialogAnimationType::MOVE_BOT:
        case DialogAnimationType::MOVE_FROM_LEFT:
        case DialogAnimationType::MOVE_FROM_TOP:
            inSequence.InsertCallback(
                0.0f, [this, inTime] { MoveTo(showingPosition, inTime, AnimationInEaseType()); });
            // exitPoint is a local of this method, so the step must hold a copy; it is gone by the
            // time the step runs.
            outSequence.InsertCallback(0.0f, [this, outTime, exitPoint] {
                MoveTo({exitPoint.x, exitPoint.y, 0.0f}, outTime, AnimationOutEaseType());
            });
            break;
        case DialogAnimationType::INSTANT_AND_SCALE: {
            // Three pulses of a third each, to 1.02, 0.99 and back to 1. With an inTime of 0.2
            // they start at 0, 0.066 and 0.132, and the last ends at 0.198, just before
            // InAnimationEnded at 0.2.
            const float third = inTime * 0.33f;
            inSequence.InsertCallback(0.0f, [this, third] {
                transform().SetLocalScale(glm::vec3(1.0f));
                transform().SetLocalPosition(showingPosition);
                ScaleTo(1.02f, third, nullptr);
            });
            inSequence.InsertCallback(third, [this, third] { ScaleTo(0.99f, third, nullptr); });
            inSequence.InsertCallback(inTime * 0.66f, [this, third] { ScaleTo(1.0f, third, nullptr); });
            outSequence.InsertCallback(0.0f, [this, outTime] {
                const engine::Ease ease = AnimationOutEaseType();
                ScaleTo(1.02f, outTime, &ease);
            });
            break;
        }
        default:
            inSequence.InsertCallback(0.0f,
                                      [this, inTime] { FadeAlpha(1.0f, inTime, AnimationInEaseType()); });
            outSequence.InsertCallback(0.0f,
                                       [this, outTime] { FadeAlpha(0.0f, outTime, AnimationOutEaseType()); });
            break;
    }
    // Overrides of InAnimationEnded and OutAnimationEnded run from these steps, at the times read
    // during set-up.
    inSequence.InsertCallback(inTime, [this] { InAnimationEnded(); });
    outSequence.InsertCallback(outTime, [this] { OutAnimationEnded(); });
}

void BaseDialog::FadeAlpha(float to, float time, engine::Ease ease) {
    engine::CanvasGroup* group = canvasGroup;
    // The start value is the alpha at the moment of the call, so this belongs inside a sequence
    // step; called while building, it would start fading at once. The group is passed as the
    // tween's target, which lets OnDestroy find it.
    engine::Tweens::Value(
        group->Alpha, to, time, [group](float a) { group->Alpha = a; }, group)
        .SetEase(ease);
}

void BaseDialog::MoveTo(glm::vec3 to, float time, engine::Ease ease) {
    engine::Tweens::LocalMove(transform(), to, time).SetEase(ease);
}

void BaseDialog::ScaleTo(float to, float time, const engine::Ease* ease) {
    engine::Tween t = engine::Tweens::Scale(transform(), to, time);
    // A null ease leaves the tween with its default one.
    if (ease) t.SetEase(*ease);
}

engine::Sequence BaseDialog::OwnedSequence() {
    return engine::Tweens::Sequence(this);
}

void BaseDialog::RequestShow() {
    DialogsEvents::ShowRequested.Raise(*this);
}

void BaseDialog::DialogMgrShow() {
    SetUp();
    OnShow();
    transform().SetLocalPosition(hidingPosition);
    // Moves the dialog behind no sibling in the child order: with four children it takes index 3.
    if (engine::Transform* parent = transform().Parent())
        transform().SetSiblingIndex(parent->ChildCount() - 1);
    inSequence.Restart().Play();
    IsActive = true;
}

void BaseDialog::Hide(bool immediate) {
    SetUp();
    // Cleared first, so neither Escape nor a background press can start a second hide while this
    // one plays.
    backButtonHideAvailable = false;
    OnHide();
    // Steps not yet run are dropped; the tweens they started run on.
    inSequence.Kill();
    outSequence.Restart().Play();
    if (immediate) outSequence.Complete();
}

void BaseDialog::ShowImmediatelyIfShowing() {
    // Finishes a show that is still playing; a dialog that is already open or hiding is left
    // alone, since Hide has killed inSequence.
    if (IsActive && inSequence.IsPlaying()) inSequence.Complete();
}

void BaseDialog::OnDialogBackgroundClicked() {
    // Both must hold: the show animation has ended, and the dialog type allows it, which by
    // default it does not.
    if (backButtonHideAvailable && HidesOnBackClicked()) Hide(false);
}

void BaseDialog::InAnimationStarted() {
    if (GetAnimationType() == DialogAnimationType::FADE) {
        canvasGroup->Alpha = 0.0f;
    } else {
        transform().SetLocalPosition(hidingPosition);
        canvasGroup->Alpha = 1.0f;
    }
    // From the first step the dialog catches touches, but it is not interactable until
    // InAnimationEnded.
    canvasGroup->BlocksRaycasts = true;
    canvasGroup->Interactable = false;
}

void BaseDialog::InAnimationEnded() {
    canvasGroup->Interactable = true;
    backButtonHideAvailable = true;
}

void BaseDialog::OutAnimationStarted() {
    canvasGroup->Interactable = false;
    canvasGroup->BlocksRaycasts = false;
}

void BaseDialog::OutAnimationEnded() {
    canvasGroup->BlocksRaycasts = false;
    // Listeners still see IsActive as true here. The dialog must also outlive the event, because a
    // member is written right after it.
    DialogsEvents::Closed.Raise(*this);
    IsActive = false;
}

void BaseDialog::Update() {
    if (backButtonHideAvailable && engine::Input::GetKeyDown(engine::Key::Escape) && HidesOnBackClicked())
        Hide(false);
}

void BaseDialog::OnDestroy() {
    // FadeAlpha's tweens are tied to the canvas group, those of MoveTo and ScaleTo to the
    // transform, so killing by this dialog alone would miss them.
    if (canvasGroup) engine::Tweens::Kill(canvasGroup, true);
    engine::Tweens::Kill(transform(), true);
    inSequence.Kill();
    outSequence.Kill();
    // Delayed calls and sequences owned by the dialog go with it.
    engine::Tweens::Kill(this);
    _videoReward.Reset();
}

#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"
#include "engine/math/easing.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

enum class DialogAnimationType : int32_t {
    FADE = 0,
    MOVE_BOT = 1,
    INSTANT_AND_SCALE = 2,
    MOVE_FROM_LEFT = 3,
    MOVE_FROM_TOP = 4,
};

// A full-screen dialog on the root of its template, shown and destroyed by DialogMgr. The show and
// hide animations are two paused sequences built once at set-up; a dialog is shown once.
class BaseDialog : public engine::Behaviour {
public:
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::RectTransform* thisRectTransform = nullptr;
    engine::Sequence inSequence;
    engine::Sequence outSequence;
    glm::vec3 showingPosition{0.0f};
    glm::vec3 hidingPosition{0.0f};
    bool IsActive = false;
    bool backButtonHideAvailable = false;

    // Bound by templates as "Hide": the close buttons.
    static void Describe(engine::Fields<BaseDialog>& f);

    void RequestShow();
    void DialogMgrShow();
    void Hide(bool immediate);
    void HideAnimated() { Hide(false); }
    void ShowImmediatelyIfShowing();
    void OnDialogBackgroundClicked();

    // Builds the animations; runs once, also for a dialog destroyed before it was ever shown.
    void SetUp();
    bool IsSetUp() const { return _setUp; }

    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnBeforeActivation() {}
    virtual void OnAwake() {}
    virtual void InAnimationStarted();
    virtual void InAnimationEnded();
    virtual void OutAnimationStarted();
    virtual void OutAnimationEnded();
    virtual DialogAnimationType GetAnimationType() const { return DialogAnimationType::FADE; }
    virtual float AnimationInTime() const { return 0.2f; }
    virtual float AnimationOutTime() const { return 0.2f; }
    virtual engine::Ease AnimationInEaseType() const { return engine::Ease::OutExpo; }
    virtual engine::Ease AnimationOutEaseType() const { return engine::Ease::InExpo; }
    virtual bool ShowDialogBackground() const { return true; }
    virtual bool HidesOnBackClicked() const { return false; }
    // The reward handler of a dialog that offers one; it checks the purpose is its own first.
    virtual void OnVideoReward() {}

protected:
    void Awake() override { SetUp(); }
    void Update() override;
    void OnDestroy() override;

    // A sequence owned by this dialog, so nothing it runs outlives it; a call later is one with
    // an interval and a callback.
    engine::Sequence OwnedSequence();

private:
    void BuildSequences(float inTime, float outTime);
    glm::vec3 CanvasPoint(float xPercent, float yPercent) const;
    void FadeAlpha(float to, float time, engine::Ease ease);
    void MoveTo(glm::vec3 to, float time, engine::Ease ease);
    void ScaleTo(float to, float time, const engine::Ease* ease);

    bool _setUp = false;
    engine::Subscription _videoReward;
};

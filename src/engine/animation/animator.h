#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_bindings.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_parameters.h"
#include "engine/animation/once_log.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {

// Whether an animator poses its bones while none of its renderers is drawn.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

template <>
struct EnumNames<AnimatorCullingMode> {
    static constexpr std::pair<const char*, AnimatorCullingMode> names[] = {
        {"AlwaysAnimate", AnimatorCullingMode::AlwaysAnimate},
        {"CullUpdateTransforms", AnimatorCullingMode::CullUpdateTransforms}};
    static constexpr size_t count = std::size(names);
};

struct AnimatorStateInfo {
    std::string_view name;     // empty without a state
    float normalizedTime = 0;  // counts loops past 1; a finished one-shot reads 1 or more
    float length = 0;          // seconds
    float speed = 0;           // the state's speed times its speed parameter
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

// Plays a controller's states on this object and its children: advances the playing (and fading-out)
// state each frame, writes its channels and calls the operations its events name on this object's
// components. Parameters set in a frame's Update count in that frame: animators step late.
class Animator final : public Behaviour {
public:
    AnimatorController* Controller = nullptr;
    float Speed = 1;
    // Enter the default state at Start and show its first frame; otherwise wait for Play or a
    // transition from any state.
    bool ApplyOnStart = true;
    // Culled, time, transitions and events run on, but the bones are posed only while a mesh of
    // the animator's object or below it was drawn in the last frame; a headless run draws none.
    // For bones nothing but the eye depends on.
    AnimatorCullingMode CullingMode = AnimatorCullingMode::AlwaysAnimate;

    static constexpr int kExecutionOrder = 1000;

    static void Describe(Fields<Animator>& f) {
        f.Field("Controller", &Animator::Controller);
        f.Field("Speed", &Animator::Speed);
        f.Field("ApplyOnStart", &Animator::ApplyOnStart);
        f.Field("CullingMode", &Animator::CullingMode);
    }

    // Jumps to the state (restarting it when already playing) at a normalized time.
    void Play(std::string_view state, float normalizedTime = 0);
    // Blends into the state over `normalizedDuration` of that state's length.
    void CrossFade(std::string_view state, float normalizedDuration, float normalizedTimeOffset = 0);
    void CrossFadeInFixedTime(std::string_view state, float seconds, float normalizedTimeOffset = 0);
    bool HasState(std::string_view state) const;

    // Unknown names and wrong types are ignored with one warning per name.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // a trigger reads as whether it is set
    // Set until a transition testing it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // During a cross-fade "current" is the state fading out and "next" the one fading in.
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return fade_.active; }

    float speed() const { return Speed; }
    void SetSpeed(float s) { Speed = s; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Playback {
        int state = -1;
        float time = 0;  // seconds into the clip: within its length when looping, else counting on
        int loops = 0;
        float previousNormalized = 0;  // before the last advance, for exit times of looping states
        bool fresh = false;            // the next advance also fires events at its start time
    };
    struct Fade {
        bool active = false;
        float elapsed = 0;
        float duration = 0;
    };
    struct Span {
        float from, to;
        bool inclusive;
    };
    static constexpr int kMaxPassesPerFrame = 8;
    struct Spans {
        std::array<Span, kMaxPassesPerFrame + 1> items;
        int count = 0;
        void Add(float from, float to, bool inclusive) {
            if (count < static_cast<int>(items.size()))
                items[static_cast<size_t>(count++)] = {from, to, inclusive};
        }
    };

    bool Sync();
    void Bind();
    void EnterDefault();
    int StateOrWarn(std::string_view state);
    void Enter(int state, float normalizedTime);
    void BeginFade(int state, float seconds, float normalizedTimeOffset);
    Playback MakePlayback(int state, float normalizedTime) const;

    void TakeTransition();
    bool ExitTimeReached(const AnimatorTransition& t) const;

    void Advance(float dt);
    bool AdvancePlayback(Playback& p, float dt);
    void MoveForward(Playback& p, float d, float length, bool loop, Spans& spans) const;
    void MoveBackward(Playback& p, float d, float length, bool loop) const;
    bool FireEvents(const AnimationClip& clip, const Spans& spans);
    void Dispatch(const AnimationEvent& e);
    bool Interrupted(uint32_t generation) const;

    bool Seen() const;
    bool CanWait() const;
    // Plays the time a culled animator has let pass without stepping.
    void CatchUp() const;
    void ApplyPose();
    void Sample(const Playback& p, std::vector<float>& out);
    void FillRest(std::vector<float>& out) const;

    const AnimatorState& StateAt(int state) const { return bound_->States[static_cast<size_t>(state)]; }
    const AnimationClip* ClipOf(int state) const;
    float LengthOf(int state) const;
    float SpeedOf(int state) const;
    bool Loops(int state) const;
    float Normalized(const Playback& p) const;
    float ClipTime(const Playback& p) const;
    AnimatorStateInfo Info(const Playback& p) const;

    int ParameterOrWarn(const AnimatorParameters& params, std::string_view name,
                        AnimatorParameterType type) const;
    const AnimatorParameters& ReadableParameters(AnimatorParameters& scratch) const;

    const AnimatorController* bound_ = nullptr;
    AnimatorParameters parameters_;
    AnimatorBindings bindings_;
    Playback current_;  // the state playing, or fading in
    Playback from_;     // the state fading out; none when a fade interrupted another
    Fade fade_;
    std::vector<float> pose_;    // last written, one value per binding slot
    std::vector<float> frozen_;  // the pose an interrupted fade left, blended from
    std::vector<float> blend_;
    // An event pass's and an event's, kept for the next ones.
    std::vector<const AnimationEvent*> due_;
    std::vector<Ref<Behaviour>> receivers_;
    uint32_t generation_ = 0;  // bumped whenever playback jumps, so running events stop
    float waited_ = 0;         // scaled seconds owed to the current state while unseen
    bool hasStarted_ = false;
    mutable OnceLog warnings_;  // getters warn too
};

}  // namespace engine

/*
 * Plays the states of an animation controller on a game object, blends between them, calls the
 * clips' timed events and writes the resulting pose to the transforms. Update rebinds if the
 * controller was swapped, then either just adds up the time while the object is unseen, or settles
 * that time, tests transitions, advances playback and applies the pose. The playing state is in
 * current_; during a fade the outgoing one is in from_, or its last pose is in frozen_ if the fade
 * interrupted another. Event handlers may call back into the animator, so generation_ rises
 * whenever a state is entered, a fade begins or a controller is bound, and is compared after each
 * event.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

constexpr float kClipLessLength = 1.0f;  // a state without a clip still runs, so exit times work

float Lerp(float a, float b, float w) {
    return a + (b - a) * w;
}

const char* ParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "integer";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "";
}

}  // namespace

// ---- Binding to the controller ----

bool Animator::Sync() {
    // A swapped Controller is noticed only by this comparison, so lookups of states and writes of
    // parameters go through here first; otherwise an index could belong to the old controller.
    if (Controller != bound_) Bind();
    return bound_ != nullptr;
}

// Drops everything tied to the old controller, since its state indices, parameters and owed time
// mean nothing to the new one. Raising generation_ stops an event pass already under way. A
// controller that fails validation is reported but stays bound.
void Animator::Bind() {
    bound_ = Controller;
    waited_ = 0;
    parameters_.Reset(bound_);
    bindings_.Clear();
    current_ = {};
    from_ = {};
    fade_ = {};
    pose_.clear();
    frozen_.clear();
    ++generation_;
    if (!bound_) return;
    std::string why;
    if (!bound_->Validate(&why)) warnings_.Warning(why, "Animator on {}: {}", gameObject().Name(), why);
    if (hasStarted_ && ApplyOnStart) EnterDefault();
}

void Animator::EnterDefault() {
    const int state = bound_->DefaultStateIndex();
    if (state >= 0) Enter(state, 0);
}

void Animator::Start() {
    // Runs before hasStarted_ is set, so Bind leaves the default state alone and the code below
    // decides whether to enter it.
    Sync();
    hasStarted_ = true;
    // Room for an event pass, so the first blow or shot allocates nothing.
    due_.reserve(4);
    receivers_.reserve(4);

    // A state that Play or a cross fade chose before Start is kept rather than replaced by the
    // default.
    if (!bound_ || !ApplyOnStart || current_.state >= 0) return;
    EnterDefault();
    ApplyPose();
}

// ---- Playing states ----

int Animator::StateOrWarn(std::string_view state) {
    if (!Sync()) {
        warnings_.Warning("no controller", "Animator on {} has no controller", gameObject().Name());
        return -1;
    }
    const int i = bound_->FindState(state);
    if (i < 0) warnings_.Warning(state, "Animator on {}: no state {}", gameObject().Name(), state);
    return i;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    // Settles owed time while the old state is still current; left in waited_, it would later be
    // added to the new state.
    CatchUp();
    if (const int i = StateOrWarn(state); i >= 0) Enter(i, normalizedTime);
}

// The duration is a fraction of the target state's length, not of the current one's: 0.25 towards
// a 2 second clip fades over 0.5 seconds.
void Animator::CrossFade(std::string_view state, float normalizedDuration, float normalizedTimeOffset) {
    CatchUp();
    if (const int i = StateOrWarn(state); i >= 0)
        BeginFade(i, normalizedDuration * LengthOf(i), normalizedTimeOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, float normalizedTimeOffset) {
    CatchUp();
    if (const int i = StateOrWarn(state); i >= 0) BeginFade(i, seconds, normalizedTimeOffset);
}

bool Animator::HasState(std::string_view state) const {
    return Controller && Controller->FindState(state) >= 0;
}

// Splits a normalized time into whole loops and seconds within the pass. For a looping 2 second
// clip, 2.25 gives loops 2 and time 0.5, and -0.25 gives loops -1 and time 1.5. A state that does
// not loop clamps negative times to 0 but may start past its end. The fresh mark lets an event
// lying exactly on the start time fire in the first advance.
Animator::Playback Animator::MakePlayback(int state, float normalizedTime) const {
    Playback p;
    p.state = state;
    p.fresh = true;
    p.previousNormalized = normalizedTime;
    const float length = LengthOf(state);
    if (Loops(state)) {
        const float whole = std::floor(normalizedTime);
        p.loops = static_cast<int>(whole);
        p.time = (normalizedTime - whole) * length;
    } else {
        p.time = std::max(0.0f, normalizedTime) * length;
    }
    return p;
}

// Cuts to the state at once: any fade and its frozen pose are dropped, and no pose is written
// until ApplyPose next runs.
void Animator::Enter(int state, float normalizedTime) {
    current_ = MakePlayback(state, normalizedTime);
    from_ = {};
    fade_ = {};
    frozen_.clear();
    ++generation_;
}

void Animator::BeginFade(int state, float seconds, float normalizedTimeOffset) {
    // With no time to fade over, or nothing to fade from, this is a plain cut. It also guarantees
    // that an active fade has a duration above 0, which ApplyPose divides by.
    if (seconds <= 0 || current_.state < 0) return Enter(state, normalizedTimeOffset);
    if (fade_.active) {
        // Interrupting a fade: blend on from what is on screen now.
        frozen_ = pose_;
        // An empty from_ during an active fade is what tells ApplyPose to blend from frozen_
        // instead of a playing state.
        from_ = {};
    } else {
        from_ = current_;
    }
    current_ = MakePlayback(state, normalizedTimeOffset);
    fade_ = {true, 0.0f, seconds};
    ++generation_;
}

// ---- Transitions ----

void Animator::TakeTransition() {
    if (bound_->Transitions.empty()) return;
    // Transitions with an empty From are tried first, whatever their place in the list, then those
    // naming the current state. Within each pass the first that qualifies wins.
    for (const bool fromAny : {true, false}) {
        for (const AnimatorTransition& t : bound_->Transitions) {
            if (t.From.empty() != fromAny) continue;
            if (!fromAny && (current_.state < 0 || StateAt(current_.state).Name != t.From)) continue;
            const int to = bound_->FindState(t.To);
            // Without the second test, a from-any transition whose conditions stay true would
            // restart its own target again and again.
            if (to < 0 || (fromAny && to == current_.state)) continue;
            if (t.HasExitTime && !ExitTimeReached(t)) continue;
            if (!parameters_.AllHold(t.Conditions)) continue;
            // Triggers are consumed only here, once the transition is certain, so a candidate that
            // fails an earlier test leaves them set for another.
            parameters_.ConsumeTriggers(t.Conditions);
            BeginFade(to, t.Duration, t.Offset);
            return;
        }
    }
}

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
    if (current_.state < 0) return false;
    // The transition test runs before this frame's Advance, so the span from previousNormalized to
    // now is the one covered by the previous advance. With ExitTime 0.75, moving from 1.7 to 1.8
    // compares floor(1.05) = 1 with floor(0.95) = 0 and offers the exit; moving on to 1.9 does
    // not.
    const float now = Normalized(current_);
    // A looping state offers an exit below 1 once per loop, as playback passes it.
    if (Loops(current_.state) && t.ExitTime < 1)
        return std::floor(now - t.ExitTime) > std::floor(current_.previousNormalized - t.ExitTime);
    return now >= t.ExitTime;
}

// ---- Advancing time and events ----

void Animator::Update() {
    if (!Sync()) return;
    // Speed is already multiplied into the time that waited_ collects, so changing it later does
    // not alter time already owed.
    const float dt = Time::deltaTime() * Speed;
    if (CanWait()) {
        waited_ += dt;
        return;
    }
    CatchUp();
    // A running fade is not interrupted by transitions, only by Play, the cross fade calls or a
    // new controller.
    if (!fade_.active) TakeTransition();
    Advance(dt);
}

// Unseen, and nothing for time to bring but the pose: no event to call, no transition to take, no
// fade to finish. A crowd walking off screen then costs a sum a frame, and the time is played
// at once when it is needed (on screen, asked for, or told to play another state).
bool Animator::CanWait() const {
    if (CullingMode == AnimatorCullingMode::AlwaysAnimate || fade_.active || current_.state < 0) return false;
    if (!bound_->Transitions.empty()) return false;
    const AnimatorState& state = bound_->States[size_t(current_.state)];
    // A speed parameter may change during the wait, and one sum of time could not be played back
    // at several speeds.
    if (!state.SpeedParameter.empty() || (state.Clip && !state.Clip->Events.empty())) return false;
    return !Seen();
}

void Animator::CatchUp() const {
    // Only current_ needs advancing, because time is owed only when no fade is active. The debt is
    // cleared before playing it, so a nested call finds nothing left to add.
    if (waited_ == 0) return;
    auto& self = const_cast<Animator&>(*this);  // time owed is state the readers may settle
    const float dt = self.waited_;
    self.waited_ = 0;
    self.AdvancePlayback(self.current_, dt);
}

void Animator::Advance(float dt) {
    // The absolute value lets a fade finish even when playback runs backwards.
    if (fade_.active) fade_.elapsed += std::abs(dt);
    // The outgoing state goes first. If one of its event handlers interrupts, current_ is not
    // advanced this frame, as it may by then hold a newly started state.
    const bool uninterrupted = AdvancePlayback(from_, dt) && AdvancePlayback(current_, dt);
    // A handler may have disabled or destroyed this animator or swapped its controller, and then
    // the pose must not be written.
    if (!IsActiveAndEnabled() || IsDestroying() || Controller != bound_) return;
    // After an interruption fade_ may already describe a new fade, so it is not ended here.
    if (uninterrupted && fade_.active && fade_.elapsed >= fade_.duration) {
        fade_ = {};
        from_ = {};
        frozen_.clear();
    }
    if (CullingMode == AnimatorCullingMode::AlwaysAnimate || Seen()) ApplyPose();
}

bool Animator::Seen() const {
    const uint64_t drawn = gameObject().LastDrawnFrame();
    // Drawn in this frame or the one before counts as seen: at frame 100, a last drawn frame of 99
    // passes and 98 does not. Zero counts as never drawn.
    return drawn != 0 && drawn + 1 >= Time::frameCount();
}

// Moves one playback by dt times its state's speed and fires the events it passes. Returns false
// only if an event handler interrupted playback, after which the caller must not rely on p still
// being the same playback.
bool Animator::AdvancePlayback(Playback& p, float dt) {
    if (p.state < 0) return true;
    const AnimatorState& state = bound_->States[size_t(p.state)];
    const AnimationClip* clip = state.Clip;
    float d = dt * (state.SpeedParameter.empty() ? state.Speed : SpeedOf(p.state));
    if (!std::isfinite(d)) d = 0;
    const float length = clip ? clip->Duration() : kClipLessLength;
    // Requiring a positive length matters: with a length of 0 the loop in MoveForward would never
    // use up its remaining time.
    const bool loop = clip && clip->Loop && length > 0;
    p.previousNormalized = length > 0 ? static_cast<float>(p.loops) + p.time / length : 1.0f;
    const bool events = clip && !clip->Events.empty();
    // Most frames of most animators: a loop without events moving on within its pass.
    if (!events && loop && d >= 0 && p.time + d <= length) {
        p.time += d;
        p.fresh = false;
        return true;
    }
    Spans spans;
    if (d >= 0)
        MoveForward(p, d, length, loop, spans);
    else
        MoveBackward(p, d, length, loop);  // played backwards, events stay silent
    p.fresh = false;
    // p may be replaced by an event handler from here on; only the clip is used.
    return !events || FireEvents(*clip, spans);
}

void Animator::MoveForward(Playback& p, float d, float length, bool loop, Spans& spans) const {
    if (!loop) {
        // Time runs on past the end, so exit times above 1 can be reached, but the span stops at
        // length. Once past the end it runs from length to length with its start excluded, so an
        // event on the last moment is not repeated.
        spans.Add(std::min(p.time, length), std::min(p.time + d, length), p.fresh);
        p.time += d;
        return;
    }
    float t = p.time;
    float remaining = d;
    bool inclusive = p.fresh;
    // One span per pass. With length 1, time 0.75 and d 0.5 it adds 0.75 to 1 and then 0 to 0.25,
    // leaving loops one higher and time 0.25.
    for (;;) {
        const float room = length - t;
        if (remaining <= room) {
            spans.Add(t, std::min(t + remaining, length), inclusive);
            t = std::min(t + remaining, length);
            break;
        }
        spans.Add(t, length, inclusive);
        remaining -= room;
        t = 0;
        ++p.loops;
        // A new pass includes its start, or events at time 0 would be missed on every wrap.
        inclusive = true;
        if (remaining > kMaxPassesPerFrame * length) {
            // Absurd speeds skip whole passes instead of calling their events by the hundred.
            const float skipped = std::floor(remaining / length);
            p.loops += static_cast<int>(skipped);
            remaining -= skipped * length;
        }
    }
    p.time = t;
}

void Animator::MoveBackward(Playback& p, float d, float length, bool loop) const {
    if (!loop) {
        // Time past the end is first pulled back to it, so reversing shows at once: length 2, time
        // 5 and d -0.5 give 1.5.
        p.time = std::max(0.0f, std::min(p.time, length) + d);
        return;
    }
    const float t = p.time + d;
    // With length 1, time 0.25 and d -0.5, t is -0.25 and wraps is -1, so loops drops by one and
    // time becomes 0.75.
    const float wraps = std::floor(t / length);
    p.loops += static_cast<int>(wraps);
    p.time = t - wraps * length;
}

bool Animator::FireEvents(const AnimationClip& clip, const Spans& spans) {
    const uint32_t generation = generation_;
    // Borrowed, so an event whose handler plays this animator on gets a list of its own.
    std::vector<const AnimationEvent*> due = std::move(due_);
    for (int s = 0; s < spans.count; ++s) {
        const Span& span = spans.items[static_cast<size_t>(s)];
        due.clear();
        for (const AnimationEvent& e : clip.Events)
            if ((span.inclusive ? e.Time >= span.from : e.Time > span.from) && e.Time <= span.to)
                due.push_back(&e);
        // By time, then in clip order (the events' addresses): stable without a buffer.
        std::sort(due.begin(), due.end(), [](const AnimationEvent* a, const AnimationEvent* b) {
            return a->Time != b->Time ? a->Time < b->Time : a < b;
        });
        for (const AnimationEvent* e : due) {
            Dispatch(*e);
            // Once a handler changes the state, the remaining events of this pass are dropped. The
            // list is handed back on both ways out, so its capacity is reused.
            if (Interrupted(generation)) {
                due_ = std::move(due);
                return false;
            }
        }
    }
    due_ = std::move(due);
    return true;
}

bool Animator::Interrupted(uint32_t generation) const {
    // The controller is compared too, since a handler can assign a new one without Sync having
    // run, which leaves generation_ unchanged.
    return generation != generation_ || Controller != bound_ || !IsActiveAndEnabled() || IsDestroying();
}

void Animator::Dispatch(const AnimationEvent& e) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    // Collected first: a handler may add or destroy components of this object. The list is
    // borrowed, so an event that leads to another gets a list of its own.
    std::vector<Ref<Behaviour>> receivers = std::move(receivers_);
    receivers.clear();
    for (const auto& c : gameObject().Components()) {
        const Behaviour& component = *c;
        if (component.IsDestroying()) continue;
        const TypeInfo* info = registry.Find(typeid(component));
        if (info && info->FindOperation(e.Function)) receivers.emplace_back(c.get());
    }
    if (receivers.empty())
        warnings_.Warning(e.Function, "Animator on {}: no component has the operation {}",
                          gameObject().Name(), e.Function);
    // Every receiver collected gets the event, even if an earlier one started another state. Each
    // is checked again just before its call, because an earlier handler may have destroyed it.
    for (const Ref<Behaviour>& r : receivers)
        if (Behaviour* b = r.Get(); b && !b->IsDestroying())
            registry.CallOperation(*b, e.Function, e.Argument.value);
    receivers_ = std::move(receivers);
}

// ---- Writing the pose ----

void Animator::ApplyPose() {
    if (current_.state < 0) return;
    Transform& root = transform();
    // Bind both clips before sizing anything: binding may add slots.
    for (const Playback* p : {&current_, &from_})
        if (const AnimationClip* clip = p->state >= 0 ? ClipOf(p->state) : nullptr)
            bindings_.SlotsOf(*clip, root);
    Sample(current_, pose_);
    if (fade_.active) {
        if (from_.state >= 0) {
            Sample(from_, blend_);
        } else {
            FillRest(blend_);
            // The frozen pose can be shorter than the current one when the new clip added slots;
            // those extra slots blend from their rest values.
            std::copy_n(frozen_.begin(), std::min(frozen_.size(), blend_.size()), blend_.begin());
        }
        // The weight belongs to the incoming state: 0.1 seconds into a 0.4 second fade it is 0.25,
        // so three quarters of the old pose remain.
        const float w = std::clamp(fade_.elapsed / fade_.duration, 0.0f, 1.0f);
        for (size_t i = 0; i < pose_.size(); ++i) pose_[i] = Lerp(blend_[i], pose_[i], w);
    }
    bindings_.Write(pose_, root);
}

void Animator::FillRest(std::vector<float>& out) const {
    out.resize(bindings_.SlotCount());
    for (size_t i = 0; i < out.size(); ++i) out[i] = bindings_.Rest(i);
}

void Animator::Sample(const Playback& p, std::vector<float>& out) {
    // Starting from rest gives slots this clip does not drive a defined value, instead of one left
    // over from an earlier sample.
    FillRest(out);
    const AnimationClip* clip = ClipOf(p.state);
    if (!clip) return;
    const std::vector<int>& slots = bindings_.SlotsOf(*clip, transform());
    const float t = ClipTime(p);
    // Slots run parallel to the clip's channels, and a negative slot means the channel is skipped.
    for (size_t c = 0; c < slots.size(); ++c)
        if (slots[c] >= 0) out[static_cast<size_t>(slots[c])] = clip->Channels[c].Curve.Evaluate(t);
}

// ---- State facts ----

const AnimationClip* Animator::ClipOf(int state) const {
    return StateAt(state).Clip;
}

float Animator::LengthOf(int state) const {
    const AnimationClip* clip = ClipOf(state);
    return clip ? clip->Duration() : kClipLessLength;
}

bool Animator::Loops(int state) const {
    const AnimationClip* clip = ClipOf(state);
    return clip && clip->Loop && clip->Duration() > 0;
}

float Animator::SpeedOf(int state) const {
    const AnimatorState& s = StateAt(state);
    // A named parameter scales the state's own speed: Speed 2 with a parameter of 0.5 plays at 1.
    // If no float parameter has that name, Speed is used alone.
    if (s.SpeedParameter.empty()) return s.Speed;
    const int p = parameters_.Find(s.SpeedParameter, AnimatorParameterType::Float);
    return p >= 0 ? s.Speed * parameters_.Float(p) : s.Speed;
}

float Animator::Normalized(const Playback& p) const {
    const float length = LengthOf(p.state);
    if (length <= 0) return 1.0f;  // nothing to play: done at once
    return static_cast<float>(p.loops) + p.time / length;
}

float Animator::ClipTime(const Playback& p) const {
    // A state that does not loop keeps counting past its end, so clamping here makes it hold its
    // last pose.
    return std::min(p.time, LengthOf(p.state));
}

AnimatorStateInfo Animator::Info(const Playback& p) const {
    if (p.state < 0 || !bound_) return {};
    return {StateAt(p.state).Name, Normalized(p), LengthOf(p.state), SpeedOf(p.state), Loops(p.state)};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    CatchUp();
    // During a fade the state being left is reported as current and the target as next. When the
    // fade began by interrupting another, from_ is empty and both calls report the target.
    return Info(fade_.active && from_.state >= 0 ? from_ : current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
    CatchUp();
    return fade_.active ? Info(current_) : AnimatorStateInfo{};
}

// ---- Parameters ----

const AnimatorParameters& Animator::ReadableParameters(AnimatorParameters& scratch) const {
    // Const getters cannot bind, so before binding they read defaults through the caller's scratch
    // object, which must outlive the returned reference.
    if (parameters_.Controller() == Controller) return parameters_;
    scratch.Reset(Controller);  // not bound yet: the controller's defaults
    return scratch;
}

int Animator::ParameterOrWarn(const AnimatorParameters& params, std::string_view name,
                              AnimatorParameterType type) const {
    const int i = params.Find(name, type);
    if (i < 0)
        warnings_.Warning(name, "Animator on {}: no {} parameter {}", gameObject().Name(),
                          ParameterTypeName(type), name);
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Binding first matters: a value stored earlier would be wiped when Bind resets the
    // parameters. The other setters follow the same order.
    Sync();
    if (const int i = ParameterOrWarn(parameters_, name, AnimatorParameterType::Float); i >= 0)
        parameters_.SetFloat(i, value);
}

float Animator::GetFloat(std::string_view name) const {
    AnimatorParameters scratch;
    const AnimatorParameters& params = ReadableParameters(scratch);
    const int i = ParameterOrWarn(params, name, AnimatorParameterType::Float);
    return i >= 0 ? params.Float(i) : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    Sync();
    if (const int i = ParameterOrWarn(parameters_, name, AnimatorParameterType::Int); i >= 0)
        parameters_.SetInt(i, value);
}

int Animator::GetInteger(std::string_view name) const {
    AnimatorParameters scratch;
    const AnimatorParameters& params = ReadableParameters(scratch);
    const int i = ParameterOrWarn(params, name, AnimatorParameterType::Int);
    return i >= 0 ? params.Int(i) : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    Sync();
    if (const int i = ParameterOrWarn(parameters_, name, AnimatorParameterType::Bool); i >= 0)
        parameters_.SetFlag(i, value);
}

bool Animator::GetBool(std::string_view name) const {
    AnimatorParameters scratch;
    const AnimatorParameters& params = ReadableParameters(scratch);
    // Triggers can be read as bools too. They are tried first without a warning, so only a name
    // matching neither type is reported.
    int i = params.Find(name, AnimatorParameterType::Trigger);
    if (i < 0) i = ParameterOrWarn(params, name, AnimatorParameterType::Bool);
    return i >= 0 && params.Flag(i);
}

void Animator::SetTrigger(std::string_view name) {
    Sync();
    // The flag outlasts this call, so a trigger set during a fade can still be tested once the
    // fade is over.
    if (const int i = ParameterOrWarn(parameters_, name, AnimatorParameterType::Trigger); i >= 0)
        parameters_.SetFlag(i, true);
}

void Animator::ResetTrigger(std::string_view name) {
    Sync();
    if (const int i = ParameterOrWarn(parameters_, name, AnimatorParameterType::Trigger); i >= 0)
        parameters_.SetFlag(i, false);
}

bool Animator::HasParameter(std::string_view name) const {
    // Asks Controller rather than bound_, so the answer is right even before the first Sync.
    return Controller && Controller->FindParameter(name) >= 0;
}

}  // namespace engine

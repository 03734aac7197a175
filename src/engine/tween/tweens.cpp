/*
 * Builds tweens and sequences in two slot pools, lists them in running_, and steps that list with
 * a scaled or an unscaled delta on each Advance. Handles carry a key of index, generation and
 * sequence flag, and lookups check the generation, so a key kept past its slot's life finds
 * nothing. The players' Kill ends a timeline, but its slot and extras are cleared later by Prune,
 * after the outermost Advance has left its loop. A tween placed in a sequence leaves running_ at
 * that same point. The index owners_ mirrors the owner stored in each record, which is why owner
 * changes go through Own.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cassert>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

Tweens* Tweens::current_ = nullptr;

// Needs a current Runtime, since the registry is taken from it. Members are built in the order the
// class declares them, so the pools must stay declared above the players that are handed them, and
// tweenPlayer_ above sequencePlayer_.
Tweens::Tweens()
    : registry_(Runtime::Current().registry()),
      tweenPlayer_(tweens_, registry_),
      sequencePlayer_(sequences_, tweens_, tweenPlayer_, registry_) {
    assert(!current_ && "one tween system at a time");
    current_ = this;
}

Tweens::~Tweens() {
    // The test matters where asserts are compiled out: a second instance would then have taken
    // over current_, and destroying the first must not unregister it.
    if (current_ == this) current_ = nullptr;
}

// For calls that cannot work without the system. The assert is the only check here, so code that
// may run when no system exists asks Find and tests for null.
Tweens& Tweens::Current() {
    assert(current_ && "add the tween system first: rt.AddSystem<engine::Tweens>()");
    return *current_;
}

Tweens* Tweens::Find() {
    return current_;
}

void Tweens::AfterRoutines() {
    const TimeState& time = Runtime::Current().time();
    Advance(time.deltaTime, time.unscaledDeltaTime);
}

void Tweens::Advance(float scaledDelta, float unscaledDelta) {
    // A count rather than a flag, because a callback may call Advance again. The inner call brings
    // it from 2 back to 1 and skips Prune, so running_ does not shrink under the outer loop and
    // its n stays a valid bound.
    ++advancing_;
    // Whatever starts during the pass waits for the next one.
    const size_t n = running_.size();
    for (size_t k = 0; k < n; ++k) {
        // Taken by value and reached by index: a callback run by Step may start a tween, and that
        // push_back can move the whole vector.
        const Running run = running_[k];
        if (run.sequence) {
            if (const SequenceRecord* q = sequences_.Find(run.index, run.generation))
                sequencePlayer_.Step(run.index, q->timeline.unscaled ? unscaledDelta : scaledDelta);
        } else if (const TweenRecord* r = tweens_.Find(run.index, run.generation)) {
            // The clock is chosen from the record before Step begins. The record pointer is not
            // used afterwards, as user code run by the step may grow the pool and leave it stale.
            tweenPlayer_.Step(run.index, r->timeline.unscaled ? unscaledDelta : scaledDelta);
        }
    }
    if (--advancing_ == 0) Prune();
}

void Tweens::Prune() {
    // Nothing to do unless a slot was retired or a tween changed hands. The adopted_ flag is
    // needed because joining a sequence retires no slot, yet the tween's entry has to leave
    // running_.
    if (!adopted_ && !tweens_.HasRetired() && !sequences_.HasRetired()) return;
    // Liveness is tested first, so the sequence field is read just for a slot that still belongs
    // to this entry. The erase keeps the remaining entries in creation order.
    std::erase_if(running_, [this](const Running& run) {
        if (run.sequence) return !sequences_.IsLive(run.index, run.generation);
        return !tweens_.IsLive(run.index, run.generation) || tweens_[run.index].sequence != kNoSlot;
    });
    adopted_ = false;
    // Make leaves the extras untouched, so a reused slot relies on this reset for its defaults.
    // Without it a new tween would inherit the callbacks, id or setters of the previous one.
    tweens_.Reclaim([this](uint32_t i, TweenExtras& x) {
        // Takes the slot out of its owner's chain before it can be handed out again; otherwise a
        // kill by the old owner would still walk over it.
        Own(i, false, {});
        x.get = nullptr;
        x.set = nullptr;
        x.setValue = nullptr;
        x.sharedCurve = nullptr;
        x.path.clear();  // an own curve stays too: the next one is copied over it
        x.randomness = 90;
        x.fadeOut = true;
        x.id.clear();
        for (auto& fn : x.callbacks) fn = nullptr;
    });
    sequences_.Reclaim([this](uint32_t i, SequenceExtras& x) {
        // The same unlinking for a sequence; the flag keeps sequence 3 apart from tween 3 in the
        // owner index.
        Own(i, true, {});
        x.entries.clear();
        x.id.clear();
        for (auto& fn : x.callbacks) fn = nullptr;
    });
}

// Linear search by keys, so equal curves share one copy. The 65th distinct curve gets null, and
// the caller must then keep a copy of its own. Kept curves are not removed, and adding to the end
// of a deque does not move its elements, so the returned pointer lasts as long as the system.
const AnimationCurve* Tweens::ShareCurve(const AnimationCurve& curve) {
    constexpr size_t kMostCurves = 64;
    for (const AnimationCurve& kept : easeCurves_)
        if (kept.Keys() == curve.Keys()) return &kept;
    if (easeCurves_.size() >= kMostCurves) return nullptr;
    return &easeCurves_.emplace_back(curve);
}

// Unlinks under the old handle before overwriting it, since that handle is the key to the chain
// the slot sits in. An owner that is not set is stored but not indexed, so passing {} simply
// detaches the slot.
void Tweens::Own(uint32_t index, bool sequence, const TweenTarget& owner) {
    TweenTarget& now = sequence ? sequences_[index].owner : tweens_[index].owner;
    if (now.IsSet()) owners_.Remove(now.handle, {index, sequence});
    now = owner;
    if (now.IsSet()) owners_.Add(now.handle, {index, sequence});
}

// ---- builders

Tween Tweens::Make(TweenProperty property, const glm::vec4& input, float duration, uint8_t axes,
                   bool partial) {
    // Allocation may grow the pool, so the record is fetched after it. A negative duration becomes
    // 0, and the new entry goes to the end of running_, beyond the range of a pass already under
    // way.
    const uint32_t i = tweens_.Allocate();
    TweenRecord& r = tweens_[i];
    r.property = property;
    r.input = input;
    r.axes = axes;
    r.partial = partial;
    r.ease = defaultEase_;
    r.timeline.duration = std::max(0.0f, duration);
    running_.push_back({i, r.generation, false});
    return Tween({i, r.generation, false});
}

// Common start of the transform builders: all three axes, not partial. The transform is stored as
// object, the thing animated, and also as owner, the thing kills by target look up. SetOwner later
// changes the owner alone.
Tween Tweens::Transformed(Transform& t, TweenProperty property, const glm::vec3& to, float duration) {
    Tweens& self = Current();
    Tween tween = self.Make(property, glm::vec4(to, 0), duration, 0b111, false);
    TweenRecord& r = self.Record(tween);
    r.object = TweenTarget::Of(t);
    self.Own(tween.Key().index, false, r.object);
    return tween;
}

Tween Tweens::Move(Transform& t, const glm::vec3& to, float duration) {
    return Transformed(t, TweenProperty::Position, to, duration);
}

Tween Tweens::LocalMove(Transform& t, const glm::vec3& to, float duration) {
    return Transformed(t, TweenProperty::LocalPosition, to, duration);
}

// Builds a full tween first, then narrows it. The axis must be 0, 1 or 2: for axis 1 and to = 5
// the input is (0, 5, 0) and the mask 1 << 1 = 0b010, so the two zeros are fillers and not
// targets.
Tween Tweens::MoveAxis(Transform& t, bool local, int axis, float to, float duration) {
    glm::vec3 v(0.0f);
    v[axis] = to;
    Tween tween = Transformed(t, local ? TweenProperty::LocalPosition : TweenProperty::Position, v, duration);
    TweenRecord& r = Current().Record(tween);
    r.axes = uint8_t(1u << axis);
    r.partial = true;
    return tween;
}

// Passes the offset as if it were a destination; SetRelative is what turns it into one measured
// from the start value.
Tween Tweens::MoveBy(Transform& t, const glm::vec3& by, float duration) {
    return Move(t, by, duration).SetRelative();
}

Tween Tweens::LocalMoveBy(Transform& t, const glm::vec3& by, float duration) {
    return LocalMove(t, by, duration).SetRelative();
}

Tween Tweens::Scale(Transform& t, const glm::vec3& to, float duration) {
    return Transformed(t, TweenProperty::LocalScale, to, duration);
}

Tween Tweens::Scale(Transform& t, float uniform, float duration) {
    return Scale(t, glm::vec3(uniform), duration);
}

// Same narrowing as MoveAxis: axis 2 gives the mask 0b100, and partial marks the other components
// of the input as not meant.
Tween Tweens::ScaleAxis(Transform& t, int axis, float to, float duration) {
    glm::vec3 v(0.0f);
    v[axis] = to;
    Tween tween = Transformed(t, TweenProperty::LocalScale, v, duration);
    TweenRecord& r = Current().Record(tween);
    r.axes = uint8_t(1u << axis);
    r.partial = true;
    return tween;
}

Tween Tweens::Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration) {
    return Transformed(t, TweenProperty::Rotation, eulerDegrees, duration);
}

Tween Tweens::LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration) {
    return Transformed(t, TweenProperty::LocalRotation, eulerDegrees, duration);
}

Tween Tweens::Punch(Transform& t, TweenProperty property, const glm::vec3& punch, float duration,
                    float vibrato, float elasticity) {
    Tween tween = Transformed(t, property, punch, duration);
    TweenRecord& r = Current().Record(tween);
    // Replaces the default ease that Make applied, so the time fed to the swings runs evenly.
    // Input is also brought into range: vibrato -3 becomes 0, elasticity 1.5 becomes 1.
    r.ease = Ease::Linear;
    r.vibrato = std::max(0.0f, vibrato);
    r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return tween;
}

Tween Tweens::PunchPosition(Transform& t, const glm::vec3& punch, float duration, float vibrato,
                            float elasticity) {
    return Punch(t, TweenProperty::PunchPosition, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchScale(Transform& t, const glm::vec3& punch, float duration, float vibrato,
                         float elasticity) {
    return Punch(t, TweenProperty::PunchScale, punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchRotation(Transform& t, const glm::vec3& punch, float duration, float vibrato,
                            float elasticity) {
    return Punch(t, TweenProperty::PunchRotation, punch, duration, vibrato, elasticity);
}

Tween Tweens::Shake(Transform& t, TweenProperty property, const glm::vec3& strength, float duration,
                    float vibrato, float randomness, bool fadeOut) {
    Tween tween = Transformed(t, property, strength, duration);
    Tweens& self = Current();
    TweenRecord& r = self.Record(tween);
    r.ease = Ease::Linear;
    r.vibrato = std::max(0.0f, vibrato);
    // Randomness and fadeOut live in the extras, not in the record, so they are written through
    // the slot index. Randomness is an angle in degrees, held to 0 to 180.
    TweenExtras& x = self.tweens_.Extras(tween.Key().index);
    x.randomness = std::clamp(randomness, 0.0f, 180.0f);
    x.fadeOut = fadeOut;
    return tween;
}

Tween Tweens::ShakePosition(Transform& t, const glm::vec3& strength, float duration, float vibrato,
                            float randomness, bool fadeOut) {
    return Shake(t, TweenProperty::ShakePosition, strength, duration, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakePosition(Transform& t, float strength, float duration, float vibrato, float randomness,
                            bool fadeOut) {
    return ShakePosition(t, glm::vec3(strength), duration, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& t, const glm::vec3& strength, float duration, float vibrato,
                         float randomness, bool fadeOut) {
    return Shake(t, TweenProperty::ShakeScale, strength, duration, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& t, const glm::vec3& strength, float duration, float vibrato,
                            float randomness, bool fadeOut) {
    return Shake(t, TweenProperty::ShakeRotation, strength, duration, vibrato, randomness, fadeOut);
}

Tween Tweens::MakeCustom(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                         const glm::vec4& end, uint8_t axes, bool partial, float duration,
                         const Object* target) {
    // Sets no object, unlike the transform builders: the target serves purely as owner, and the
    // value is reached through the two functions.
    Tween tween = Make(TweenProperty::Custom, end, duration, axes, partial);
    Own(tween.Key().index, false, TweenTarget::Of(target));
    TweenExtras& x = tweens_.Extras(tween.Key().index);
    x.get = std::move(get);
    x.set = std::move(set);
    return tween;
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter,
                    const Object* owner) {
    Tweens& self = Current();
    // With no getter there is nothing to read a start from, so it is stored below and flagged by
    // hasFrom. Value(2, 5, ...) gives start.x = 2, input.x = 5 and the mask 0b0001 for the single
    // component.
    Tween tween = self.MakeCustom(nullptr, nullptr, glm::vec4(to, 0, 0, 0), 0b0001, false, duration, owner);
    // Kept as given: wrapped in a setter of four components it would be a copy on the heap.
    self.tweens_.Extras(tween.Key().index).setValue = std::move(setter);
    TweenRecord& r = self.Record(tween);
    r.start = glm::vec4(from, 0, 0, 0);
    r.hasFrom = true;
    return tween;
}

Tween Tweens::Color(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, const glm::vec4& to,
                    float duration, const Object* target) {
    return To<glm::vec4>(std::move(get), std::move(set), to, duration, target);
}

Tween Tweens::Fade(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, float alpha,
                   float duration, const Object* target) {
    // Mask 0b1000 with partial selects w alone. Fading to 0.5 passes (0, 0, 0, 0.5), where the
    // zeros are fillers and not a target of black.
    return Current().MakeCustom(
        std::move(get), [set = std::move(set)](const glm::vec4& v) { set(v); }, glm::vec4(0, 0, 0, alpha),
        0b1000, true, duration, target);
}

engine::Sequence Tweens::Sequence(const Object* owner) {
    Tweens& self = Current();
    // Starts out with no entries and is listed in running_ at once, so entries should be added
    // before a pass starts it; Editable refuses them afterwards.
    const uint32_t s = self.sequences_.Allocate();
    self.Own(s, true, TweenTarget::Of(owner));
    self.running_.push_back({s, self.sequences_[s].generation, true});
    return engine::Sequence({s, self.sequences_[s].generation, true});
}

// ---- killing and bookkeeping

template <class Match>
int Tweens::KillWhere(Match&& match, bool complete) {
    // Sequences first: their tweens end with them. Slots made by callbacks meanwhile are skipped.
    int killed = 0;
    // The size is read once, so slots added at the end by callbacks stay out of the walk. Each
    // record is fetched anew by index and not touched after Kill, because callbacks may have moved
    // the pool.
    for (uint32_t s = 0, n = uint32_t(sequences_.Size()); s < n; ++s) {
        const SequenceRecord& q = sequences_[s];
        if (q.state != SlotState::Live || !match(q.owner, sequences_.Extras(s).id)) continue;
        sequencePlayer_.Kill(s, complete);
        ++killed;
    }
    // Tweens that ended with a sequence in the loop above are no longer Live here, so they are
    // neither killed twice nor counted. A sequence with three tweens that all end with it adds 1
    // to the result.
    for (uint32_t i = 0, n = uint32_t(tweens_.Size()); i < n; ++i) {
        const TweenRecord& r = tweens_[i];
        if (r.state != SlotState::Live || !match(r.owner, tweens_.Extras(i).id)) continue;
        tweenPlayer_.Kill(i, complete);
        ++killed;
    }
    return killed;
}

// The owner's chain, not every slot. As with a search of the pools: sequences first (their
// tweens end with them), each kind in slot order, and what callbacks make meanwhile is left.
int Tweens::KillOwnedBy(const TweenTarget& owner, bool complete) {
    // Moving the buffer out leaves a nested kill with a vector of its own, so it cannot overwrite
    // the list being walked. It is moved back at the end to reuse its storage.
    std::vector<TweenOwners::Member> owned = std::move(owned_);  // a callback may kill by owner too
    owned.clear();
    // Members are collected before anything is killed, since callbacks may change the chains. A
    // chain is found by handle alone, so the full owner is compared as well.
    owners_.ForEach(owner.handle, [&](TweenOwners::Member m) {
        const TweenTarget& o = m.sequence ? sequences_[m.index].owner : tweens_[m.index].owner;
        const SlotState state = m.sequence ? sequences_[m.index].state : tweens_[m.index].state;
        if (state == SlotState::Live && o == owner) owned.push_back(m);
    });
    // Gives a fixed order whatever order the chain has: tween 2, sequence 5, tween 0 becomes
    // sequence 5, tween 0, tween 2.
    std::sort(owned.begin(), owned.end(), [](const TweenOwners::Member& a, const TweenOwners::Member& b) {
        return a.sequence != b.sequence ? a.sequence : a.index < b.index;
    });
    int killed = 0;
    for (const TweenOwners::Member& m : owned) {
        const bool live = m.sequence ? sequences_[m.index].state == SlotState::Live
                                     : tweens_[m.index].state == SlotState::Live;
        if (!live) continue;  // ended with its sequence or by a callback
        if (m.sequence)
            sequencePlayer_.Kill(m.index, complete);
        else
            tweenPlayer_.Kill(m.index, complete);
        ++killed;
    }
    owned_ = std::move(owned);
    return killed;
}

// Goes through Find, so killing during shutdown or before the system is added returns 0 instead of
// asserting.
int Tweens::Kill(const Transform& target, bool complete) {
    Tweens* self = Find();
    if (!self) return 0;
    return self->KillOwnedBy(TweenTarget::Of(target), complete);
}

int Tweens::Kill(const Object* target, bool complete) {
    Tweens* self = Find();
    const TweenTarget key = TweenTarget::Of(target);
    // An unset key is turned away here because Own does not index slots without an owner, so there
    // is no chain to walk.
    if (!self || !key.IsSet()) return 0;
    return self->KillOwnedBy(key, complete);
}

int Tweens::KillById(std::string_view id, bool complete) {
    Tweens* self = Find();
    // Slots start with an empty id, so an empty search would otherwise match every timeline that
    // was never given one.
    if (!self || id.empty()) return 0;
    return self->KillWhere([&](const TweenTarget&, const std::string& own) { return own == id; }, complete);
}

int Tweens::KillAll(bool complete) {
    Tweens* self = Find();
    if (!self) return 0;
    return self->KillWhere([](const TweenTarget&, const std::string&) { return true; }, complete);
}

int Tweens::Count() {
    const Tweens* self = Find();
    return self ? self->tweens_.LiveCount() + self->sequences_.LiveCount() : 0;
}

void Tweens::SetCapacity(int tweens, int sequences) {
    Tweens& self = Current();
    // Negative counts are raised to 0 before the cast; as size_t, -1 would turn into an enormous
    // request.
    self.tweens_.Reserve(size_t(std::max(0, tweens)));
    self.sequences_.Reserve(size_t(std::max(0, sequences)));
    self.running_.reserve(size_t(std::max(0, tweens) + std::max(0, sequences)));
}

void Tweens::SetDefaultEase(Ease ease) {
    Current().defaultEase_ = ease;
}

// ---- what the handles reach

TweenRecord* Tweens::TweenOf(const TimelineKey& key) {
    // The two pools number their slots separately, so a sequence's key must not be looked up among
    // the tweens: the same index there is an unrelated slot.
    return key.sequence ? nullptr : tweens_.Find(key.index, key.generation);
}

// Null once the key is out of date. The pointer leads into a pool, so it should not be kept across
// anything that may create a timeline.
TweenTimeline* Tweens::TimelineOf(const TimelineKey& key) {
    if (key.sequence) {
        SequenceRecord* q = sequences_.Find(key.index, key.generation);
        return q ? &q->timeline : nullptr;
    }
    TweenRecord* r = tweens_.Find(key.index, key.generation);
    return r ? &r->timeline : nullptr;
}

bool Tweens::IsLive(const TimelineKey& key) const {
    return key.sequence ? sequences_.IsLive(key.index, key.generation)
                        : tweens_.IsLive(key.index, key.generation);
}

bool Tweens::IsInSequence(const TimelineKey& key) {
    const TweenRecord* r = TweenOf(key);
    return r && r->sequence != kNoSlot;
}

// True for any live timeline that is not paused, including one that has not started yet. A tween
// inside a sequence also needs the sequence itself to be unpaused.
bool Tweens::IsPlaying(const TimelineKey& key) {
    const TweenTimeline* tl = TimelineOf(key);
    if (!tl || tl->paused) return false;
    const TweenRecord* r = TweenOf(key);
    if (!r || r->sequence == kNoSlot) return true;
    return !sequences_[r->sequence].timeline.paused;
}

void Tweens::SetHook(const TimelineKey& key, TweenHook hook, std::function<void()> fn) {
    if (!IsLive(key)) return;
    const uint8_t bit = HookBit(hook);
    // Read before fn is moved from below. The hooks bits mirror which callbacks are filled, so
    // both change together: with bit 0b0100, an empty function turns 0b0101 into 0b0001.
    const bool set = bool(fn);
    uint8_t& hooks = key.sequence ? sequences_[key.index].hooks : tweens_[key.index].hooks;
    hooks = set ? uint8_t(hooks | bit) : uint8_t(hooks & ~bit);
    auto& callbacks =
        key.sequence ? sequences_.Extras(key.index).callbacks : tweens_.Extras(key.index).callbacks;
    callbacks[size_t(hook)] = std::move(fn);
}

void Tweens::SetId(const TimelineKey& key, std::string id) {
    if (!IsLive(key)) return;
    (key.sequence ? sequences_.Extras(key.index).id : tweens_.Extras(key.index).id) = std::move(id);
}

// Stale keys are dropped first, because Own indexes the pools without looking at a generation and
// would change whoever holds the slot now.
void Tweens::SetOwner(const TimelineKey& key, const TweenTarget& owner) {
    if (!IsLive(key)) return;
    Own(key.index, key.sequence, owner);
}

void Tweens::KillKey(const TimelineKey& key, bool complete) {
    if (!IsLive(key)) return;
    if (key.sequence) return sequencePlayer_.Kill(key.index, complete);
    tweenPlayer_.Kill(key.index, complete);
}

void Tweens::RestartKey(const TimelineKey& key, bool includeDelay) {
    if (!IsLive(key)) return;
    if (key.sequence) return sequencePlayer_.Restart(key.index, includeDelay);
    // The sequence decides the time of the tweens it holds, so one of them cannot be restarted
    // alone; restart the sequence instead.
    if (IsInSequence(key)) {
        Log::Warning("Restart ignored: the tween plays inside a sequence");
        return;
    }
    tweenPlayer_.Restart(key.index, includeDelay);
}

// ---- building sequences

SequenceRecord* Tweens::Editable(const TimelineKey& sequence) {
    // Null has two causes: a stale key, which is silent, and a sequence that has started, which
    // logs. Callers treat both as nothing to do.
    SequenceRecord* q = sequences_.Find(sequence.index, sequence.generation);
    if (q && q->timeline.started) {
        Log::Warning("A sequence cannot change once it plays");
        return nullptr;
    }
    return q;
}

void Tweens::AddEntry(uint32_t sequence, SequenceEntry entry) {
    SequenceRecord& q = sequences_[sequence];
    // An entry may lie inside the current length, so the length grows only when the entry ends
    // later: at 2 with span 1, a length of 4 stays 4. The timeline's duration is kept equal to it.
    q.length = std::max(q.length, entry.at + entry.span);
    q.timeline.duration = q.length;
    auto& entries = sequences_.Extras(sequence).entries;
    // Keeps entries sorted by start time. upper_bound lands after equal times, so entries placed
    // at the same moment stay in the order they were added: a new one at 1 among 0, 1, 1, 3 goes
    // just before the 3.
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry.at,
                                     [](float t, const SequenceEntry& e) { return t < e.at; });
    entries.insert(at, std::move(entry));
}

void Tweens::Place(const TimelineKey& sequence, const TimelineKey& tween, Placement how, float at) {
    SequenceRecord* q = Editable(sequence);
    TweenRecord* r = TweenOf(tween);
    if (!q || !r) return;
    if (r->sequence != kNoSlot || r->timeline.started) {
        Log::Warning("Only a tween that has not started and is in no sequence can join one");
        return;
    }
    // Must come before the span is computed, which needs a finite play length.
    if (r->timeline.Infinite()) {
        Log::Warning("A tween that loops forever plays once inside a sequence");
        r->timeline.loops = 1;
    }
    r->sequence = sequence.index;
    // Has the next Prune drop the tween's own entry from running_, as the sequence steps it from
    // now on.
    adopted_ = true;
    // The delay counts as part of the span. With length 2, delay 0.5 and play length 1.5, Append
    // starts at 2 and makes the length 4; a Join after it starts at 2 as well. Insert clamps a
    // negative time to 0.
    const float span = r->timeline.delay + float(r->timeline.PlayLength());
    const float start = how == Placement::Append ? q->length
                        : how == Placement::Join ? q->lastStart
                                                 : std::max(0.0f, at);
    // Set for Insert too, so a Join that follows lines up with the inserted tween. Callbacks and
    // intervals leave it alone.
    q->lastStart = start;
    AddEntry(sequence.index, {start, span, tween.index, tween.generation, {}});
}

void Tweens::PlaceCallback(const TimelineKey& sequence, float at, bool append, std::function<void()> fn) {
    SequenceRecord* q = Editable(sequence);
    if (!q) return;
    // A callback is an entry with no tween and no span. Placed past the end it still lengthens the
    // sequence: at 5 in a sequence of length 4 the length becomes 5.
    AddEntry(sequence.index, {append ? q->length : std::max(0.0f, at), 0, kNoSlot, 0, std::move(fn)});
}

void Tweens::AppendInterval(const TimelineKey& sequence, float seconds) {
    SequenceRecord* q = Editable(sequence);
    if (!q) return;
    // Adds no entry, just length, so the next Append starts later. Negative seconds count as 0,
    // which keeps the end from moving back over entries already placed.
    q->length += std::max(0.0f, seconds);
    q->timeline.duration = q->length;
}

}  // namespace engine

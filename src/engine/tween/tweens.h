#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/system.h"
#include "engine/math/easing.h"
#include "engine/tween/sequence.h"
#include "engine/tween/sequence_player.h"
#include "engine/tween/sequence_record.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_owners.h"
#include "engine/tween/tween_player.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_value.h"

namespace engine {

class Object;
class Registry;
class Transform;

// The tween engine: builds tweens and sequences, advances them after the routines of every frame
// (by scaled time, or unscaled for those marked so) and ends them. Every tween holds its target
// weakly and ends silently, without callbacks or writes, once that target is destroyed.
//
// One per runtime: `rt.AddSystem<engine::Tweens>()`; the static calls use that one.
class Tweens final : public System {
public:
    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    static Tweens& Current();
    // Null when no runtime has the system.
    static Tweens* Find();

    // World position, local position, and one axis of either.
    static Tween Move(Transform& t, const glm::vec3& to, float duration);
    static Tween LocalMove(Transform& t, const glm::vec3& to, float duration);
    static Tween MoveX(Transform& t, float to, float duration) { return MoveAxis(t, false, 0, to, duration); }
    static Tween MoveY(Transform& t, float to, float duration) { return MoveAxis(t, false, 1, to, duration); }
    static Tween MoveZ(Transform& t, float to, float duration) { return MoveAxis(t, false, 2, to, duration); }
    static Tween LocalMoveX(Transform& t, float to, float duration) {
        return MoveAxis(t, true, 0, to, duration);
    }
    static Tween LocalMoveY(Transform& t, float to, float duration) {
        return MoveAxis(t, true, 1, to, duration);
    }
    static Tween LocalMoveZ(Transform& t, float to, float duration) {
        return MoveAxis(t, true, 2, to, duration);
    }
    // By an offset from wherever the transform is when the tween starts.
    static Tween MoveBy(Transform& t, const glm::vec3& by, float duration);
    static Tween LocalMoveBy(Transform& t, const glm::vec3& by, float duration);

    // Local scale.
    static Tween Scale(Transform& t, const glm::vec3& to, float duration);
    static Tween Scale(Transform& t, float uniform, float duration);
    static Tween ScaleX(Transform& t, float to, float duration) { return ScaleAxis(t, 0, to, duration); }
    static Tween ScaleY(Transform& t, float to, float duration) { return ScaleAxis(t, 1, to, duration); }
    static Tween ScaleZ(Transform& t, float to, float duration) { return ScaleAxis(t, 2, to, duration); }

    // To an orientation given in Euler degrees, the short way round; relative (SetRelative) or
    // incremental tweens turn by the angles instead, so 360 is a full spin.
    static Tween Rotate(Transform& t, const glm::vec3& eulerDegrees, float duration);
    static Tween LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration);

    // Swings toward `punch` and back, `vibrato` swings over the duration, settling where it began;
    // elasticity 0 never passes the rest value, 1 swings as far back as forward. Local values;
    // rotation in Euler degrees.
    static Tween PunchPosition(Transform& t, const glm::vec3& punch, float duration, float vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform& t, const glm::vec3& punch, float duration, float vibrato = 10,
                            float elasticity = 1);
    static Tween PunchRotation(Transform& t, const glm::vec3& punch, float duration, float vibrato = 10,
                               float elasticity = 1);
    // `vibrato` random hops within `strength` (per axis; 0 keeps an axis still), each turned up to
    // `randomness` degrees from straight back, settling where it began.
    static Tween ShakePosition(Transform& t, const glm::vec3& strength, float duration, float vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float strength, float duration, float vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, const glm::vec3& strength, float duration, float vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, const glm::vec3& strength, float duration, float vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    // From `from` to `to`, through the setter. `owner`, when given, bounds the tween's life.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter,
                       const Object* owner = nullptr);
    // From the getter's value when the tween starts to `end`. T: float, int, glm::vec2/3/4.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(T)>> set, T end, float duration,
                    const Object* target = nullptr) {
        using V = TweenValue<T>;
        return Current().MakeCustom([get = std::move(get)] { return V::Pack(get()); },
                                    [set = std::move(set)](const glm::vec4& v) { set(V::Unpack(v)); },
                                    V::Pack(end), V::kAxes, false, duration, target);
    }
    // An RGBA colour, and its alpha alone (the other channels are left as they are each step).
    static Tween Color(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                       const glm::vec4& to, float duration, const Object* target = nullptr);
    static Tween Fade(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, float alpha,
                      float duration, const Object* target = nullptr);

    // An empty sequence; with an owner it ends silently when the owner dies. Something to do
    // later is one: `Sequence(owner).AppendInterval(seconds).AppendCallback(fn)`.
    static engine::Sequence Sequence(const Object* owner = nullptr);

    // Ends every tween and sequence whose target this is, completing them first when asked.
    // Returns how many ended.
    static int Kill(const Transform& target, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    // Live tweens (those inside sequences included) plus live sequences.
    static int Count();
    // Reserves room; the pools still grow past it, and handles stay valid when they do.
    static void SetCapacity(int tweens, int sequences);
    static void SetDefaultEase(Ease ease);

    // Advances everything by these deltas; the frame calls it with the runtime's clocks.
    void Advance(float scaledDelta, float unscaledDelta);
    void AfterRoutines() override;
    size_t TweenCapacity() const { return tweens_.Capacity(); }
    size_t SequenceCapacity() const { return sequences_.Capacity(); }

private:
    friend class TimelineHandle;
    friend class Tween;
    friend class engine::Sequence;

    struct Running {
        uint32_t index;
        uint32_t generation;
        bool sequence;
    };
    enum class Placement { Append, Join, Insert };

    static Tween MoveAxis(Transform& t, bool local, int axis, float to, float duration);
    static Tween ScaleAxis(Transform& t, int axis, float to, float duration);
    static Tween Transformed(Transform& t, TweenProperty property, const glm::vec3& to, float duration);
    static Tween Punch(Transform& t, TweenProperty property, const glm::vec3& punch, float duration,
                       float vibrato, float elasticity);
    static Tween Shake(Transform& t, TweenProperty property, const glm::vec3& strength, float duration,
                       float vibrato, float randomness, bool fadeOut);
    Tween Make(TweenProperty property, const glm::vec4& input, float duration, uint8_t axes, bool partial);
    Tween MakeCustom(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                     const glm::vec4& end, uint8_t axes, bool partial, float duration, const Object* target);
    TweenRecord& Record(const Tween& t) { return tweens_[t.Key().index]; }
    // The kept copy of a curve equal to this one, made on first use; null once as many are kept
    // as it will keep. Curve eases come from content (a shell's arch), so they are few.
    const AnimationCurve* ShareCurve(const AnimationCurve& curve);

    // What the handles reach through their keys.
    TweenTimeline* TimelineOf(const TimelineKey& key);
    bool IsLive(const TimelineKey& key) const;
    bool IsPlaying(const TimelineKey& key);
    bool IsInSequence(const TimelineKey& key);
    void SetHook(const TimelineKey& key, TweenHook hook, std::function<void()> fn);
    void SetId(const TimelineKey& key, std::string id);
    void SetOwner(const TimelineKey& key, const TweenTarget& owner);
    void KillKey(const TimelineKey& key, bool complete);
    void RestartKey(const TimelineKey& key, bool includeDelay);
    TweenRecord* TweenOf(const TimelineKey& key);
    void Place(const TimelineKey& sequence, const TimelineKey& tween, Placement how, float at);
    void PlaceCallback(const TimelineKey& sequence, float at, bool append, std::function<void()> fn);
    void AppendInterval(const TimelineKey& sequence, float seconds);
    SequenceRecord* Editable(const TimelineKey& sequence);
    void AddEntry(uint32_t sequence, SequenceEntry entry);

    template <class Match>
    int KillWhere(Match&& match, bool complete);
    int KillOwnedBy(const TweenTarget& owner, bool complete);
    // Sets a slot's owner, keeping the index of owners in step.
    void Own(uint32_t index, bool sequence, const TweenTarget& owner);
    void Prune();

    static Tweens* current_;

    const Registry& registry_;
    TweenPool tweens_;
    SequencePool sequences_;
    TweenPlayer tweenPlayer_;
    SequencePlayer sequencePlayer_;
    TweenOwners owners_;
    std::deque<AnimationCurve> easeCurves_;   // a deque: the tweens point into it as it grows
    std::vector<TweenOwners::Member> owned_;  // what one kill by owner ends, kept for the next
    std::vector<Running> running_;            // standalone tweens and sequences, in creation order
    bool adopted_ = false;                    // a running tween moved into a sequence since the last prune
    int advancing_ = 0;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine

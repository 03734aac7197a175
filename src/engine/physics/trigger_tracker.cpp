/*
 * Turns the pairs touching now into enter and exit callbacks by comparing them with the pairs kept
 * from the previous Update. Normalise gives both lists one sorted form without duplicates, Collect
 * takes the difference in each direction, and Notify delivers an event to each side. The new list
 * is stored before any callback runs, so a Forget made from inside a handler edits the current
 * pairs.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

std::vector<TriggerTracker::Entry> TriggerTracker::Normalise(const std::vector<Pair>& touching) {
    std::vector<Entry> out;
    out.reserve(touching.size());
    for (auto [a, b] : touching) {
        uint64_t ia = a->GetInstanceID(), ib = b->GetInstanceID();
        // Ids (7, 3) and (3, 7) both become (3, 7), so sorting puts them side by side and unique
        // keeps one.
        if (ib < ia) {
            std::swap(a, b);
            std::swap(ia, ib);
        }
        out.push_back({ia, ib, a, b});
    }
    std::sort(out.begin(), out.end(), Less);
    out.erase(std::unique(out.begin(), out.end(),
                          [](const Entry& x, const Entry& y) { return x.idA == y.idA && x.idB == y.idB; }),
              out.end());
    return out;
}

void TriggerTracker::Update(const std::vector<Pair>& touching) {
    std::vector<Entry> now = Normalise(touching);
    // Exits before enters, each in pair order, so the order does not depend on memory layout.
    std::vector<Event> events;
    // With (1, 2) and (3, 7) before and (3, 7) and (4, 5) now, this yields an exit for (1, 2) and
    // the next call an enter for (4, 5).
    Collect(touching_, now, false, events);
    Collect(now, touching_, true, events);
    touching_ = std::move(now);
    for (const Event& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        // An earlier handler may have destroyed one collider; the event is then dropped for the
        // surviving side too.
        if (!a || !b) continue;
        Notify(*a, *b, e.enter);
        Notify(*b, *a, e.enter);
    }
}

void TriggerTracker::Collect(const std::vector<Entry>& from, const std::vector<Entry>& minus, bool enter,
                             std::vector<Event>& out) {
    std::vector<Entry> diff;
    std::set_difference(from.begin(), from.end(), minus.begin(), minus.end(), std::back_inserter(diff), Less);
    // Handles, not pointers: a handler may destroy colliders further down the list.
    for (const Entry& d : diff) out.push_back({d.a, d.b, enter});
}

void TriggerTracker::Forget(const Collider& c) {
    std::erase_if(touching_, [&c](const Entry& e) { return e.a == &c || e.b == &c; });
}

void TriggerTracker::Notify(Collider& self, Collider& other, bool enter) {
    NotifyObject(self.gameObject(), self, other, enter);
    Rigidbody* rb = self.attachedRigidbody();
    // A collider on a child object also reports to its rigid body's object. When both are the same
    // object, a second call would notify its components twice.
    if (rb && &rb->gameObject() != &self.gameObject()) NotifyObject(rb->gameObject(), self, other, enter);
}

void TriggerTracker::NotifyObject(GameObject& target, Collider& self, Collider& other, bool enter) {
    // A handler may add, disable or destroy components, or take either collider out of the world.
    std::vector<Ref<Behaviour>> components;
    components.reserve(target.Components().size());
    for (const auto& c : target.Components()) components.emplace_back(c.get());
    for (const Ref<Behaviour>& ref : components) {
        // Checked before each component because the previous handler may have removed a collider;
        // the remaining components then get no call.
        if (!self.IsInWorld() || !other.IsInWorld()) return;
        Behaviour* b = ref.Get();
        if (!b || !b->IsActiveAndEnabled()) continue;
        if (enter)
            b->OnTriggerEnter(other);
        else
            b->OnTriggerExit(other);
    }
}

}  // namespace engine

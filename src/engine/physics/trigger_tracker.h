#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Collider;
class GameObject;

// The trigger pairs that touched at the last step. Given the pairs touching now, it calls
// OnTriggerExit for the pairs that stopped and OnTriggerEnter for the pairs that began, on the
// enabled components of both objects (and of an attached rigid body's object).
class TriggerTracker {
public:
    using Pair = std::pair<Collider*, Collider*>;

    // `touching` may hold a pair twice and in either order.
    void Update(const std::vector<Pair>& touching);
    // The collider left the world: its pairs go without a callback, so coming back enters again.
    void Forget(const Collider& c);
    void Clear() { touching_.clear(); }
    size_t Count() const { return touching_.size(); }

private:
    struct Entry {
        uint64_t idA, idB;  // ordered, so a pair has one form
        Collider* a;
        Collider* b;
    };
    struct Event {
        Ref<Collider> a, b;
        bool enter;
    };
    static bool Less(const Entry& x, const Entry& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    }
    static std::vector<Entry> Normalise(const std::vector<Pair>& touching);
    // Adds an event for each pair in `from` but not in `minus` (both sorted).
    static void Collect(const std::vector<Entry>& from, const std::vector<Entry>& minus, bool enter,
                        std::vector<Event>& out);
    static void Notify(Collider& self, Collider& other, bool enter);
    static void NotifyObject(GameObject& target, Collider& self, Collider& other, bool enter);

    std::vector<Entry> touching_;
};

}  // namespace engine

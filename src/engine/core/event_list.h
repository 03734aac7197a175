#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {

// Calls authored in a scene (a button's click, a trigger's enter), then listeners added in code.
//   [{"target": "/UI/Panel", "op": "SetActive", "arg": false},
//    {"target": "..", "component": "Door", "op": "Open"}]
// Without a component the operation is one of the object's own: "SetActive" (bool).
class EventList {
public:
    struct Call {
        Ref<GameObject> target;
        std::string component;  // registered type name; empty for an operation of the object
        std::string operation;
        OpArg arg;
    };

    [[nodiscard]] Subscription AddListener(std::function<void()> listener);
    // Authored calls in order, then the code listeners. A target destroyed meanwhile is skipped.
    void Invoke();

    void AddCall(Call call) { calls_.push_back(std::move(call)); }
    const std::vector<Call>& Calls() const { return calls_; }
    bool Empty() const { return calls_.empty() && !(listeners_ && listeners_->HasListeners()); }

private:
    friend struct FieldCodec<EventList>;
    static void Run(const Call& call);

    std::vector<Call> calls_;
    // Held by pointer so a list can move (records in a std::vector) without dropping listeners.
    std::unique_ptr<Event<>> listeners_ = std::make_unique<Event<>>();
};

}  // namespace engine

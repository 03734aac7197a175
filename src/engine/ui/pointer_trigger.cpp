#include "engine/ui/pointer_trigger.h"

namespace engine {

Subscription PointerTrigger::Add(PointerEventType type, std::function<void()> fn) {
    Triggers.push_back(Entry{type, {}});
    return Triggers.back().Callback.AddListener(std::move(fn));
}

void PointerTrigger::Run(PointerEventType type) {
    // By index: a callback may append entries.
    for (size_t i = 0; i < Triggers.size(); ++i)
        if (Triggers[i].EventID == type) Triggers[i].Callback.Invoke();
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/core/event.h"

class Pickable;

// The landing handlers a receiver has given to items in flight. Each handler runs at most once,
// for that item's next landing, and never after this list (its receiver) is gone.
class PickableLandings {
public:
    using Handler = std::function<void(Pickable&, int32_t)>;

    void Listen(Pickable& item, Handler handler);
    void Clear() { _tokens.clear(); }

private:
    std::unordered_map<uint64_t, engine::Subscription> _tokens;
};

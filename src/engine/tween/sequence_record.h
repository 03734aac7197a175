#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/slot_pool.h"
#include "engine/tween/tween_callbacks.h"
#include "engine/tween/tween_target.h"
#include "engine/tween/tween_timeline.h"

namespace engine {

// One thing placed on a sequence's timeline: a tween it drives, or a callback.
struct SequenceEntry {
    float at = 0;
    float span = 0;
    uint32_t tween = kNoSlot;  // kNoSlot for a callback
    uint32_t generation = 0;
    std::function<void()> callback;
};

// The per-step state of a sequence.
struct SequenceRecord {
    uint32_t generation = 1;
    SlotState state = SlotState::Free;
    uint8_t hooks = 0;         // HookBit of every callback set
    bool backward = false;     // a yoyo pass running from the end to the start
    bool atPassStart = false;  // entries at the very start of the pass are still due
    float length = 0;
    float lastStart = 0;  // where Join places the next tween
    double cursor = 0;    // position within the current pass
    TweenTarget owner;
    TweenTimeline timeline;
};

struct SequenceExtras {
    std::vector<SequenceEntry> entries;  // by time, then by insertion
    std::string id;
    TweenCallbacks callbacks;
};

using SequencePool = SlotPool<SequenceRecord, SequenceExtras>;

}  // namespace engine

/*
 * Hands out handles from a table of reusable slots and takes them back when objects die. A slot's
 * generation rises at each removal, which is what stops older handles to it from resolving.
 */
#include "engine/core/object.h"

#include "engine/core/runtime.h"

namespace engine {

Object::~Object() {
    if (!handle_.IsNull() && Runtime::Exists()) Registry::Current().Remove(this);
}

Registry* Registry::current_ = nullptr;

// The runtime owns it: one at a time.
Registry::Registry() {
    // Slot 0 is never given out, because index 0 means null.
    slots_.push_back({});
    current_ = this;
}

Registry::~Registry() {
    if (current_ == this) current_ = nullptr;
}

Handle Registry::Add(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.object = object;
    object->handle_ = {index, s.generation};
    return object->handle_;
}

void Registry::Remove(Object* object) {
    const Handle h = object->handle_;
    if (h.index == 0 || h.index >= slots_.size()) return;
    Slot& s = slots_[h.index];
    if (s.generation != h.generation || s.object != object) return;
    s.object = nullptr;
    ++s.generation;
    free_.push_back(h.index);
    object->handle_ = {};
}

void Registry::Reissue(Object& object) {
    if (object.handle_.IsNull()) return;
    // The slot just freed is last in free_, so Add takes it again: {5, 2} becomes {5, 3}.
    Remove(&object);
    Add(&object);
}

}  // namespace engine

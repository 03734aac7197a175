#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Index plus generation, like a Box2D id: a handle to a destroyed object never resolves, even after
// its slot has been reused.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    uint64_t Packed() const { return (uint64_t(generation) << 32) | index; }
    friend bool operator==(Handle, Handle) = default;
};

// Anything a handle can point to: game objects, components, data assets.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle GetHandle() const { return handle_; }
    // Unique for the run; stands for the engine's instance identifier.
    uint64_t GetInstanceID() const { return handle_.Packed(); }

private:
    friend class Registry;
    Handle handle_;
};

// Slot table behind every handle. One per runtime.
class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    Handle Add(Object* object);
    void Remove(Object* object);
    // A new handle for a live object that starts another life (a pooled copy taken again): the
    // references to its last one read as gone, as if it had been destroyed.
    void Reissue(Object& object);
    Object* Resolve(Handle h) const {
        if (h.index == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }
    size_t LiveCount() const { return slots_.size() - 1 - free_.size(); }

    // The running engine's; every weak reference resolves through it, so it is reached directly.
    static Registry& Current() { return *current_; }

private:
    static Registry* current_;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace engine

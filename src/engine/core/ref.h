#pragma once

#include <type_traits>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;

template <class T>
struct RefTraits {
    static Object* ToObject(T* p) { return p; }
    static T* FromObject(Object* o) { return static_cast<T*>(o); }
};

// A transform is reached through its game object.
template <>
struct RefTraits<Transform> {
    static Object* ToObject(Transform* t);
    static Transform* FromObject(Object* o);
};

// Weak reference to an object or component; reads as absent once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : handle_(p ? RefTraits<T>::ToObject(p)->GetHandle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.Get())) {}

    T* Get() const {
        Object* o = Registry::Current().Resolve(handle_);
        return o ? RefTraits<T>::FromObject(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    Handle GetHandle() const { return handle_; }
    void Reset() { handle_ = {}; }
    // Set but pointing at something already destroyed.
    bool IsDangling() const { return !handle_.IsNull() && Get() == nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    Handle handle_;
};

}  // namespace engine

#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"

// Base of a component of which one instance lives at a time. The first one created becomes
// Instance(); a later one, created while that one is alive, destroys its whole game object and
// skips its own creation work. Instance() reads a weak reference, so a destroyed instance reads
// as absent without anyone clearing it.
template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    static T* Instance() {
        if (_instance.GetHandle().IsNull() || !engine::Runtime::Exists()) return nullptr;
        return _instance.Get();
    }

protected:
    SingletonBehaviour() = default;
    ~SingletonBehaviour() override {
        // A handle only means something in the registry that issued it; drop ours so a later
        // runtime cannot resolve it to an unrelated object.
        if (!_registered.IsNull() && _instance.GetHandle() == _registered) _instance.Reset();
    }

    // The creation step of the instance that won; duplicates never get here.
    virtual void SingletonAwake() {}

private:
    void Awake() final {
        T* current = Instance();
        if (current && current != this) {
            engine::Destroy(&gameObject());
            return;
        }
        _instance = engine::Ref<T>(static_cast<T*>(this));
        _registered = GetHandle();
        SingletonAwake();
    }

    static inline engine::Ref<T> _instance;
    engine::Handle _registered;
};

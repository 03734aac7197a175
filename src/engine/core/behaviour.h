#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;
class ContentCheck;
class GameObject;
class Transform;

// Base of every component. The engine calls the hooks; see Runtime for the frame order.
class Behaviour : public Object {
public:
    Behaviour();
    ~Behaviour() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enableCalled_; }
    bool IsDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

    // Runs the routine up to its first wait now; it ends when this component is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Calls a registered operation of this component by name, repeatedly after a first delay.
    void InvokeRepeating(std::string operation, float delay, float rate);
    void CancelInvoke();

    // Registered type name ("GMgr"), or empty for an unregistered class.
    std::string_view TypeName() const;
    int ExecutionOrder() const { return executionOrder_; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the runtime the class has no per-frame step, so it stops calling.
    virtual void Update() { wantsUpdate_ = false; }
    virtual void LateUpdate() { wantsLateUpdate_ = false; }
    virtual void FixedUpdate() { wantsFixedUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Its object, or one above it, has moved under another parent.
    virtual void OnTransformParentChanged() {}

public:
    // Refuses content this component cannot run with (a reference it needs left out, too few of
    // what it hands out) through check.Fail, which names the field. Called once the scene file or
    // template copy it came from is built and its object paths bound, before anything wakes.
    virtual void CheckContent(ContentCheck& check) const {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnApplicationPause(bool paused) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class Scene;
    friend class RoutineScheduler;

    void DoAwake();
    void DoEnable();
    void DoDisable();
    void DoDestroy();

    GameObject* owner_ = nullptr;
    int executionOrder_ = 0;
    uint32_t routineCount_ = 0;
    RoutineHandle invokeRoutine_;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyed_ = false;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    bool wantsFixedUpdate_ = true;
    bool listed_ = false;  // in the runtime's step lists, or about to be
    uint64_t serial_ = 0;  // awake order
};

}  // namespace engine

// Behaviour::GetComponent is defined at the end of game_object.h.
#include "engine/core/game_object.h"

/*
 * Drives a component through waking, enabling, disabling and destruction, and starts or stops its
 * routines through the runtime. Flags guard each step, so a repeated call returns early.
 * SetEnabled records the wish at once but runs hooks just for a live, active object. Routines and
 * timed operation calls depend on the component being enabled, and disabling ends them.
 */
#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace engine {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

Transform& Behaviour::transform() const {
    return owner_->transform();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->IsLive() || !owner_->ActiveInHierarchy() || destroying_) return;
    if (enabled) {
        DoAwake();
        // Awake may have disabled this component or deactivated its object, so both are tested
        // again.
        if (enabled_ && owner_->ActiveInHierarchy()) DoEnable();
    } else if (enableCalled_) {
        DoDisable();
    }
}

void Behaviour::DoAwake() {
    if (awakened_) return;
    awakened_ = true;
    Runtime::Current().Register(*this);
    Awake();
}

void Behaviour::DoEnable() {
    if (enableCalled_ || destroying_) return;
    enableCalled_ = true;
    Runtime::Current().List(*this);
    if (!started_) Runtime::Current().QueueStart(*this);
    OnEnable();
}

void Behaviour::DoDisable() {
    if (!enableCalled_) return;
    // Cleared before OnDisable, so a nested disable returns early and StartRoutine refuses new
    // work from that hook.
    enableCalled_ = false;
    Runtime::Current().Unlist(*this);
    OnDisable();
    StopAllRoutines();
}

void Behaviour::DoDestroy() {
    if (destroyed_) return;
    DoDisable();
    destroyed_ = true;
    // A component that never woke gets no OnDestroy.
    if (awakened_) OnDestroy();
    StopAllRoutines();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // A routine cannot run on an inactive component; it would never be resumed.
    if (!enableCalled_ || destroying_) return {};
    return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle& handle) {
    if (handle.id != 0 && Runtime::Exists()) Runtime::Current().routines().Stop(handle.id);
    handle = {};
}

void Behaviour::StopAllRoutines() {
    if (routineCount_ > 0 && Runtime::Exists()) Runtime::Current().routines().StopAllOf(*this);
}

namespace {
Routine InvokeLater(Behaviour* self, std::string operation, float delay, float rate) {
    co_await WaitForSeconds{delay};
    for (;;) {
        TypeRegistry::Instance().CallOperation(*self, operation, {});
        if (rate <= 0) co_return;
        co_await WaitForSeconds{rate};
    }
}
}  // namespace

void Behaviour::InvokeRepeating(std::string operation, float delay, float rate) {
    CancelInvoke();
    invokeRoutine_ = StartRoutine(InvokeLater(this, std::move(operation), delay, rate));
}

void Behaviour::CancelInvoke() {
    StopRoutine(invokeRoutine_);
}

std::string_view Behaviour::TypeName() const {
    const TypeInfo* info = TypeRegistry::Instance().Find(typeid(*this));
    return info ? std::string_view(info->name) : std::string_view{};
}

}  // namespace engine

/*
 * Holds one animator's live parameter values in a vector parallel to the controller's parameter
 * list, and tests transition conditions against them. Reset has to run first, since it fills the
 * vector, and until then every name lookup gives -1. Conditions refer to parameters by name, so
 * each test looks up the index and then compares according to the stored type.
 */
#include "engine/animation/animator_parameters.h"

namespace engine {

void AnimatorParameters::Reset(const AnimatorController* controller) {
    controller_ = controller;
    values_.clear();
    if (!controller) return;
    for (const AnimatorParameter& p : controller->Parameters) {
        Value v;
        // All three forms are filled whatever the type, so a getter used on another type's index
        // still reads the converted default.
        v.type = p.Type;
        v.f = p.Default.AsFloat();
        v.i = p.Default.AsInt();
        v.flag = p.Default.AsBool();
        values_.push_back(v);
    }
}

int AnimatorParameters::Index(std::string_view name) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    // A parameter added to the controller after Reset has no value here yet.
    return i >= 0 && static_cast<size_t>(i) < values_.size() ? i : -1;
}

int AnimatorParameters::Find(std::string_view name, AnimatorParameterType type) const {
    const int i = Index(name);
    return i >= 0 && At(i).type == type ? i : -1;
}

float AnimatorParameters::Number(const Value& v) {
    switch (v.type) {
        case AnimatorParameterType::Float:
            return v.f;
        case AnimatorParameterType::Int:
            return static_cast<float>(v.i);
        default:
            return v.flag ? 1.0f : 0.0f;
    }
}

bool AnimatorParameters::Equal(const Value& v, const AnimationValue& operand) {
    switch (v.type) {
        case AnimatorParameterType::Float:
            return v.f == operand.AsFloat();
        case AnimatorParameterType::Int:
            return v.i == operand.AsInt();
        default:
            return v.flag == operand.AsBool();
    }
}

bool AnimatorParameters::Holds(const AnimatorCondition& c) const {
    const int i = Index(c.Parameter);
    // An unknown parameter fails the condition in every mode, IfNot and NotEqual included.
    if (i < 0) return false;
    const Value& v = At(i);
    switch (c.Mode) {
        case AnimatorConditionMode::If:
            return Number(v) != 0;
        case AnimatorConditionMode::IfNot:
            return Number(v) == 0;
        case AnimatorConditionMode::Greater:
            // Ints are compared as floats here, so an int 3 is Greater than 2.5.
            return Number(v) > c.Value.AsFloat();
        case AnimatorConditionMode::Less:
            return Number(v) < c.Value.AsFloat();
        case AnimatorConditionMode::Equals:
            return Equal(v, c.Value);
        case AnimatorConditionMode::NotEqual:
            return !Equal(v, c.Value);
    }
    return false;
}

// An empty list holds, so a transition without conditions is not blocked here.
bool AnimatorParameters::AllHold(const std::vector<AnimatorCondition>& conditions) const {
    for (const AnimatorCondition& c : conditions)
        if (!Holds(c)) return false;
    return true;
}

// Call this only after the transition is taken: clearing while testing would lose a trigger when a
// later condition fails. Bools share the flag field and are spared by the type check.
void AnimatorParameters::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
    for (const AnimatorCondition& c : conditions)
        if (const int i = Find(c.Parameter, AnimatorParameterType::Trigger); i >= 0) At(i).flag = false;
}

}  // namespace engine

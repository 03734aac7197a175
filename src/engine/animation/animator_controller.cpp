/*
 * Finds states and parameters by name and checks that a controller's names, types and clips fit
 * together. Validate goes through the states first, then each transition with its conditions, and
 * stops at the first problem, whose reason the helpers pass up through a string. The lookups
 * return the first match's index or -1, and the checks build on that.
 */
#include "engine/animation/animator_controller.h"

#include <fmt/format.h>

namespace engine {
namespace {

// A trigger can only be tested with If, and a float only by Greater or Less, never for equality.
// An int takes every mode but If and IfNot.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (type) {
        case T::Trigger:
            return mode == M::If;
        case T::Bool:
            return mode == M::If || mode == M::IfNot || mode == M::Equals || mode == M::NotEqual;
        case T::Float:
            return mode == M::Greater || mode == M::Less;
        case T::Int:
            return mode != M::If && mode != M::IfNot;
    }
    return false;
}

}  // namespace

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < Parameters.size(); ++i)
        if (Parameters[i].Name == name) return static_cast<int>(i);
    return -1;
}

// Gives -1 when there are no states and also when DefaultState names none, so the result needs a
// check before it indexes States.
int AnimatorController::DefaultStateIndex() const {
    if (DefaultState.empty()) return States.empty() ? -1 : 0;
    return FindState(DefaultState);
}

bool AnimatorController::Validate(std::string* why) const {
    std::string reason;
    if (!ValidateStates(reason)) {
        if (why) *why = fmt::format("controller {}: {}", Name(), reason);
        return false;
    }
    for (const AnimatorTransition& t : Transitions) {
        if (ValidateTransition(t, reason)) continue;
        if (why) *why = fmt::format("controller {}: {}", Name(), reason);
        return false;
    }
    return true;
}

bool AnimatorController::ValidateStates(std::string& why) const {
    if (!DefaultState.empty() && FindState(DefaultState) < 0) {
        why = "no default state " + DefaultState;
        return false;
    }
    for (size_t i = 0; i < States.size(); ++i) {
        const AnimatorState& s = States[i];
        // Branches that set why here reach the return below the chain; a state that passes
        // continues. A duplicate shows because FindState stops at the first match: with the same
        // name at 1 and 3, index 3 gets 1 back. A state without a clip passes, and a failing clip
        // supplies its own reason.
        if (s.Name.empty())
            why = fmt::format("state {} has no name", i);
        else if (FindState(s.Name) != static_cast<int>(i))
            why = "two states named " + s.Name;
        else if (!s.SpeedParameter.empty() && !IsFloatParameter(s.SpeedParameter))
            why = "state " + s.Name + ": speed parameter " + s.SpeedParameter + " is not a float parameter";
        else if (s.Clip && !s.Clip->Validate(&why))
            return false;
        else
            continue;
        return false;
    }
    return true;
}

bool AnimatorController::IsFloatParameter(std::string_view name) const {
    const int p = FindParameter(name);
    return p >= 0 && Parameters[static_cast<size_t>(p)].Type == AnimatorParameterType::Float;
}

// From may be empty, meaning any state, but To must name a state. An exit time alone is enough;
// without one, at least one condition is required.
bool AnimatorController::ValidateTransition(const AnimatorTransition& t, std::string& why) const {
    const std::string label = fmt::format("transition {} -> {}", t.From.empty() ? "any state" : t.From, t.To);
    if (!t.From.empty() && FindState(t.From) < 0)
        why = label + ": no state " + t.From;
    else if (FindState(t.To) < 0)
        why = label + ": no state " + t.To;
    else if (!t.HasExitTime && t.Conditions.empty())
        why = label + " has neither conditions nor an exit time";
    else
        return ValidateConditions(t, label, why);
    return false;
}

bool AnimatorController::ValidateConditions(const AnimatorTransition& t, const std::string& label,
                                            std::string& why) const {
    for (const AnimatorCondition& c : t.Conditions) {
        const int p = FindParameter(c.Parameter);
        // Tested before p is used as an index, since -1 cast to size_t would lie far outside
        // Parameters.
        if (p < 0)
            why = label + ": no parameter " + c.Parameter;
        else if (!ModeFits(c.Mode, Parameters[static_cast<size_t>(p)].Type))
            why = label + ": the condition does not fit " + c.Parameter;
        else
            continue;
        return false;
    }
    return true;
}

}  // namespace engine

#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_value.h"
#include "engine/core/asset.h"
#include "engine/core/field_codecs.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::pair<const char*, AnimatorParameterType> list[] = {
        {"Float", AnimatorParameterType::Float},     {"Int", AnimatorParameterType::Int},
        {"Integer", AnimatorParameterType::Int},     {"Bool", AnimatorParameterType::Bool},
        {"Trigger", AnimatorParameterType::Trigger},
    };
    static constexpr const std::pair<const char*, AnimatorParameterType>* names = list;
    static constexpr size_t count = std::size(list);
};

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    AnimationValue Default;  // unset reads as 0 / false

    static void Describe(Fields<AnimatorParameter>& f) {
        f.Field("Name", &AnimatorParameter::Name);
        f.Field("Type", &AnimatorParameter::Type);
        f.Field("Default", &AnimatorParameter::Default);
    }
};

// If: a bool is true or a trigger is set. IfNot: a bool is false. The others compare a float or int
// parameter with Value; Equals and NotEqual also take a bool.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::pair<const char*, AnimatorConditionMode> list[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual},
    };
    static constexpr const std::pair<const char*, AnimatorConditionMode>* names = list;
    static constexpr size_t count = std::size(list);
};

struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    AnimationValue Value;

    static void Describe(Fields<AnimatorCondition>& f) {
        f.Field("Parameter", &AnimatorCondition::Parameter);
        f.Field("Mode", &AnimatorCondition::Mode);
        f.Field("Value", &AnimatorCondition::Value);
    }
};

// Taken when every condition holds and, with HasExitTime, once From has played to ExitTime.
struct AnimatorTransition {
    std::string From;  // "" leaves from any state, though never into the state already playing
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1;  // normalized time of From
    float Duration = 0;  // cross-fade seconds; 0 cuts
    float Offset = 0;    // normalized time To starts at

    static void Describe(Fields<AnimatorTransition>& f) {
        f.Field("From", &AnimatorTransition::From);
        f.Field("To", &AnimatorTransition::To);
        f.Field("Conditions", &AnimatorTransition::Conditions);
        f.Field("HasExitTime", &AnimatorTransition::HasExitTime);
        f.Field("ExitTime", &AnimatorTransition::ExitTime);
        f.Field("Duration", &AnimatorTransition::Duration);
        f.Field("Offset", &AnimatorTransition::Offset);
    }
};

struct AnimatorState {
    std::string Name;
    AnimationClip* Clip = nullptr;  // none: a one-second state that moves nothing
    float Speed = 1;
    std::string SpeedParameter;  // a float parameter multiplying Speed, or ""

    static void Describe(Fields<AnimatorState>& f) {
        f.Field("Name", &AnimatorState::Name);
        f.Field("Clip", &AnimatorState::Clip);
        f.Field("Speed", &AnimatorState::Speed);
        f.Field("SpeedParameter", &AnimatorState::SpeedParameter);
    }
};

// The shared state machine of every animator that uses it; animators keep their own parameter values.
class AnimatorController final : public Asset {
public:
    std::string DefaultState;  // "" is the first state
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;

    static void Describe(Fields<AnimatorController>& f) {
        f.Field("DefaultState", &AnimatorController::DefaultState);
        f.Field("Parameters", &AnimatorController::Parameters);
        f.Field("States", &AnimatorController::States);
        f.Field("Transitions", &AnimatorController::Transitions);
    }

    // Index into States / Parameters, or -1.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int DefaultStateIndex() const;

    // False, with the reason in *why when given, for names that do not resolve, conditions that do not
    // fit their parameter's type or clips that are not valid.
    bool Validate(std::string* why) const;

private:
    bool ValidateStates(std::string& why) const;
    bool IsFloatParameter(std::string_view name) const;
    bool ValidateTransition(const AnimatorTransition& t, std::string& why) const;
    bool ValidateConditions(const AnimatorTransition& t, const std::string& label, std::string& why) const;
};

}  // namespace engine

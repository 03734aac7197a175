#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace engine {

// One animator's values of its controller's parameters. Indices are the controller's.
class AnimatorParameters {
public:
    // Back to the controller's defaults (nothing for no controller).
    void Reset(const AnimatorController* controller);
    const AnimatorController* Controller() const { return controller_; }

    // The parameter of that name and type, or -1.
    int Find(std::string_view name, AnimatorParameterType type) const;

    float Float(int i) const { return At(i).f; }
    int Int(int i) const { return At(i).i; }
    bool Flag(int i) const { return At(i).flag; }  // a bool or a set trigger
    void SetFloat(int i, float v) { At(i).f = v; }
    void SetInt(int i, int v) { At(i).i = v; }
    void SetFlag(int i, bool v) { At(i).flag = v; }

    bool Holds(const AnimatorCondition& c) const;
    bool AllHold(const std::vector<AnimatorCondition>& conditions) const;
    // A transition that was taken uses up the triggers it tested.
    void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);

private:
    struct Value {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool flag = false;
    };
    int Index(std::string_view name) const;
    static float Number(const Value& v);
    static bool Equal(const Value& v, const AnimationValue& operand);

    const AnimatorController* controller_ = nullptr;
    std::vector<Value> values_;
    Value& At(int i) { return values_[static_cast<size_t>(i)]; }
    const Value& At(int i) const { return values_[static_cast<size_t>(i)]; }
};

}  // namespace engine

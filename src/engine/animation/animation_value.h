#pragma once

#include <string>
#include <variant>

#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"

namespace engine {

// A loose value written in animation content as a bare JSON value: 3, 0.5, true or "Axe". Event
// arguments, parameter defaults and condition operands all use it.
struct AnimationValue {
    OpArg value;

    AnimationValue() = default;
    AnimationValue(OpArg v) : value(std::move(v)) {}

    bool IsSet() const { return !std::holds_alternative<std::monostate>(value); }
    float AsFloat() const {
        if (auto* f = std::get_if<float>(&value)) return *f;
        if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
        if (auto* b = std::get_if<bool>(&value)) return *b ? 1.0f : 0.0f;
        return 0.0f;
    }
    // Rounds a float operand so "Equals 2.0" still matches the integer 2.
    int AsInt() const {
        if (auto* i = std::get_if<int>(&value)) return *i;
        const float f = AsFloat();
        return static_cast<int>(f < 0 ? f - 0.5f : f + 0.5f);
    }
    bool AsBool() const { return AsFloat() != 0.0f; }
};

template <>
struct FieldCodec<AnimationValue> {
    static void Read(AnimationValue& out, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null())
            out.value = std::monostate{};
        else if (j.is_boolean())
            out.value = j.get<bool>();
        else if (j.is_number_integer())
            out.value = NumberAs<int>(j, ctx);
        else if (j.is_number())
            out.value = NumberAs<float>(j, ctx);
        else if (j.is_string())
            out.value = j.get<std::string>();
        else
            ctx.Fail("expected a number, true/false or a string, got " + j.dump());
    }
};

}  // namespace engine

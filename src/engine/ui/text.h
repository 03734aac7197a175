#pragma once

#include <iterator>
#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"

namespace engine {

// Where a label's lines sit inside its rectangle.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<const char*, TextAlignment> names[] = {
        {"TopLeft", TextAlignment::TopLeft},         {"Top", TextAlignment::Top},
        {"TopRight", TextAlignment::TopRight},       {"Left", TextAlignment::Left},
        {"Center", TextAlignment::Center},           {"Right", TextAlignment::Right},
        {"BottomLeft", TextAlignment::BottomLeft},   {"Bottom", TextAlignment::Bottom},
        {"BottomRight", TextAlignment::BottomRight},
    };
    static constexpr size_t count = std::size(names);
};

// A text label of the interface. Plain data: the canvas renderer reads it every frame.
class Text final : public Behaviour {
public:
    std::string Value;
    float FontSize = 36.0f;  // pixels of the reference screen
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment Alignment = TextAlignment::Center;

    const std::string& text() const { return Value; }
    void SetText(std::string value);

    static void Describe(Fields<Text>& f);
};

}  // namespace engine

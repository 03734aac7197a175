#include "engine/ui/text.h"

namespace engine {

void Text::SetText(std::string value) {
    Value = std::move(value);
}

void Text::Describe(Fields<Text>& f) {
    f("Value", &Text::Value)("FontSize", &Text::FontSize)("Color", &Text::Color)("Alignment",
                                                                                 &Text::Alignment);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sfx {

// The samples of the named effect, or nothing for a name without a recipe.
std::optional<std::vector<int16_t>> MakeEffect(std::string_view name);

}  // namespace sfx

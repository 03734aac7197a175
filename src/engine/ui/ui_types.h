#pragma once

namespace engine {

// Registers the interface components with the type registry.
void RegisterUiTypes();

}  // namespace engine

#pragma once

namespace engine {

// Registers every engine component and asset class with the type registry, once.
void RegisterEngineTypes();

}  // namespace engine

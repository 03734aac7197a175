#pragma once

namespace engine {

// Registers the colliders, rigid bodies and the character motion with the type registry.
void RegisterPhysicsTypes();

}  // namespace engine

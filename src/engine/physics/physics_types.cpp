/*
 * Enters the concrete physics components, 3D and 2D, in the one shared type registry, each under a
 * string equal to its class name.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/type_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_motion.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Instance();
    // The string is separate from the template argument, so renaming a class leaves its registered
    // name as it was. The Collider base gets no entry of its own here.
    r.RegisterComponent<BoxCollider>("BoxCollider");
    r.RegisterComponent<SphereCollider>("SphereCollider");
    r.RegisterComponent<CapsuleCollider>("CapsuleCollider");
    r.RegisterComponent<Rigidbody>("Rigidbody");
    r.RegisterComponent<CharacterMotion>("CharacterMotion");
    r.RegisterComponent<BoxCollider2D>("BoxCollider2D");
    r.RegisterComponent<CircleCollider2D>("CircleCollider2D");
}

}  // namespace engine

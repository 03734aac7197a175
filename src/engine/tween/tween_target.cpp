/*
 * Builds weak targets from objects and answers whether they are still there. Of records the kind
 * of object once, and Dead and ResolveTransform rely on it to cast what the registry returns.
 */
#include "engine/tween/tween_target.h"

#include "engine/core/game_object.h"

namespace engine {

// Tracks the game object's handle; only the flag tells this target from the object itself.
TweenTarget TweenTarget::Of(const Transform& t) {
    return {t.gameObject().GetHandle(), Kind::GameObject, true};
}

TweenTarget TweenTarget::Of(const Object* o) {
    // Without a handle there is no way to tell when it dies, so it cannot bound a tween's life.
    if (!o || o->GetHandle().IsNull()) return {};
    if (dynamic_cast<const GameObject*>(o)) return {o->GetHandle(), Kind::GameObject, false};
    if (dynamic_cast<const Behaviour*>(o)) return {o->GetHandle(), Kind::Behaviour, false};
    return {o->GetHandle(), Kind::Other, false};
}

bool TweenTarget::Dead(const Registry& registry) const {
    if (kind == Kind::None) return false;
    Object* o = registry.Resolve(handle);
    if (!o) return true;
    switch (kind) {
        case Kind::GameObject:
            return static_cast<GameObject*>(o)->IsDestroying();
        case Kind::Behaviour:
            return static_cast<Behaviour*>(o)->IsDestroying();
        default:
            return false;
    }
}

Transform* TweenTarget::ResolveTransform(const Registry& registry) const {
    if (!transform) return nullptr;
    // The cast holds because Of sets `transform` only together with a game object's handle.
    auto* g = static_cast<GameObject*>(registry.Resolve(handle));
    return g && !g->IsDestroying() ? &g->transform() : nullptr;
}

}  // namespace engine

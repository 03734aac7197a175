/*
 * Keeps an object's active state and its components' hooks in step. An object is active in the
 * hierarchy when its own flag and its parent's state are both on. SetActive and a change of parent
 * recompute that through RefreshActive, which runs the hooks and carries the result down the tree.
 * Hooks may re-enter these methods, so flags are read again rather than remembered.
 */
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"

namespace engine {

Object* RefTraits<Transform>::ToObject(Transform* t) {
    return &t->gameObject();
}
Transform* RefTraits<Transform>::FromObject(Object* o) {
    return &static_cast<GameObject*>(o)->transform();
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {
    Registry::Current().Add(this);
}

GameObject::~GameObject() {
    // Component destructors run while this object's other members and its handle are still intact;
    // ~Object gives up the handle later.
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    layer_ = layer;
}

Behaviour* GameObject::AddComponent(std::unique_ptr<Behaviour> component) {
    Behaviour* b = component.get();
    b->owner_ = this;
    b->executionOrder_ = TypeRegistry::Instance().ExecutionOrderOf(typeid(*b));
    Registry::Current().Add(b);
    // Listed before any hook runs, so a lookup made during DoAwake finds it.
    components_.push_back(std::move(component));
    if (live_ && activeInHierarchy_ && !destroying_) {
        b->DoAwake();
        // DoAwake may have disabled or destroyed the component or switched the object off, so
        // these are tested after it.
        if (b->enabled_ && activeInHierarchy_ && !b->destroying_) b->DoEnable();
    }
    return b;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_.Parent();
    RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::OnParentChanged() {
    const Transform* parent = transform_.Parent();
    scene_->RootChanged(*this);
    RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
    VisitSubtree(true, [](const GameObject& g) {
        for (size_t i = 0; i < g.components_.size(); ++i)
            if (!g.components_[i]->destroying_) g.components_[i]->OnTransformParentChanged();
        return true;
    });
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants already agree with an unchanged state, so the walk ends here: with activeSelf_
    // off, a parent switching on touches nothing below.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (live_ && !destroying_) {
        // By index: a hook may add components to this object.
        for (size_t i = 0; i < components_.size(); ++i) {
            Behaviour* b = components_[i].get();
            if (b->destroying_) continue;
            if (now) {
                if (!activeInHierarchy_) break;  // an earlier hook switched us off again
                b->DoAwake();
                if (b->enabled_ && activeInHierarchy_) b->DoEnable();
            } else if (b->enableCalled_) {
                b->DoDisable();
            }
        }
    }
    // Passes the member, not `now`, since a hook may have changed it meanwhile.
    for (size_t i = 0; i < transform_.Children().size(); ++i)
        transform_.Children()[i]->gameObject().RefreshActive(activeInHierarchy_);
}

// Stops at the first object already stamped: those above it are too.
void GameObject::MarkDrawn(uint64_t frame) {
    for (GameObject* g = this; g && g->drawnFrame_ != frame;) {
        g->drawnFrame_ = frame;
        const Transform* parent = g->transform_.Parent();
        g = parent ? &parent->gameObject() : nullptr;
    }
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// A named node of a scene: a transform, a layer, a tag, components and children.
class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destroy() has been called; the object goes at the end of the frame.
    bool IsDestroying() const { return destroying_; }
    // Built and awakened (objects under construction by the content loader are not yet live).
    bool IsLive() const { return live_; }
    // The last frame the renderer drew a mesh of this object or one below it; 0 for never.
    uint64_t LastDrawnFrame() const { return drawnFrame_; }
    // Stamps this object and those above it; the renderer calls it for each mesh it draws.
    void MarkDrawn(uint64_t frame);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Behaviour* AddComponent(std::unique_ptr<Behaviour> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = As<T>(*c); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = As<T>(*c); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    // Depth-first, this object first, in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return components_; }

    // Visits this object and its descendants, pre-order; stops when visit returns false.
    template <class F>
    bool VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (const Transform* c : transform_.Children())
            if (!c->gameObject().VisitSubtree(includeInactive, visit)) return false;
        return true;
    }

private:
    // A final class is known by its exact type, far cheaper than a cast that searches the bases;
    // lookups run thousands of times a frame.
    template <class T>
    static T* As(Behaviour& c) {
        if constexpr (std::is_final_v<T>)
            return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
        else
            return dynamic_cast<T*>(&c);
    }

    friend class Scene;
    friend class Runtime;
    friend class Transform;
    void OnParentChanged();
    void RefreshActive(bool parentActive);

    Scene* scene_;
    size_t sceneSlot_ = 0;  // index in the scene's object list, so leaving it needs no search
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    uint64_t drawnFrame_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool destroying_ = false;
    bool persistent_ = false;
    bool dead_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

template <class T>
T* Behaviour::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine

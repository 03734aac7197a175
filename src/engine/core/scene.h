#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

// Owns game objects. The runtime holds the active scene and a persistent one for objects that
// survive scene loads.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }

    // A live object made in code: components added to it wake at once.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // An object under construction (content loading): nothing wakes until Awaken(root).
    GameObject* CreateUnbuilt(std::string name, Transform* parent = nullptr);
    // Wakes every component below root in creation order: execution order first, then hierarchy.
    void Awaken(GameObject& root);
    void Awaken(const std::vector<GameObject*>& roots);

    const std::vector<GameObject*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }
    // First root-level or nested object with that name, inactive ones included; "A/B" is a path.
    GameObject* Find(std::string_view path) const;

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : roots_)
            for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

private:
    friend class Runtime;
    friend class GameObject;
    GameObject* Make(std::string name, Transform* parent, bool live);
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void Renumber(size_t from);
    void RootChanged(GameObject& object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
};

}  // namespace engine

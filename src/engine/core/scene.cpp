/*
 * Owns objects in one flat list, nested ones included, while roots_ and the transforms hold plain
 * pointers for the hierarchy. Each object remembers its index in sceneSlot_, which Adopt sets and
 * Renumber repairs after removals. Objects are made either live or unbuilt, and the unbuilt wait
 * for Awaken.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

Scene::~Scene() {
    // Children are owned here too; drop hierarchy links first so no destructor walks them.
    roots_.clear();
    objects_.clear();
}

GameObject* Scene::Make(std::string name, Transform* parent, bool live) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* g = object.get();
    g->live_ = live;
    Adopt(std::move(object));
    if (parent) {
        g->transform_.parent_ = parent;
        parent->children_.push_back(&g->transform_);
        g->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        roots_.push_back(g);
    }
    return g;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    return Make(std::move(name), parent, true);
}

GameObject* Scene::CreateUnbuilt(std::string name, Transform* parent) {
    return Make(std::move(name), parent, false);
}

// Collects first and wakes afterwards, so handlers that change the hierarchy do not disturb the
// walk.
void Scene::Awaken(const std::vector<GameObject*>& roots) {
    struct Item {
        Behaviour* component;
        size_t sequence;
    };
    std::vector<Item> items;
    std::vector<GameObject*> woken;
    for (GameObject* root : roots)
        root->VisitSubtree(true, [&](const GameObject& g) {
            auto& object = const_cast<GameObject&>(g);
            // A live object is passed over, but its children are still visited.
            if (object.live_) return true;
            object.live_ = true;
            woken.push_back(&object);
            for (const auto& c : object.components_) items.push_back({c.get(), items.size()});
            return true;
        });
    // Stable, so equal orders keep hierarchy order: A, B, C with orders 0, -5, 0 wake as B, A, C.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.component->executionOrder_ < b.component->executionOrder_;
    });
    for (const Item& item : items) {
        Behaviour* b = item.component;
        // Tested at its turn, as an earlier component's awakening may have destroyed or
        // deactivated this one.
        if (b->destroying_ || !b->owner_->activeInHierarchy_) continue;
        b->DoAwake();
        if (b->enabled_ && b->owner_->activeInHierarchy_) b->DoEnable();
    }
}

void Scene::Awaken(GameObject& root) {
    Awaken(std::vector<GameObject*>{&root});
}

// For "A/B/C" the head is "A" and the root's transform looks up "B/C". If that fails, the next
// root named "A" is tried. Without a slash only roots are compared.
GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->destroying_ || r->Name() != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::RootChanged(GameObject& object) {
    const bool isRoot = object.transform_.Parent() == nullptr;
    // From the back: what leaves the root is mostly what came there last (a pooled bar lent out).
    const auto back = std::find(roots_.rbegin(), roots_.rend(), &object);
    if (isRoot && back == roots_.rend()) roots_.push_back(&object);
    // A reverse iterator's base() lies one element further on, hence the next(): for B in A, B, C
    // it gives B, not C.
    if (!isRoot && back != roots_.rend()) roots_.erase(std::next(back).base());
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

// Returns null if the object is not in its recorded slot here. The caller must update roots_.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    const size_t slot = object->sceneSlot_;
    if (slot >= objects_.size() || objects_[slot].get() != object) return nullptr;
    std::unique_ptr<GameObject> out = std::move(objects_[slot]);
    objects_.erase(objects_.begin() + std::ptrdiff_t(slot));
    Renumber(slot);
    return out;
}

void Scene::Renumber(size_t from) {
    for (size_t i = from; i < objects_.size(); ++i) objects_[i]->sceneSlot_ = i;
}

}  // namespace engine

/*
 * Keeps the copies of several templates in one flat slot array, with a shelf per template listing
 * its idle slots. Take pops an idle slot or has Make fill one; GiveBack finds the slot by instance
 * id and pushes it back on its shelf. Slots and shelves refer to each other by index, so shelves
 * are only ever appended and a slot is refilled only once no shelf lists it.
 */
#include "game/shared/template_pool.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

TemplatePool& TemplatePool::Of(engine::GameObject& owner) {
    if (TemplatePool* pool = owner.GetComponent<TemplatePool>()) return *pool;
    return *owner.AddComponent<TemplatePool>();
}

uint32_t TemplatePool::ShelfOf(const engine::TemplateRef& prefab) {
    for (uint32_t i = 0; i < _shelves.size(); ++i)
        if (_shelves[i].prefab == prefab) return i;
    _shelves.push_back({prefab, {}, 0});
    return uint32_t(_shelves.size() - 1);
}

const TemplatePool::Shelf* TemplatePool::Find(std::string_view templateName) const {
    for (const Shelf& s : _shelves)
        if (s.prefab.Name() == templateName) return &s;
    return nullptr;
}

engine::GameObject* TemplatePool::Take(const engine::TemplateRef& prefab, engine::Transform* parent) {
    if (!prefab) return nullptr;
    const uint32_t shelf = ShelfOf(prefab);
    ++_shelves[shelf].taken;
    std::vector<uint32_t>& idle = _shelves[shelf].idle;
    // A copy destroyed with a parent it was lent to is forgotten here.
    while (!idle.empty()) {
        Copy& copy = _copies[idle.back()];
        idle.pop_back();
        engine::GameObject* gob = copy.gob.Get();
        // Cleared before the liveness test: a dead copy's slot is then neither listed nor marked
        // idle, which is what lets Make use it again.
        copy.idle = false;
        if (!gob || gob->IsDestroying()) continue;
        gob->transform().SetParent(parent, false);
        return gob;
    }
    const uint32_t slot = Make(shelf, parent);
    // A failed instantiate is reported as a slot one past the end, such as 4 when slots 0 to 3
    // exist.
    return slot < _copies.size() ? _copies[slot].gob.Get() : nullptr;
}

uint32_t TemplatePool::Make(uint32_t shelf, engine::Transform* parent) {
    engine::GameObject* gob = _shelves[shelf].prefab.Instantiate(parent, false);
    if (!gob) return uint32_t(_copies.size());
    // The slot of a dead copy no shelf lists is used again, so the records stay about as many as
    // the living copies.
    auto dead = std::find_if(_copies.begin(), _copies.end(), [](const Copy& c) { return !c.gob && !c.idle; });
    // Erasing the old id keeps _slotOf from leading a dead copy's id to a slot that now holds
    // another object.
    if (dead == _copies.end())
        dead = _copies.insert(_copies.end(), Copy{});
    else
        _slotOf.erase(dead->id);
    *dead = {gob, gob->GetInstanceID(), shelf, false};
    const auto slot = uint32_t(dead - _copies.begin());
    _slotOf[dead->id] = slot;
    return slot;
}

bool TemplatePool::GiveBack(engine::GameObject& gob) {
    const auto found = _slotOf.find(gob.GetInstanceID());
    if (found == _slotOf.end()) return false;
    Copy& copy = _copies[found->second];
    // True tells the caller the object belongs here even when nothing is left to do. Pushing an
    // idle slot twice would hand one object to two takers.
    if (copy.idle || gob.IsDestroying()) return true;
    gob.SetActive(false);
    gob.transform().SetParent(nullptr, false);
    copy.idle = true;
    _shelves[copy.shelf].idle.push_back(found->second);
    return true;
}

size_t TemplatePool::Copies(std::string_view templateName) const {
    const Shelf* shelf = Find(templateName);
    if (!shelf) return 0;
    const auto index = uint32_t(shelf - _shelves.data());
    return size_t(std::count_if(_copies.begin(), _copies.end(),
                                [&](const Copy& c) { return c.shelf == index && c.gob; }));
}

size_t TemplatePool::InUse(std::string_view templateName) const {
    const Shelf* shelf = Find(templateName);
    if (!shelf) return 0;
    const auto index = uint32_t(shelf - _shelves.data());
    return size_t(std::count_if(_copies.begin(), _copies.end(),
                                [&](const Copy& c) { return c.shelf == index && c.gob && !c.idle; }));
}

size_t TemplatePool::Taken(std::string_view templateName) const {
    const Shelf* shelf = Find(templateName);
    return shelf ? shelf->taken : 0;
}

// Idle copies rest at the scene root and lent ones under other parents, so each is destroyed here
// by hand.
void TemplatePool::OnDestroy() {
    for (Copy& copy : _copies)
        if (engine::GameObject* gob = copy.gob.Get()) engine::Destroy(gob);
    _copies.clear();
    _slotOf.clear();
}

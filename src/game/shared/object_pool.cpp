/*
 * Keeps ready-made copies of templates and lends them out by name. Initialize must run before the
 * first Spawn: it reads the templates, registers entries and makes the preloaded copies. Spawn
 * takes the oldest idle copy, or makes one if expansion is allowed, and Activate wakes it; Despawn
 * finds the copy by instance ID and Deactivate returns it to the idle heap. The copy lists own the
 * records, while the ID maps and idle heaps only refer to them, so creating and forgetting a copy
 * must keep these in step.
 */
#include "game/shared/object_pool.h"

#include <algorithm>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

// Counts nested pool calls. Dead copies are dropped only by the outermost one, so a spawn or
// despawn hook that calls the pool again cannot pull a copy out from under the caller.
class ObjectPool::Busy {
public:
    explicit Busy(int& depth) : _depth(depth) { ++_depth; }
    // Runs on early returns too, so the depth cannot stay raised.
    ~Busy() { --_depth; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    int& _depth;
};

void ObjectPool::Initialize() {
    const std::string_view dir = _rules.targetDir;
    engine::Log::Info("Loading {} from Resources, path: {}", dir, dir);
    int loaded = 0;
    for (const std::string& name : engine::Content::Current().TemplatesIn(dir)) {
        PoolEntry entry;
        if (!ReadTemplate(name, entry)) continue;
        // Numbers follow the loaded templates, so a skipped one still uses its number up.
        entry.uniqueID = ++loaded;
        // A template left out here has no entry, so Spawn reports it as missing.
        if (entry.preloadCount < 1 && !_rules.registersEveryTemplate) continue;
        Register(entry);
    }
    engine::Log::Info("Loaded {}: {}", dir, loaded);
}

bool ObjectPool::ReadTemplate(const std::string& name, PoolEntry& entry) const {
    // An inactive probe carries the template's fields while none of its components wake.
    engine::GameObject* probe = engine::Instantiate(name, nullptr, false);
    const PoolableObject* settings = probe->GetComponent<PoolableObject>();
    if (settings) {
        entry.templateName = name;
        entry.preloadCount = settings->poolCount;
        entry.deactivation = _rules.templateChoosesDeactivation ? settings->poolDeactivation : true;
    }
    // settings points into the probe, so its values are copied out before this; afterwards only
    // its being null or not is used.
    engine::Destroy(probe);
    return settings != nullptr;
}

void ObjectPool::Register(const PoolEntry& entry) {
    const PoolEntry& kept = ENTRIES.insert_or_assign(entry.templateName, entry).first->second;
    for (int i = 0; i < kept.preloadCount; ++i) CreateFromEntry(kept);
}

PoolObject& ObjectPool::CreateFromEntry(const PoolEntry& entry) {
    engine::GameObject* gob = engine::Instantiate(entry.templateName);
    gob->SetName(entry.templateName);
    gob->transform().SetPosition(glm::vec3(0.0f));
    gob->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // A std::list keeps references and iterators valid while other copies come and go; _copyOf and
    // the callers' PoolObject pointers rely on that.
    std::list<PoolObject>& copies = POOL[entry.uniqueID];
    PoolObject& copy = copies.emplace_back(entry.uniqueID, *gob);
    // The age is a rising creation number, not a time. It is set once and orders the idle heap.
    copy.age = ++_made;
    copy.deactivation = entry.deactivation;
    copy.poolableObject = gob->GetComponent<PoolableObject>();
    if (!copy.poolableObject)
        engine::Log::Warning("The class doesnt extend PoolableObject! {}", copy.gobName);
    INSTANCE_IDS[copy.instanceID] = entry.uniqueID;
    _copyOf[copy.instanceID] = std::prev(copies.end());

    // Every copy is put to rest once before its first use.
    Deactivate(copy);
    if (engine::GameObject* made = copy.gob.Get(); made && !entry.deactivation) made->SetActive(true);
    return copy;
}

// Gives null if no copy was ever made under this number, in which case Spawn warns and returns
// null without expanding. Otherwise it sometimes sweeps out dead copies: with 8 in the list, every
// eighth outermost call walks it, which spreads the cost over the calls. Nested calls neither
// sweep nor count.
std::list<PoolObject>* ObjectPool::Copies(int uniqueID) {
    const auto it = POOL.find(uniqueID);
    if (it == POOL.end()) return nullptr;
    Idle& idle = _idle[uniqueID];
    if (_busy == 1 && ++idle.callsSinceSweep >= it->second.size()) {
        idle.callsSinceSweep = 0;
        for (auto copy = it->second.begin(); copy != it->second.end();) {
            // The iterator moves on before Forget erases the node it stood on.
            const PoolObject& dead = *copy++;
            if (!dead.Alive()) Forget(dead);
        }
    }
    return &it->second;
}

// std::greater makes this a min-heap, so the lowest age comes out first: of idle copies 1, 2 and
// 3, copy 1 is taken, and once returned it is the next one taken again. Entries are not removed
// when a copy is forgotten or used straight after creation, so each is checked against the copy's
// current state when popped.
PoolObject* ObjectPool::TakeIdle(int uniqueID) {
    auto& byAge = _idle[uniqueID].byAge;
    while (!byAge.empty()) {
        std::pop_heap(byAge.begin(), byAge.end(), std::greater<>());
        const auto [age, instanceID] = byAge.back();
        byAge.pop_back();
        const auto node = _copyOf.find(instanceID);
        if (node == _copyOf.end()) continue;  // forgotten since
        PoolObject& copy = *node->second;
        if (!copy.ready || copy.age != age) continue;  // taken since
        if (copy.Alive()) return &copy;
        Forget(copy);
    }
    return nullptr;
}

// The list node is erased last because copy usually refers to it; the caller must not touch copy
// afterwards. Its heap entry, if there is one, stays behind for TakeIdle to discard.
void ObjectPool::Forget(const PoolObject& copy) {
    INSTANCE_IDS.erase(copy.instanceID);
    const auto node = _copyOf.find(copy.instanceID);
    if (node == _copyOf.end()) return;
    const std::list<PoolObject>::iterator at = node->second;
    _copyOf.erase(node);
    POOL[at->uniqueID].erase(at);
}

engine::GameObject* ObjectPool::Spawn(std::string_view templateName) {
    Busy busy(_busy);
    const auto entry = ENTRIES.find(templateName);
    if (entry == ENTRIES.end()) {
        // Once per name: a resource without its item template asks on every pickup, all run long.
        _missing.Warning(templateName, "Content warning: {} holds no template named {}", _rules.targetDir,
                         templateName);
        return nullptr;
    }
    std::list<PoolObject>* copies = Copies(entry->second.uniqueID);
    if (!copies) {
        _missing.Warning(templateName, "Content warning: {} made no copies of {}", _rules.targetDir,
                         templateName);
        return nullptr;
    }
    PoolObject* chosen = TakeIdle(entry->second.uniqueID);
    // A pool that may not grow returns null without a warning, so callers must expect it.
    if (!chosen && !expandIfNeeded) return nullptr;
    // A new copy is put to rest as it is made; taken at once, its entry is passed over later.
    if (!chosen) chosen = &CreateFromEntry(entry->second);
    // The hook may destroy the copy; read the handle first.
    const engine::Ref<engine::GameObject> gob = chosen->gob;
    Activate(*chosen);
    return gob.Get();
}

engine::GameObject* ObjectPool::Spawn(const engine::TemplateRef& templateObject) {
    return Spawn(std::string_view(templateObject.Name()));
}

// OnSpawned has already run when the position and rotation are set, so the hook cannot rely on
// them.
engine::GameObject* ObjectPool::Spawn(std::string_view templateName, const glm::vec3& position,
                                      const glm::vec3& rotation) {
    engine::GameObject* gob = Spawn(templateName);
    if (gob) {
        gob->transform().SetPosition(position);
        gob->transform().SetEulerAngles(rotation);
    }
    return gob;
}

engine::GameObject* ObjectPool::Spawn(std::string_view templateName, const glm::vec3& position,
                                      const glm::vec3& rotation, engine::Transform* targetParent) {
    engine::GameObject* gob = Spawn(templateName, position, rotation);
    // A null parent leaves the copy where Spawn put it, whereas the overload without a position
    // passes null on to SetParent.
    if (gob && targetParent) gob->transform().SetParent(targetParent, true);
    return gob;
}

engine::GameObject* ObjectPool::Spawn(std::string_view templateName, engine::Transform* targetParent) {
    engine::GameObject* gob = Spawn(templateName);
    if (gob) gob->transform().SetParent(targetParent, true);
    return gob;
}

engine::GameObject* ObjectPool::SpawnEnemy(std::string_view templateName) {
    return Spawn(templateName);
}

void ObjectPool::Despawn(engine::GameObject* gob) {
    if (!gob) {
        engine::Log::Warning("{}: Despawn of nothing", _rules.targetDir);
        return;
    }
    // Going away with its parent; the pool forgets it on its next look at the list.
    if (gob->IsDestroying()) return;
    // Raises the depth so that a Spawn made from OnDespawned counts as nested and does not sweep
    // the list.
    Busy busy(_busy);
    const uint64_t instanceID = gob->GetInstanceID();
    const auto found = INSTANCE_IDS.find(instanceID);
    if (found == INSTANCE_IDS.end()) {
        engine::Log::Warning("{}: {} was not made by this pool", _rules.targetDir, gob->Name());
        return;
    }
    const auto copy = _copyOf.find(instanceID);
    // Returning a copy twice does nothing the second time; without the ready check its hook would
    // run again and the heap would gain a second entry.
    if (copy != _copyOf.end() && !copy->second->ready) Deactivate(*copy->second);
}

void ObjectPool::Despawn(engine::Transform& transform) {
    Despawn(&transform.gameObject());
}

// Returns the first living copy in creation order, idle or in use, without activating it or
// changing its state.
engine::GameObject* ObjectPool::FindAnyCopy(std::string_view templateName) {
    Busy busy(_busy);
    const auto entry = ENTRIES.find(templateName);
    if (entry == ENTRIES.end()) return nullptr;
    std::list<PoolObject>* copies = Copies(entry->second.uniqueID);
    if (!copies) return nullptr;
    for (const PoolObject& copy : *copies)
        if (copy.Alive()) return copy.gob.Get();
    return nullptr;
}

void ObjectPool::Deactivate(PoolObject& copy) {
    // OnDespawned must run on an active object.
    if (engine::GameObject* gob = copy.gob.Get(); gob && !gob->ActiveInHierarchy()) gob->SetActive(true);
    if (PoolableObject* poolable = copy.poolableObject.Get()) poolable->OnDespawned();
    // The handle is read again because OnDespawned may have destroyed the object.
    if (engine::GameObject* gob = copy.gob.Get()) PutAway(*gob, copy);
    // Marked ready and pushed only after the hook and PutAway, so a Spawn called from the hook
    // cannot pick this copy while it is still being put away.
    copy.ready = true;
    auto& byAge = _idle[copy.uniqueID].byAge;
    byAge.emplace_back(copy.age, copy.instanceID);
    std::push_heap(byAge.begin(), byAge.end(), std::greater<>());
}

void ObjectPool::Activate(PoolObject& copy) {
    if (engine::GameObject* gob = copy.gob.Get()) TakeOut(*gob, copy);
    // Cleared before the hook, so an OnSpawned that gives the copy straight back passes the ready
    // check in Despawn.
    copy.ready = false;
    if (PoolableObject* poolable = copy.poolableObject.Get()) poolable->OnSpawned();
}

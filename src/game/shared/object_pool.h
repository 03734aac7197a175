#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/once_log.h"
#include "engine/content/template_ref.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/shared/pool_entry.h"

// The machinery shared by the game and menu pools: templates of one resource folder are loaded at
// start, copied ahead of time, and handed out and taken back by template name. The pools differ
// in how a copy is put to rest and taken, and in which templates they register.
class ObjectPool {
public:
    bool expandIfNeeded = true;
    // Entry number -> copies in order of creation. A list keeps references stable while a
    // spawn/despawn hook spawns more of the same template.
    std::map<int, std::list<PoolObject>> POOL;
    std::unordered_map<uint64_t, int> INSTANCE_IDS;
    std::map<std::string, PoolEntry, std::less<>> ENTRIES;

    // An idle copy of the template, or a new one; nullptr (and a log line) for an unknown name.
    engine::GameObject* Spawn(std::string_view templateName);
    engine::GameObject* Spawn(const engine::TemplateRef& templateObject);
    engine::GameObject* Spawn(std::string_view templateName, const glm::vec3& position,
                              const glm::vec3& rotation);
    engine::GameObject* Spawn(std::string_view templateName, const glm::vec3& position,
                              const glm::vec3& rotation, engine::Transform* targetParent);
    engine::GameObject* Spawn(std::string_view templateName, engine::Transform* targetParent);
    engine::GameObject* SpawnEnemy(std::string_view templateName);

    // Takes a copy back; twice is harmless, and an object this pool did not make is left alone.
    void Despawn(engine::GameObject* gob);
    void Despawn(engine::Transform& transform);

    // The oldest copy of the template still alive.
    engine::GameObject* FindAnyCopy(std::string_view templateName);

protected:
    struct Rules {
        const char* targetDir;
        bool registersEveryTemplate;       // also templates asking for no copies
        bool templateChoosesDeactivation;  // honour the template's poolDeactivation
    };

    explicit ObjectPool(Rules rules) : _rules(rules) {}
    virtual ~ObjectPool() = default;

    // Loads the folder's templates and makes their first copies.
    void Initialize();

    // What a pool does to a live copy between the common steps of putting it to rest and taking
    // it into use.
    virtual void PutAway(engine::GameObject& gob, const PoolObject& copy) = 0;
    virtual void TakeOut(engine::GameObject& gob, const PoolObject& copy) = 0;

private:
    class Busy;

    bool ReadTemplate(const std::string& name, PoolEntry& entry) const;
    void Register(const PoolEntry& entry);
    PoolObject& CreateFromEntry(const PoolEntry& entry);
    void Deactivate(PoolObject& copy);
    void Activate(PoolObject& copy);
    // The entry's list, or nullptr if the entry never made one. Now and then (as often as the
    // list is long, so each call pays a constant share) it drops the copies that died in use.
    std::list<PoolObject>* Copies(int uniqueID);
    // The oldest idle copy still alive, taken off the idle set; dead ones met on the way are dropped.
    PoolObject* TakeIdle(int uniqueID);
    void Forget(const PoolObject& copy);

    // An entry's idle copies by creation number: the oldest goes out first without a walk over
    // every copy, which made a burst of spawns (a world's wood pile) quadratic. A heap of (age,
    // instance id) in a vector, so putting a copy to rest and taking it allocate nothing; a copy
    // taken or gone since it was put there leaves its entry behind, passed over when it comes up.
    struct Idle {
        std::vector<std::pair<uint64_t, uint64_t>> byAge;
        size_t callsSinceSweep = 0;
    };

    Rules _rules;
    engine::OnceLog _missing;
    int _busy = 0;
    uint64_t _made = 0;
    std::unordered_map<int, Idle> _idle;
    // Instance id -> its copy, so taking one back needs no walk over the list.
    std::unordered_map<uint64_t, std::list<PoolObject>::iterator> _copyOf;
};

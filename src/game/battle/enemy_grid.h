#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace TD {

class Battlefield;
class Enemy;

// A ball in world space: a sensing trigger or an enemy's body.
struct Sphere {
    glm::vec3 center{0.0f};
    float radius = -1.0f;  // negative: touches nothing
};

// Where an arena's enemies stand, in a uniform grid of the ground, so towers, trails and shells
// find the enemies near them without the physics world. Like a broad phase, it keeps a proxy per
// living, active enemy, which the enemy moves as it walks; once a frame, after everyone has
// moved, the grid sorts the proxies into cells, and queries see those places until the next
// frame's. An enemy that joins is seen at the next query, one that leaves (dies, is disabled or
// destroyed) at once. The grid knows enemies by pointer and handle only: each brings its own
// reference when it joins.
class EnemyGrid final : public engine::Behaviour {
public:
    static constexpr float CELL_SIZE = 4.0f;
    static constexpr int32_t NO_PROXY = -1;

    // An enemy a query found, with its handle: comparing handles needs no visit to the enemy.
    struct Found {
        Enemy* enemy;
        engine::Handle handle;
    };
    // An enemy a sensing list holds, with the proxy it had when it came: while the proxy is still
    // that one the grid knows it without a visit to the enemy.
    struct Listed {
        engine::Ref<Enemy> enemy;
        int32_t proxy;
        uint64_t order;
    };

    // The proxies are sorted into their cells for this frame's places (the arena then puts the
    // enemies near the player into the physics world).
    engine::Event<EnemyGrid&> Sorted;

    static void Describe(engine::Fields<EnemyGrid>&) {}

    // The arena's grid, made on first use.
    static EnemyGrid& Of(Battlefield& arena);
    // The grid of the world controller's current arena, or nullptr.
    static EnemyGrid* Current();
    // A ball given in an object's own space, in world space; scaled by its largest axis, as
    // sphere colliders are.
    static Sphere Ball(const engine::Transform& t, const glm::vec3& center, float radius);
    // What a trigger senses: its ball while it is enabled on an active object; none for other shapes.
    static Sphere SensorOf(const engine::Collider* collider);

    // A proxy for the enemy, standing where its body is; `self` is the enemy's reference to itself.
    int32_t Join(Enemy& enemy, engine::Ref<Enemy> self, const Sphere& body);
    void Move(int32_t proxy, const Sphere& body) { _proxies[size_t(proxy)].body = body; }
    void Leave(int32_t proxy);
    // Enemies whose body touches the sphere, in the order they joined.
    void Query(const Sphere& area, std::vector<Found>& found);
    // Brings a list kept in order of entering up to date with the enemies touching the area: those
    // no longer touching it, or gone from the grid, move to `left`; those new to it are appended
    // in the order they joined, and copied to `entered`. Costs the enemies near the area, never
    // a sort of them all.
    void Sense(const Sphere& area, std::vector<Listed>& listed, std::vector<Listed>& entered,
               std::vector<Listed>& left);

private:
    struct Proxy {
        Enemy* enemy;  // none: a free slot
        engine::Ref<Enemy> self;
        uint64_t order;
        Sphere body;
    };
    struct Entry {
        int32_t proxy;
        uint64_t order;  // tells a proxy left and its slot taken again since the sort
        Sphere body;
    };

    void LateUpdate() override;
    void Rebuild();
    void Layout(const glm::vec2& lo, const glm::vec2& hi);
    void Bin();
    int Column(float x) const;
    int Row(float z) const;
    bool Touches(const Entry& entry, const Sphere& area) const;
    bool Holds(const Listed& listed) const { return _proxies[size_t(listed.proxy)].order == listed.order; }
    // The cells the area may touch, each entry once; false when it lies off the grid.
    template <class F>
    bool ForEachNear(const Sphere& area, F&& visit);

    std::vector<Proxy> _proxies;
    std::vector<int32_t> _free;
    // Per proxy, a sensing pass's stamp: listed, or listed and found again.
    std::vector<uint32_t> _marks;
    uint32_t _stamp = 0;
    uint64_t _nextOrder = 1;
    // Counting-sorted by cell: the cell c holds _entries[_cellStart[c] .. _cellStart[c + 1]).
    std::vector<Entry> _entries, _binned, _hits;
    std::vector<uint32_t> _cellStart, _cellOf, _next;
    float _minX = 0, _minZ = 0, _cell = CELL_SIZE, _perCell = 1.0f / CELL_SIZE, _maxRadius = 0;
    int _columns = 0, _rows = 0;
    bool _dirty = true;
};

}  // namespace TD

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace TD {

class EnemiesInRange;
class Enemy;
class TowerDefense;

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
// destroyed) at once. The physics world holds only the enemies near the player, whose weapon and
// reach are physics queries; the grid moves them in and out.
class EnemyGrid final : public engine::Behaviour {
public:
    static constexpr float CELL_SIZE = 4.0f;
    // Beyond the weapon's sphere and the reach test, with room for a frame of running.
    static constexpr float PLAYER_REACH = 4.0f;
    static constexpr int32_t NO_PROXY = -1;

    // An enemy a query found, with its handle: comparing handles needs no visit to the enemy.
    struct Found {
        Enemy* enemy;
        engine::Handle handle;
    };

    EnemyGrid();
    ~EnemyGrid() override;
    static void Describe(engine::Fields<EnemyGrid>&) {}

    // The arena's grid, made on first use.
    static EnemyGrid& Of(TowerDefense& arena);
    // The grid of the world controller's current arena, or nullptr.
    static EnemyGrid* Current();
    // A ball given in an object's own space, in world space; scaled by its largest axis, as
    // sphere colliders are.
    static Sphere Ball(const engine::Transform& t, const glm::vec3& center, float radius);
    // What a trigger senses: its ball while it is enabled on an active object; none for other shapes.
    static Sphere SensorOf(const engine::Collider* collider);

    // A proxy for the enemy, standing where its body is.
    int32_t Join(Enemy& enemy, const Sphere& body);
    void Move(int32_t proxy, const Sphere& body) { _proxies[size_t(proxy)].body = body; }
    void Leave(int32_t proxy);
    // Enemies whose body touches the sphere, in the order they joined.
    void Query(const Sphere& area, std::vector<Found>& found);

private:
    struct Proxy {
        Enemy* enemy;  // none: a free slot
        engine::Handle handle;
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

    std::vector<Proxy> _proxies;
    std::vector<int32_t> _free;
    uint64_t _nextOrder = 1;
    // Counting-sorted by cell: the cell c holds _entries[_cellStart[c] .. _cellStart[c + 1]).
    std::vector<Entry> _entries, _binned, _hits;
    std::vector<uint32_t> _cellStart, _cellOf, _next;
    float _minX = 0, _minZ = 0, _cell = CELL_SIZE, _maxRadius = 0;
    int _columns = 0, _rows = 0;
    bool _dirty = true;
    std::unique_ptr<EnemiesInRange> _nearPlayer;
};

}  // namespace TD

#include "game/battle/enemy_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/sphere_collider.h"
#include "game/battle/battlefield.h"

namespace TD {

namespace {
// Two cells an enemy at most: the grid never costs more than the crowd it holds, and laying out
// and clearing its cells every frame costs less than the walkers more each query meets.
constexpr size_t CELLS_PER_ENEMY = 2;
constexpr size_t MIN_CELLS = 64;
}  // namespace

EnemyGrid& EnemyGrid::Of(Battlefield& arena) {
    if (EnemyGrid* grid = arena.GetComponent<EnemyGrid>()) return *grid;
    return *arena.gameObject().AddComponent<EnemyGrid>();
}

EnemyGrid* EnemyGrid::Current() {
    Battlefield* arena = Battlefield::Current();
    return arena ? &Of(*arena) : nullptr;
}

Sphere EnemyGrid::Ball(const engine::Transform& t, const glm::vec3& center, float radius) {
    if (t.Parent()) {
        const glm::vec3 s = glm::abs(t.LossyScale());
        return {t.TransformPoint(center), radius * std::max({s.x, s.y, s.z})};
    }
    // A walker is a scene root: its own values place the ball without its world matrix, which
    // every step would have rebuilt. A turn about the vertical leaves a point on the vertical
    // axis exactly where it is, and a walker's body sits there: no turn to apply.
    const glm::vec3& scale = t.LocalScale();
    const float across = radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const glm::quat& q = t.LocalRotation();
    if (center.x == 0 && center.z == 0 && q.x == 0 && q.z == 0)
        return {t.LocalPosition() + glm::vec3(0, scale.y * center.y, 0), across};
    return {t.LocalPosition() + q * (scale * center), across};
}

Sphere EnemyGrid::SensorOf(const engine::Collider* collider) {
    // A final class is told by its exact type, without a cast that searches the class tree.
    if (!collider || typeid(*collider) != typeid(engine::SphereCollider)) return {};
    const auto* sphere = static_cast<const engine::SphereCollider*>(collider);
    if (!sphere->IsActiveAndEnabled()) return {};
    return Ball(sphere->transform(), sphere->Center, sphere->Radius);
}

int32_t EnemyGrid::Join(Enemy& enemy, engine::Ref<Enemy> self, const Sphere& body) {
    _dirty = true;
    const Proxy proxy{&enemy, self, _nextOrder++, body};
    if (_free.empty()) {
        _proxies.push_back(proxy);
        _marks.push_back(0);
        return int32_t(_proxies.size() - 1);
    }
    const int32_t id = _free.back();
    _free.pop_back();
    _proxies[size_t(id)] = proxy;
    return id;
}

void EnemyGrid::Leave(int32_t proxy) {
    // Order 0 matches no entry, since numbering starts at 1, so Touches drops the stale entry
    // without a rebuild. Call this once per Join: a slot listed twice as free would be handed to
    // two enemies.
    _proxies[size_t(proxy)] = {nullptr, {}, 0, {}};
    _free.push_back(proxy);
}

void EnemyGrid::Rebuild() {
    _dirty = false;
    _entries.clear();
    _maxRadius = 0;
    // Starts inside out, so the first ball sets both corners.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (size_t i = 0; i < _proxies.size(); ++i) {
        const Proxy& p = _proxies[i];
        if (!p.enemy) continue;
        const glm::vec2 at(p.body.center.x, p.body.center.z);
        _entries.push_back({int32_t(i), p.order, p.body});
        _maxRadius = std::max(_maxRadius, p.body.radius);
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
    }
    // With no columns Column and Row would have no valid range to clamp to; Query returns on empty
    // entries before it calls them.
    if (_entries.empty()) {
        _columns = _rows = 0;
        return;
    }
    Layout(lo, hi);
    Bin();
}

// Cells of CELL_SIZE, made larger where a few enemies stand far apart.
void EnemyGrid::Layout(const glm::vec2& lo, const glm::vec2& hi) {
    const size_t budget = std::max(MIN_CELLS, _entries.size() * CELLS_PER_ENEMY);
    const glm::vec2 extent = hi - lo;
    _cell = std::max(CELL_SIZE, std::sqrt(extent.x * extent.y / float(budget)));
    // A long thin crowd: the area is small but one side is long.
    _cell = std::max(_cell, std::max(extent.x, extent.y) / float(budget));
    _perCell = 1.0f / _cell;
    _minX = lo.x;
    _minZ = lo.y;
    _columns = int(extent.x * _perCell) + 1;
    _rows = int(extent.y * _perCell) + 1;
}

// A counting sort by cell keeps each cell in joining order.
void EnemyGrid::Bin() {
    const size_t cells = size_t(_columns) * size_t(_rows);
    _cellStart.assign(cells + 1, 0);
    _cellOf.resize(_entries.size());
    // Every entry lies within the extent: its offsets from the corner are never negative.
    for (size_t i = 0; i < _entries.size(); ++i) {
        const glm::vec3& p = _entries[i].body.center;
        const int column = std::min(int((p.x - _minX) * _perCell), _columns - 1);
        const int row = std::min(int((p.z - _minZ) * _perCell), _rows - 1);
        _cellOf[i] = uint32_t(row * _columns + column);
        ++_cellStart[_cellOf[i] + 1];
    }
    for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
    _binned.resize(_entries.size());
    _next.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (size_t i = 0; i < _entries.size(); ++i) _binned[_next[_cellOf[i]]++] = _entries[i];
    _entries.swap(_binned);
}

int EnemyGrid::Column(float x) const {
    return std::clamp(int(std::floor((x - _minX) * _perCell)), 0, _columns - 1);
}

int EnemyGrid::Row(float z) const {
    return std::clamp(int(std::floor((z - _minZ) * _perCell)), 0, _rows - 1);
}

template <class F>
bool EnemyGrid::ForEachNear(const Sphere& area, F&& visit) {
    if (area.radius < 0) return false;
    if (_dirty) Rebuild();
    if (_entries.empty()) return false;
    const float reach = area.radius + _maxRadius;
    const glm::vec2 c(area.center.x, area.center.z);
    const float maxX = _minX + float(_columns) * _cell, maxZ = _minZ + float(_rows) * _cell;
    if (c.x + reach < _minX || c.x - reach > maxX || c.y + reach < _minZ || c.y - reach > maxZ) return false;
    const int c0 = Column(c.x - reach), c1 = Column(c.x + reach);
    for (int r = Row(c.y - reach), r1 = Row(c.y + reach); r <= r1; ++r)
        for (uint32_t i = _cellStart[size_t(r * _columns + c0)];
             i < _cellStart[size_t(r * _columns + c1 + 1)]; ++i)
            if (Touches(_entries[i], area)) visit(_entries[i]);
    return true;
}

void EnemyGrid::Query(const Sphere& area, std::vector<Found>& found) {
    found.clear();
    _hits.clear();
    ForEachNear(area, [&](const Entry& e) { _hits.push_back(e); });
    std::sort(_hits.begin(), _hits.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& h : _hits) {
        const Proxy& p = _proxies[size_t(h.proxy)];
        found.push_back({p.enemy, p.self.GetHandle()});
    }
}

// The listed are stamped, the area's enemies seen against the stamps, and what is left unstamped
// (or stamped and not seen again) has left: no search per enemy.
void EnemyGrid::Sense(const Sphere& area, std::vector<Listed>& listed, std::vector<Listed>& entered,
                      std::vector<Listed>& left) {
    entered.clear();
    left.clear();
    if (_stamp > std::numeric_limits<uint32_t>::max() - 2) {
        std::fill(_marks.begin(), _marks.end(), 0u);
        _stamp = 0;
    }
    const uint32_t stamp = _stamp += 2, seen = stamp + 1;
    for (const Listed& l : listed)
        if (Holds(l)) _marks[size_t(l.proxy)] = stamp;
    _hits.clear();
    ForEachNear(area, [&](const Entry& e) {
        uint32_t& mark = _marks[size_t(e.proxy)];
        if (mark == stamp)
            mark = seen;
        else if (mark != seen)
            _hits.push_back(e);
    });
    std::erase_if(listed, [&](const Listed& l) {
        if (Holds(l) && _marks[size_t(l.proxy)] == seen) return false;
        left.push_back(l);
        return true;
    });
    std::sort(_hits.begin(), _hits.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& h : _hits) {
        const Listed l{_proxies[size_t(h.proxy)].self, h.proxy, h.order};
        listed.push_back(l);
        entered.push_back(l);
    }
}

// Exact, between balls; an enemy that left since the sort is gone already.
bool EnemyGrid::Touches(const Entry& entry, const Sphere& area) const {
    // Height counts here, though the cells ignore it.
    const glm::vec3 d = entry.body.center - area.center;
    const float reach = area.radius + entry.body.radius;
    return glm::dot(d, d) <= reach * reach && _proxies[size_t(entry.proxy)].order == entry.order;
}

void EnemyGrid::LateUpdate() {
    Rebuild();
    Sorted.Raise(*this);
}

}  // namespace TD

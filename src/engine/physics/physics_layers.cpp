/*
 * Stores the layer names and the collision matrix. Row does no range check, so callers test the
 * index or loop within bounds first. SetIgnore writes both rows of a pair, keeping the matrix
 * symmetric, so Collide reads just one.
 */
#include "engine/physics/physics_layers.h"

namespace engine {

namespace {
const std::string kNoName;
}  // namespace

PhysicsLayers::PhysicsLayers() {
    for (int i = 0; i < kCount; ++i) names_[Row(i)] = BuiltInName(i);
    collides_.fill(~0u);
}

const PhysicsLayers& PhysicsLayers::Defaults() {
    static const PhysicsLayers defaults;
    return defaults;
}

const std::string& PhysicsLayers::BuiltInName(int layer) {
    static const std::array<std::string, 6> builtIn{"Default", "TransparentFX", "Ignore Raycast",
                                                    "",        "Water",         "UI"};
    return layer >= 0 && layer < int(builtIn.size()) ? builtIn[Row(layer)] : kNoName;
}

void PhysicsLayers::SetName(int layer, std::string name) {
    if (Valid(layer)) names_[Row(layer)] = std::move(name);
}

void PhysicsLayers::SetNames(const std::vector<std::string>& names) {
    for (int i = 0; i < kCount; ++i) {
        // The fallback also undoes earlier renames: passing only "Ground" names layer 0, puts
        // "Water" back on layer 4 and clears layer 8.
        const bool given = i < int(names.size()) && !names[Row(i)].empty();
        names_[Row(i)] = given ? names[Row(i)] : BuiltInName(i);
    }
}

const std::string& PhysicsLayers::Name(int layer) const {
    return Valid(layer) ? names_[Row(layer)] : kNoName;
}

int PhysicsLayers::Find(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty search would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[Row(i)] == name) return i;
    return -1;
}

uint32_t PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
    uint32_t mask = 0;
    // An unknown name gives -1, for which Bit is 0. With the built-in names, "Default" and "Water"
    // give 1 | 16 = 17.
    for (std::string_view n : names) mask |= Bit(Find(n));
    return mask;
}

void PhysicsLayers::SetIgnore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    if (ignore) {
        collides_[Row(a)] &= ~Bit(b);
        collides_[Row(b)] &= ~Bit(a);
    } else {
        collides_[Row(a)] |= Bit(b);
        collides_[Row(b)] |= Bit(a);
    }
}

bool PhysicsLayers::Collide(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return true;
    return (collides_[Row(a)] & Bit(b)) != 0;
}

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The 32 named layers and which pairs of them collide.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    PhysicsLayers();
    // The built-in names and an all-colliding matrix.
    static const PhysicsLayers& Defaults();

    void SetName(int layer, std::string name);
    // names[i] names layer i; an empty entry leaves a built-in name in place and clears any other.
    void SetNames(const std::vector<std::string>& names);
    // Empty for an unnamed or out-of-range layer.
    const std::string& Name(int layer) const;
    // -1 when no layer has that name.
    int Find(std::string_view name) const;
    // Unknown names add nothing.
    uint32_t Mask(std::initializer_list<std::string_view> names) const;

    void SetIgnore(int a, int b, bool ignore);
    bool Collide(int a, int b) const;

    static bool Valid(int layer) { return layer >= 0 && layer < kCount; }
    static uint32_t Bit(int layer) { return Valid(layer) ? 1u << layer : 0u; }
    static size_t Row(int layer) { return static_cast<size_t>(layer); }  // callers check Valid first

private:
    static const std::string& BuiltInName(int layer);

    std::array<std::string, kCount> names_;
    std::array<uint32_t, kCount> collides_;  // bit b of row a: layers a and b collide
};

}  // namespace engine

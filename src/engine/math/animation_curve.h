#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// A keyed float curve, cubic Hermite between keys. Tangents are slopes in value per unit of time.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
        // Without tangents a key takes the slope between its neighbours (at an end, of its segment).
        bool hasTangents = false;
        friend bool operator==(const Key&, const Key&) = default;
    };

    AnimationCurve() = default;
    // Keeps the keys in the given order; call Validate before trusting content-made keys.
    explicit AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    static AnimationCurve Constant(float value);

    // Exact key value at a key time, end values outside the keyed range, 0 without keys.
    float Evaluate(float t) const;

    // Inserts in time order and returns the index, or -1 (nothing added) if a key has that time.
    int AddKey(const Key& key);
    int AddKey(float time, float value) { return AddKey(Key{time, value}); }

    const std::vector<Key>& Keys() const { return keys_; }
    float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // False, with the reason in *why when given, if key times are not strictly increasing.
    bool Validate(std::string* why) const;

private:
    float InTangent(size_t i) const;
    float OutTangent(size_t i) const;
    float AutoTangent(size_t i) const;

    std::vector<Key> keys_;
};

}  // namespace engine

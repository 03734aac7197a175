#pragma once

#include <cmath>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// How a value type travels through a tween: packed into a vec4, with a mask of the components
// it uses. Integers are tweened as reals and rounded on the way out.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static constexpr uint8_t kAxes = 0b0001;
    static glm::vec4 Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};

template <>
struct TweenValue<int> {
    static constexpr uint8_t kAxes = 0b0001;
    static glm::vec4 Pack(int v) { return {float(v), 0, 0, 0}; }
    static int Unpack(const glm::vec4& v) { return int(std::lround(v.x)); }
};

template <>
struct TweenValue<glm::vec2> {
    static constexpr uint8_t kAxes = 0b0011;
    static glm::vec4 Pack(const glm::vec2& v) { return {v, 0, 0}; }
    static glm::vec2 Unpack(const glm::vec4& v) { return glm::vec2(v); }
};

template <>
struct TweenValue<glm::vec3> {
    static constexpr uint8_t kAxes = 0b0111;
    static glm::vec4 Pack(const glm::vec3& v) { return {v, 0}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return glm::vec3(v); }
};

template <>
struct TweenValue<glm::vec4> {
    static constexpr uint8_t kAxes = 0b1111;
    static glm::vec4 Pack(const glm::vec4& v) { return v; }
    static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};

}  // namespace engine

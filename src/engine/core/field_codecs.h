#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/load_context.h"
#include "engine/core/type_registry.h"

namespace engine {

// Names for enumerations read from content. Specialise with a list of {name, value} pairs; without
// one, content writes the number.
template <class E>
struct EnumNames {
    static constexpr std::pair<const char*, E>* names = nullptr;
    static constexpr size_t count = 0;
};

template <class F>
struct FieldCodec {
    static void Read(F& out, const nlohmann::json& j, LoadContext& ctx) {
        if constexpr (std::is_same_v<F, bool>) {
            if (j.is_boolean()) out = j.get<bool>();
            else if (j.is_number_integer()) out = j.get<int>() != 0;
            else ctx.Fail("expected true or false");
        } else if constexpr (std::is_enum_v<F>) {
            if (j.is_number_integer()) {
                out = static_cast<F>(j.get<int>());
                return;
            }
            if (j.is_string()) {
                for (size_t i = 0; i < EnumNames<F>::count; ++i)
                    if (j.get<std::string>() == EnumNames<F>::names[i].first) {
                        out = EnumNames<F>::names[i].second;
                        return;
                    }
            }
            ctx.Fail("unknown enumeration value " + j.dump());
        } else if constexpr (std::is_integral_v<F>) {
            if (!j.is_number_integer()) ctx.Fail("expected an integer, got " + j.dump());
            out = j.get<F>();
        } else if constexpr (std::is_floating_point_v<F>) {
            if (!j.is_number()) ctx.Fail("expected a number, got " + j.dump());
            out = j.get<F>();
        } else if constexpr (std::is_same_v<F, std::string>) {
            if (!j.is_string()) ctx.Fail("expected a string, got " + j.dump());
            out = j.get<std::string>();
        } else if constexpr (Describable<F>) {
            ReadRecord(out, j, ctx);
        } else {
            static_assert(sizeof(F) == 0, "no content codec for this field type");
        }
    }

    static void ReadRecord(F& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object, got " + j.dump());
        const TypeInfo& info = TypeRegistry::Record<F>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* f = info.FindField(it.key());
            if (!f) ctx.Fail("unknown field " + it.key());
            f->read(&out, it.value(), ctx);
        }
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static void Read(glm::vec<N, float, glm::defaultp>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() != N) ctx.Fail("expected a list of " + std::to_string(N) + " numbers");
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[i].is_number()) ctx.Fail("expected numbers, got " + j.dump());
            out[i] = j[i].get<float>();
        }
    }
};

template <class F>
struct FieldCodec<std::vector<F>> {
    static void Read(std::vector<F>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list, got " + j.dump());
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<F>::Read(out[i], j[i], ctx);
    }
};

}  // namespace engine

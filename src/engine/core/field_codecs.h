#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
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
    // With the defaults of null and 0 the lookup loop in FieldCodec runs zero times, so an
    // enumeration without a specialisation rejects every string.
    static constexpr std::pair<const char*, E>* names = nullptr;
    static constexpr size_t count = 0;
};

// A JSON number as T, or a content error when it does not fit T: the cast would wrap an integer
// (3000000000 into a negative count) or be undefined for a float beyond ±3.4e38.
template <class T>
T NumberAs(const nlohmann::json& j, LoadContext& ctx) {
    if constexpr (std::is_floating_point_v<T>) {
        const double v = j.get<double>();
        if (!(std::abs(v) <= double(std::numeric_limits<T>::max())))
            ctx.Fail(fmt::format("{} does not fit the field's {}-bit number", j.dump(), 8 * sizeof(T)));
        return static_cast<T>(v);
    } else {
        const bool fits = j.is_number_unsigned()
                              ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max())
                              : std::in_range<T>(j.get<int64_t>());
        if (!fits)
            ctx.Fail(fmt::format("{} does not fit the field's {}-bit integer", j.dump(), 8 * sizeof(T)));
        return j.get<T>();
    }
}

template <class F>
struct FieldCodec {
    static void Read(F& out, const nlohmann::json& j, LoadContext& ctx) {
        if constexpr (std::is_same_v<F, bool>) {
            if (j.is_boolean())
                out = j.get<bool>();
            else if (j.is_number_integer())
                out = NumberAs<int64_t>(j, ctx) != 0;
            else
                ctx.Fail("expected true or false");
        } else if constexpr (std::is_enum_v<F>) {
            if (j.is_number_integer()) {
                out = static_cast<F>(NumberAs<std::underlying_type_t<F>>(j, ctx));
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
            out = NumberAs<F>(j, ctx);
        } else if constexpr (std::is_floating_point_v<F>) {
            if (!j.is_number()) ctx.Fail("expected a number, got " + j.dump());
            out = NumberAs<F>(j, ctx);
        } else if constexpr (std::is_same_v<F, std::string>) {
            if (!j.is_string()) ctx.Fail("expected a string, got " + j.dump());
            out = j.get<std::string>();
        } else if constexpr (Describable<F>) {
            ReadRecord(out, j, ctx);
        } else {
            static_assert(sizeof(F) == 0, "no content codec for this field type");
        }
    }

    // Walks the keys present in the JSON, not the fields of the type, so a field left out keeps
    // the value it had before the call. A misspelt key fails the load instead of being ignored.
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
        if (!j.is_array() || j.size() != N) ctx.Fail(fmt::format("expected a list of {} numbers", N));
        for (glm::length_t i = 0; i < N; ++i) {
            const nlohmann::json& number = j[static_cast<size_t>(i)];
            if (!number.is_number()) ctx.Fail("expected numbers, got " + j.dump());
            out[i] = NumberAs<float>(number, ctx);
        }
    }
};

template <class F>
struct FieldCodec<std::vector<F>> {
    static void Read(std::vector<F>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list, got " + j.dump());
        out.clear();
        // Sized once before any element is read, because a Ref element hands its address to
        // ResolveLater; growing the list during the loop would move elements already waiting to be
        // bound. Clearing first gives record elements their default values, so keys they omit do
        // not inherit from the old list.
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<F>::Read(out[i], j[i], ctx);
    }
};

}  // namespace engine

// ---- Content references, colours, rotations, curves, maps ----

#include <map>

#include "engine/core/asset.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

class AnimationCurve;
class EventList;
class TemplateRef;

namespace detail {
template <class T>
std::string RegisteredName() {
    // Used for error messages: a type that was never registered still gets a name, though one in
    // the implementation's own spelling.
    const TypeInfo* info = TypeRegistry::Instance().Find(typeid(T));
    return info ? info->name : std::string(typeid(T).name());
}
}  // namespace detail

// An object path ("/World/Tree" from the scene root, "Body/Arm" from the node being read, "." the
// node itself, ".." its parent), bound once the whole file is built. A component type takes the
// first such component on the object.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected an object path, got " + j.dump());
        // The callback runs after Read has returned. It uses only the field and the context, never
        // the JSON value, so both of those must still be alive at that point. A missing component
        // is therefore reported during binding, not while the field is read.
        ctx.ResolveLater(j.get<std::string>(), [&](GameObject& g) {
            if constexpr (std::is_same_v<T, GameObject>) {
                out = Ref<T>(&g);
            } else if constexpr (std::is_same_v<T, Transform>) {
                out = Ref<T>(&g.transform());
            } else {
                static_assert(std::is_base_of_v<Behaviour, T>,
                              "Ref fields name objects, transforms or components");
                T* c = g.GetComponent<T>();
                if (!c) ctx.Fail("object \"" + g.Name() + "\" has no " + detail::RegisteredName<T>());
                out = Ref<T>(c);
            }
        });
    }
};

// A data asset by name, loaded on first use.
template <class T>
requires std::derived_from<T, Asset>
struct FieldCodec<T*> {
    static void Read(T*& out, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected an asset name, got " + j.dump());
        // Asked for as a plain Asset so that the cast below decides whether the type fits. That
        // lets a wrong type be reported with both the actual and the expected type name.
        Asset& asset = ctx.FindAsset(j.get<std::string>(), typeid(Asset));
        out = dynamic_cast<T*>(&asset);
        if (!out) {
            const TypeInfo* actual = TypeRegistry::Instance().Find(typeid(asset));
            ctx.Fail("asset \"" + asset.Name() + "\" is a " + (actual ? actual->name : "data asset") +
                     ", not a " + detail::RegisteredName<std::remove_cv_t<T>>());
        }
    }
};

template <class V>
struct FieldCodec<std::map<std::string, V>> {
    static void Read(std::map<std::string, V>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object, got " + j.dump());
        out.clear();
        // Indexing creates a default value for each key and reads into it in place. Map nodes do
        // not move on insertion, so references waiting in ResolveLater stay valid as later keys
        // are added.
        for (auto it = j.begin(); it != j.end(); ++it) FieldCodec<V>::Read(out[it.key()], it.value(), ctx);
    }
};

// A list of four numbers, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<glm::vec4> {
    // This full specialisation takes precedence over the float vector codec above, which would
    // otherwise match four components and accept only a list. It must be visible before a vec4
    // field's codec is first used.
    static void Read(glm::vec4& out, const nlohmann::json& j, LoadContext& ctx);
};

// Euler angles in degrees, as a node's "rotation".
template <>
struct FieldCodec<glm::quat> {
    static void Read(glm::quat& out, const nlohmann::json& j, LoadContext& ctx);
};

// An easing equation by its name ("OutBack").
enum class Ease;
template <>
struct FieldCodec<Ease> {
    static void Read(Ease& out, const nlohmann::json& j, LoadContext& ctx);
};

// Keys [time, value] or [time, value, inTangent, outTangent], times increasing.
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(AnimationCurve& out, const nlohmann::json& j, LoadContext& ctx);
};

// A template name, checked to exist.
template <>
struct FieldCodec<TemplateRef> {
    static void Read(TemplateRef& out, const nlohmann::json& j, LoadContext& ctx);
};

// [{"target": path, "component": type?, "op": name, "arg": value?}, …]
template <>
struct FieldCodec<EventList> {
    static void Read(EventList& out, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace engine

#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Asset;
class Behaviour;
class LoadContext;
template <class... Args>
class Event;

// The argument of an operation called by name from content (an animation event, an event list).
using OpArg = std::variant<std::monostate, bool, int, float, std::string>;

template <class F>
struct FieldCodec;  // Read(F&, const json&, LoadContext&); see field_codecs.h

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const nlohmann::json& value, LoadContext& ctx)> read;
};

struct OperationInfo {
    std::string name;
    std::function<void(void* self, const OpArg& arg)> call;
};

// An event the class raises, named so that the list of components can show it; nothing looks
// events up at run time.
struct EventInfo {
    std::string name;
    // One event on each component, or one the whole class shares.
    bool perComponent = true;
};

struct TypeInfo;
// Out of line: inlined into every Describe, GCC's bounds check misreads the name's move.
void AddEventInfo(TypeInfo& info, const char* name, bool perComponent);

// What content and the engine know of one registered class.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    int executionOrder = 0;
    std::function<std::unique_ptr<Behaviour>()> createComponent;
    std::function<std::unique_ptr<Asset>()> createAsset;
    std::function<void*(Behaviour*)> fromBehaviour;  // down-cast for operations
    std::function<void*(Asset*)> fromAsset;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<EventInfo> events;
    // The frame steps (Runtime's phase bits) its instances turned out not to have, learned as they run.
    mutable uint8_t missingSteps = 0;

    const FieldInfo* FindField(std::string_view n) const;
    const OperationInfo* FindOperation(std::string_view n) const;
};

// The values (or list lengths) a content field accepts, both ends included.
struct Range {
    int64_t min;
    int64_t max;
};
// A content error when `value` lies outside `range`. Out of line, as LoadContext is only declared here.
void CheckRange(int64_t value, Range range, LoadContext& ctx);
// Reads one content field into `self`. An error of the JSON or standard library thrown on the way (a
// codec asking a value for what it does not hold) is a content error naming the field, like the rest.
void ReadField(const FieldInfo& field, void* self, const nlohmann::json& value, LoadContext& ctx);

// Registers a class's content fields, named operations and events, one statement each:
//   static void Describe(engine::Fields<Blinker>& f) {
//       f.Field("Target", &Blinker::Target);
//       f.Op("Flash", &Blinker::Flash);
//       f.Event("Flashed", &Blinker::Flashed);
//   }
template <class T>
class Fields {
public:
    explicit Fields(TypeInfo& info) : info_(info) {}

    template <class F, class C>
    requires std::derived_from<T, C>
    void Field(const char* name, F C::*member) {
        info_.fields.push_back({name, [member](void* self, const nlohmann::json& j, LoadContext& ctx) {
                                    FieldCodec<F>::Read(static_cast<C&>(*static_cast<T*>(self)).*member, j,
                                                        ctx);
                                }});
    }

    // As above, and the value (a list: its length) must lie within the range; anything else is a
    // content error naming the field, for values the game cannot run with:
    //   f.Field("Count", &Wave::Count, engine::Range{1, 10000});
    template <class F, class C>
    requires std::derived_from<T, C>
    void Field(const char* name, F C::*member, Range range) {
        info_.fields.push_back({name, [member, range](void* self, const nlohmann::json& j, LoadContext& ctx) {
                                    F& field = static_cast<C&>(*static_cast<T*>(self)).*member;
                                    FieldCodec<F>::Read(field, j, ctx);
                                    int64_t v = 0;
                                    if constexpr (std::is_integral_v<F>)
                                        v = int64_t(field);
                                    else
                                        v = int64_t(field.size());
                                    CheckRange(v, range, ctx);
                                }});
    }

    // A field of a part the class holds, under the class's own name in content:
    //   f.Field("Icon", &Blinker::Look, &Look::Icon);
    template <class P, class C, class Next, class... Rest>
    requires std::derived_from<T, C>
    void Field(const char* name, P C::*part, Next next, Rest... rest) {
        info_.fields.push_back(
            {name, [part, next, rest...](void* self, const nlohmann::json& j, LoadContext& ctx) {
                 auto& field = Member(static_cast<C&>(*static_cast<T*>(self)).*part, next, rest...);
                 FieldCodec<std::remove_cvref_t<decltype(field)>>::Read(field, j, ctx);
             }});
    }

    template <class C>
    requires std::derived_from<T, C>
    void Op(const char* name, void (C::*fn)()) {
        info_.operations.push_back(
            {name, [fn](void* self, const OpArg&) { (static_cast<C&>(*static_cast<T*>(self)).*fn)(); }});
    }
    template <class C, class A>
    requires std::derived_from<T, C>
    void Op(const char* name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.operations.push_back({name, [fn](void* self, const OpArg& arg) {
                                        (static_cast<C&>(*static_cast<T*>(self)).*fn)(Convert<Arg>(arg));
                                    }});
    }

    // An event member of each component, or a class-wide (static) one.
    template <class C, class... A>
    requires std::derived_from<T, C>
    void Event(const char* name, engine::Event<A...> C::*) { AddEventInfo(info_, name, true); }
    template <class... A>
    void Event(const char* name, engine::Event<A...>*) {
        AddEventInfo(info_, name, false);
    }

    // Takes over the fields, operations and events a base class describes.
    template <class B>
    requires std::derived_from<T, B>
    void Inherit() {
        TypeInfo base;
        Fields<B> sub(base);
        B::Describe(sub);
        for (auto& f : base.fields)
            info_.fields.push_back(
                {f.name, [r = f.read](void* self, const nlohmann::json& j, LoadContext& ctx) {
                     r(static_cast<B*>(static_cast<T*>(self)), j, ctx);
                 }});
        for (auto& o : base.operations)
            info_.operations.push_back({o.name, [c = o.call](void* self, const OpArg& a) {
                                            c(static_cast<B*>(static_cast<T*>(self)), a);
                                        }});
        info_.events.insert(info_.events.end(), base.events.begin(), base.events.end());
    }

private:
    template <class O, class M, class... Rest>
    static auto& Member(O& object, M member, Rest... rest) {
        if constexpr (sizeof...(Rest) == 0)
            return object.*member;
        else
            return Member(object.*member, rest...);
    }
    template <class Arg>
    static Arg Convert(const OpArg& a) {
        if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* s = std::get_if<std::string>(&a)) return *s;
            return {};
        } else {
            if (auto* v = std::get_if<int>(&a)) return static_cast<Arg>(*v);
            if (auto* v = std::get_if<float>(&a)) return static_cast<Arg>(*v);
            if (auto* v = std::get_if<bool>(&a)) return static_cast<Arg>(*v);
            return Arg{};
        }
    }
    TypeInfo& info_;
};

template <class T>
concept Describable = requires(Fields<T>& f) {
    T::Describe(f);
};

// Every class content can name. Registration is explicit (one call per class at start-up) so no
// class silently drops out of a static library.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    // `executionOrder` fixes creation, start and per-frame order in a scene: lower goes first.
    template <class T>
    TypeInfo& RegisterComponent(std::string name, int executionOrder = 0) {
        TypeInfo& info = Add<T>(std::move(name));
        info.executionOrder = executionOrder;
        info.createComponent = [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); };
        info.fromBehaviour = [](Behaviour* b) -> void* { return static_cast<T*>(b); };
        return info;
    }
    template <class T>
    TypeInfo& RegisterAsset(std::string name) {
        TypeInfo& info = Add<T>(std::move(name));
        info.createAsset = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
        info.fromAsset = [](Asset* a) -> void* { return static_cast<T*>(a); };
        return info;
    }
    // A plain record read field by field (a wave, a cost); it needs a Describe.
    template <class T>
    static const TypeInfo& Record() {
        static const TypeInfo info = [] {
            TypeInfo i;
            i.type = typeid(T);
            Fields<T> f(i);
            T::Describe(f);
            return i;
        }();
        return info;
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    int ExecutionOrderOf(std::type_index type) const;
    // Calls a named operation of a component; false (and a log line) if it has none of that name.
    bool CallOperation(Behaviour& component, std::string_view operation, const OpArg& arg) const;
    std::vector<const TypeInfo*> All() const;

private:
    template <class T>
    TypeInfo& Add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        if constexpr (Describable<T>) {
            Fields<T> f(*info);
            T::Describe(f);
        }
        return Insert(std::move(info));
    }
    TypeInfo& Insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
#include "engine/core/field_codecs.h"

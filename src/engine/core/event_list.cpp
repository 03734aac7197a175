/*
 * Reads authored calls from JSON, binds them to objects and runs them. Reading has two stages:
 * names and arguments are checked straight away, while targets wait for ResolveLater, because the
 * objects they name may not be built yet. Invoke then runs the bound calls before raising the
 * event for code listeners. Content mistakes fail while loading, whereas a target or component
 * gone by the time of a call is skipped silently.
 */
#include "engine/core/event_list.h"

#include <fmt/format.h>

#include "engine/core/field_codecs.h"

namespace engine {
namespace {

bool IsObjectOperation(std::string_view op) {
    return op == "SetActive";
}

OpArg ArgFrom(const nlohmann::json& j, LoadContext& ctx, const std::string& where) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return j.get<bool>();
    // Must come before the general number test, which accepts integers too: 3 is stored as an int,
    // 3.0 as a float.
    if (j.is_number_integer()) return NumberAs<int>(j, ctx);
    if (j.is_number()) return NumberAs<float>(j, ctx);
    if (!j.is_string()) ctx.Fail(where + "\"arg\" must be a bool, number or string, got " + j.dump());
    return j.get<std::string>();
}

Behaviour* FindComponent(const GameObject& g, std::string_view type) {
    // The first match in component order wins, and the name must equal the registered one exactly,
    // so a base type's name does not match.
    for (const auto& c : g.Components())
        if (!c->IsDestroying() && c->TypeName() == type) return c.get();
    return nullptr;
}

std::string Text(const nlohmann::json& call, const char* key, LoadContext& ctx, const std::string& where) {
    const auto it = call.find(key);
    if (it == call.end()) return {};
    if (!it->is_string()) ctx.Fail(fmt::format("{}\"{}\" must be a string, got {}", where, key, it->dump()));
    return it->get<std::string>();
}

EventList::Call ReadCall(const nlohmann::json& j, LoadContext& ctx, const std::string& where,
                         std::string& target) {
    if (!j.is_object()) ctx.Fail(where + "expected an object, got " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
            ctx.Fail(where + "unknown key \"" + it.key() + "\"");
    EventList::Call call{nullptr, Text(j, "component", ctx, where), Text(j, "op", ctx, where), {}};
    if (call.operation.empty()) ctx.Fail(where + "needs an \"op\"");
    target = Text(j, "target", ctx, where);
    if (target.empty()) ctx.Fail(where + "needs a \"target\" object path");
    // A missing "arg" reads as null and so becomes an empty argument.
    call.arg = ArgFrom(j.value("arg", nlohmann::json()), ctx, where);
    if (call.component.empty()) {
        if (!IsObjectOperation(call.operation))
            ctx.Fail(where + "objects have no operation \"" + call.operation + "\" (name a \"component\")");
        // Run takes the bool out with std::get, which throws on any other type, so calls given to
        // AddCall must hold one too.
        if (!std::holds_alternative<bool>(call.arg))
            ctx.Fail(where + "SetActive needs \"arg\": true or false");
        return call;
    }
    // Type and operation can be checked now, without the target; whether the target has such a
    // component is checked on binding.
    const TypeInfo* info = TypeRegistry::Instance().Find(call.component);
    if (!info || !info->createComponent)
        ctx.Fail(where + "unknown component type \"" + call.component + "\"");
    if (!info->FindOperation(call.operation))
        ctx.Fail(where + call.component + " has no operation \"" + call.operation + "\"");
    return call;
}

}  // namespace

Subscription EventList::AddListener(std::function<void()> listener) {
    if (!listeners_) listeners_ = std::make_unique<Event<>>();  // moved from
    return listeners_->Subscribe(std::move(listener));
}

void EventList::Invoke() {
    // A copy: a called operation may add calls to this very list.
    const std::vector<Call> calls = calls_;
    for (const Call& call : calls) Run(call);
    if (listeners_) listeners_->Raise();
}

void EventList::Run(const Call& call) {
    GameObject* target = call.target.Get();
    if (!target) return;
    if (call.component.empty()) {
        if (call.operation == "SetActive") target->SetActive(std::get<bool>(call.arg));
        return;
    }
    // Looked up on every run rather than kept, so no pointer to a removed component is held.
    if (Behaviour* c = FindComponent(*target, call.component))
        TypeRegistry::Instance().CallOperation(*c, call.operation, call.arg);
}

void FieldCodec<EventList>::Read(EventList& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of calls, got " + j.dump());
    out.calls_.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string where = fmt::format("call {}: ", i + 1);
        std::string target;
        out.calls_.push_back(ReadCall(j[i], ctx, where, target));
        // Captures the list and an index, not a pointer to the call, since later push_backs may
        // move the elements. The list was cleared and gets one call per JSON entry, so index i
        // matches entry i, shown to authors as call i + 1. The list itself must stay in place
        // until the paths are bound.
        ctx.ResolveLater(std::move(target), [&out, &ctx, i, where](GameObject& g) {
            EventList::Call& call = out.calls_[i];
            if (!call.component.empty() && !FindComponent(g, call.component))
                ctx.Fail(where + "object \"" + g.Name() + "\" has no " + call.component);
            call.target = Ref<GameObject>(&g);
        });
    }
}

}  // namespace engine

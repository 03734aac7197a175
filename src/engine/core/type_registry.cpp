/*
 * Stores what is known of each registered class and looks it up by name or by C++ type. The
 * templates in the header build a TypeInfo, Insert takes ownership and indexes it, and loading
 * then goes through ReadField while named calls go through CallOperation. Objects travel as void*,
 * so each must be cast to its registered class first.
 */
#include "engine/core/type_registry.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/load_context.h"
#include "engine/core/log.h"

namespace engine {

void AddEventInfo(TypeInfo& info, const char* name, bool perComponent) {
    info.events.push_back({name, perComponent});
}

// Runs after the codec has stored the value, so the field already holds it when the check fails.
// With Range{1, 10000}, 0 reports "0 is outside 1..10000".
void CheckRange(int64_t value, Range range, LoadContext& ctx) {
    if (value < range.min || value > range.max)
        ctx.Fail(std::to_string(value) + " is outside " + std::to_string(range.min) + ".." +
                 std::to_string(range.max));
}

// Drops the JSON library's bracketed prefix, so "[json.exception.type_error.302] type must be
// string" keeps only the part after "] ". Other messages pass unchanged.
std::string ErrorText(const std::exception& e) {
    std::string text = e.what();
    if (const size_t close = text.find("] ");
        text.starts_with("[json.exception") && close != std::string::npos)
        text.erase(0, close + 2);
    return text;
}

void ReadField(const FieldInfo& field, void* self, const nlohmann::json& value, LoadContext& ctx) {
    try {
        field.read(self, value, ctx);
    } catch (const nlohmann::json::exception& e) {
        ctx.Fail(ErrorText(e));
    } catch (const std::logic_error& e) {
        ctx.Fail(ErrorText(e));
    }
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    // Registering twice (several test fixtures) keeps the first.
    if (auto it = byType_.find(info->type); it != byType_.end()) return *it->second;
    // Taken before the move empties info. The object stays at this address as types_ grows, which
    // keeps the map entries and returned references valid.
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// An unregistered type gets 0, the same as the default order.
int TypeRegistry::ExecutionOrderOf(std::type_index type) const {
    const TypeInfo* info = Find(type);
    return info ? info->executionOrder : 0;
}

bool TypeRegistry::CallOperation(Behaviour& component, std::string_view operation, const OpArg& arg) const {
    const TypeInfo* info = Find(typeid(component));
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    if (!op) {
        Log::Warning("{} has no operation {}", info ? info->name : "component", operation);
        return false;
    }
    // The operation casts the void* straight back to its class, so fromBehaviour must adjust the
    // pointer first. An argument of another type is converted by the operation: int 3 reaches a
    // float parameter as 3.0.
    op->call(info->fromBehaviour(&component), arg);
    return true;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/template_ref.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Copies of templates that one owner hands out and takes back (an arena's projectiles and health
// bars), so a steady battle makes no objects: a template's copies grow only while more of them are
// in use at once than ever before. Idle copies sleep inactive at the scene root; they go with the
// pool's object.
class TemplatePool final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TemplatePool>&) {}
    // The pool on an object, made on first use.
    static TemplatePool& Of(engine::GameObject& owner);

    // An idle copy or a new one, inactive under parent: the caller places it and wakes it.
    // nullptr when no template is set.
    engine::GameObject* Take(const engine::TemplateRef& prefab, engine::Transform* parent = nullptr);
    // Puts a copy to rest; twice is harmless. False for an object this pool did not make, which
    // the caller disposes of itself.
    bool GiveBack(engine::GameObject& copy);
    // Living copies of a template, idle or in use; how many are in use; how many times one was
    // handed out.
    size_t Copies(std::string_view templateName) const;
    size_t InUse(std::string_view templateName) const;
    size_t Taken(std::string_view templateName) const;

private:
    struct Copy {
        engine::Ref<engine::GameObject> gob;
        uint64_t id;
        uint32_t shelf;
        bool idle;
    };
    struct Shelf {
        engine::TemplateRef prefab;
        std::vector<uint32_t> idle;  // slots in _copies
        size_t taken = 0;
    };

    void OnDestroy() override;
    uint32_t ShelfOf(const engine::TemplateRef& prefab);
    const Shelf* Find(std::string_view templateName) const;
    uint32_t Make(uint32_t shelf, engine::Transform* parent);

    std::vector<Shelf> _shelves;
    std::vector<Copy> _copies;
    // Instance id -> slot, written once per copy made.
    std::unordered_map<uint64_t, uint32_t> _slotOf;
};

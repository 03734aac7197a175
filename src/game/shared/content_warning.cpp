/*
 * Formats content warnings for the engine log, for scene objects and for data assets.
 */
#include "game/shared/content_warning.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

void ContentWarning(const engine::GameObject& object, std::string_view component, std::string_view what) {
    std::string path = object.Name();
    // Walks up to the root, putting each parent in front: "Crate" becomes "Yard/Crate", then
    // "World/Yard/Crate".
    for (const engine::Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    engine::Log::Warning("Content warning: {}/{}: {}", path, component, what);
}

void ContentWarning(std::string_view kind, std::string_view name, std::string_view what) {
    engine::Log::Warning("Content warning: {} {}: {}", kind, name, what);
}

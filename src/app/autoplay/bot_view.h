#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

class Resource;

namespace app {

// What the bot may look at: objects, their places on screen, stored counts. Nothing here acts.
class BotView {
public:
    // The enabled components of a type on active objects of the world.
    template <class T>
    static std::vector<T*> Active() {
        std::vector<T*> out;
        for (T* t : engine::Runtime::Current().ActiveScene().FindObjectsOfType<T>())
            if (t->Enabled() && t->gameObject().ActiveInHierarchy()) out.push_back(t);
        return out;
    }
    static std::string PathOf(const engine::GameObject& g);
    // An active object by path, in the world or the persistent scene; nullptr otherwise.
    static engine::GameObject* Find(const std::string& path);
    static bool Shown(const std::string& path) { return Find(path) != nullptr; }
    // Percent of the screen, (0, 0) top-left: a UI element's centre, or a world point through the
    // main camera; nothing when off the screen.
    static std::optional<glm::vec2> OnScreen(const engine::GameObject& g);
    static std::optional<glm::vec2> OnScreen(const glm::vec3& world);
    // The ground point under a screen point (percent) on a physics layer, if it hits one.
    static std::optional<glm::vec3> GroundUnder(glm::vec2 at, int layer);
    static int32_t Held(const ::Resource* r);
    static int64_t Stored(const char* resource);
    static int PrefInt(const std::string& key);
    static glm::vec3 CharacterPosition();
    static float GroundDistance(const glm::vec3& a, const glm::vec3& b);
};

}  // namespace app

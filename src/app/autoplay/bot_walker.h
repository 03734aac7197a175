#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace app {

class BotHands;

// Gets the character about the world's map with the joystick. The map is a home field with
// fenced-off parts beyond it, each entered through one gap; a walk from one part to another goes
// out through its gap to the home field and in through the other's.
class BotWalker {
public:
    // One part of the map: where it lies on the ground and how it is entered from home: walks to
    // named waypoints with their reach, then a push of the stick (x, z, seconds) through the gap.
    struct Part {
        std::string_view name;
        float minX, maxX, minZ, maxZ;
        std::vector<std::pair<std::string_view, float>> waypoints;
        glm::vec3 push;  // stick direction on the ground (x, z) and seconds
    };
    static const std::vector<Part>& Parts();
    // The part a ground point lies in; "" for home.
    static std::string_view PartAt(const glm::vec3& p);

    explicit BotWalker(BotHands& hands) : hands_(hands) {}

    // To within reach of the object, through the gaps on the way.
    bool WalkTo(const engine::GameObject& target, float reach);
    bool WalkToPart(std::string_view part);
    // Straight at this very object with the stick, re-aimed each step; for one of many objects
    // that share its name. Fails when it stops getting closer.
    bool SteerTo(const engine::GameObject& target, float reach, const std::function<bool()>& arrived = {});
    // A target it failed to reach stays skipped until Forgive.
    bool Unreachable(const engine::GameObject& g) const;
    void MarkUnreachable(engine::GameObject& g);
    void Forgive() { unreachable_.clear(); }
    size_t UnreachableCount() const { return unreachable_.size(); }

private:
    bool WalkToPoint(std::string_view path, float reach);

    BotHands& hands_;
    std::vector<engine::Ref<engine::GameObject>> unreachable_;
};

}  // namespace app

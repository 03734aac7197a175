#include "app/autoplay/bot_walker.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_view.h"
#include "app/program.h"

namespace app {
namespace {

const BotWalker::Part* PartNamed(std::string_view name) {
    for (const BotWalker::Part& p : BotWalker::Parts())
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

const std::vector<BotWalker::Part>& BotWalker::Parts() {
    // The river runs along z 17.5 with the bridge at x 9.6; the north hedge at z 37 leaves a gap
    // from x 1 to 15 towards the battle; the east hedge at x 21 opens at the arch (z 5); the south
    // fence at z -9.5 at the gate (x 9.6).
    static const std::vector<Part> parts = {
        {"North Bank", -20, 40, 18.4f, 36.2f, {{"World/Scenery/Bridge", 1.0f}}, {0, 1, 0.9f}},
        {"Battle", -30, 40, 37.8f, 200, {{"World/Scenery/Bridge", 1.0f}}, {-0.1f, 1, 4.6f}},
        {"East Field",
         21.6f,
         60,
         -9.5f,
         17.0f,
         {{"World/Scenery/Bush 1", 1.0f}, {"World/Stages/East Field/Arch", 0.6f}},
         {1, 0, 0.6f}},
        {"The Yard", -20, 60, -60, -9.9f, {{"World/Stages/The Yard/Gate Open", 0.8f}}, {0, -1, 0.9f}},
    };
    return parts;
}

std::string_view BotWalker::PartAt(const glm::vec3& p) {
    for (const Part& part : Parts())
        if (p.x >= part.minX && p.x <= part.maxX && p.z >= part.minZ && p.z <= part.maxZ) return part.name;
    return {};
}

bool BotWalker::WalkToPart(std::string_view target) {
    const std::string_view from = PartAt(BotView::CharacterPosition());
    if (from == target) return true;
    // Between the north bank and the battle the hedge's gap is open all along.
    const bool northward =
        (from == "North Bank" && target == "Battle") || (from == "Battle" && target == "North Bank");
    if (const Part* out = from.empty() || northward ? nullptr : PartNamed(from)) {
        if (!WalkToPoint(out->waypoints.back().first, out->waypoints.back().second) ||
            !hands_.Play(fmt::format("stick {} {} {}", -out->push.x, -out->push.y, out->push.z)))
            return false;
    }
    if (const Part* in = PartNamed(target)) {
        if (!northward)
            for (const auto& [point, reach] : in->waypoints)
                if (!WalkToPoint(point, reach)) return false;
        if (!hands_.Play(fmt::format("stick {} {} {}", in->push.x, in->push.y, in->push.z))) return false;
    }
    return PartAt(BotView::CharacterPosition()) == target;
}

bool BotWalker::WalkTo(const engine::GameObject& target, float reach) {
    return WalkToPart(PartAt(target.transform().Position())) && SteerTo(target, reach);
}

bool BotWalker::WalkToPoint(std::string_view path, float reach) {
    const engine::GameObject* g = BotView::Find(std::string(path));
    if (!g) return hands_.Play(fmt::format("walkto {} {}", path, reach));
    return SteerTo(*g, reach);
}

bool BotWalker::SteerTo(const engine::GameObject& target, float reach, const std::function<bool()>& there) {
    // Blocked this long it rounds the obstacle, to one side and then the other, further each time.
    constexpr double kPatience = 0.8, kLimit = 60.0;
    constexpr int kDetours = 6;
    const engine::Ref<engine::GameObject> ref(const_cast<engine::GameObject*>(&target));
    Program& program = hands_.program();
    const double start = program.GameSeconds();
    double closerAt = start, detourUntil = 0;
    float best = 1e9f;
    int detours = 0;
    glm::vec2 detour{0.0f};
    bool arrived = false;
    const bool held = hands_.Steer([&]() -> std::optional<glm::vec2> {
        const double now = program.GameSeconds();
        if (!ref.Get() || now - start > kLimit) return std::nullopt;
        const glm::vec3 at = BotView::CharacterPosition(), to = ref->transform().Position();
        const float d = BotView::GroundDistance(at, to);
        if (d <= reach || (there && there())) return arrived = true, std::nullopt;
        const glm::vec2 aim{(to.x - at.x) / d, (to.z - at.z) / d};
        if (now < detourUntil) return detour;
        if (d < best - 0.1f) best = d, closerAt = now;
        if (now - closerAt < kPatience) return aim;
        if (++detours > kDetours) return std::nullopt;
        const float side = detours % 2 ? 1.0f : -1.0f;
        detour = glm::normalize(glm::vec2(-aim.y, aim.x) * side + 0.2f * aim);
        detourUntil = now + 0.3 * ((detours + 1) / 2);
        best = 1e9f, closerAt = detourUntil;
        return detour;
    });
    return held && arrived;
}

bool BotWalker::Unreachable(const engine::GameObject& g) const {
    return std::any_of(unreachable_.begin(), unreachable_.end(),
                       [&](const engine::Ref<engine::GameObject>& u) { return u.Get() == &g; });
}

void BotWalker::MarkUnreachable(engine::GameObject& g) {
    unreachable_.emplace_back(&g);
}

}  // namespace app

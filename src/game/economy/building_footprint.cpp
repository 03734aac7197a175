/*
 * Moves the player out of a building that is switched on around them. OnEnable passes the player's
 * position and radius to ClearSpot, which gets the walls from Boxes and pushes the point along the
 * building's front while a box widened by the radius contains it. Only the ground plane counts;
 * height is ignored.
 */
#include "game/economy/building_footprint.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_motion.h"
#include "game/player/player_controller.h"

namespace {
constexpr float kGap = 0.05f;  // beyond the wall, so the first move starts clear of it
constexpr int kPasses = 4;     // a spot pushed out of one wing may land in another

// The comparison is strict, so a point exactly on the grown edge is already outside.
bool InsideOnGround(const engine::Bounds& b, glm::vec3 p, float grow) {
    return std::abs(p.x - b.center.x) < b.extents.x + grow && std::abs(p.z - b.center.z) < b.extents.z + grow;
}

// How far along dir (on the ground) p leaves the box grown by `grow`.
float ExitDistance(const engine::Bounds& b, glm::vec3 p, glm::vec3 dir, float grow) {
    float t = std::numeric_limits<float>::max();
    for (int axis : {0, 2}) {
        // A direction almost parallel to this axis's walls never reaches them, and dividing by it
        // would blow up.
        if (std::abs(dir[axis]) < 1e-4f) continue;
        // With center 0, extent 2, grow 0.5, p at 1 and dir +1, the wall is at 2.5 and the
        // distance is 1.5.
        const float wall = b.center[axis] + (dir[axis] > 0 ? 1.0f : -1.0f) * (b.extents[axis] + grow);
        // Crossing the nearer wall is enough to be out, hence the smaller distance.
        t = std::min(t, (wall - p[axis]) / dir[axis]);
    }
    return std::max(t, 0.0f);
}
}  // namespace

void BuildingFootprint::Describe(engine::Fields<BuildingFootprint>& f) {
    f.Field("Front", &BuildingFootprint::Front);
}

std::vector<engine::Bounds> BuildingFootprint::Boxes() const {
    std::vector<engine::Bounds> out;
    for (const engine::BoxCollider* box : gameObject().GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (box->IsTrigger) continue;
        const engine::Transform& t = box->transform();
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (int corner = 0; corner < 8; ++corner) {
            // The low three bits of corner choose the signs: 5 is binary 101 and gives (1, -1, 1).
            const glm::vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            const glm::vec3 p = t.TransformPoint(box->Center + sign * box->Size * 0.5f);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // A turned box becomes the upright box around it: a 2 by 2 box at 45 degrees is about 2.83
        // wide.
        out.push_back(engine::Bounds::FromMinMax(lo, hi));
    }
    return out;
}

glm::vec3 BuildingFootprint::ClearSpot(glm::vec3 feet, float radius) const {
    glm::vec3 dir = transform().TransformDirection(Front);
    dir.y = 0.0f;
    // A front that is zero or points straight up has no direction on the ground and cannot be
    // normalized.
    dir = glm::length(dir) > 1e-4f ? glm::normalize(dir) : glm::vec3(0, 0, -1);
    const std::vector<engine::Bounds> boxes = Boxes();
    for (int pass = 0; pass < kPasses; ++pass) {
        const auto inside = std::find_if(boxes.begin(), boxes.end(), [&](const engine::Bounds& b) {
            return InsideOnGround(b, feet, radius);
        });
        if (inside == boxes.end()) break;
        feet += dir * (ExitDistance(*inside, feet, dir, radius) + kGap);
    }
    return feet;
}

void BuildingFootprint::OnEnable() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    const engine::CharacterMotion* motion = player->controller;
    const float radius = motion ? motion->Radius + motion->SkinWidth : 0.5f;
    engine::Transform& t = player->transform();
    const glm::vec3 spot = ClearSpot(t.Position(), radius);
    if (spot != t.Position()) t.SetPosition(spot);
}

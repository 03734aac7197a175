#include "engine/physics/internal/character_mover.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/collider_proxy.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {
constexpr int kMaxSlides = 4;
constexpr int kRecoverPasses = 4;
constexpr float kMinStep = 1e-5f;
constexpr float kMinSkin = 1e-3f;
constexpr float kPenetrationSlop = 1e-4f;
// Normals this far from horizontal mean the contact is on a cap rather than the side.
constexpr float kSideLimit = 0.05f;
constexpr uint32_t kSides = 1, kAbove = 2, kBelow = 4;
constexpr float kProbeInset = 0.01f;
constexpr float kProbeRise = 0.05f;

glm::vec3 Horizontal(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}
}  // namespace

CharacterMover::CharacterMover(const PhysicsWorld& world, ColliderProxy& self, const Settings& settings)
    : world_(world),
      self_(self),
      filter_{Physics::kAllLayers, false, &self},
      skin_(std::max(settings.skin, kMinSkin)),
      stepOffset_(std::max(settings.stepOffset, 0.0f)),
      walkableCos_(std::cos(glm::radians(std::clamp(settings.slopeLimitDegrees, 0.0f, 90.0f)))) {}

CharacterMover::Result CharacterMover::Move(glm::vec3 center, const glm::vec3& motion, bool grounded) {
    center = Recover(center);
    const bool walking = glm::length(Horizontal(motion)) > kMinStep;
    bool climbedUnwalkable = false;
    const Result stepped =
        Attempt(center, motion, grounded && walking ? stepOffset_ : 0.0f, climbedUnwalkable);
    // A step that leaves the capsule higher on ground too steep to stand on is a slope being
    // climbed by steps: walk it again without one.
    if (!climbedUnwalkable) return stepped;
    flags_ = 0;
    return Attempt(center, motion, 0.0f, climbedUnwalkable);
}

CharacterMover::Result CharacterMover::Attempt(glm::vec3 center, const glm::vec3& motion, float stepUp,
                                               bool& climbedUnwalkable) {
    const float rise = std::max(motion.y, 0.0f);
    const float startY = center.y;
    if (rise + stepUp > 0) Slide(center, {0.0f, rise + stepUp, 0.0f}, Phase::Up, rise > 0);
    // Only the part of the rise that stands for the step is taken back on the way down.
    const float stepped = std::clamp(center.y - startY - rise, 0.0f, stepUp);
    const glm::vec3 lateral = Horizontal(motion);
    if (glm::length(lateral) > kMinStep) Slide(center, lateral, Phase::Lateral, true);
    const float drop = stepped + std::max(-motion.y, 0.0f);
    landedWalkable_ = false;
    if (drop > 0) Slide(center, {0.0f, -drop, 0.0f}, Phase::Down, true);
    climbedUnwalkable = stepped > 0 && !landedWalkable_ && center.y > startY + rise + kMinStep;
    return {center, flags_};
}

glm::vec3 CharacterMover::Recover(glm::vec3 center) {
    btCollisionObject& probe = self_.object();
    for (int pass = 0; pass < kRecoverPasses; ++pass) {
        probe.setWorldTransform(MakePose(center, glm::quat(1, 0, 0, 0)));
        contacts_.clear();
        world_.ContactTest(probe, filter_, contacts_);
        glm::vec3 push(0.0f);
        for (const ContactHit& c : contacts_)
            if (c.distance < -kPenetrationSlop) push += c.normal * -c.distance;
        if (push == glm::vec3(0.0f)) break;
        center += push;
    }
    return center;
}

void CharacterMover::Slide(glm::vec3& center, glm::vec3 motion, Phase phase, bool report) {
    const glm::vec3 intended = motion;
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = glm::length(motion);
        if (length < kMinStep) return;
        const glm::vec3 dir = motion / length;
        std::optional<QueryHit> hit;
        const float travel = Sweep(center, dir, length, hit);
        center += dir * travel;
        if (!hit) return;
        if (report) flags_ |= Classify(hit->normal);
        glm::vec3 n = hit->normal;
        if (phase == Phase::Up) return;
        if (phase == Phase::Down && SurfaceNormal(*hit, center).y >= walkableCos_) {
            landedWalkable_ = true;
            return;
        }
        // Too steep to walk up: treat it as a wall, so walking into it does not climb it.
        if (phase == Phase::Lateral && n.y > 0 && n.y < walkableCos_) {
            if (glm::length(Horizontal(n)) < kMinStep) return;
            n = glm::normalize(Horizontal(n));
        }
        motion = dir * (length - travel);
        motion -= n * glm::dot(motion, n);
        // Corners can fold the slide back against the intent; stop rather than jitter.
        if (glm::dot(motion, intended) <= 0) return;
    }
}

float CharacterMover::Sweep(const glm::vec3& from, const glm::vec3& dir, float length,
                            std::optional<QueryHit>& hit) const {
    const float reach = length + skin_;
    const auto* shape = static_cast<const btConvexShape*>(&self_.shape());
    hit = world_.SweepClosest(*shape, from, from + dir * reach, filter_);
    if (!hit) return length;
    // Stop where the gap to the surface, measured along its normal, is one skin.
    const float approach = std::max(-glm::dot(dir, hit->normal), 1e-3f);
    return std::clamp(hit->fraction * reach - skin_ / approach, 0.0f, length);
}

glm::vec3 CharacterMover::SurfaceNormal(const QueryHit& hit, const glm::vec3& center) const {
    // Probe straight down just past the contact, on the far side from the capsule's axis.
    glm::vec3 away = Horizontal(hit.point - center);
    away = glm::length(away) > kMinStep ? glm::normalize(away) : glm::vec3(0.0f);
    const glm::vec3 above = hit.point + away * kProbeInset + glm::vec3(0.0f, kProbeRise, 0.0f);
    QueryHit ray;
    if (world_.RayClosest(above, above - glm::vec3(0.0f, 2 * kProbeRise, 0.0f), filter_, ray) &&
        ray.proxy == hit.proxy)
        return ray.normal;
    return hit.normal;
}

uint32_t CharacterMover::Classify(const glm::vec3& normal) {
    if (normal.y > kSideLimit) return kBelow;
    if (normal.y < -kSideLimit) return kAbove;
    return kSides;
}

}  // namespace engine

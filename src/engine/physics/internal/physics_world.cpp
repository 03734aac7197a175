/*
 * Wraps a Bullet dynamics world so that the rest of the module speaks in collider proxies. Two
 * sets of rules decide what meets what: WantPair filters simulated pairs as the broadphase forms
 * them, and Accepts filters rays, sweeps, overlaps and contact tests. The queries hand Bullet
 * small callback objects that apply the filter before the exact test and turn results into
 * QueryHit or ContactHit. Trigger contacts are read from the manifolds a Step leaves behind, so
 * CollectTriggerContacts belongs after each Step.
 */
#include "engine/physics/internal/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/collider_proxy.h"
#include "engine/physics/physics_layers.h"

namespace engine {

namespace {

// A sweep ignores surfaces it moves along or away from by less than this (cosine).
constexpr float kLeaveCosine = 1e-3f;

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// The layer matrix comes before the trigger rule, so layers that ignore each other produce no
// trigger contacts either. After that, a static trigger pairs with a kinematic collider, while a
// solid static one does not.
bool WantPair(const ColliderProxy& a, const ColliderProxy& b, const PhysicsLayers& layers) {
    if (&a.owner().gameObject() == &b.owner().gameObject()) return false;
    // The null test matters: two colliders without a rigid body would otherwise compare equal and
    // never meet.
    if (a.rigidbody() && a.rigidbody() == b.rigidbody()) return false;
    if (!layers.Collide(a.layer(), b.layer())) return false;
    if (a.isTrigger() || b.isTrigger()) return true;
    // Static, kinematic and character shapes do not push each other.
    return a.kind() == BodyKind::Dynamic || b.kind() == BodyKind::Dynamic;
}

// Once installed, this replaces Bullet's own group and mask test. It is asked when a pair forms
// and not on each step, so a change in the layer matrix has no effect on existing pairs until
// Refilter.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsLayers& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ColliderProxy* a = ColliderProxy::Of(ObjectOf(p0));
        const ColliderProxy* b = ColliderProxy::Of(ObjectOf(p1));
        return a && b && WantPair(*a, *b, layers_);
    }

private:
    const PhysicsLayers& layers_;
};

class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Trigger pairs are measured every step, sleeping bodies included, so what rests inside stays inside.
        if (!a->hasContactResponse() || !b->hasContactResponse()) return true;
        // The base class refuses a pair when both objects are asleep, which saves work on resting
        // solid bodies.
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// A ray query that skips what the filter refuses; Base decides whether the first or every hit counts.
template <class Base>
class FilteredRay final : public Base {
public:
    FilteredRay(const btVector3& from, const btVector3& to, const PhysicsWorld& world,
                const QueryFilter& filter)
        : Base(from, to), world_(world), filter_(filter) {
        // Picks Bullet's GJK ray cast over its default subsimplex one. The explicit this is needed
        // because m_flags lives in a base that depends on the template parameter.
        this->m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Refusing a collider here, before the narrow phase, keeps it from shortening the ray and
    // hiding an accepted one behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world_.Accepts(filter_, ObjectOf(proxy));
    }

private:
    const PhysicsWorld& world_;
    // Held by reference, so the filter must outlive the callback. Callers may pass a temporary,
    // since the callback does not outlive the query call.
    const QueryFilter& filter_;
};
using ClosestRay = FilteredRay<btCollisionWorld::ClosestRayResultCallback>;
using AllRays = FilteredRay<btCollisionWorld::AllHitsRayResultCallback>;

class ClosestSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    // The direction must have unit length, as its dot product with the normal is compared with a
    // cosine.
    ClosestSweep(const PhysicsWorld& world, const QueryFilter& filter, const btVector3& direction)
        : world_(world), filter_(filter), direction_(direction) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world_.Accepts(filter_, ObjectOf(proxy));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Bullet may report the normal in the hit object's space; it is rotated into the world
        // before it meets the world-space direction.
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Moving straight down, a floor with normal (0, 1, 0) gives -1 and is kept, while a wall
        // with normal (1, 0, 0) gives 0 and is skipped. Returning the old fraction for a skipped
        // hit leaves the sweep free to find something farther on.
        if (normal.dot(direction_) > -kLeaveCosine || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        // In spite of its name, m_hitPointLocal is already in world space for convex sweeps, so it
        // is not transformed.
        hit = QueryHit{ColliderProxy::Of(r.m_hitCollisionObject), r.m_hitFraction, ToGlm(r.m_hitPointLocal),
                       ToGlm(normal)};
        return r.m_hitFraction;
    }
    std::optional<QueryHit> hit;

private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
    btVector3 direction_;
};

class Contacts final : public btCollisionWorld::ContactResultCallback {
public:
    Contacts(const PhysicsWorld& world, const QueryFilter& filter, const btCollisionObject& probe,
             std::vector<ContactHit>& out)
        : world_(world), filter_(filter), probe_(probe), out_(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world_.Accepts(filter_, ObjectOf(proxy));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // The normal points from the second object of the pair towards the first.
        const bool probeFirst = w0->getCollisionObject() == &probe_;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const btVector3 normal = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // One entry per contact point, so a single collider can appear several times.
        out_.push_back({ColliderProxy::Of(other), cp.getDistance(), ToGlm(normal)});
        return 0;
    }

private:
    const PhysicsWorld& world_;
    const QueryFilter& filter_;
    const btCollisionObject& probe_;
    std::vector<ContactHit>& out_;
};

// Gathers objects whose stored bounds meet the box; the filter and the exact test run later, in
// Overlap.
class Candidates final : public btBroadphaseAabbCallback {
public:
    explicit Candidates(std::vector<const btCollisionObject*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out_.push_back(ObjectOf(proxy));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& out_;
};

}  // namespace

// The parts are handed on as raw pointers, so the declaration order of the members matters: the
// world is built last and destroyed first.
PhysicsWorld::PhysicsWorld(const PhysicsLayers& layers)
    : layers_(layers),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      pairFilter_(std::make_unique<PairFilter>(layers)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    // Has to be in place before the first Add, since pairs are formed as objects enter.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Resting shapes are re-bounded by hand when they move.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, -9.81f, 0));
}

// Bullet's world still visits any object left in it while it is torn down, so proxies have to be
// removed before this runs.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(ColliderProxy& proxy) {
    // Group and mask let everything through, leaving the decision to the pair filter alone.
    constexpr int all = btBroadphaseProxy::AllFilter;
    if (btRigidBody* body = proxy.body())
        world_->addRigidBody(body, all, all);
    else
        world_->addCollisionObject(&proxy.object(), all, all);
}

void PhysicsWorld::Remove(ColliderProxy& proxy) {
    // Bullet's dynamics world sends rigid bodies on to removeRigidBody from this call, so one path
    // serves both kinds of object.
    world_->removeCollisionObject(&proxy.object());
}

void PhysicsWorld::Refilter(ColliderProxy& proxy) {
    world_->refreshBroadphaseProxy(&proxy.object());
}

void PhysicsWorld::UpdateBounds(ColliderProxy& proxy) {
    // Without this, a resting collider that was moved would keep its old bounds, and pairs and
    // queries would look for it in the old place.
    world_->updateSingleAabb(&proxy.object());
}

void PhysicsWorld::Step(float dt) {
    // Zero substeps turns off Bullet's fixed-step clock: a dt of 0.02 is simulated as one step of
    // 0.02, with nothing saved up for the next call.
    world_->stepSimulation(dt, 0);
}

glm::vec3 PhysicsWorld::Gravity() const {
    return ToGlm(world_->getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    world_->setGravity(ToBt(gravity));
}

void PhysicsWorld::CollectTriggerContacts(std::vector<std::pair<ColliderProxy*, ColliderProxy*>>& out) {
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        ColliderProxy* a = ColliderProxy::Of(m->getBody0());
        ColliderProxy* b = ColliderProxy::Of(m->getBody1());
        // Manifolds of solid pairs are left alone, because the solver reuses their points from
        // step to step.
        if (!a || !b || !(a->isTrigger() || b->isTrigger())) continue;
        bool touching = false;
        // A manifold exists as soon as the bounds overlap, so the distance decides. With a slop of
        // 0.0001, a gap of 0.00005 counts as touching and one of 0.001 does not.
        for (int j = 0; j < m->getNumContacts() && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() <= kTouchSlop;
        // Nothing solves trigger contacts; stale points would only blur the next test.
        m->clearManifold();
        if (touching) out.emplace_back(a, b);
    }
}

bool PhysicsWorld::Accepts(const QueryFilter& filter, const btCollisionObject* object) const {
    const ColliderProxy* p = ColliderProxy::Of(object);
    if (!p || !(filter.layerMask & PhysicsLayers::Bit(p->layer()))) return false;
    if (p->isTrigger() && !filter.includeTriggers) return false;
    // The layer matrix applies just to queries made on behalf of a collider; a plain ray goes by
    // its mask and trigger setting.
    if (const ColliderProxy* self = filter.self) {
        if (p == self || &p->owner().gameObject() == &self->owner().gameObject()) return false;
        if (!layers_.Collide(self->layer(), p->layer())) return false;
    }
    return true;
}

bool PhysicsWorld::RayClosest(const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter,
                              QueryHit& hit) const {
    ClosestRay cb(ToBt(from), ToBt(to), *this, filter);
    world_->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    // On a miss, hit keeps whatever the caller had in it.
    if (!cb.hasHit()) return false;
    hit = {ColliderProxy::Of(cb.m_collisionObject), cb.m_closestHitFraction, ToGlm(cb.m_hitPointWorld),
           ToGlm(cb.m_hitNormalWorld.normalized())};
    return true;
}

void PhysicsWorld::RayAll(const glm::vec3& from, const glm::vec3& to, const QueryFilter& filter,
                          std::vector<QueryHit>& hits) const {
    AllRays cb(ToBt(from), ToBt(to), *this, filter);
    world_->rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    // Hits are appended in the order Bullet found them, not by distance.
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
        hits.push_back({ColliderProxy::Of(cb.m_collisionObjects[i]), cb.m_hitFractions[i],
                        ToGlm(cb.m_hitPointWorld[i]), ToGlm(cb.m_hitNormalWorld[i].normalized())});
}

std::optional<QueryHit> PhysicsWorld::SweepClosest(const btConvexShape& shape, const glm::vec3& from,
                                                   const glm::vec3& to, const QueryFilter& filter) const {
    const btVector3 motion = ToBt(to - from);
    // A motion this small has no usable direction, and normalizing it would divide by nearly zero.
    if (motion.fuzzyZero()) return std::nullopt;
    ClosestSweep cb(*this, filter, motion.normalized());
    const glm::quat upright(1, 0, 0, 0);
    world_->convexSweepTest(&shape, MakePose(from, upright), MakePose(to, upright), cb, 0);
    return cb.hit;
}

void PhysicsWorld::Overlap(const btConvexShape& probe, const btTransform& pose, const QueryFilter& filter,
                           std::vector<ColliderProxy*>& out) const {
    btVector3 min, max;
    probe.getAabb(pose, min, max);
    std::vector<const btCollisionObject*> candidates;
    Candidates gather(candidates);
    // This reads the broadphase's stored bounds, while DistanceTo reads the live transform, so a
    // collider moved since its last UpdateBounds can be missed.
    broadphase_->aabbTest(min, max, gather);
    // A yes-or-no test: GJK alone, where the world's contact test would also measure depth.
    for (const btCollisionObject* object : candidates)
        if (Accepts(filter, object) && ColliderProxy::Of(object)->DistanceTo(probe, pose) <= kTouchSlop)
            out.push_back(ColliderProxy::Of(object));
}

void PhysicsWorld::ContactTest(btCollisionObject& probe, const QueryFilter& filter,
                               std::vector<ContactHit>& out) const {
    Contacts cb(*this, filter, probe, out);
    world_->contactTest(&probe, cb);
}

}  // namespace engine

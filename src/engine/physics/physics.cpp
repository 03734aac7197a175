/*
 * Keeps the registered colliders and rigid bodies in step with the Bullet world, through one proxy
 * per collider. A fixed step syncs, simulates, writes poses back and reports triggers, in that
 * order; the 3D queries run the same sync first unless auto sync is off. Attach decides whether a
 * collider is static, kinematic, dynamic or a character, so a change of kind means detaching and
 * attaching again. The 2D colliders stay out of the world and are tested directly by the point
 * queries.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cassert>

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/collider_proxy.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
Physics* g_current = nullptr;

// An infinite maxDistance would put the ray's end at infinity, or at NaN on an axis where the
// direction is zero; the cap keeps it finite.
constexpr float kMaxRayLength = 1e6f;

// The nearest rigid body up the hierarchy; a disabled one stands for none.
Rigidbody* ActiveRigidbodyOf(const Collider& c) {
    // Starts at the collider's own object and stops at the first body, even a disabled one, so a
    // collider below a disabled body does not join an enabled body higher up.
    for (const Transform* t = &c.transform(); t; t = t->Parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>())
            return rb->IsActiveAndEnabled() ? rb : nullptr;
    return nullptr;
}

bool ByCreation(const Collider* a, const Collider* b) {
    return a->GetInstanceID() < b->GetInstanceID();
}

// The fraction is relative to the length actually cast: 0.25 on a ray of 40 gives a distance of
// 10.
RaycastHit ToHit(const QueryHit& h, float length) {
    return {&h.proxy->owner(), h.point, h.normal, h.fraction * length};
}
}  // namespace

Physics::Physics() : world_(std::make_unique<PhysicsWorld>(layers_)) {
    assert(!g_current && "one physics system at a time");
    g_current = this;
    AdoptExisting();
}

Physics::~Physics() {
    // Each proxy leaves the world before it is destroyed, while world_ is still alive.
    for (Collider* c : colliders_) {
        world_->Remove(*c->proxy_);
        c->proxy_.reset();
    }
    for (Rigidbody* rb : rigidbodies_) {
        rb->primary_ = nullptr;
        rb->attached_.clear();
    }
    g_current = nullptr;
}

Physics& Physics::Current() {
    assert(g_current && "the runtime has no physics system");
    return *g_current;
}

Physics* Physics::Find() {
    return g_current;
}

// Components woken before the system was added join now.
void Physics::AdoptExisting() {
    if (!Runtime::Exists()) return;
    Runtime& rt = Runtime::Current();
    // Bodies go straight into the list because no collider is registered yet, so there is nothing
    // to rebuild. The colliders registered below find their bodies through the hierarchy, not
    // through this list.
    for (Scene* s : {&rt.ActiveScene(), &rt.PersistentScene()})
        for (Rigidbody* rb : s->FindObjectsOfType<Rigidbody>())
            if (rb->IsActiveAndEnabled()) rigidbodies_.push_back(rb);
    for (Scene* s : {&rt.ActiveScene(), &rt.PersistentScene()}) {
        for (Collider* c : s->FindObjectsOfType<Collider>())
            if (c->IsActiveAndEnabled()) Register(*c);
        for (Collider2D* c : s->FindObjectsOfType<Collider2D>())
            if (c->IsActiveAndEnabled()) Register2D(*c);
    }
}

// ---- Layers ----

void Physics::SetLayerName(int layer, std::string name) {
    Current().layers_.SetName(layer, std::move(name));
}

void Physics::SetLayerNames(const std::vector<std::string>& names) {
    Current().layers_.SetNames(names);
}

int Physics::NameToLayer(std::string_view name) {
    return (g_current ? g_current->layers_ : PhysicsLayers::Defaults()).Find(name);
}

const std::string& Physics::LayerToName(int layer) {
    return (g_current ? g_current->layers_ : PhysicsLayers::Defaults()).Name(layer);
}

uint32_t Physics::GetMask(std::initializer_list<std::string_view> layerNames) {
    return (g_current ? g_current->layers_ : PhysicsLayers::Defaults()).Mask(layerNames);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    Physics& p = Current();
    // Collide and ignore have opposite senses, so they are equal exactly when the matrix must
    // change: a colliding pair (true) with ignore true goes on, with ignore false it returns
    // without refiltering.
    if (p.layers_.Collide(a, b) != ignore) return;
    p.layers_.SetIgnore(a, b, ignore);
    p.Refilter(a, b);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !Current().layers_.Collide(a, b);
}

// Pairs already found were filtered by the old matrix, so they have to be found again. The layer
// compared is the one the proxy holds.
void Physics::Refilter(int layerA, int layerB) {
    for (Collider* c : colliders_)
        if (c->proxy_->layer() == layerA || c->proxy_->layer() == layerB) world_->Refilter(*c->proxy_);
}

// ---- Settings ----

glm::vec3 Physics::Gravity() {
    return Current().world_->Gravity();
}

void Physics::SetGravity(const glm::vec3& gravity) {
    Physics& p = Current();
    p.world_->SetGravity(gravity);
    // Gravity is one of the settings applied to each body, so simulated bodies get the new value
    // now rather than at the next sync.
    for (Rigidbody* rb : p.rigidbodies_)
        if (btRigidBody* b = rb->SimulatedBody()) rb->Apply(*b, gravity, true);
}

void Physics::SetAutoSyncTransforms(bool on) {
    Current().autoSync_ = on;
}

void Physics::SyncTransforms() {
    Current().SyncAll();
}

void Physics::PrepareQuery() {
    if (autoSync_) SyncAll();
}

// ---- Queries ----

int Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                           std::vector<Collider*>& results, bool includeTriggers) {
    results.clear();
    Physics& p = Current();
    p.PrepareQuery();
    const btSphereShape shape(std::max(radius, 0.0f));
    std::vector<ColliderProxy*> touching;
    p.world_->Overlap(shape, MakePose(center, glm::quat(1, 0, 0, 0)), {layerMask, includeTriggers, nullptr},
                      touching);
    for (ColliderProxy* proxy : touching) results.push_back(&proxy->owner());
    // Sorting also puts repeats of a collider side by side, which std::unique needs because it
    // drops only neighbours.
    std::sort(results.begin(), results.end(), ByCreation);
    results.erase(std::unique(results.begin(), results.end()), results.end());
    return int(results.size());
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit* hit,
                      bool includeTriggers) {
    Physics& p = Current();
    // Ray turns a zero-length direction into exact zeros, so an equality test is enough. The
    // negated comparison also rejects a NaN distance. On any false return *hit keeps its old
    // contents.
    if (ray.direction == glm::vec3(0.0f) || !(maxDistance > 0)) return false;
    p.PrepareQuery();
    const float length = std::min(maxDistance, kMaxRayLength);
    QueryHit h;
    if (!p.world_->RayClosest(ray.origin, ray.GetPoint(length), {layerMask, includeTriggers, nullptr}, h))
        return false;
    if (hit) *hit = ToHit(h, length);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            bool includeTriggers) {
    Physics& p = Current();
    std::vector<RaycastHit> out;
    if (ray.direction == glm::vec3(0.0f) || !(maxDistance > 0)) return out;
    p.PrepareQuery();
    const float length = std::min(maxDistance, kMaxRayLength);
    std::vector<QueryHit> hits;
    p.world_->RayAll(ray.origin, ray.GetPoint(length), {layerMask, includeTriggers, nullptr}, hits);
    for (const QueryHit& h : hits) out.push_back(ToHit(h, length));
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider2D*> Physics::OverlapPoint2DAll(const glm::vec2& point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Current().colliders2D_)
        if ((layerMask & PhysicsLayers::Bit(c->gameObject().Layer())) && c->OverlapPoint(point))
            out.push_back(c);
    // The list is in registration order and the stable sort keeps it for equal z: A at 1, B at 0
    // and C at 1 come out as B, A, C.
    std::stable_sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->transform().Position().z < b->transform().Position().z;
    });
    return out;
}

Collider2D* Physics::OverlapPoint2D(const glm::vec2& point, uint32_t layerMask) {
    const std::vector<Collider2D*> all = OverlapPoint2DAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

// ---- Membership ----

void Physics::Register(Collider& c) {
    // A proxy marks the collider as registered; slot_ is its index in colliders_, kept so that
    // removal needs no search.
    if (c.proxy_) return;
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    Attach(c, std::move(c.resting_));
}

void Physics::Unregister(Collider& c) {
    if (!c.proxy_) return;
    // Read before Detach, which moves the proxy out and leaves c.proxy_ null.
    Rigidbody* rb = c.proxy_->rigidbody();
    c.resting_ = Detach(c);
    // The last collider fills the gap: removing B from A, B, C leaves A, C, with C's slot_ now 1.
    // Order in colliders_ is therefore not kept.
    Collider* last = colliders_.back();
    colliders_[c.slot_] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();
    triggers_.Forget(c);
    if (rb && !rb->primary_) PromotePrimary(*rb);
}

void Physics::AddRigidbody(Rigidbody& rb) {
    if (std::find(rigidbodies_.begin(), rigidbodies_.end(), &rb) != rigidbodies_.end()) return;
    rigidbodies_.push_back(&rb);
    RebuildUnder(rb.gameObject());
}

void Physics::RemoveRigidbody(Rigidbody& rb) {
    std::erase(rigidbodies_, &rb);
    // The body must already read as disabled here, or Attach would find it again and bind the
    // colliders back to it.
    RebuildAttached(rb);
}

void Physics::Register2D(Collider2D& c) {
    if (std::find(colliders2D_.begin(), colliders2D_.end(), &c) == colliders2D_.end())
        colliders2D_.push_back(&c);
}

void Physics::Unregister2D(Collider2D& c) {
    // Keeps the order of the rest, which decides ties in OverlapPoint2DAll; swapping in the last
    // element would break that.
    std::erase(colliders2D_, &c);
}

void Physics::Attach(Collider& c, std::unique_ptr<ColliderProxy> resting) {
    Rigidbody* rb = c.IsCharacter() ? nullptr : ActiveRigidbodyOf(c);
    BodyKind kind = c.IsCharacter() ? BodyKind::Character : BodyKind::Static;
    if (rb) {
        // Tested before rb->Attach takes the collider in. With a non-kinematic body, the first
        // collider on its own object becomes Dynamic; a second one there, or one on a child,
        // becomes Kinematic and is carried along.
        const bool primary = !rb->primary_ && &rb->gameObject() == &c.gameObject();
        kind = primary && !rb->IsKinematic ? BodyKind::Dynamic : BodyKind::Kinematic;
    }
    // A proxy kept while disabled serves again only if kind and body still match; its pose is
    // pushed because the transform may have changed meanwhile.
    if (resting && resting->Fits(kind, rb)) {
        c.proxy_ = std::move(resting);
        c.proxy_->PushPose(true);
    } else {
        c.proxy_ = std::make_unique<ColliderProxy>(c, kind, rb);
    }
    if (rb) {
        rb->Attach(c);
        if (btRigidBody* body = rb->SimulatedBody(); body && rb->primary_ == &c) {
            rb->Apply(*body, world_->Gravity(), true);
            rb->Restore(*body);
        }
    }
    world_->Add(*c.proxy_);
}

// Leaves c in colliders_ without a proxy. The sync loops dereference proxy_ unchecked, so a caller
// must attach again or drop the entry before they run.
std::unique_ptr<ColliderProxy> Physics::Detach(Collider& c) {
    world_->Remove(*c.proxy_);
    if (Rigidbody* rb = c.proxy_->rigidbody()) rb->Detach(c);
    return std::move(c.proxy_);
}

void Physics::Rebuild(Collider& c) {
    // The returned proxy is discarded, so Attach builds a new one.
    Detach(c);
    Attach(c);
}

void Physics::RebuildAttached(Rigidbody& rb) {
    // Iterates over a copy because each Rebuild detaches the collider from the body, which edits
    // attached_.
    for (Collider* c : std::vector<Collider*>(rb.attached_)) Rebuild(*c);
}

// The root's own colliders go first, in component order, so its first collider is the body.
void Physics::RebuildUnder(const GameObject& root) {
    for (Collider* c : root.GetComponents<Collider>())
        if (c->proxy_) Rebuild(*c);
    // Colliders under a nested body are rebuilt too, but find that nearer body again.
    for (Collider* c : std::vector<Collider*>(colliders_))
        if (&c->gameObject() != &root && c->transform().IsChildOf(root.transform())) Rebuild(*c);
}

void Physics::PromotePrimary(Rigidbody& rb) {
    for (Collider* c : rb.gameObject().GetComponents<Collider>())
        if (c->proxy_ && c->proxy_->rigidbody() == &rb) {
            // With primary_ empty, Attach picks this collider as the body's own, turning it
            // Dynamic unless the body is kinematic.
            Rebuild(*c);
            return;
        }
}

// ---- The step ----

void Physics::SyncAll() {
    // Bodies go first because their pending moves change transforms; the other way round,
    // colliders would be compared with the poses from before the move.
    for (size_t i = 0; i < rigidbodies_.size(); ++i) SyncRigidbody(*rigidbodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
}

void Physics::SyncRigidbody(Rigidbody& rb) {
    // IsKinematic is a plain field, so a flip is noticed only by comparing it with the value at
    // build time. Rebuilding the primary is enough, as the other colliders are Kinematic either
    // way.
    if (rb.primary_ && rb.IsKinematic != rb.builtKinematic_) Rebuild(*rb.primary_);
    if (btRigidBody* body = rb.SimulatedBody()) rb.Apply(*body, world_->Gravity(), false);
    if (!rb.TakePendingMoves()) return;
    for (Collider* c : rb.attached_) {
        c->proxy_->PushPose(false);
        world_->UpdateBounds(*c->proxy_);
    }
}

void Physics::SyncCollider(Collider& c) {
    ColliderProxy& p = *c.proxy_;
    switch (p.Compare()) {
        case ColliderProxy::Change::None:
            break;
        case ColliderProxy::Change::Moved:
            p.PushPose(true);
            world_->UpdateBounds(p);
            break;
        case ColliderProxy::Change::Reshape:
            // A shape that cannot change in place gets a new proxy. Rebuild destroys the one p
            // refers to, so p must not be used afterwards.
            if (!p.Reshape()) return Rebuild(c);
            p.PushPose(true);
            world_->UpdateBounds(p);
            world_->Refilter(p);
            break;
        case ColliderProxy::Change::Rebuild:
            Rebuild(c);
            break;
    }
}

void Physics::WriteBack() {
    for (Rigidbody* rb : rigidbodies_) {
        if (!rb->SimulatedBody()) continue;
        // Must precede the loop: the other colliders take their poses from transforms that this
        // call moves.
        rb->primary_->proxy_->PullPose();
        // Its other colliders ride along at once rather than a step late.
        for (Collider* c : rb->attached_) {
            if (c == rb->primary_) continue;
            c->proxy_->PushPose(false);
            world_->UpdateBounds(*c->proxy_);
        }
    }
}

void Physics::FireTriggers() {
    std::vector<std::pair<ColliderProxy*, ColliderProxy*>> contacts;
    world_->CollectTriggerContacts(contacts);
    std::vector<TriggerTracker::Pair> pairs;
    pairs.reserve(contacts.size());
    // The tracker gets colliders rather than proxies, since a Rebuild between steps replaces the
    // proxy while the collider stays the same.
    for (auto [a, b] : contacts) pairs.emplace_back(&a->owner(), &b->owner());
    triggers_.Update(pairs);
}

void Physics::FixedStep(float dt) {
    SyncAll();
    world_->Step(dt);
    WriteBack();
    // Comes last so that trigger callbacks see the poses just written back, and run when no loop
    // over the member lists is in progress.
    FireTriggers();
}

}  // namespace engine

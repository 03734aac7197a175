/*
 * Runs the frame and decides when components enter and leave it. Step drives fixed steps, starts,
 * updates, routines and systems in a set order; the component steps walk buckets sorted by
 * execution order, then by serial. Those lists must hold still under a running phase, so enabling
 * and disabling only queue a change, which MergeListed applies before a phase and Bury after the
 * frame's work. Destruction takes three stages: Destroy marks and queues, Kill runs the handlers
 * and unregisters, Bury drops the remaining raw pointers and then frees the memory.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() {
    assert(!g_current && "one runtime at a time");
    g_current = this;
    activeScene_ = std::make_unique<Scene>("Untitled");
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Runtime::~Runtime() {
    // Tear down like a quit: every live component gets its OnDisable and OnDestroy.
    UnloadActiveScene();
    // Walks a copy, because Kill erases each root from roots_.
    for (GameObject* r : std::vector<GameObject*>(persistentScene_->roots_)) Kill(*r);
    Bury();
    routines_.Clear();
    systems_.clear();
    activeScene_.reset();
    persistentScene_.reset();
    // Cleared last, so handlers and scene destructors run above can still reach Current().
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    assert(g_current && "no runtime");
    return *g_current;
}

bool Runtime::Exists() {
    return g_current != nullptr;
}

// Buckets stay sorted by order: with buckets -10, 0 and 100, a component of order 50 gets a new
// one before 100. Both inserts can move elements, so this must not run while a phase walks the
// lists.
void Runtime::AddTo(std::vector<Bucket>& buckets, Behaviour& b) {
    auto it = std::lower_bound(buckets.begin(), buckets.end(), b.executionOrder_,
                               [](const Bucket& k, int order) { return k.order < order; });
    if (it == buckets.end() || it->order != b.executionOrder_)
        it = buckets.insert(it, Bucket{b.executionOrder_, {}, 0});
    auto& items = it->items;
    // Usually the newest, so this appends; one enabled again finds its place kept for it.
    const auto at = std::lower_bound(items.begin(), items.end(), b.serial_, BySerial);
    if (at != items.end() && at->serial == b.serial_) {
        at->b = &b;
        return;
    }
    items.insert(at, Listed{&b, b.serial_});
}

// The place is emptied, not closed up: the steps pass over it, and the component enabled again
// takes it back without moving the rest. The places of those that never come back (destroyed,
// or of a class without the step) are closed up together once they are many.
void Runtime::Vacate(std::vector<Bucket>& buckets, const Behaviour& b, bool forGood) {
    const auto it = std::lower_bound(buckets.begin(), buckets.end(), b.executionOrder_,
                                     [](const Bucket& k, int order) { return k.order < order; });
    // No bucket of that order means the component was never merged into this list. The lookup
    // relies on executionOrder_ being the same as when it was added.
    if (it == buckets.end() || it->order != b.executionOrder_) return;
    auto& items = it->items;
    const auto at = std::lower_bound(items.begin(), items.end(), b.serial_, BySerial);
    // A component destroyed while switched off left its place empty before.
    if (at == items.end() || at->serial != b.serial_ || (at->b != &b && !(forGood && !at->b))) return;
    at->b = nullptr;
    if (forGood) CloseUp(*it, at);
}

// Expects a place whose b is already null. The sweep waits for 64 gone places or an eighth of the
// bucket, whichever is more: a bucket of 400 sweeps at 64, one of 1600 at 200. A sweep invalidates
// iterators and indices into the items.
void Runtime::CloseUp(Bucket& bucket, std::vector<Listed>::iterator place) {
    place->serial |= kGoneBit;  // still in order, never matched again
    if (++bucket.gone < std::max<size_t>(64, bucket.items.size() / 8)) return;
    std::erase_if(bucket.items, [](const Listed& l) { return (l.serial & kGoneBit) != 0; });
    bucket.gone = 0;
}

void Runtime::Register(Behaviour& b) {
    // Serials start at 1 and only grow, so a later component sorts after the earlier ones in its
    // bucket.
    b.serial_ = ++nextSerial_;
    // A class found without a step never gets it: its new instances skip that list from the start.
    const TypeInfo* type = TypeRegistry::Instance().Find(typeid(b));
    if (!type) return;
    // The &= can only clear a flag; a step the instance already gave up is not switched on again.
    b.wantsFixedUpdate_ &= !(type->missingSteps & PhaseBit(Phase::Fixed));
    b.wantsUpdate_ &= !(type->missingSteps & PhaseBit(Phase::Update));
    b.wantsLateUpdate_ &= !(type->missingSteps & PhaseBit(Phase::Late));
}

// listed_ stays true from here until Bury clears it. A component disabled and enabled again within
// a frame is therefore still listed, and the second call adds nothing.
void Runtime::List(Behaviour& b) {
    if (b.listed_ || b.destroyed_) return;
    b.listed_ = true;
    listing_.push_back(&b);
}

// Only a request: the place stays filled until Bury, and phases pass over the component by its
// enableCalled_. Disabling twice in a frame queues it twice, which Bury absorbs by testing
// listed_.
void Runtime::Unlist(Behaviour& b) {
    if (b.listed_) unlisting_.push_back(&b);
}

// Between phases only, so no list changes under a running phase.
void Runtime::MergeListed() {
    if (listing_.empty()) return;
    // Swapped with a kept list, so neither loses its room.
    std::vector<Behaviour*> fresh;
    fresh.swap(merging_);
    fresh.swap(listing_);
    for (Behaviour* b : fresh) {
        if (b->wantsUpdate_) AddTo(updates_, *b);
        if (b->wantsLateUpdate_) AddTo(lateUpdates_, *b);
        if (b->wantsFixedUpdate_) AddTo(fixedUpdates_, *b);
    }
    fresh.clear();
    merging_.swap(fresh);
}

// The flag keeps a component from being queued twice. RunStarts clears it, so one skipped there
// for being disabled can be queued again later.
void Runtime::QueueStart(Behaviour& b) {
    if (b.startQueued_) return;
    b.startQueued_ = true;
    starts_.push_back(&b);
}

void Runtime::RunStarts() {
    // Starts may create components that start next frame. The batch trades its room with the
    // queue, and ties keep their place in it by their index, so the sort needs no buffer.
    std::vector<Behaviour*> batch;
    batch.swap(startBatch_);
    batch.swap(starts_);
    startOrder_.clear();
    // Pairs compare by order, then by index: orders 5, 0, 5 sort to (0,1), (5,0), (5,2), so equal
    // orders start in the order they were queued.
    for (size_t i = 0; i < batch.size(); ++i) startOrder_.emplace_back(batch[i]->executionOrder_, i);
    std::sort(startOrder_.begin(), startOrder_.end());
    for (const auto& [executionOrder, i] : startOrder_) {
        Behaviour* b = batch[i];
        b->startQueued_ = false;
        // Checked at its turn, since an earlier Start in the batch may have disabled or destroyed
        // this one.
        if (b->destroyed_ || b->started_ || !b->enableCalled_) continue;
        // Set before the call, so a component queued again from inside its own Start is not
        // started twice.
        b->started_ = true;
        b->Start();
    }
    batch.clear();
    startBatch_.swap(batch);
}

// The flag is read again after the call, so a step that clears its own flag while running is
// reported as missing, and RunPhase then drops the component from that list.
bool Runtime::RunStep(Behaviour& b, Phase phase) {
    switch (phase) {
        case Phase::Fixed:
            if (b.wantsFixedUpdate_) b.FixedUpdate();
            return b.wantsFixedUpdate_;
        case Phase::Update:
            if (b.wantsUpdate_) b.Update();
            return b.wantsUpdate_;
        case Phase::Late:
            if (b.wantsLateUpdate_) b.LateUpdate();
            return b.wantsLateUpdate_;
    }
    return true;
}

// Buckets change only between phases, so the pass itself drops what turns out to lack the step;
// the class's type record keeps that for its later instances.
void Runtime::RunPhase(std::vector<Bucket>& buckets, Phase phase) {
    MergeListed();
    for (auto& bucket : buckets) {
        auto& items = bucket.items;
        // A component enabled during this pass waits in listing_, so the size holds for the whole
        // loop.
        const size_t count = items.size();
        std::vector<uint64_t>& dropped = dropped_;
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = items[i].b;
            if (!b || !b->enableCalled_ || !b->started_ || RunStep(*b, phase)) continue;
            if (const TypeInfo* type = TypeRegistry::Instance().Find(typeid(*b)))
                type->missingSteps |= PhaseBit(phase);
            // The place is only emptied here, and its serial noted, so the indices of the running
            // loop stay valid.
            items[i].b = nullptr;
            dropped.push_back(items[i].serial);
        }
        // Closed up after the pass, which the list must hold still for.
        for (const uint64_t serial : dropped) {
            // Looked up again by serial, because closing up one place may sweep the bucket and
            // shift the others.
            const auto at = std::lower_bound(items.begin(), items.end(), serial, BySerial);
            if (at != items.end() && at->serial == serial && !at->b) CloseUp(bucket, at);
        }
        dropped.clear();
    }
}

// Turns the scaled frame time into whole steps and carries the rest over. With a step of 0.02 and
// a frame of 0.05, two steps run and 0.01 waits for the next frame. The 1e-9 lets a step run that
// rounding left a hair short.
void Runtime::FixedSteps() {
    time_.fixedAccumulator += double(time_.deltaTime);
    const double step = time_.fixedDeltaTime;
    // Bound the catch-up so a long stall does not spiral.
    int guard = 0;
    while (time_.fixedAccumulator + 1e-9 >= step && guard++ < 8) {
        time_.fixedAccumulator -= step;
        RunPhase(fixedUpdates_, Phase::Fixed);
        for (auto& s : systems_) s->FixedStep(float(step));
    }
    // Once eight steps have run, whatever is left is dropped. With a step of 0.02, a stall of 1
    // second runs 0.16 seconds of steps and forgets about 0.84.
    if (guard >= 8) time_.fixedAccumulator = 0;
}

void Runtime::Step(float unscaledDelta) {
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDelta;
    // With a timeScale of 0 the delta is 0: time and the fixed accumulator stand still, while
    // unscaledTime, Update and the routines go on.
    time_.deltaTime = unscaledDelta * time_.timeScale;
    time_.unscaledTime += unscaledDelta;
    time_.time += double(time_.deltaTime);

    FixedSteps();
    for (auto& s : systems_) s->BeforeStart();
    // Before Update, so a component queued by now gets Start and its first Update in the same
    // frame. The fixed steps are already over, so its first FixedUpdate comes next frame at the
    // earliest.
    RunStarts();
    RunPhase(updates_, Phase::Update);
    routines_.ResumeFrame();
    for (auto& s : systems_) s->AfterRoutines();
    RunPhase(lateUpdates_, Phase::Late);
    for (auto& s : systems_) s->AfterLateUpdate();
    for (auto& s : systems_) s->Render();
    routines_.ResumeEndOfFrame();
    for (auto& s : systems_) s->EndOfFrame();
    ProcessDestroyQueue();
    if (hasPendingScene_) {
        // Cleared before loading, so a LoadScene called by a handler or the builder during this
        // load stays pending for the next frame.
        hasPendingScene_ = false;
        const std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
    Bury();
}

// A second request before the load happens replaces the first.
void Runtime::LoadScene(std::string name) {
    pendingScene_ = std::move(name);
    hasPendingScene_ = true;
}

void Runtime::UnloadActiveScene() {
    // Systems are told first, while the scene's objects are still alive and registered.
    for (auto& s : systems_) s->OnSceneUnloading(*activeScene_);
    for (GameObject* r : std::vector<GameObject*>(activeScene_->roots_)) Kill(*r);
}

bool Runtime::LoadSceneNow(std::string_view name) {
    UnloadActiveScene();
    // Must come before the scene is replaced: the old scene still owns the killed objects, and the
    // kill lists point into it.
    Bury();
    activeScene_ = std::make_unique<Scene>(std::string(name));
    if (!sceneBuilder_) {
        Log::Error("No scene builder installed; cannot load scene {}", name);
        return false;
    }
    // The old scene is gone by now, so a failed build leaves the new scene active with whatever
    // the builder put into it, and SceneLoaded is not raised.
    if (!sceneBuilder_(name, *activeScene_)) return false;
    Log::Info("Scene loaded: {}", name);
    SceneLoaded.Raise(*activeScene_);
    return true;
}

Scene& Runtime::ResetScene(std::string name) {
    UnloadActiveScene();
    Bury();
    activeScene_ = std::make_unique<Scene>(std::move(name));
    return *activeScene_;
}

// Marks the whole subtree at once, so a later Destroy on a child or one of its components does
// nothing. Handles are queued instead of pointers, as the object may be killed and freed before
// its turn; the queue skips what no longer resolves.
void Runtime::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    object->VisitSubtree(true, [](const GameObject& g) {
        auto& o = const_cast<GameObject&>(g);
        o.destroying_ = true;
        for (auto& c : o.components_) c->destroying_ = true;
        return true;
    });
    destroyObjects_.push_back(object->GetHandle());
}

// The component goes on getting its steps until the queue is processed, since RunPhase looks at
// enableCalled_ and not at destroying_.
void Runtime::Destroy(Behaviour* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    destroyComponents_.push_back(component->GetHandle());
}

// Memory is freed before this returns, and Bury may close up a bucket, so no phase or start batch
// may be running.
void Runtime::DestroyImmediate(GameObject* object) {
    if (!object) return;
    Kill(*object);
    Bury();
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->persistent_) return;
    GameObject* root = &object->transform_.Root().gameObject();
    if (root != object) {
        Log::Warning("DontDestroyOnLoad only works for root objects: {}", object->Name());
        return;
    }
    Scene& from = *root->scene_;
    if (&from == persistentScene_.get()) return;
    std::vector<GameObject*> subtree;
    root->VisitSubtree(true, [&](const GameObject& g) {
        subtree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    // A scene owns nested objects directly, so each one has to change hands. Only the root appears
    // in roots_, so that list is changed once, below.
    for (GameObject* g : subtree) {
        g->persistent_ = true;
        persistentScene_->Adopt(from.Release(g));
    }
    std::erase(from.roots_, root);
    persistentScene_->roots_.push_back(root);
}

void Runtime::SetApplicationPaused(bool paused) {
    for (Scene* scene : {persistentScene_.get(), activeScene_.get()})
        for (auto& o : scene->objects_)
            for (size_t i = 0; i < o->components_.size(); ++i)
                if (o->components_[i]->awakened_ && !o->components_[i]->destroyed_)
                    o->components_[i]->OnApplicationPause(paused);
}

void Runtime::ProcessDestroyQueue() {
    // Destroy handlers may destroy more; keep going until the queue is empty.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Both queues are emptied before any handler runs, so what handlers destroy lands in fresh
        // queues and is taken by the next round.
        auto objects = std::move(destroyObjects_);
        auto components = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        for (Handle h : components)
            if (auto* b = static_cast<Behaviour*>(registry_.Resolve(h))) Kill(*b);
        for (Handle h : objects)
            if (auto* g = static_cast<GameObject*>(registry_.Resolve(h))) Kill(*g);
    }
}

// Handlers run while the component is still attached and registered. Ownership then moves to
// deadComponents_, because the step lists, starts_ and unlisting_ may still hold its pointer until
// Bury.
void Runtime::Kill(Behaviour& component) {
    component.destroying_ = true;
    component.DoDestroy();
    registry_.Remove(&component);
    GameObject& owner = *component.owner_;
    for (auto& c : owner.components_)
        if (c.get() == &component) {
            deadComponents_.push_back(std::move(c));
            break;
        }
    std::erase_if(owner.components_, [](const auto& p) { return !p; });
    killedBehaviours_.push_back(&component);
}

void Runtime::Kill(GameObject& object) {
    if (object.dead_) return;
    std::vector<GameObject*> subtree;
    object.VisitSubtree(true, [&](const GameObject& g) {
        subtree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    // Marked before any handler runs, so a handler that calls Destroy on part of this subtree
    // queues nothing.
    for (GameObject* g : subtree) {
        g->destroying_ = true;
        for (auto& c : g->components_) c->destroying_ = true;
    }
    // OnDisable for all, then OnDestroy for all, as when a scene closes.
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->DoDisable();
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->DoDestroy();
    // Only the link above the object is cut; the links inside the dead subtree stay as they are.
    if (Transform* parent = object.transform_.parent_) {
        std::erase(parent->children_, &object.transform_);
        object.transform_.parent_ = nullptr;
    } else {
        std::erase(object.scene_->roots_, &object);
    }
    // After all handlers, so they could still resolve handles within the subtree. The scene keeps
    // owning the objects until TakeDead moves them out.
    for (GameObject* g : subtree) {
        g->dead_ = true;
        for (auto& c : g->components_) {
            registry_.Remove(c.get());
            killedBehaviours_.push_back(c.get());
        }
        registry_.Remove(g);
        killedObjects_.push_back(g);
    }
}

namespace {

// The list must be sorted, which Bury sees to with SortUnique before its first use.
template <class T>
bool Holds(const std::vector<const T*>& sorted, const T* p) {
    return std::binary_search(sorted.begin(), sorted.end(), p);
}

template <class T>
void SortUnique(std::vector<T>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

// Keeps the order of what stays, so only what follows the first dead object is moved.
void Runtime::TakeDead(Scene& scene) {
    // The smallest dead slot, or the object count when none died here, which makes the rest a
    // no-op. With slots 3 and 5 dead out of 8, slots 0 to 2 are untouched and 4, 6 and 7 move to
    // 3, 4 and 5.
    size_t first = scene.objects_.size();
    for (const GameObject* g : killedObjects_)
        if (g->scene_ == &scene) first = std::min(first, g->sceneSlot_);
    auto& objects = scene.objects_;
    size_t kept = first;
    for (size_t i = first; i < objects.size(); ++i) {
        if (objects[i]->dead_)
            deadObjects_.push_back(std::move(objects[i]));
        else
            objects[kept++] = std::move(objects[i]);
    }
    objects.resize(kept);
    scene.Renumber(first);
}

void Runtime::Bury() {
    if (unlisting_.empty() && killedBehaviours_.empty() && killedObjects_.empty()) return;
    SortUnique(killedBehaviours_);
    // Leaving every list: the destroyed, and the disabled that were not enabled again since.
    std::vector<uint64_t>& leaving = leaving_;
    leaving.clear();
    for (const Behaviour* b : killedBehaviours_) {
        leaving.push_back(b->serial_);
        for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_}) Vacate(*list, *b, true);
    }
    // The killed have already left above. Of the others, one enabled again keeps its place, and
    // one queued twice fails the listed_ test the second time.
    for (Behaviour* b : unlisting_)
        if (!Holds(killedBehaviours_, static_cast<const Behaviour*>(b)) && !b->enableCalled_ && b->listed_) {
            b->listed_ = false;
            leaving.push_back(b->serial_);
            for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_}) Vacate(*list, *b, false);
        }
    unlisting_.clear();
    // A component enabled and then disabled or killed before the next merge is still waiting here
    // and would otherwise be added to the lists.
    if (!listing_.empty()) {
        SortUnique(leaving);
        std::erase_if(listing_, [&](const Behaviour* b) {
            return std::binary_search(leaving.begin(), leaving.end(), b->serial_);
        });
    }
    if (killedBehaviours_.empty() && killedObjects_.empty()) return;
    // Only the killed are removed, as their pointers are about to dangle. Disabled ones may stay,
    // since RunStarts skips them.
    std::erase_if(starts_, [this](const Behaviour* b) { return Holds(killedBehaviours_, b); });
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()})
        if (scene) TakeDead(*scene);
    killedBehaviours_.clear();
    killedObjects_.clear();
    // Freed last, when no list of the runtime points at them any more.
    deadComponents_.clear();
    deadObjects_.clear();
}

void Destroy(GameObject* object) {
    Runtime::Current().Destroy(object);
}
void Destroy(Behaviour* component) {
    Runtime::Current().Destroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
    Runtime::Current().DontDestroyOnLoad(object);
}

}  // namespace engine

#include "engine/core/runtime.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"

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
    for (GameObject* r : std::vector<GameObject*>(persistentScene_->roots_)) Kill(*r);
    Bury();
    routines_.Clear();
    systems_.clear();
    activeScene_.reset();
    persistentScene_.reset();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    assert(g_current && "no runtime");
    return *g_current;
}

bool Runtime::Exists() {
    return g_current != nullptr;
}

void Runtime::AddTo(std::vector<Bucket>& buckets, Behaviour& b) {
    auto it = std::lower_bound(buckets.begin(), buckets.end(), b.executionOrder_,
                               [](const Bucket& k, int order) { return k.order < order; });
    if (it == buckets.end() || it->order != b.executionOrder_)
        it = buckets.insert(it, Bucket{b.executionOrder_, {}});
    it->items.push_back(&b);
}

void Runtime::Register(Behaviour& b) {
    AddTo(updates_, b);
    AddTo(lateUpdates_, b);
    AddTo(fixedUpdates_, b);
}

void Runtime::QueueStart(Behaviour& b) {
    if (b.startQueued_) return;
    b.startQueued_ = true;
    starts_.push_back(&b);
}

void Runtime::RunStarts() {
    // Starts may create components that start next frame.
    std::vector<Behaviour*> batch;
    batch.swap(starts_);
    std::stable_sort(batch.begin(), batch.end(), [](const Behaviour* a, const Behaviour* b) {
        return a->executionOrder_ < b->executionOrder_;
    });
    for (Behaviour* b : batch) {
        b->startQueued_ = false;
        if (b->destroyed_ || b->started_ || !b->enableCalled_) continue;
        b->started_ = true;
        b->Start();
    }
}

void Runtime::RunPhase(std::vector<Bucket>& buckets, Phase phase) {
    for (size_t k = 0; k < buckets.size(); ++k) {
        auto& items = buckets[k].items;
        // Components registered during the phase wait for their Start first.
        const size_t count = items.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = items[i];
            if (!b->enableCalled_ || !b->started_) continue;
            switch (phase) {
                case Phase::Fixed:
                    if (b->wantsFixedUpdate_) b->FixedUpdate();
                    listsDirty_ |= !b->wantsFixedUpdate_;
                    break;
                case Phase::Update:
                    if (b->wantsUpdate_) b->Update();
                    listsDirty_ |= !b->wantsUpdate_;
                    break;
                case Phase::Late:
                    if (b->wantsLateUpdate_) b->LateUpdate();
                    listsDirty_ |= !b->wantsLateUpdate_;
                    break;
            }
        }
    }
}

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
    if (guard >= 8) time_.fixedAccumulator = 0;
}

void Runtime::Step(float unscaledDelta) {
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledDelta;
    time_.deltaTime = unscaledDelta * time_.timeScale;
    time_.unscaledTime += unscaledDelta;
    time_.time += double(time_.deltaTime);

    FixedSteps();
    for (auto& s : systems_) s->BeforeStart();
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
        hasPendingScene_ = false;
        const std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        LoadSceneNow(name);
    }
    Bury();
}

void Runtime::LoadScene(std::string name) {
    pendingScene_ = std::move(name);
    hasPendingScene_ = true;
}

void Runtime::UnloadActiveScene() {
    for (auto& s : systems_) s->OnSceneUnloading(*activeScene_);
    for (GameObject* r : std::vector<GameObject*>(activeScene_->roots_)) Kill(*r);
}

bool Runtime::LoadSceneNow(std::string_view name) {
    UnloadActiveScene();
    Bury();
    activeScene_ = std::make_unique<Scene>(std::string(name));
    if (!sceneBuilder_) {
        Log::Error("No scene builder installed; cannot load scene {}", name);
        return false;
    }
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

void Runtime::Destroy(Behaviour* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    destroyComponents_.push_back(component->GetHandle());
}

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
    anyKilled_ = true;
}

void Runtime::Kill(GameObject& object) {
    if (object.dead_) return;
    std::vector<GameObject*> subtree;
    object.VisitSubtree(true, [&](const GameObject& g) {
        subtree.push_back(const_cast<GameObject*>(&g));
        return true;
    });
    for (GameObject* g : subtree) {
        g->destroying_ = true;
        for (auto& c : g->components_) c->destroying_ = true;
    }
    // OnDisable for all, then OnDestroy for all, as when a scene closes.
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->DoDisable();
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->components_.size(); ++i) g->components_[i]->DoDestroy();
    if (Transform* parent = object.transform_.parent_) {
        std::erase(parent->children_, &object.transform_);
        object.transform_.parent_ = nullptr;
    } else {
        std::erase(object.scene_->roots_, &object);
    }
    for (GameObject* g : subtree) {
        g->dead_ = true;
        for (auto& c : g->components_) registry_.Remove(c.get());
        registry_.Remove(g);
    }
    anyKilled_ = true;
}

void Runtime::Bury() {
    if (!listsDirty_ && !anyKilled_) return;
    auto prune = [](std::vector<Bucket>& buckets, bool Behaviour::*wants) {
        for (auto& k : buckets)
            std::erase_if(k.items, [wants](const Behaviour* b) { return b->destroyed_ || !(b->*wants); });
    };
    // Components that turned out to have no per-frame step leave the lists too.
    prune(updates_, &Behaviour::wantsUpdate_);
    prune(lateUpdates_, &Behaviour::wantsLateUpdate_);
    prune(fixedUpdates_, &Behaviour::wantsFixedUpdate_);
    listsDirty_ = false;
    if (!anyKilled_) return;
    std::erase_if(starts_, [](const Behaviour* b) { return b->destroyed_; });
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        if (!scene) continue;
        auto& objs = scene->objects_;
        const auto mid =
            std::stable_partition(objs.begin(), objs.end(), [](const auto& p) { return !p->dead_; });
        for (auto it = mid; it != objs.end(); ++it) deadObjects_.push_back(std::move(*it));
        objs.erase(mid, objs.end());
    }
    deadComponents_.clear();
    deadObjects_.clear();
    anyKilled_ = false;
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

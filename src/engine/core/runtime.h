#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace engine {

// Builds the named scene's content into `into`; returns false (after logging) when it cannot.
using SceneBuilder = std::function<bool(std::string_view name, Scene& into)>;

// The engine instance: owns the scenes, the clocks, the routines and the systems, and runs the
// frame. One exists at a time; tests make a fresh one per case.
//
// Frame order: fixed physics steps (then trigger callbacks); input; Start of new components;
// Update; routines; tweens; LateUpdate; render; end-of-frame routines; deferred destruction; a
// requested scene load.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    Registry& registry() { return registry_; }
    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }

    Scene& ActiveScene() { return *activeScene_; }
    // Objects marked to survive scene loads live here.
    Scene& PersistentScene() { return *persistentScene_; }

    // Runs one frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    uint64_t FrameCount() const { return time_.frameCount; }

    // Scene loads happen at the end of the frame that asked.
    void LoadScene(std::string name);
    // Unloads the active scene and builds the named one now (tests, program start).
    bool LoadSceneNow(std::string_view name);
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
    // Replaces the active scene with an empty one (tests).
    Scene& ResetScene(std::string name = "Test");
    Event<Scene&> SceneLoaded;
    // The app is about to quit: last chance to save.
    Event<> ApplicationQuitting;
    const std::string& PendingSceneLoad() const { return pendingScene_; }

    void Destroy(GameObject* object);
    void Destroy(Behaviour* component);
    // Destroys at once; only outside the frame (tests, shutdown).
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);

    void SetApplicationPaused(bool paused);

    template <class S>
    S* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }
    template <class S, class... A>
    S& AddSystem(A&&... args) {
        systems_.push_back(std::make_unique<S>(std::forward<A>(args)...));
        return static_cast<S&>(*systems_.back());
    }

private:
    friend class Behaviour;
    friend class GameObject;
    friend class Scene;

    struct Listed {
        Behaviour* b;
        uint64_t serial;  // its awake order, which a bucket keeps
    };
    struct Bucket {
        int order;
        std::vector<Listed> items;  // by serial; an empty place (no b) is passed over
        size_t gone = 0;            // places of components that will not come back
    };
    // Marks the place of one that will not come back, keeping the order of the serial beneath.
    static constexpr uint64_t kGoneBit = uint64_t(1) << 63;
    static bool BySerial(const Listed& l, uint64_t serial) { return (l.serial & ~kGoneBit) < serial; }
    enum class Phase { Fixed, Update, Late };
    static constexpr uint8_t PhaseBit(Phase phase) { return uint8_t(1u << int(phase)); }

    // Only enabled components are listed for the frame's steps: the lists stay as short as what
    // runs, and disabled ones cost nothing per frame.
    void Register(Behaviour& b);
    void List(Behaviour& b);
    void Unlist(Behaviour& b);
    void MergeListed();
    static void Vacate(std::vector<Bucket>& buckets, const Behaviour& b, bool forGood);
    static void CloseUp(Bucket& bucket, std::vector<Listed>::iterator place);
    void TakeDead(Scene& scene);
    void QueueStart(Behaviour& b);
    void RunStarts();
    static bool RunStep(Behaviour& b, Phase phase);  // false: it has no such step
    void RunPhase(std::vector<Bucket>& buckets, Phase phase);
    void FixedSteps();
    void ProcessDestroyQueue();
    void Kill(GameObject& object);
    void Kill(Behaviour& component);
    void Bury();
    void UnloadActiveScene();
    static void AddTo(std::vector<Bucket>& buckets, Behaviour& b);

    Registry registry_;
    TimeState time_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<System>> systems_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    SceneBuilder sceneBuilder_;
    std::string pendingScene_;
    bool hasPendingScene_ = false;

    std::vector<Bucket> updates_, lateUpdates_, fixedUpdates_;
    uint64_t nextSerial_ = 0;
    std::vector<Behaviour*> listing_;    // enabled since the last phase began
    std::vector<Behaviour*> unlisting_;  // disabled this frame, maybe enabled again since
    std::vector<Behaviour*> starts_;
    // Kept between frames so the frame's bookkeeping allocates nothing once they have grown.
    std::vector<Behaviour*> merging_, startBatch_;
    std::vector<std::pair<int, size_t>> startOrder_;
    std::vector<uint64_t> leaving_;
    std::vector<uint64_t> dropped_;
    std::vector<Handle> destroyObjects_;
    std::vector<Handle> destroyComponents_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Behaviour>> deadComponents_;
    // What leaves the lists and the scenes at the end of the frame: the lists are pruned by
    // serial and the scenes from the first dead slot, without reading every component and object.
    std::vector<const Behaviour*> killedBehaviours_;
    std::vector<const GameObject*> killedObjects_;
};

// Shortcuts for game code.
void Destroy(GameObject* object);
void Destroy(Behaviour* component);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

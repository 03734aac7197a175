#pragma once

#include <memory>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Behaviour;

enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, While };

// Shared by a routine and the routines it is awaiting: what the innermost one waits for.
struct RoutineState {
    uint64_t id = 0;
    Handle owner;
    Behaviour* ownerPtr = nullptr;
    Routine root;
    std::coroutine_handle<> current;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    uint64_t frame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    bool listed = false;  // its id still finds it: cleared once it is torn down
    std::exception_ptr error;
};

// Resumes routines whose waits are over. One per runtime.
class RoutineScheduler {
public:
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(uint64_t id);
    void StopAllOf(Behaviour& owner);

    // The two resume points of the frame.
    void ResumeFrame();
    void ResumeEndOfFrame();

    size_t Count() const { return states_.size(); }
    // The state of the routine being resumed right now (waits read it to learn the clock).
    static RoutineState* Running();

    void Clear();

private:
    // Holds compaction off while routines are being walked, also when one throws.
    struct Depth {
        explicit Depth(RoutineScheduler& scheduler) : s(scheduler) { ++s.depth_; }
        ~Depth() {
            if (--s.depth_ == 0 && s.needsCompact_) s.Compact();
        }
        RoutineScheduler& s;
    };
    void Resume(RoutineState& s);
    // The listed state of a routine, found by id among the states, which stay in id order.
    RoutineState* Find(uint64_t id);
    void Compact();
    bool Ready(const RoutineState& s) const;

    std::vector<std::unique_ptr<RoutineState>> states_;  // in start order, so by id
    std::vector<std::unique_ptr<RoutineState>> spare_;   // torn down, for the next starts
    uint64_t nextId_ = 0;
    int depth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine

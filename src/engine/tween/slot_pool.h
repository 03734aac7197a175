#pragma once

#include <cstdint>
#include <deque>
#include <type_traits>
#include <vector>

namespace engine {

enum class SlotState : uint8_t { Free, Live, Retired };

constexpr uint32_t kNoSlot = 0xffffffffu;

// Slots addressed by index and generation. Hot records sit in one contiguous array; the extras
// (functions, curves, strings) sit in a deque so that a callback running out of one stays put
// while the pool grows under it. A retired slot keeps its extras until Reclaim, which the owner
// calls only when no callback can be running.
template <class Hot, class Cold>
class SlotPool {
    static_assert(std::is_trivially_copyable_v<Hot>);

public:
    void Reserve(size_t n) {
        hot_.reserve(n);
        free_.reserve(n);
        retired_.reserve(n);
    }

    uint32_t Allocate() {
        uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            i = uint32_t(hot_.size());
            hot_.emplace_back();
            cold_.emplace_back();
        }
        const uint32_t generation = hot_[i].generation;
        hot_[i] = Hot{};
        hot_[i].generation = generation;
        hot_[i].state = SlotState::Live;
        ++live_;
        return i;
    }

    // Ends the slot's life at once: its handles go inert, its extras stay until Reclaim.
    void Retire(uint32_t i) {
        Hot& h = hot_[i];
        if (h.state != SlotState::Live) return;
        h.state = SlotState::Retired;
        ++h.generation;
        --live_;
        retired_.push_back(i);
    }

    // Frees the retired slots; `recycle(i, extras)` empties each slot's extras first, keeping
    // whatever storage the next tween in the slot can use again.
    template <class Recycle>
    void Reclaim(Recycle&& recycle) {
        // Clearing extras may run destructors of captured state; nothing here is re-entered.
        std::vector<uint32_t> batch;
        batch.swap(retired_);
        for (uint32_t i : batch) {
            recycle(i, cold_[i]);
            hot_[i].state = SlotState::Free;
            free_.push_back(i);
        }
        batch.clear();
        if (retired_.empty()) retired_.swap(batch);
    }

    Hot* Find(uint32_t i, uint32_t generation) {
        if (i >= hot_.size() || hot_[i].generation != generation || hot_[i].state != SlotState::Live)
            return nullptr;
        return &hot_[i];
    }
    bool IsLive(uint32_t i, uint32_t generation) const {
        return i < hot_.size() && hot_[i].generation == generation && hot_[i].state == SlotState::Live;
    }

    Hot& operator[](uint32_t i) { return hot_[i]; }
    const Hot& operator[](uint32_t i) const { return hot_[i]; }
    Cold& Extras(uint32_t i) { return cold_[i]; }
    size_t Size() const { return hot_.size(); }
    size_t Capacity() const { return hot_.capacity(); }
    int LiveCount() const { return live_; }
    bool HasRetired() const { return !retired_.empty(); }

private:
    std::vector<Hot> hot_;
    std::deque<Cold> cold_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> retired_;
    int live_ = 0;
};

}  // namespace engine

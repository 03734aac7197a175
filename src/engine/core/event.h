#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventSlotBase {
    virtual ~EventSlotBase() = default;
    virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// RAII token of one subscription. Dropping it removes the handler, so a destroyed subscriber is
// never called. Safe to outlive the event it came from.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventSlotBase> event, uint64_t id)
        : event_(std::move(event)), id_(id) {}
    Subscription(Subscription&& o) noexcept : event_(std::move(o.event_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            event_ = std::move(o.event_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ == 0) return;
        if (auto e = event_.lock()) e->Remove(id_);
        event_.reset();
        id_ = 0;
    }
    bool Active() const { return id_ != 0 && !event_.expired(); }

private:
    std::weak_ptr<detail::EventSlotBase> event_;
    uint64_t id_ = 0;
};

// A synchronous notification. Handlers run in subscription order; a handler may unsubscribe
// itself or any other during a raise (removed handlers are not called later in that raise, added
// ones wait for the next raise).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // With room for a few listeners from the start, so the first ones of a pooled object's event
    // (a walker's death, heard by a tower that blocks it) find it made.
    Event() : state_(std::make_shared<State>()) { state_->entries.reserve(4); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const uint64_t id = ++state_->nextId;
        std::unique_ptr<Entry> entry;
        std::vector<std::unique_ptr<Entry>>& spare = Spare();
        if (spare.empty()) {
            entry = std::make_unique<Entry>();
        } else {
            entry = std::move(spare.back());
            spare.pop_back();
        }
        *entry = Entry{id, std::move(handler)};
        state_->entries.push_back(std::move(entry));
        return Subscription(state_, id);
    }

    void Raise(Args... args) {
        // Hold the state so an event destroyed by its own handler does not pull the list away.
        std::shared_ptr<State> state = state_;
        const size_t count = state->entries.size();
        ++state->raising;
        for (size_t i = 0; i < count && i < state->entries.size(); ++i) {
            // Entries are heap-held and only freed after the outermost raise, so this one stays put
            // even when the handler subscribes or unsubscribes.
            Entry* e = state->entries[i].get();
            if (e->id != 0) e->handler(args...);
        }
        if (--state->raising == 0) state->Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    bool HasListeners() const {
        for (const auto& e : state_->entries)
            if (e->id != 0) return true;
        return false;
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& e : state_->entries) n += e->id != 0;
        return n;
    }
    // Removes every handler (class-wide events between tests, a world reset).
    void Clear() {
        for (auto& e : state_->entries) e->id = 0;
        if (state_->raising == 0) state_->Compact();
    }

private:
    struct Entry {
        uint64_t id = 0;
        Handler handler;
    };
    // Removed entries of every event of this kind, kept for the next subscriptions: subscribers
    // that come and go every few frames (a blocked enemy, a pooled bar) allocate nothing. Never
    // freed, so a subscription dropped while the program exits still finds it.
    static std::vector<std::unique_ptr<Entry>>& Spare() {
        static auto* spare = new std::vector<std::unique_ptr<Entry>>();
        return *spare;
    }
    struct State final : detail::EventSlotBase {
        std::vector<std::unique_ptr<Entry>> entries;
        uint64_t nextId = 0;
        int raising = 0;
        void Remove(uint64_t id) override {
            for (auto& e : entries)
                if (e->id == id) {
                    e->id = 0;
                    break;
                }
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](std::unique_ptr<Entry>& e) {
                if (e->id != 0) return false;
                e->handler = nullptr;  // what it captured goes now, as when it was freed
                Spare().push_back(std::move(e));
                return true;
            });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine

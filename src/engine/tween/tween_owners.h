#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Which tweens and sequences each owner has, so killing an owner's tweens visits those alone
// instead of every slot. One chain per owner handle, its head in an open-addressing table; the
// links sit beside the pools' slots. Storage grows with the pools and is reused, never freed.
class TweenOwners {
public:
    struct Member {
        uint32_t index;
        bool sequence;
    };

    // A slot that is in no chain joins its owner's.
    void Add(Handle owner, Member member);
    // A slot in its owner's chain leaves it.
    void Remove(Handle owner, Member member);
    // The owner's slots, the newest first; the caller must not change the chains meanwhile.
    template <class F>
    void ForEach(Handle owner, F&& visit) const {
        const Bucket* b = Find(owner.Packed());
        for (uint32_t code = b ? b->head : kNone; code != kNone; code = LinksOf(code).next)
            visit(Member{code & ~kSequenceBit, (code & kSequenceBit) != 0});
    }

private:
    static constexpr uint32_t kNone = 0xffffffffu;
    static constexpr uint32_t kSequenceBit = 0x80000000u;
    struct Links {
        uint32_t prev = kNone, next = kNone;
    };
    enum class State : uint8_t { Empty, Used, Gone };
    struct Bucket {
        uint64_t key = 0;
        uint32_t head = kNone;
        State state = State::Empty;
    };

    static uint32_t Encode(Member m) { return m.index | (m.sequence ? kSequenceBit : 0u); }
    Links& LinksOf(uint32_t code);
    const Links& LinksOf(uint32_t code) const;
    const Bucket* Find(uint64_t key) const;
    Bucket& FindOrAdd(uint64_t key);
    void Grow();

    std::vector<Links> tweens_, sequences_;
    std::vector<Bucket> buckets_;
    size_t occupied_ = 0;  // used and gone buckets: what a probe may have to step over
};

}  // namespace engine

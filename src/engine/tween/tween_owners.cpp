/*
 * Add pushes a slot at the head of its owner's chain and Remove joins the slot's two neighbours,
 * so neither walks the chain. The hash table is probed only for a chain's head. An emptied chain
 * leaves its bucket Gone, not Empty, and Grow drops such buckets when it rebuilds the table.
 */
#include "engine/tween/tween_owners.h"

namespace engine {
namespace {
// The shifts bring the high bits of the key down, as the table's mask keeps only the low ones.
size_t Hash(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return size_t(key);
}
}  // namespace

TweenOwners::Links& TweenOwners::LinksOf(uint32_t code) {
    std::vector<Links>& links = code & kSequenceBit ? sequences_ : tweens_;
    const uint32_t index = code & ~kSequenceBit;
    if (index >= links.size()) links.resize(size_t(index) + 1);
    return links[index];
}

const TweenOwners::Links& TweenOwners::LinksOf(uint32_t code) const {
    const std::vector<Links>& links = code & kSequenceBit ? sequences_ : tweens_;
    return links[code & ~kSequenceBit];
}

const TweenOwners::Bucket* TweenOwners::Find(uint64_t key) const {
    if (buckets_.empty()) return nullptr;
    const size_t mask = buckets_.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        const Bucket& b = buckets_[i];
        // A key is stored no later than the first Empty bucket on its path, but may lie past a
        // Gone one.
        if (b.state == State::Empty) return nullptr;
        if (b.state == State::Used && b.key == key) return &b;
    }
}

TweenOwners::Bucket& TweenOwners::FindOrAdd(uint64_t key) {
    // At most half full, gone ones counted, so a probe always ends on an empty bucket.
    if ((occupied_ + 1) * 2 > buckets_.size()) Grow();
    const size_t mask = buckets_.size() - 1;
    Bucket* reuse = nullptr;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        Bucket& b = buckets_[i];
        if (b.state == State::Used && b.key == key) return b;
        // Only remembered for now: the key may still sit further on, and taking this bucket at
        // once would store it twice.
        if (b.state == State::Gone && !reuse) reuse = &b;
        if (b.state != State::Empty) continue;
        if (!reuse) {
            reuse = &b;
            ++occupied_;
        }
        *reuse = {key, kNone, State::Used};
        return *reuse;
    }
}

void TweenOwners::Grow() {
    std::vector<Bucket> old;
    old.swap(buckets_);
    size_t live = 0;
    for (const Bucket& b : old) live += b.state == State::Used;
    // A power of two, for the mask. With 32 buckets occupied but 10 live, 44 fits in 64 and the
    // rebuild only sheds the Gone ones.
    size_t size = 64;
    while (size < (live + 1) * 4) size *= 2;
    buckets_.assign(size, Bucket{});
    occupied_ = 0;
    for (const Bucket& b : old)
        if (b.state == State::Used) FindOrAdd(b.key).head = b.head;
}

void TweenOwners::Add(Handle owner, Member member) {
    const uint32_t code = Encode(member);
    Bucket& b = FindOrAdd(owner.Packed());
    Links& links = LinksOf(code);
    links = {kNone, b.head};
    if (b.head != kNone) LinksOf(b.head).prev = code;
    b.head = code;
}

void TweenOwners::Remove(Handle owner, Member member) {
    const uint32_t code = Encode(member);
    const Links links = LinksOf(code);
    LinksOf(code) = {};
    if (links.next != kNone) LinksOf(links.next).prev = links.prev;
    // Only the head has no predecessor, so just then the table must change.
    if (links.prev != kNone) {
        LinksOf(links.prev).next = links.next;
        return;
    }
    auto* b = const_cast<Bucket*>(Find(owner.Packed()));
    if (!b) return;
    b->head = links.next;
    if (b->head == kNone) b->state = State::Gone;
}

}  // namespace engine

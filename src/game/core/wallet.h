#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/event.h"

// One saved balance: coins, gems, keys or hammers. The store holds the only copy, under the key and
// in the slot the save format has always used (a 32-bit wallet in the integer slot, a 64-bit one as
// decimal text). Balances stay within 0 … Max: a stored value outside it, or not a whole number, is
// logged and read as the nearest balance it can be; changes saturate instead of wrapping; every write
// raises OnChanged, also when the value did not change.
template <class T>
class Wallet {
    static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>);

public:
    Wallet(std::string key, T max) : _key(std::move(key)), _max(max) {}
    Wallet(const Wallet&) = delete;
    Wallet& operator=(const Wallet&) = delete;

    T Get() const;
    // Stores value, brought into 0 … Max.
    void Set(T value);
    // Adds amount (a negative one takes away), stopping at 0 and Max.
    void Add(T amount);
    // Takes amount when the balance holds it; otherwise writes nothing and returns false.
    bool Spend(T amount);
    bool CanAfford(T amount) const { return amount <= Get(); }

    const std::string& Key() const { return _key; }
    T Max() const { return _max; }

    engine::Event<> OnChanged;

private:
    T Clamped(int64_t value) const;
    // Writes without notifying: the repair of a stored value the read refused.
    void Store(T value) const;
    void Write(T value);

    std::string _key;
    T _max;
};

extern template class Wallet<int32_t>;
extern template class Wallet<int64_t>;

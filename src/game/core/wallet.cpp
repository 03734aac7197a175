#include "game/core/wallet.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/persistence_storage.h"

// Saved values are outside input: only a whole number in the wallet's own slot and range is taken
// as it is. Anything else is logged once and stored as what it reads as.
template <class T>
T Wallet<T>::Get() const {
    const std::optional<nlohmann::json> entry = engine::Prefs::Store().Find(_key);
    if (!entry) return 0;
    std::optional<int64_t> stored;
    if constexpr (std::is_same_v<T, int32_t>) {
        if (entry->is_number_integer()) stored = entry->get<int64_t>();
    } else if (entry->is_string()) {
        stored = Tarvex::PersistenceStorage::ParseInt64(entry->get<std::string>());
    }
    if (!stored) {
        engine::Log::Warning("Saved {} = {} is not a whole number in its slot; using 0", _key, entry->dump());
        Store(0);
        return 0;
    }
    const T clamped = Clamped(*stored);
    if (clamped != *stored) {
        engine::Log::Warning("Saved {} = {} is outside 0..{}; using {}", _key, *stored, _max, clamped);
        Store(clamped);
    }
    return clamped;
}

template <class T>
T Wallet<T>::Clamped(int64_t value) const {
    return T(std::clamp<int64_t>(value, 0, _max));
}

template <class T>
void Wallet<T>::Store(T value) const {
    if constexpr (std::is_same_v<T, int32_t>)
        engine::Prefs::SetInt(_key, value);
    else
        engine::Prefs::SetString(_key, std::to_string(value));
}

template <class T>
void Wallet<T>::Write(T value) {
    Store(value);
    OnChanged.Raise();
}

template <class T>
void Wallet<T>::Set(T value) {
    Write(Clamped(value));
}

template <class T>
void Wallet<T>::Add(T amount) {
    // Bounded first, so the sum cannot overflow whatever amount a caller passes.
    const int64_t step = std::clamp<int64_t>(amount, -int64_t(_max), int64_t(_max));
    Write(Clamped(int64_t(Get()) + step));
}

template <class T>
bool Wallet<T>::Spend(T amount) {
    const T balance = Get();
    if (amount < 0 || amount > balance) return false;
    Write(T(balance - amount));
    return true;
}

template class Wallet<int32_t>;
template class Wallet<int64_t>;

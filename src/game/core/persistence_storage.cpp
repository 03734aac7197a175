/*
 * Typed properties over the engine's preferences store; each Get and Set goes straight to the
 * store under the property's key, with no copy held here. Booleans are kept as the integers 1 and
 * 0, while 64-bit numbers and packed date-times are kept as text and read back through ParseInt64.
 */
#include "game/core/persistence_storage.h"

#include <charconv>

namespace Tarvex::PersistenceStorage {
// The whole text must be one decimal number that fits 64 bits: "12x", " 12" and "+12" all give
// nullopt.
std::optional<int64_t> ParseInt64(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool ReadBool(std::string_view key, bool def) {
    // Only 1 reads as true; a stored 2 is false, whatever the default.
    return engine::Prefs::GetInt(key, def ? 1 : 0) == 1;
}
void WriteBool(std::string_view key, bool val) {
    engine::Prefs::SetInt(key, val ? 1 : 0);
}

int WrappingAdd(int a, int b) {
    // Adding as unsigned makes overflow wrap instead of being undefined: INT_MAX plus 1 becomes
    // INT_MIN.
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

bool BoolProperty::Get() const {
    return ReadBool(propertyName, defaultValue);
}
void BoolProperty::Set(bool val) {
    WriteBool(propertyName, val);
}

int IntProperty::Get() const {
    return engine::Prefs::GetIntIn(propertyName, defaultValue, _min, _max);
}
void IntProperty::Set(int val) {
    // The bounds play no part in writing; they are passed only when Get reads.
    engine::Prefs::SetInt(propertyName, val);
}
void IntProperty::Increase(int val) {
    Set(WrappingAdd(Get(), val));
}

int64_t LongProperty::Get() const {
    return ParseInt64(engine::Prefs::GetString(propertyName, "")).value_or(defaultValue);
}
void LongProperty::Set(int64_t val) {
    engine::Prefs::SetString(propertyName, IntegerText(val));
}
void LongProperty::Increase(int64_t val) {
    Set(static_cast<int64_t>(static_cast<uint64_t>(Get()) + static_cast<uint64_t>(val)));
}

float FloatProperty::Get() const {
    return engine::Prefs::GetFloat(propertyName, defaultValue);
}
void FloatProperty::Set(float val) {
    engine::Prefs::SetFloat(propertyName, val);
}

std::string StringProperty::Get() const {
    return engine::Prefs::GetString(propertyName, defaultValue);
}
void StringProperty::Set(std::string val) {
    engine::Prefs::SetString(propertyName, val);
}

DateTime DateTimeProperty::Get() const {
    const std::optional<int64_t> packed = ParseInt64(engine::Prefs::GetString(propertyName, ""));
    if (!packed) return defaultValue;
    // Text can parse and still be no valid time, such as -1, whose tick bits exceed MaxTicks; the
    // default covers that too.
    return DateTime::FromBinary(*packed).value_or(defaultValue);
}

void DateTimeProperty::Set(DateTime val) {
    // A time that cannot be packed is stored as the default, or as 0 if the default cannot be
    // packed either.
    const int64_t packed = val.TryToBinary().value_or(defaultValue.ToBinary());
    engine::Prefs::SetString(propertyName, IntegerText(packed));
}

}  // namespace Tarvex::PersistenceStorage

#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/prefs/prefs.h"
#include "game/core/date_time.h"

// Typed handles on the preference store. A handle keeps no copy of its value: every read and write
// goes straight to the store, so erasing the store resets every handle at once. The key strings and
// encodings below are the save format; changing one orphans players' progress.
namespace Tarvex::PersistenceStorage {

// Naming enumerators in dynamic keys: declare `std::optional<std::string_view> EnumName(E)` next to
// the enum (found by argument-dependent lookup). It keeps each enum's names beside its definition
// instead of in a traits specialisation here. Without an overload, or for a value it does not name,
// the key uses the value's decimal digits.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::optional<std::string_view>>;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <std::integral I>
std::string IntegerText(I value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

// Text a key value adds after a dynamic property's prefix; an absent key (empty optional, null
// pointer) adds nothing.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, bool>) {
        return key ? "true" : "false";
    } else if constexpr (std::is_pointer_v<K>) {
        return key ? KeyText(std::string_view(key)) : std::string();
    } else if constexpr (std::is_integral_v<K>) {
        return IntegerText(key);
    } else if constexpr (std::is_enum_v<K>) {
        if constexpr (NamedEnum<K>) {
            if (const std::optional<std::string_view> name = EnumName(key)) return std::string(*name);
        }
        return IntegerText(static_cast<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (IsOptional<K>::value) {
        return key ? KeyText(*key) : std::string();
    } else {
        return fmt::format("{}", key);
    }
}

template <class T>
class Property {
public:
    Property(std::string name, T fallback)
        : propertyName(std::move(name)), defaultValue(std::move(fallback)) {}
    virtual ~Property() = default;

    virtual T Get() const = 0;
    virtual void Set(T val) = 0;

    T Value() const { return Get(); }
    void SetValue(T val) { Set(std::move(val)); }

    std::string propertyName;
    T defaultValue;
};

template <class K, class V>
class DynamicProperty {
public:
    DynamicProperty(std::string name, V fallback)
        : propertyName(std::move(name)), defaultValue(std::move(fallback)) {}
    virtual ~DynamicProperty() = default;

    virtual V Get(K variable) const = 0;
    virtual void Set(K variable, V val) = 0;

    // Built anew on every access; nothing is cached per key.
    std::string KeyFor(const K& variable) const { return propertyName + KeyText(variable); }

    std::string propertyName;
    V defaultValue;
};

class BoolProperty : public Property<bool> {
public:
    using Property::Property;
    bool Get() const override;
    void Set(bool val) override;
};

class IntProperty : public Property<int> {
public:
    // A stored value outside [min, max] reads clamped (and is stored clamped, with a log line).
    IntProperty(std::string name, int fallback, int min = std::numeric_limits<int>::min(),
                int max = std::numeric_limits<int>::max())
        : Property(std::move(name), fallback), _min(min), _max(max) {}
    int Get() const override;
    void Set(int val) override;
    // Wraps around at the 32-bit limits, as the stored value always has.
    void Increase(int val);

private:
    int _min;
    int _max;
};

// Stored as decimal text, since the store's integers are 32-bit.
class LongProperty : public Property<int64_t> {
public:
    using Property::Property;
    // A stored text that is not a whole decimal number reads as the default.
    int64_t Get() const override;
    void Set(int64_t val) override;
    void Increase(int64_t val);
};

class FloatProperty : public Property<float> {
public:
    using Property::Property;
    float Get() const override;
    void Set(float val) override;
};

class StringProperty : public Property<std::string> {
public:
    using Property::Property;
    std::string Get() const override;
    void Set(std::string val) override;
};

// Stored as the decimal text of DateTime::ToBinary. Never fails: unreadable text reads as the
// default, and a time that cannot be packed is written as the default.
class DateTimeProperty : public Property<DateTime> {
public:
    using Property::Property;
    DateTime Get() const override;
    void Set(DateTime val) override;
};

// The decimal text of a 64-bit value, whole text only: no sign other than '-', no spaces, nothing
// after the digits.
std::optional<int64_t> ParseInt64(std::string_view text);

// The shared encodings, so plain and dynamic handles cannot drift apart.
bool ReadBool(std::string_view key, bool def);
void WriteBool(std::string_view key, bool val);
int WrappingAdd(int a, int b);

template <class K>
class DynamicBoolProperty : public DynamicProperty<K, bool> {
public:
    using DynamicProperty<K, bool>::DynamicProperty;
    bool Get(K variable) const override { return ReadBool(this->KeyFor(variable), this->defaultValue); }
    void Set(K variable, bool val) override { WriteBool(this->KeyFor(variable), val); }
};

template <class K>
class DynamicIntProperty : public DynamicProperty<K, int> {
public:
    using DynamicProperty<K, int>::DynamicProperty;
    int Get(K variable) const override {
        return engine::Prefs::GetInt(this->KeyFor(variable), this->defaultValue);
    }
    void Set(K variable, int val) override { engine::Prefs::SetInt(this->KeyFor(variable), val); }
    void Increase(K variable, int val) { Set(variable, WrappingAdd(Get(variable), val)); }
};

template <class K>
class DynamicStringProperty : public DynamicProperty<K, std::string> {
public:
    using DynamicProperty<K, std::string>::DynamicProperty;
    std::string Get(K variable) const override {
        return engine::Prefs::GetString(this->KeyFor(variable), this->defaultValue);
    }
    void Set(K variable, std::string val) override { engine::Prefs::SetString(this->KeyFor(variable), val); }
};

}  // namespace Tarvex::PersistenceStorage

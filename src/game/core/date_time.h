#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace Tarvex {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar time in ticks of 100 ns since 0001-01-01 00:00:00, labelled with its kind.
// Time-zone conversions use the C library's rules (TZ), read at the moment of the call.
struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static DateTime Now();
    static DateTime UtcNow();

    // An unspecified time is taken as local by ToUniversalTime and as UTC by ToLocalTime.
    // Results outside the representable range are clamped to it.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    bool IsValid() const;

    // Packed form used in save files: bits 0-61 ticks, bit 62 UTC, bit 63 local. A local time is
    // packed as the UTC instant it denotes. Fails for an invalid time or one whose UTC instant
    // leaves the range.
    std::optional<int64_t> TryToBinary() const;
    // As TryToBinary, with the zero time standing in for a value that cannot be packed.
    int64_t ToBinary() const;
    // A packed local time comes back converted with the zone rules in force now.
    static std::optional<DateTime> FromBinary(int64_t packed);

    // Ordered by ticks alone: the kind is a label, as it is for the wall-clock values we store.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks == b.ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks <=> b.ticks;
    }
};

}  // namespace Tarvex

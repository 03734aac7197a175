#include "game/core/date_time.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace Tarvex {
namespace {

constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;
constexpr uint64_t kUtcBit = uint64_t{1} << 62;
constexpr uint64_t kLocalBit = uint64_t{1} << 63;

bool InRange(int64_t ticks) {
    return ticks >= DateTime::MinTicks && ticks <= DateTime::MaxTicks;
}
int64_t Clamp(int64_t ticks) {
    return std::clamp(ticks, DateTime::MinTicks, DateTime::MaxTicks);
}

// Whole seconds since the Unix epoch (floored) and the ticks left over; only for in-range ticks.
struct UnixTime {
    int64_t seconds;
    int64_t rest;
};

UnixTime Split(int64_t ticks) {
    const int64_t sinceEpoch = ticks - DateTime::UnixEpochTicks;
    int64_t seconds = sinceEpoch / DateTime::TicksPerSecond;
    int64_t rest = sinceEpoch % DateTime::TicksPerSecond;
    if (rest < 0) {
        rest += DateTime::TicksPerSecond;
        --seconds;
    }
    return {seconds, rest};
}

int64_t Join(int64_t seconds, int64_t rest) {
    return DateTime::UnixEpochTicks + seconds * DateTime::TicksPerSecond + rest;
}

// Offset of local wall-clock time from UTC at a UTC instant; zero where the C library has no answer.
int64_t UtcOffsetSecondsAt(int64_t unixSeconds) {
    tzset();  // localtime_r may keep using the zone it saw first; the player can change zones mid-run
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(timegm(&local)) - unixSeconds;
}

// UTC ticks for local wall-clock ticks; skipped or repeated wall times resolve as mktime decides.
std::optional<int64_t> LocalToUtcTicks(int64_t localTicks) {
    const UnixTime wall = Split(localTicks);
    const time_t asIfUtc = static_cast<time_t>(wall.seconds);
    std::tm fields{};
    if (!gmtime_r(&asIfUtc, &fields)) return std::nullopt;
    fields.tm_isdst = -1;
    fields.tm_wday = -1;  // mktime fills it in on success; -1 is also a valid result time
    const time_t utc = mktime(&fields);
    if (fields.tm_wday == -1) return std::nullopt;
    return Join(static_cast<int64_t>(utc), wall.rest);
}

int64_t UtcToLocalTicks(int64_t utcTicks) {
    return utcTicks + UtcOffsetSecondsAt(Split(utcTicks).seconds) * DateTime::TicksPerSecond;
}

}  // namespace

DateTime DateTime::UtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto units =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return {UnixEpochTicks + units.count(), DateTimeKind::Utc};
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    const std::optional<int64_t> utc = LocalToUtcTicks(Clamp(ticks));
    return {Clamp(utc.value_or(Clamp(ticks))), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return {Clamp(UtcToLocalTicks(Clamp(ticks))), DateTimeKind::Local};
}

bool DateTime::IsValid() const {
    const bool knownKind =
        kind == DateTimeKind::Unspecified || kind == DateTimeKind::Utc || kind == DateTimeKind::Local;
    return knownKind && InRange(ticks);
}

std::optional<int64_t> DateTime::TryToBinary() const {
    if (!IsValid()) return std::nullopt;
    switch (kind) {
        case DateTimeKind::Unspecified:
            return ticks;
        case DateTimeKind::Utc:
            return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kUtcBit);
        case DateTimeKind::Local:
            break;
    }
    const std::optional<int64_t> utc = LocalToUtcTicks(ticks);
    if (!utc || !InRange(*utc)) return std::nullopt;
    return static_cast<int64_t>(static_cast<uint64_t>(*utc) | kLocalBit);
}

int64_t DateTime::ToBinary() const {
    return TryToBinary().value_or(0);
}

std::optional<DateTime> DateTime::FromBinary(int64_t packed) {
    const uint64_t bits = static_cast<uint64_t>(packed);
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (!InRange(ticks)) return std::nullopt;
    switch (bits & (kUtcBit | kLocalBit)) {
        case 0:
            return DateTime{ticks, DateTimeKind::Unspecified};
        case kUtcBit:
            return DateTime{ticks, DateTimeKind::Utc};
        case kLocalBit: {
            const int64_t local = UtcToLocalTicks(ticks);
            if (!InRange(local)) return std::nullopt;
            return DateTime{local, DateTimeKind::Local};
        }
        default:
            return std::nullopt;  // both kind bits: not a kind we write
    }
}

}  // namespace Tarvex

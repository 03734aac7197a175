/*
 * Turns amounts into short text, counts a read-out up or down over several frames, and offers
 * small helpers for angles, remapping, remainders, random points and timestamps. FormatNumber
 * picks the unit and leaves the commas to Grouped. MoneyCounter is a coroutine that passes each
 * frame's value from AmountAt through Show, which formats it with FormatNumber. Apart from the
 * number table, which is built once, and the engine's clock and random source, the helpers share
 * no state.
 */
#include "game/shared/math_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "engine/core/time.h"
#include "engine/math/vec_math.h"

namespace {

std::string Grouped(int64_t n) {
    // Through the unsigned magnitude so the most negative value formats too.
    const uint64_t magnitude = n < 0 ? uint64_t{0} - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const std::string digits = std::to_string(magnitude);
    std::string out = n < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 gets one with six
        // digits left and one with three left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

bool Outside(float angle, float min, float max) {
    return angle < min || angle > max;
}

}  // namespace

const std::array<std::string, 1000>& MathUtils::STRING_NUMBERS() {
    static const std::array<std::string, 1000> numbers = [] {
        std::array<std::string, 1000> built;
        for (size_t i = 0; i < built.size(); ++i) built[i] = std::to_string(i);
        return built;
    }();
    return numbers;
}

// Thresholds are tested from the largest down, and the division truncates, so an amount is never
// shown as more than it is: 99,999 gives 99K and 1,234,567 gives 1,234K. The branches without
// grouping have quotients from 10 to 99, which need no comma. Negative amounts fail every
// threshold and reach the last line.
std::string MathUtils::FormatNumber(int64_t num) {
    if (num >= 100'000'000) return Grouped(num / 1'000'000) + "M";
    if (num >= 10'000'000) return std::to_string(num / 1'000'000) + "M";
    if (num >= 100'000) return Grouped(num / 1'000) + "K";
    if (num >= 10'000) return std::to_string(num / 1'000) + "K";
    return Grouped(num);
}

std::string MathUtils::FormatNumber(int32_t num) {
    return FormatNumber(static_cast<int64_t>(num));
}

std::string MathUtils::GetStringNumber(int32_t i) {
    if (i >= 0 && i < static_cast<int32_t>(STRING_NUMBERS().size()))
        return STRING_NUMBERS()[static_cast<size_t>(i)];
    return std::to_string(i);
}

std::string MathUtils::ToRoman(int32_t number) {
    struct Numeral {
        int32_t value;
        std::string_view letters;
    };
    static constexpr Numeral kNumerals[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                            {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                            {5, "V"},    {4, "IV"},   {1, "I"}};
    // Kept word for word, misspelling included, as callers and logs expect it.
    if (number < 0 || number > 3999) throw std::out_of_range("insert value betwheen 1 and 3999");
    std::string roman;
    // Greedy from the largest value down. The subtractive pairs sit in the table before the
    // smaller letters, so 4 becomes IV and not IIII; 1994 is taken as M, CM, XC, IV.
    for (const Numeral& numeral : kNumerals) {
        for (; number >= numeral.value; number -= numeral.value) roman += numeral.letters;
    }
    return roman;
}

glm::vec2 MathUtils::PosAtCircle(glm::vec2 center, float radius, float angleDegrees) {
    const float a = angleDegrees * 0.017453292f;
    return {center.x + std::cos(a) * radius, center.y + std::sin(a) * radius};
}

// inMin and inMax must differ, as their difference is the divisor. Map(5, 0, 10, 0, 100) gives 50.
float MathUtils::Map(float x, float inMin, float inMax, float outMin, float outMax) {
    return (x - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float MathUtils::ClampAngle(float angle, float min, float max) {
    const bool straddlesZero = min < 0 && max > 0;
    if (Outside(angle, min, max) && (straddlesZero || min > 0)) {
        // Clamping to -30 … 30, an angle of 350 becomes -10 and is returned as it is. An angle of
        // 100 becomes -260, is still outside, and goes to the nearer limit, 30; a tie goes to max.
        angle += straddlesZero ? -360.0f : 360.0f;
        if (Outside(angle, min, max)) {
            const float toMin = std::abs(engine::DeltaAngle(angle, min));
            const float toMax = std::abs(engine::DeltaAngle(angle, max));
            return toMin < toMax ? min : max;
        }
    }
    if (angle < min) return min;
    if (angle > max) return max;
    return angle;
}

// The remainder takes the sign of x, so m is added and the remainder taken again: for x = -7 and m
// = 5 it goes -2, 3, 3. m must not be 0.
int32_t MathUtils::Mod(int32_t x, int32_t m) {
    // Widened so x rem m + m cannot overflow for m near the 32-bit limit.
    const int64_t rem = static_cast<int64_t>(x) % m;
    return static_cast<int32_t>((rem + m) % m);
}

glm::vec3 MathUtils::RandomWanderPoint(glm::vec3 pos, float radius) {
    const glm::vec3 u = engine::Random::InsideUnitSphere();
    return {pos.x + u.x * radius, pos.y, pos.z + u.z * radius};
}

double MathUtils::DateTimeToUnixTimestamp(const Tarvex::DateTime& dateTime) {
    // Whole seconds and the leftover ticks apart, so the fraction keeps its precision far from 1970.
    const int64_t sinceEpoch = dateTime.ticks - Tarvex::DateTime::UnixEpochTicks;
    // Division truncates toward zero, so before 1970 both parts are negative or zero and still add
    // up: 1.5 s before the epoch gives -1 and -0.5.
    const int64_t seconds = sinceEpoch / Tarvex::DateTime::TicksPerSecond;
    const int64_t rest = sinceEpoch % Tarvex::DateTime::TicksPerSecond;
    return static_cast<double>(seconds) + static_cast<double>(rest) / Tarvex::DateTime::TicksPerSecond;
}

namespace {

// The amount at share t of the count, interpolated in single precision and truncated toward zero.
int64_t AmountAt(int64_t start, int64_t end, float t) {
    const float a = static_cast<float>(start);
    // Float holds whole numbers exactly only up to 16,777,216, so larger amounts may be slightly
    // off during the count; MoneyCounter shows the final amount without this step.
    const float v = a + (static_cast<float>(end) - a) * t;
    // 2^63 is exact in float; anything at or past it would not fit.
    constexpr float kLimit = 9223372036854775808.0f;
    // Converting a float that does not fit to an integer is undefined, so the limits are returned
    // instead. -2^63 itself fits, hence the strict comparison below.
    if (v >= kLimit) return std::numeric_limits<int64_t>::max();
    if (v < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// False once the read-out is gone, which ends the count.
bool Show(const engine::Ref<engine::Text>& text, const std::string& preString, int64_t amount) {
    engine::Text* label = text.Get();
    if (!label) return false;
    label->SetText(preString + MathUtils::FormatNumber(amount));
    return true;
}

}  // namespace

// The text reference and prefix are taken by value because the coroutine outlives the call that
// starts it.
engine::Routine MathUtils::MoneyCounter(int64_t start, int64_t end, engine::Ref<engine::Text> text,
                                        float duration, std::string preString) {
    float timer = 0.0f;
    while (timer < duration) {
        // With a duration of 1 s and frames of 0.25 s, the shares shown are 0, 0.25, 0.5 and 0.75,
        // and then the end amount. A duration of 0 never enters the loop, so nothing is divided by
        // it.
        if (!Show(text, preString, AmountAt(start, end, std::clamp(timer / duration, 0.0f, 1.0f)))) co_return;
        co_await engine::NextFrame{};
        timer += engine::Time::deltaTime();
    }
    Show(text, preString, end);
}

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "game/core/date_time.h"

// Number formatting for currency read-outs and small numeric, angle and random-point helpers.
class MathUtils {
public:
    // "0" … "999", built on first use so read-outs of small amounts need no new string.
    static const std::array<std::string, 1000>& STRING_NUMBERS();

    // Compact amounts: 9,999 / 10K / 9,999K / 10M / 1,234M; negatives are grouped, never suffixed.
    // Counts a read-out from start to end over duration seconds of game time, rewriting it once a
    // frame as preString and the formatted amount, ending on end exactly (at once for duration <= 0).
    // Start it on the component that owns the read-out.
    static engine::Routine MoneyCounter(int64_t startMoneyValue, int64_t endMoneyValue,
                                        engine::Ref<engine::Text> text, float duration,
                                        std::string preString);
    static std::string FormatNumber(int64_t num);
    static std::string FormatNumber(int32_t num);
    // Plain decimal text; i must not be negative.
    static std::string GetStringNumber(int32_t i);
    // "" for 0; throws std::out_of_range outside 0 … 3999.
    static std::string ToRoman(int32_t number);

    static glm::vec2 PosAtCircle(glm::vec2 center, float radius, float angleDegrees);
    // Linear remap without clamping.
    static float Map(float x, float inMin, float inMax, float outMin, float outMax);
    // Clamps an angle in degrees to [min, max], first trying it one turn round when it lies outside.
    static float ClampAngle(float angle, float min, float max);
    // x modulo m in 0 … m−1 for m > 0, negative x included.
    static int32_t Mod(int32_t x, int32_t m);

    // Fisher–Yates on the engine's random source, so a seeded run shuffles the same way.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int index = 0; index < count; ++index) {
            const int j = engine::Random::Range(index, count);
            using std::swap;
            if (j != index) swap(list[static_cast<size_t>(index)], list[static_cast<size_t>(j)]);
        }
    }

    // A point on the ground around pos, at most radius away; pos.y is kept.
    static glm::vec3 RandomWanderPoint(glm::vec3 pos, float radius);

    // Seconds since 1970-01-01 00:00:00 with the fraction; the kind is not converted.
    static double DateTimeToUnixTimestamp(const Tarvex::DateTime& dateTime);
};

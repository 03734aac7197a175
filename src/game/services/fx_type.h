#pragma once

#include <array>
#include <optional>
#include <string_view>

// The game's sound effects. The names are the clip names under Sounds/FX and are read by the
// build's sound generator too, so this header stays free of engine dependencies.
// Enumerators and clip names alike are written in capitals with underscores.
enum class FxType : int {
    NONE = 0,
    DOUBLE_COINS = 1,
    FAIL = 2,
    MONEY_COUNTER = 3,
    PROGRESS_TICK = 4,
    SHOP_TICK = 5,
    SHOP_WIN = 6,
    SKIN_UNLOCK_LEVELCOMPLETED = 7,
    WHOOSH = 8,
    WIN = 9,
    GIFT_PROGRESS_COMPLETE = 10,
    CHEST_OPEN = 11,
    CHEST_OPEN_BIGPRIZE = 12,
    OPEN_CHEST_DIALOG = 13,
    COLLECT_COIN = 14,
    BOMB_MISSILE = 15,
    BOMB_HIT = 16,
    MONEY_COUNTER_SHORT = 17,
    BUILDER_COLLECT_COIN = 18,
    BUILDER_BUILD_BUILDING = 19,
    PICK_UP = 20,
    HIT = 21,
    BUILD_END = 22,
    BALLISTA_FIRE = 23,
    BATTLE_BUTTON_CLICK = 24,
    CHEST_HIT_GROUND = 25,
    HAMMER_HIT_METAL = 26,
    WEAPON_UNLOCKED = 27,
    LAB_UNLOCK = 28,
    LEVEL_WIN = 29,
    ARROW_HIT = 30,
    MELEE_HIT = 31,
    CANNON_HIT = 32,
    MARKET_SELL = 33,
    LEVEL_FAILED = 34,
};

enum class FxPlayMode : int { SINGLE = 0, FRAME = 1 };

inline constexpr std::array<std::string_view, 35> kFxTypeNames = {
    "NONE",
    "DOUBLE_COINS",
    "FAIL",
    "MONEY_COUNTER",
    "PROGRESS_TICK",
    "SHOP_TICK",
    "SHOP_WIN",
    "SKIN_UNLOCK_LEVELCOMPLETED",
    "WHOOSH",
    "WIN",
    "GIFT_PROGRESS_COMPLETE",
    "CHEST_OPEN",
    "CHEST_OPEN_BIGPRIZE",
    "OPEN_CHEST_DIALOG",
    "COLLECT_COIN",
    "BOMB_MISSILE",
    "BOMB_HIT",
    "MONEY_COUNTER_SHORT",
    "BUILDER_COLLECT_COIN",
    "BUILDER_BUILD_BUILDING",
    "PICK_UP",
    "HIT",
    "BUILD_END",
    "BALLISTA_FIRE",
    "BATTLE_BUTTON_CLICK",
    "CHEST_HIT_GROUND",
    "HAMMER_HIT_METAL",
    "WEAPON_UNLOCKED",
    "LAB_UNLOCK",
    "LEVEL_WIN",
    "ARROW_HIT",
    "MELEE_HIT",
    "CANNON_HIT",
    "MARKET_SELL",
    "LEVEL_FAILED",
};

inline constexpr int kFxTypeCount = int(kFxTypeNames.size());

// The effect's clip name; nothing for a value outside the list.
inline std::optional<std::string_view> FxTypeName(FxType type) {
    const int i = int(type);
    if (i < 0 || i >= kFxTypeCount) return std::nullopt;
    return kFxTypeNames[size_t(i)];
}

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "game/core/persistence_storage.h"
#include "game/core/wallet.h"

// Cosmetic slot a skin belongs to. The enumerator names are part of the save keys.
enum class SkinType : int32_t { PLAYER_HELMET = 0 };

std::optional<std::string_view> EnumName(SkinType type);

// One cosmetic slot: which of its skins are unlocked and which one is worn.
class Skin {
public:
    static constexpr int SKIN_COUNT = 15;

    struct SkinResult {
        int32_t id = 0;
        Skin* skin = nullptr;
    };

    explicit Skin(SkinType type);

    SkinType Type;
    Tarvex::PersistenceStorage::DynamicBoolProperty<int> Unlocked;
    Tarvex::PersistenceStorage::IntProperty _Selected;
    engine::Event<> OnSelectedSkinChanged;

    int32_t Selected() const { return _Selected.Get(); }
    // Raises OnSelectedSkinChanged on every write, also when the index is unchanged.
    void SetSelected(int32_t index);

    // A still-locked skin of this slot chosen with the engine's random source, or nothing.
    std::optional<SkinResult> GetRandomSkinToUnlock();

private:
    SkinResult RollSkin(const std::vector<int32_t>& ids);
};

using SkinResult = Skin::SkinResult;

// The game's global saved values. Handles touch no stored value until they are read or written,
// so erasing the store resets everything here on its next read.
class Storage {
public:
    static constexpr int KEYS_LEVEL_FREQUENCY = 3;
    // Saved counts stay below half the 32-bit range, so adding two of them cannot overflow.
    static constexpr int32_t MAX_COUNT = 1'000'000'000;
    // The 64-bit wallets' ceiling: far beyond any real play, and five times it still fits.
    static constexpr int64_t MAX_BALANCE = 999'999'999'999;
    // Far beyond any real play; bounds the start-of-world pile (40 items a world) to what loads fast.
    static constexpr int32_t MAX_LEVEL_TOTAL = 999;

    static Tarvex::PersistenceStorage::BoolProperty SoundEnabled;
    static Tarvex::PersistenceStorage::BoolProperty VibrationEnabled;
    static Tarvex::PersistenceStorage::DateTimeProperty PreviousExtraGemsUsedTime;

    // The wallets: main coins, gems, chest keys and the city builder's hammers.
    static Wallet<int64_t> CurrencyMain;
    static Wallet<int64_t> CurrencySecond;
    static Wallet<int32_t> Keys;

    static Tarvex::PersistenceStorage::IntProperty BuilderExperience;
    static Tarvex::PersistenceStorage::BoolProperty BuildTutorialShown;
    static Tarvex::PersistenceStorage::DynamicIntProperty<int> BuiltBuildings;
    static Tarvex::PersistenceStorage::DynamicBoolProperty<int> GroundCoinsUsed;
    static Tarvex::PersistenceStorage::DateTimeProperty PreviousGroundCoinsRefillTime;
    static Tarvex::PersistenceStorage::IntProperty BuiltTotal;
    static Wallet<int32_t> Hammers;
    static Tarvex::PersistenceStorage::IntProperty LevelTotal;
    static Tarvex::PersistenceStorage::IntProperty WavesTotal;
    static Tarvex::PersistenceStorage::BoolProperty FirstTimeAppLaunched;
    static Tarvex::PersistenceStorage::BoolProperty AutoEquipSkins;

    static Skin SkinHelmet;
    static const std::array<Skin*, 1> AllSkins;

    // There is one slot, so every type finds the helmet.
    static Skin& FindSkinByType(SkinType type);
    // The helmet icons of the constants asset; nullptr while no constants asset is loaded.
    static const std::vector<std::string>* FindSkinSpritesByType(SkinType type);
    // One locked skin over all slots, chosen with the engine's random source, or nothing.
    static std::optional<SkinResult> GetRandomSkinToUnlock();
};

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "game/core/persistence_storage.h"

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
    // Far beyond any real play; bounds the start-of-world pile (40 items a world) to what loads fast.
    static constexpr int32_t MAX_LEVEL_TOTAL = 999;

    static Tarvex::PersistenceStorage::BoolProperty SoundEnabled;
    static Tarvex::PersistenceStorage::BoolProperty VibrationEnabled;
    static Tarvex::PersistenceStorage::DateTimeProperty PreviousExtraGemsUsedTime;

    // Wallets: every write raises its event, even when the value did not change.
    static int64_t CurrencyMain() { return _CurrencyMain.Get(); }
    static void SetCurrencyMain(int64_t value);
    static int64_t CurrencySecond() { return _CurrencySecond.Get(); }
    static void SetCurrencySecond(int64_t value);
    static int32_t Keys() { return _Keys.Get(); }
    static void SetKeys(int32_t value);

    static engine::Event<> OnGemsChanged;
    static engine::Event<> OnCurrencyMainChanged;
    // Raised by the key wallet, whose panel listens for it.
    static engine::Event<> OnCurrencySecondChanged;

    static Tarvex::PersistenceStorage::IntProperty BuilderExperience;
    static Tarvex::PersistenceStorage::BoolProperty BuildTutorialShown;
    static Tarvex::PersistenceStorage::DynamicIntProperty<int> BuiltBuildings;
    static Tarvex::PersistenceStorage::DynamicBoolProperty<int> GroundCoinsUsed;
    static Tarvex::PersistenceStorage::DateTimeProperty PreviousGroundCoinsRefillTime;
    static Tarvex::PersistenceStorage::IntProperty BuiltTotal;
    static Tarvex::PersistenceStorage::IntProperty Hammers;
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

private:
    static Tarvex::PersistenceStorage::LongProperty _CurrencyMain;
    static Tarvex::PersistenceStorage::LongProperty _CurrencySecond;
    static Tarvex::PersistenceStorage::IntProperty _Keys;
};

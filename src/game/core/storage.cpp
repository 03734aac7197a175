/*
 * Defines the saved values as static handles, each tying a store key to a default or a ceiling,
 * and draws skins to unlock. A draw has two stages: each slot rolls one of its locked skins, then
 * one of those results is picked. Drawing only reads the store, so a skin stays locked until its
 * Unlocked entry is written.
 */
#include "game/core/storage.h"

#include "engine/core/random.h"
#include "game/core/const.h"

using namespace Tarvex::PersistenceStorage;

// KeyText calls this while a Skin is built; a value without a case here puts its digits in the key
// instead.
std::optional<std::string_view> EnumName(SkinType type) {
    switch (type) {
        case SkinType::PLAYER_HELMET:
            return "PLAYER_HELMET";
    }
    return std::nullopt;
}

// The skin index follows the slot name with no separator: helmet skin 3 is stored under
// skin_unlocked_PLAYER_HELMET3.
Skin::Skin(SkinType type)
    : Type(type),
      Unlocked("skin_unlocked_" + KeyText(type), false),
      _Selected("skin_selected_" + KeyText(type), 0) {}

// The write comes first, so a listener that calls Selected() reads the new index.
void Skin::SetSelected(int32_t index) {
    _Selected.Set(index);
    OnSelectedSkinChanged.Raise();
}

std::optional<SkinResult> Skin::GetRandomSkinToUnlock() {
    std::vector<int32_t> locked;
    for (int32_t i = 0; i < SKIN_COUNT; ++i)
        if (!Unlocked.Get(i)) locked.push_back(i);
    if (locked.empty()) return std::nullopt;
    return RollSkin(locked);
}

// Needs a non-empty list, which GetRandomSkinToUnlock ensures by returning early.
SkinResult Skin::RollSkin(const std::vector<int32_t>& ids) {
    const int pick = engine::Random::Range(0, static_cast<int>(ids.size()));
    return SkinResult{ids[static_cast<size_t>(pick)], this};
}

// Defined in the catalogue's table order, which is also their construction order.
BoolProperty Storage::SoundEnabled("sound_enabled", true);
BoolProperty Storage::VibrationEnabled("vibration_enabled", true);
DateTimeProperty Storage::PreviousExtraGemsUsedTime("PreviousExtraGemsUsedTime", Tarvex::DateTime{});
Wallet<int64_t> Storage::CurrencyMain("currency_main", MAX_BALANCE);
Wallet<int64_t> Storage::CurrencySecond("gems", MAX_BALANCE);
Wallet<int32_t> Storage::Keys("keys", MAX_COUNT);
IntProperty Storage::BuilderExperience("city_builder_experience", 0);
BoolProperty Storage::BuildTutorialShown("BuildTutorialShown", false);
DynamicIntProperty<int> Storage::BuiltBuildings("built_buildings", 0);
DynamicBoolProperty<int> Storage::GroundCoinsUsed("groundCoinsUsed", false);
DateTimeProperty Storage::PreviousGroundCoinsRefillTime("PreviousGroundCoinsRefillTime", Tarvex::DateTime{});
IntProperty Storage::BuiltTotal("built_total", 0);
Wallet<int32_t> Storage::Hammers("hammers", MAX_COUNT);
// Reads are clamped, so a stored 1200 counts as 999.
IntProperty Storage::LevelTotal("level_total", 0, 0, MAX_LEVEL_TOTAL);
IntProperty Storage::WavesTotal("WavesTotal", 0, 0, MAX_COUNT);
BoolProperty Storage::FirstTimeAppLaunched("FirstTimeAppLaunched", false);
BoolProperty Storage::AutoEquipSkins("AutoEquipCachedValue", true);
Skin Storage::SkinHelmet(SkinType::PLAYER_HELMET);
const std::array<Skin*, 1> Storage::AllSkins{&Storage::SkinHelmet};

Skin& Storage::FindSkinByType(SkinType) {
    return SkinHelmet;
}

const std::vector<std::string>* Storage::FindSkinSpritesByType(SkinType) {
    const Tarvex::Constants::Generated::Sprites* sprites = Tarvex::Constants::Const::Sprites();
    return sprites ? &sprites->skinsHelmet : nullptr;
}

// A slot with nothing locked adds no candidate. The others weigh the same however many locked
// skins they have.
std::optional<SkinResult> Storage::GetRandomSkinToUnlock() {
    std::vector<SkinResult> candidates;
    for (Skin* skin : AllSkins)
        if (std::optional<SkinResult> result = skin->GetRandomSkinToUnlock()) candidates.push_back(*result);
    if (candidates.empty()) return std::nullopt;
    return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

#include "app/autoplay/city_player.h"

#include <fmt/format.h>

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_view.h"
#include "game/city/city_builder.h"
#include "game/core/storage.h"
#include "game/rules/world_reward.h"

namespace app {
namespace {

constexpr const char* kCity = "City Builder";
constexpr const char* kCityButton = "HUD/City Button";
constexpr const char* kBuildButton = "City Builder/City UI/Build UI/Build Button";
constexpr const char* kExitButton = "City Builder/City UI/Build UI/Exit Button";
constexpr const char* kRefuseBombs = "City Builder/City UI/Attack UI/No Thanks Button";
// The middle of the three buildings offered.
constexpr const char* kPedestal = "City Builder/Builder Camera/Pedestals/Pedestal 1";

}  // namespace

bool CityPlayer::Open() {
    return BotView::Shown(kCity);
}

bool CityPlayer::AttackPending() {
    return BotView::PrefInt(WorldReward::ATTACK_KEY) != 0;
}

bool CityPlayer::HasWork() const {
    return ((Storage::Hammers.Get() > 0 && !full_) || AttackPending()) && BotView::Shown(kCityButton);
}

std::string CityPlayer::GroundButton(const std::string& name) {
    for (int g = 0; g < CityBuilder::GROUND_COUNT; ++g) {
        const std::string path = fmt::format("{}/Grounds/Ground {}/Interface/{}", kCity, g, name);
        const engine::GameObject* button = BotView::Find(path);
        if (button && BotView::OnScreen(*button)) return path;
    }
    return {};
}

bool CityPlayer::Move(std::string& trying) {
    if (!Open()) {
        if (!HasWork()) return false;
        // The attack opens by itself once the next world is in.
        if (AttackPending()) return trying = "waiting for the attack on a rival's city", hands_.Wait(0.5);
        trying = "entering the city with hammers";
        return hands_.Click(kCityButton) && hands_.Wait(1.0);
    }
    const CityBuilder* city = CityBuilder::Instance();
    return city && city->AttackMode ? Attack(trying) : Build(trying);
}

bool CityPlayer::Attack(std::string& trying) {
    const CityBuilder* city = CityBuilder::Instance();
    trying = "bombing the rival's city";
    if (city->BombsLeft > 0) {
        const std::string bomb = GroundButton("Bomb Button");
        if (!bomb.empty()) return hands_.Click(bomb) && hands_.Wait(0.5);
    }
    // The offer of more bombs is paid with an advert; its refusal leaves.
    if (BotView::Shown(kRefuseBombs)) return hands_.Click(kRefuseBombs) && hands_.Wait(1.0);
    return hands_.Wait(0.5);
}

bool CityPlayer::Build(std::string& trying) {
    const CityBuilder* city = CityBuilder::Instance();
    if (city->Choosing()) {
        trying = "choosing a building";
        const int before = Storage::BuiltTotal.Get();
        if (!hands_.Click(kPedestal) || !hands_.Wait(0.5) || !hands_.Click(kBuildButton) || !hands_.Wait(1.5))
            return false;
        built_ += Storage::BuiltTotal.Get() - before;
        return true;
    }
    if (const std::string coins = GroundButton("Coins Button"); !coins.empty()) {
        trying = "collecting a ground's coins";
        return hands_.Click(coins) && hands_.Wait(1.0);
    }
    if (Storage::Hammers.Get() > 0) {
        if (const std::string hammer = GroundButton("Hammer Button"); !hammer.empty()) {
            trying = "building in the city";
            return hands_.Click(hammer) && hands_.Wait(1.0);
        }
    }
    full_ = city->AllGroundsFullyBuilt();
    trying = "leaving the city";
    return hands_.Click(kExitButton) && hands_.Wait(1.0);
}

}  // namespace app

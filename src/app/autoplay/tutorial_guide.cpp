#include "app/autoplay/tutorial_guide.h"

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_view.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/tutorial/tutorial.h"

namespace app {
namespace {

// The stages that wait for a tower to be tapped, and then for its upgrade.
constexpr int kTapTower = 10;
constexpr int kUpgrade = 11;
constexpr const char* kUpgradeButton = "Tower Shop/Upgrade Panel/Upgrade1 On";

}  // namespace

int TutorialGuide::Stage() {
    for (const Tutorial* t : BotView::Active<Tutorial>())
        if (t->Running()) return t->TutorialState;
    return -1;
}

bool TutorialGuide::Move(std::string& trying) {
    const int stage = Stage();
    if (stage == kTapTower) {
        trying = "tapping a tower as the tutorial asks";
        const TD::TowerDefense* arena = TD::TowerDefense::Current();
        const TD::Tower* tower = arena && !arena->Towers.empty() ? arena->Towers.front().Get() : nullptr;
        const auto at = tower ? BotView::OnScreen(tower->transform().Position()) : std::nullopt;
        return at && hands_.Tap(*at) && hands_.Wait(0.6);
    }
    if (stage == kUpgrade) {
        trying = "upgrading the tower as the tutorial asks";
        return BotView::Shown(kUpgradeButton) && hands_.Click(kUpgradeButton) && hands_.Wait(0.6);
    }
    return false;
}

}  // namespace app

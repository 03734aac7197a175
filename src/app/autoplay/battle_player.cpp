#include "app/autoplay/battle_player.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_view.h"
#include "app/autoplay/bot_walker.h"
#include "app/program.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/battle_button.h"
#include "game/battle/battle_events.h"
#include "game/battle/road_tile.h"
#include "game/battle/start_wave_button.h"
#include "game/battle/td_drag_drop.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/battle/tower_selection.h"
#include "game/battle/turret_costs.h"
#include "game/core/game_layers.h"
#include "game/shared/resource.h"

namespace app {
namespace {

constexpr std::string_view kBattleArea = "World/Battle/Battle Area";
constexpr std::string_view kPad = "World/Battle/Battle Pad";
constexpr std::string_view kKeyBubble = "HUD/Key Bubble/Bubble";
constexpr std::string_view kShopButtons[] = {"Tower Shop/Shop/Buy Panel/Melee/Enabled",
                                             "Tower Shop/Shop/Buy Panel/Archer/Enabled",
                                             "Tower Shop/Shop/Buy Panel/Cannon/Enabled"};
constexpr std::string_view kUpgradeButtons[] = {"Tower Shop/Upgrade Panel/Upgrade1 On",
                                                "Tower Shop/Upgrade Panel/Upgrade2 On"};
// Where the battlefield shows between the heads-up display and the shop's panel.
constexpr float kScanTop = 15, kScanStep = 1.5f;
constexpr std::string_view kShopRow = "Tower Shop/Shop/Buy Panel/Archer";
// A little inside each kind's range (melee, archer, cannon), so the road it counts is road it hits.
constexpr float kReach[] = {1.4f, 5.0f, 6.0f};
constexpr float kSpacing = 1.6f, kTapHeight = 0.8f;
constexpr double kWaveLimitSeconds = 240;

TD::TowerDefense* Arena() {
    return TD::TowerDefense::Current();
}

std::vector<glm::vec3> RoadPoints() {
    std::vector<glm::vec3> out;
    if (const TD::TowerDefense* arena = Arena())
        for (const auto& tile : arena->RoadTiles())
            if (const TD::RoadTile* t = tile.Get()) out.push_back(t->transform().Position());
    return out;
}

}  // namespace

std::vector<TD::Tower*> BattlePlayer::Towers() {
    std::vector<TD::Tower*> out;
    if (const TD::TowerDefense* arena = Arena())
        for (const auto& ref : arena->Towers)
            if (TD::Tower* t = ref.Get()) out.push_back(t);
    return out;
}

namespace {

const TD::TurretCosts* Costs(int kind) {
    const TD::TDDragDrop* drag = TD::TDDragDrop::Instance();
    if (!drag || kind < 0 || size_t(kind) >= drag->TurretCosts.size()) return nullptr;
    return drag->TurretCosts[size_t(kind)].Get();
}

int64_t Coins() {
    const TD::TurretCosts* c = Costs(1);
    return c ? BotView::Held(c->Resource) : 0;
}

}  // namespace

std::vector<glm::vec3> BattlePlayer::CoveredRoad(const std::vector<glm::vec3>& road,
                                                 const std::vector<TD::Tower*>& towers) {
    std::vector<glm::vec3> out;
    for (const glm::vec3& r : road)
        for (const TD::Tower* t : towers)
            if (t->TowerType != TD::TowerType::Melee &&
                BotView::GroundDistance(r, t->transform().Position()) <= kReach[int(t->TowerType)]) {
                out.push_back(r);
                break;
            }
    return out;
}

BattlePlayer::BattlePlayer(BotHands& hands, BotWalker& walker) : hands_(hands), walker_(walker) {
    lost_ = TD::BattleEvents::WaveFailEvent.Subscribe([this] { ++wavesLost_; });
}

BattlePlayer::Purchase BattlePlayer::Choose(const Offers& offers, int64_t coins) {
    Purchase best;
    const auto consider = [&](Purchase p) {
        if (p.price <= coins && (best.kind == Purchase::None || p.price < best.price)) best = p;
    };
    const auto standing = [&](int kind) {
        return int(std::count(offers.towerKinds.begin(), offers.towerKinds.end(), kind));
    };
    const int melee = standing(kMelee), cannons = standing(kCannon);
    const int ranged = int(offers.towerKinds.size()) - melee;
    const bool cannonOffered = offers.towerPrices.size() > size_t(kCannon) && offers.towerPrices[kCannon];
    for (size_t k = 0; k < offers.towerPrices.size(); ++k) {
        if (!offers.towerPrices[k]) continue;
        // Melee towers block the road for the others to shoot at: one for every two ranged.
        if (int(k) == kMelee && 2 * melee >= ranged) continue;
        // Shields fall only to blasts: past two archers, a cannon for every two more.
        if (int(k) == kArcher && cannonOffered && standing(kArcher) >= 2 * cannons + 2) continue;
        consider({Purchase::Tower, int(k), -1, *offers.towerPrices[k]});
    }
    for (size_t t = 0; t < offers.upgradePrices.size(); ++t)
        if (offers.upgradePrices[t] > 0) consider({Purchase::Upgrade, 0, int(t), offers.upgradePrices[t]});
    return best;
}

std::optional<BattlePlayer::Spot> BattlePlayer::BestSpot(const std::vector<Spot>& spots,
                                                         const std::vector<glm::vec3>& road,
                                                         const std::vector<glm::vec3>& towers, float range,
                                                         float spacing) {
    std::optional<Spot> best;
    int bestScore = 0;
    for (const Spot& s : spots) {
        const bool crowded = std::any_of(towers.begin(), towers.end(), [&](const glm::vec3& t) {
            return BotView::GroundDistance(t, s.ground) < spacing;
        });
        if (crowded) continue;
        const int score = int(std::count_if(road.begin(), road.end(), [&](const glm::vec3& r) {
            return BotView::GroundDistance(r, s.ground) <= range;
        }));
        if (score > bestScore) best = s, bestScore = score;
    }
    return best;
}

bool BattlePlayer::InBattleView() const {
    for (const TD::TowerSelection* s : BotView::Active<TD::TowerSelection>())
        if (s->IsBattleView()) return true;
    return false;
}

bool BattlePlayer::Enter(std::string& trying) {
    if (InBattleView()) return true;
    trying = "walking into the battle";
    engine::GameObject* area = BotView::Find(std::string(kBattleArea));
    if (!area || !walker_.WalkToPart("Battle")) return false;
    // On into the battle area until the camera turns to the battlefield.
    if (!walker_.SteerTo(*area, 1.0f, [this] { return InBattleView(); })) return false;
    // The camera swings over the battlefield.
    return hands_.Wait(1.5) && InBattleView();
}

bool BattlePlayer::WaveReady() const {
    const TD::TowerDefense* arena = Arena();
    return arena && arena->AtRest() && arena->WaveIndex < arena->MaxWaveCount();
}

bool BattlePlayer::WaveRunning() const {
    const TD::TowerDefense* arena = Arena();
    return arena && arena->WaveActive();
}

int BattlePlayer::TowersPlaced() const {
    return int(Towers().size());
}

BattlePlayer::Offers BattlePlayer::SeeOffers() const {
    Offers offers;
    for (int k = 0; k < 3; ++k) {
        const TD::TurretCosts* c = Costs(k);
        // Outside the battle view the shop is closed: its prices still tell what the coins buy. A
        // greyed button is still an offer to save for.
        const std::string button(kShopButtons[k]);
        const bool open = c && (!InBattleView() || BotView::Shown(button) ||
                                BotView::Shown(button.substr(0, button.rfind('/')) + "/Disabled"));
        offers.towerPrices.push_back(open ? std::optional<int64_t>(c->Price()) : std::nullopt);
    }
    for (const TD::Tower* t : Towers()) {
        offers.towerKinds.push_back(int(t->TowerType));
        offers.upgradePrices.push_back(
            t->TowerLevel < TD::Tower::MAX_LEVEL ? t->UpgradePrice(t->TowerLevel + 1) : 0);
    }
    return offers;
}

bool BattlePlayer::CanAffordSomething() const {
    return Choose(SeeOffers(), Coins()).kind != Purchase::None;
}

int64_t BattlePlayer::CheapestPrice() const {
    return Choose(SeeOffers(), std::numeric_limits<int64_t>::max()).price;
}

bool BattlePlayer::Spend(std::string& trying) {
    if (!InBattleView()) return false;
    Offers offers = SeeOffers();
    // A kind with no room left on the field, or a tower the tap did not select, is no offer this
    // time; the next cheapest is.
    for (Purchase p = Choose(offers, Coins()); p.kind != Purchase::None; p = Choose(offers, Coins())) {
        if (p.kind == Purchase::Upgrade ? Upgrade(p.towerIndex, trying) : PlaceTower(p.towerKind, trying))
            return true;
        if (p.kind == Purchase::Upgrade)
            offers.upgradePrices[size_t(p.towerIndex)] = 0;
        else
            offers.towerPrices[size_t(p.towerKind)].reset();
    }
    return false;
}

std::vector<BattlePlayer::Spot> BattlePlayer::ScanSpots(bool road) const {
    // As the drag judges: the battlefield under the finger, then straight down from that spot
    // (road first, then tower ground, never a tower's block).
    const auto down = [](const glm::vec3& spot, int layer) {
        const engine::Ray ray(spot + glm::vec3(0, TD::TDDragDrop::SPOT_HEIGHT, 0), {0, -1, 0});
        return engine::Physics::Raycast(ray, TD::TDDragDrop::RAY_LENGTH, 1u << layer);
    };
    std::vector<Spot> out;
    if (!engine::Physics::Find()) return out;
    // Down to the shop's bar, which takes the taps over it.
    float bottom = 85;
    if (const engine::GameObject* bar = BotView::Find(std::string(kShopRow)))
        if (const auto* rect = bar->GetComponent<engine::RectTransform>())
            bottom = 100.0f * rect->ScreenRect().min.y / float(engine::Screen::height()) - 1.0f;
    for (float y = kScanTop; y <= bottom; y += kScanStep)
        for (float x = 3; x <= 97; x += kScanStep) {
            const auto spot = BotView::GroundUnder({x, y}, GameLayers::TDGeneralArea);
            if (!spot || down(*spot, GameLayers::TDTowerBlockade)) continue;
            const bool onRoad = down(*spot, GameLayers::TDPath);
            if (road ? onRoad : !onRoad && down(*spot, GameLayers::TDTowerAllowed))
                out.push_back({{x, y}, *spot});
        }
    return out;
}

bool BattlePlayer::PlaceTower(int kind, std::string& trying) {
    static constexpr const char* kNames[] = {"a melee tower", "an archer tower", "a cannon"};
    trying = fmt::format("placing {}", kNames[kind]);
    const bool melee = kind == kMelee;
    std::vector<glm::vec3> towers, road = RoadPoints();
    for (const TD::Tower* t : Towers()) towers.push_back(t->transform().Position());
    // A melee tower holds enemies up where the others shoot: only road within their reach counts.
    if (melee) road = CoveredRoad(road, Towers());
    const auto spot = BestSpot(ScanSpots(melee), road, towers, kReach[kind], kSpacing);
    engine::GameObject* button = BotView::Find(std::string(kShopButtons[kind]));
    const auto from = button ? BotView::OnScreen(*button) : std::nullopt;
    if (!spot || !from) return false;
    const int before = TowersPlaced();
    return hands_.Drag(*from, spot->screen) && hands_.Wait(0.6) && TowersPlaced() > before;
}

bool BattlePlayer::Upgrade(int towerIndex, std::string& trying) {
    const std::vector<TD::Tower*> towers = Towers();
    if (towerIndex < 0 || size_t(towerIndex) >= towers.size()) return false;
    // Held by handle: the game goes on while the bot waits, and a world's end clears its towers.
    const engine::Ref<TD::Tower> tower(towers[size_t(towerIndex)]);
    const int level = tower->TowerLevel;
    trying = fmt::format("upgrading tower {} to level {}", towerIndex, level + 2);
    // Tapped at its middle, which its block surrounds.
    const auto at = BotView::OnScreen(tower->transform().Position() + glm::vec3(0, kTapHeight, 0));
    if (!at || !hands_.Tap(*at) || !hands_.Wait(0.4) || !tower) return false;
    for (std::string_view b : kUpgradeButtons)
        if (BotView::Shown(std::string(b))) {
            if (!hands_.Click(std::string(b)) || !hands_.Wait(0.4)) return false;
            break;
        }
    ShowShop();
    return tower && tower->TowerLevel > level;
}

bool BattlePlayer::ShowShop() {
    const engine::GameObject* row = BotView::Find(std::string(kShopRow));
    if (row && BotView::OnScreen(*row)) return true;
    // A tap on bare ground closes the upgrade panel and brings back the shop; where a tower's
    // block stands in front of the ground, the tap picks that tower instead and the bar stays away.
    for (const Spot& s : ScanSpots(false))
        if (!BotView::GroundUnder(s.screen, GameLayers::TDTowerBlockade))
            return hands_.Tap(s.screen) && hands_.Wait(0.4);
    return false;
}

bool BattlePlayer::TakeKey() {
    return BotView::Shown(std::string(kKeyBubble)) && hands_.Click(std::string(kKeyBubble)) &&
           hands_.Wait(0.5);
}

bool BattlePlayer::StartWave() {
    const std::vector<TD::StartWaveButton*> starts = BotView::Active<TD::StartWaveButton>();
    const engine::GameObject* face = starts.empty() ? nullptr : starts.front()->Face.Get();
    if (face && face->ActiveInHierarchy() && BotView::OnScreen(*face))
        return hands_.Click(BotView::PathOf(*face)) && hands_.Wait(1.0);
    // No button on screen: the pad on the field starts the wave for whoever stands on it.
    const engine::GameObject* pad = BotView::Find(std::string(kPad));
    return pad && walker_.SteerTo(*pad, 0.3f, [this] { return WaveRunning(); }) &&
           hands_.Wait(TD::BattleButton::START_DELAY + 0.5);
}

bool BattlePlayer::FightWave(std::string& trying) {
    if (!WaveReady() || !InBattleView()) return false;
    const TD::TowerDefense* arena = Arena();
    const int wave = arena->WaveIndex;
    trying = fmt::format("starting wave {} of {}", wave + 1, arena->MaxWaveCount());
    ShowShop();
    if (!StartWave()) return false;
    trying = fmt::format("fighting wave {}", wave + 1);
    const double start = hands_.program().GameSeconds();
    while (WaveRunning() && hands_.program().GameSeconds() - start < kWaveLimitSeconds) {
        std::string ignored;
        if (!Spend(ignored) && !hands_.Wait(1.0)) return false;
        if (hands_.Stopped()) return false;
    }
    TakeKey();
    return true;
}

}  // namespace app

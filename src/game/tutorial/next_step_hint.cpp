/*
 * Counts how long the player has been idle and, from IdleSeconds on, shows one line picked from
 * the current state of the world. Update drives it: Read takes a snapshot into Needs, For turns
 * that into text without touching the scene, and Show writes it to the panel. The view flag comes
 * from two battle events, so it holds the last view announced.
 */
#include "game/tutorial/next_step_hint.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/battle/battle_events.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/battle/turret_costs.h"
#include "game/player/player_controller.h"
#include "game/shared/resource.h"
#include "game/tutorial/tutorial.h"

namespace {
// The names the hint gives the goods, by resource name.
std::string Plural(const std::string& good) {
    if (good == "Mineral") return "stones";
    if (good == "Crystal") return "crystals";
    std::string lower = good;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}
}  // namespace

void NextStepHint::Describe(engine::Fields<NextStepHint>& f) {
    f.Field("Panel", &NextStepHint::Panel);
    f.Field("Text", &NextStepHint::Text);
    f.Field("Market", &NextStepHint::Market);
    f.Field("Tutorial", &NextStepHint::Tutorial);
    f.Field("Coins", &NextStepHint::Coins);
    f.Field("Goods", &NextStepHint::Goods);
    f.Field("TowerCosts", &NextStepHint::TowerCosts);
    f.Field("IdleSeconds", &NextStepHint::IdleSeconds);
}

// The tests run from the step nearest a battle back to the first chore, and the first that fits
// wins. A prepared wave counts only with at least one tower standing.
std::string NextStepHint::For(const Needs& n) {
    if (n.wavePrepared && n.battleView && n.towers > 0) return "Tap BATTLE or step\non the red pad";
    // A cheapestTower of 0 means no price is known; without the second test 0 coins would count as
    // enough.
    if (n.coins >= n.cheapestTower && n.cheapestTower > 0)
        return n.battleView ? "Drag a tower from\nthe bar onto the field"
                            : "Walk north to the battle\nand build a tower";
    if (!n.marketBuilt) return "Chop wood and pay\nthe market's site";
    // With Mineral 12 listed before Wood 25 the answer is stones, since order beats amount; a
    // count of 9 is passed over.
    for (const auto& [good, count] : n.goods)
        if (count >= TRADE_UNITS) return "Sell " + Plural(good) + " at the\nmarket for coins";
    return "Chop trees: the market\nbuys ten logs for coins";
}

NextStepHint::Needs NextStepHint::Read() const {
    Needs n;
    const engine::GameObject* market = Market.Get();
    n.marketBuilt = market && market->ActiveSelf();
    n.battleView = _battleView;
    if (const TD::TowerDefense* arena = TD::TowerDefense::Current()) {
        n.wavePrepared = arena->WavePrepared();
        // Towers may hold empty entries, so the set ones are counted instead of taking the size.
        n.towers = int32_t(
            std::count_if(arena->Towers.begin(), arena->Towers.end(), [](const auto& t) { return bool(t); }));
    }
    n.coins = Coins ? Coins->Count : 0;
    // Prices 50 then 30 leave 30; the starting 0 stands for none seen yet.
    for (const auto& ref : TowerCosts)
        if (const TD::TurretCosts* costs = ref.Get())
            n.cheapestTower =
                n.cheapestTower == 0 ? costs->Price() : std::min(n.cheapestTower, costs->Price());
    for (const ::Resource* good : Goods)
        if (good) n.goods.emplace_back(good->Name, good->Count);
    return n;
}

void NextStepHint::Awake() {
    _toBattle = TD::BattleEvents::ShowingTDView.Subscribe([this] { _battleView = true; });
    _toWorld = TD::BattleEvents::ShowingNormalView.Subscribe([this] { _battleView = false; });
    Show("");
}

void NextStepHint::Update() {
    const PlayerController* player = PlayerController::Instance();
    const ::Tutorial* tutorial = Tutorial.Get();
    const bool busy = !player || !player->IsStanding || player->state == PlayerState::Attacking ||
                      (tutorial && tutorial->Running()) ||
                      (TD::TowerDefense::Current() && TD::TowerDefense::Current()->WaveActive());
    // One busy frame starts the wait again from 0.
    _idle = busy ? 0.0f : _idle + engine::Time::deltaTime();
    Show(_idle >= IdleSeconds ? For(Read()) : "");
}

void NextStepHint::Show(const std::string& hint) {
    engine::GameObject* panel = Panel.Get();
    if (!panel) return;
    // Panel and text are touched only on a change, as Update calls this every frame.
    if (panel->ActiveSelf() != !hint.empty()) panel->SetActive(!hint.empty());
    if (engine::Text* text = Text.Get(); text && !hint.empty() && text->Value != hint) text->SetText(hint);
}

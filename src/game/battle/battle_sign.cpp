/*
 * Keeps the sign in step with the battle by working its state out afresh instead of tracking
 * changes. The two view events only flip one flag; Show, run on waking, on each event and on every
 * update, combines that flag with the current arena and the panels in the way, then refreshes the
 * texts.
 */
#include "game/battle/battle_sign.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/battle/battle_events.h"
#include "game/battle/tower_defense.h"

namespace TD {

namespace {
void Write(const engine::Ref<engine::Text>& ref, const std::string& value) {
    engine::Text* text = ref.Get();
    // Show runs every frame, so SetText is called only when the line differs.
    if (text && text->Value != value) text->SetText(value);
}
}  // namespace

void BattleSign::Describe(engine::Fields<BattleSign>& f) {
    f.Field("Board", &BattleSign::Board);
    f.Field("Wave", &BattleSign::Wave);
    f.Field("Lives", &BattleSign::Lives);
    f.Field("GiveWayTo", &BattleSign::GiveWayTo);
}

void BattleSign::Awake() {
    _toBattle = BattleEvents::ShowingTDView.Subscribe([this] { _battleView = true, Show(); });
    _toWorld = BattleEvents::ShowingNormalView.Subscribe([this] { _battleView = false, Show(); });
    Show();
}

void BattleSign::Update() {
    Show();
}

void BattleSign::Show() {
    const TowerDefense* arena = TowerDefense::Current();
    const bool givesWay = std::ranges::any_of(
        GiveWayTo, [](const engine::Ref<engine::GameObject>& g) { return g && g->ActiveInHierarchy(); });
    const bool shown = _battleView && arena && !givesWay;
    if (engine::GameObject* board = Board.Get(); board && board->ActiveSelf() != shown)
        board->SetActive(shown);
    // Past this return arena is non-null, because shown requires it.
    if (!shown) return;
    Write(Wave, arena->WaveLine());
    Write(Lives, arena->LivesLine());
}

}  // namespace TD

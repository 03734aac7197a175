/*
 * Keeps one market row in step with the game. World and unlock events decide whether the row is
 * shown, while changes in the good's count and in the world refresh its button and price. The
 * price comes from MarketUI::PayFor, the same function a sale uses, so both follow one rate.
 */
#include "game/economy/market_trade_view.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"
#include "game/core/unlock_progress.h"
#include "game/economy/market_ui.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

void MarketTradeView::Describe(engine::Fields<MarketTradeView>& f) {
    f.Field("LevelActivation", &MarketTradeView::LevelActivation);
    f.Field("Resource", &MarketTradeView::Resource);
    f.Field("Cost", &MarketTradeView::Cost);
    f.Field("EnabledButton", &MarketTradeView::EnabledButton);
    f.Field("DisabledButton", &MarketTradeView::DisabledButton);
    f.Field("PriceTexts", &MarketTradeView::PriceTexts);
    f.Op("CheckActivation", &MarketTradeView::CheckActivation);
    f.Op("UpdateUI", &MarketTradeView::UpdateUI);
}

// Subscribed here and released only in OnDestroy, because CheckActivation may switch this very
// object off and a hidden row must still hear the unlock that shows it again.
void MarketTradeView::Awake() {
    _worldLoaded = CoreEvents::OnWorldLoaded.Subscribe([this] { CheckActivation(); });
    _newUnlock = CoreEvents::NewUnlockEvent.Subscribe([this] { CheckActivation(); });
    _nextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { UpdateUI(); });
    if (Resource)
        _countChanged = Resource->OnCountChanged.Subscribe([this] { UpdateUI(); });
    else
        ContentWarning(gameObject(), "MarketTradeView", "no Resource to sell");
}

void MarketTradeView::OnDestroy() {
    _worldLoaded.Reset();
    _newUnlock.Reset();
    _countChanged.Reset();
    _nextWorld.Reset();
}

void MarketTradeView::CheckActivation() {
    gameObject().SetActive(UnlockProgress::UnlockIndex() >= LevelActivation);
}

void MarketTradeView::UpdateUI() {
    if (!Resource) return;
    // Holding exactly Cost is enough: with Cost 10, a count of 10 lights the button and 9 shows
    // the disabled one.
    const bool affordable = Resource->Count >= Cost;
    if (engine::GameObject* on = EnabledButton.Get()) on->SetActive(affordable);
    if (engine::GameObject* off = DisabledButton.Get()) off->SetActive(!affordable);
    // A Resource whose Name has no market rate shows 0.
    const std::string pay = std::to_string(MarketUI::PayFor(Resource->Name, Storage::LevelTotal.Get()));
    for (const auto& ref : PriceTexts)
        if (engine::Text* text = ref.Get()) text->SetText(pay);
}

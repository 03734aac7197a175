/*
 * Sells goods for coins. Each button operation passes a good's name to Sell, which prices it for
 * the current world, finds both the good and the coin by name, and moves the counts before any
 * effect plays. The resource list is taken once in Awake; while it is empty, Find returns null and
 * Sell does nothing.
 */
#include "game/economy/market_ui.h"

#include <utility>

#include "engine/prefs/prefs.h"
#include "engine/render/particle_system.h"
#include "game/core/storage.h"
#include "game/core/world_curves.h"
#include "game/core/world_scale.h"
#include "game/economy/resource_mgr.h"
#include "game/services/audio_manager.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/resource.h"

void MarketUI::Describe(engine::Fields<MarketUI>& f) {
    f.Field("TradePS", &MarketUI::TradePS);
    f.Op("OnSellWoodClicked", &MarketUI::OnSellWoodClicked);
    f.Op("OnSellMineralClicked", &MarketUI::OnSellMineralClicked);
    f.Op("OnSellIronClicked", &MarketUI::OnSellIronClicked);
    f.Op("OnSellCrystalClicked", &MarketUI::OnSellCrystalClicked);
    f.Event("WoodSoldEvent", &MarketUI::WoodSoldEvent);
}

void MarketUI::Awake() {
    if (const ResourceMgr* mgr = ResourceMgr::Instance()) _resources = mgr->AllResources;
}

Resource* MarketUI::Find(std::string_view name) const {
    for (Resource* r : _resources)
        if (r && r->Name == name) return r;
    return nullptr;
}

int32_t MarketUI::PayFor(std::string_view good, int32_t levelTotal) {
    // Base rates pay for a whole trade of TRADE_UNITS, not for one unit: ten wood start from 2
    // coins, ten crystal from 40. Names must match exactly.
    const std::pair<std::string_view, int32_t> rates[] = {
        {"Wood", WOOD_COINS}, {"Mineral", MINERAL_COINS}, {"Iron", IRON_COINS}, {"Crystal", CRYSTAL_COINS}};
    for (auto [name, coins] : rates)
        if (name == good) return WorldCurves::Scaled(coins, WorldScale::MarketPayFactor(levelTotal));
    return 0;
}

void MarketUI::Sell(std::string_view good) {
    const int32_t coins = PayFor(good, Storage::LevelTotal.Get());
    Resource* sold = Find(good);
    Resource* coin = Find("Coin");
    // Checked before anything changes, so a refused sale costs nothing and makes no sound.
    if (!sold || !coin || sold->Count < TRADE_UNITS) return;
    {
        engine::Prefs::Group save;
        sold->Subtract(TRADE_UNITS);
        coin->Add(coins);
        coin->Save();
    }
    if (engine::ParticleSystem* ps = TradePS.Get()) ps->Play();
    // Raised once both counts have changed, so listeners see the finished sale.
    if (good == "Wood") WoodSoldEvent.Raise();
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::MARKET_SELL, FxPlayMode::FRAME, SELL_VOLUME);
    VibrationMgr::VibrateTransientLightThrottle();
}

#include "app/autoplay/economy_player.h"

#include <algorithm>
#include <array>
#include <vector>

#include <fmt/format.h>

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_view.h"
#include "app/autoplay/bot_walker.h"
#include "game/economy/damagable.h"
#include "game/economy/deliverable.h"
#include "game/economy/resource_generator.h"
#include "game/economy/resource_mgr.h"
#include "game/shared/resource.h"

namespace app {
namespace {

constexpr std::string_view kMarket = "World/Buildings/Market";
constexpr std::array<std::string_view, 4> kGoods = {"Wood", "Mineral", "Iron", "Crystal"};
constexpr float kChopReach = 1.5f;
constexpr double kChopSeconds = 3.0;

// Open sites, cheapest first.
std::vector<Deliverable*> OpenSites() {
    std::vector<Deliverable*> out;
    for (Deliverable* d : BotView::Active<Deliverable>())
        if (!d->IsDisabled && !d->IsFinished() && d->Cost.Resource) out.push_back(d);
    std::sort(out.begin(), out.end(),
              [](const Deliverable* a, const Deliverable* b) { return a->Cost.CostLeft < b->Cost.CostLeft; });
    return out;
}

bool Gatherable(const ::Resource* r) {
    for (const Damagable* d : BotView::Active<Damagable>())
        if (d->Resource == r) return true;
    for (const ResourceGenerator* g : BotView::Active<ResourceGenerator>())
        if (g->Resource == r && g->Count > 0) return true;
    return false;
}

int64_t OwedOf(const ::Resource* r) {
    int64_t owed = 0;
    for (const Deliverable* d : OpenSites())
        if (d->Cost.Resource == r) owed += d->Cost.CostLeft;
    return owed;
}

}  // namespace

bool EconomyPlayer::MarketOpen() {
    return BotView::Find(std::string(kMarket)) != nullptr;
}

int64_t EconomyPlayer::BatchesToSell(int64_t held, int64_t owed, bool coinsWanted) {
    const int64_t spare = coinsWanted ? held : held - owed;
    return std::max<int64_t>(spare / kSellBatch, 0);
}

bool EconomyPlayer::WorthPaying(int64_t held, int64_t left) {
    return left > 0 && held > 0 && (held >= left || held >= 40);
}

int64_t EconomyPlayer::Owed() {
    int64_t owed = 0;
    for (const Deliverable* d : OpenSites()) owed += d->Cost.CostLeft;
    return owed;
}

bool EconomyPlayer::PaySite(std::string& trying) {
    for (Deliverable* d : OpenSites()) {
        if (!WorthPaying(BotView::Held(d->Cost.Resource), d->Cost.CostLeft)) continue;
        trying = fmt::format("paying {} {} at {}", d->Cost.CostLeft, d->Cost.Resource->Name,
                             BotView::PathOf(d->gameObject()));
        return Pay(*d);
    }
    return false;
}

bool EconomyPlayer::Pay(Deliverable& site) {
    if (!walker_.WalkTo(site.gameObject(), 0.3f)) return false;
    // Stand while it takes the goods.
    for (int i = 0; i < 60 && !site.IsFinished() && (i < 2 || site.IsDelivering()); ++i)
        if (!hands_.Wait(0.5)) return false;
    // A lab step or a new building flies the camera over it; stand still for it.
    return hands_.Wait(site.IsFinished() ? 5.5 : 0.5);
}

bool EconomyPlayer::GatherForSite(std::string& trying) {
    for (Deliverable* d : OpenSites()) {
        if (!Gatherable(d->Cost.Resource)) continue;
        trying = fmt::format("gathering {} {} for {}", d->Cost.CostLeft - BotView::Held(d->Cost.Resource),
                             d->Cost.Resource->Name, BotView::PathOf(d->gameObject()));
        return Gather(d->Cost.Resource->Name);
    }
    return false;
}

bool EconomyPlayer::Collect(std::string& trying) {
    for (const ResourceGenerator* g : BotView::Active<ResourceGenerator>()) {
        if (!g->Resource || g->Count < std::max(10, g->MaxCount() / 2)) continue;
        trying = fmt::format("collecting {} {} at {}", g->Count, g->Resource->Name,
                             BotView::PathOf(g->gameObject()));
        return walker_.WalkTo(g->gameObject(), 1.9f) && hands_.Wait(5);
    }
    return false;
}

bool EconomyPlayer::GatherAnything(std::string& trying) {
    trying = "felling whatever grows nearest";
    for (const Damagable* d : BotView::Active<Damagable>())
        if (d->Resource && !walker_.Unreachable(d->gameObject())) return Gather(d->Resource->Name);
    return false;
}

bool EconomyPlayer::Gather(const std::string& resource) {
    const ::Resource* r = ResourceMgr::Get(resource);
    // A tree or rock of the kind, the nearest to the character.
    engine::GameObject* nearest = nullptr;
    float best = 0;
    const glm::vec3 at = BotView::CharacterPosition();
    for (Damagable* d : BotView::Active<Damagable>()) {
        if (d->Resource != r || walker_.Unreachable(d->gameObject())) continue;
        const float distance = BotView::GroundDistance(d->transform().Position(), at);
        if (!nearest || distance < best) nearest = &d->gameObject(), best = distance;
    }
    if (nearest) {
        // Trees share their names: into the tree's part of the map, then steered at that one.
        if (walker_.WalkToPart(BotWalker::PartAt(nearest->transform().Position())) &&
            walker_.SteerTo(*nearest, kChopReach))
            return hands_.Wait(kChopSeconds);
        walker_.MarkUnreachable(*nearest);
        return false;
    }
    for (const ResourceGenerator* g : BotView::Active<ResourceGenerator>())
        if (g->Resource == r && g->Count > 0) return walker_.WalkTo(g->gameObject(), 1.9f) && hands_.Wait(5);
    return false;
}

bool EconomyPlayer::Sell(std::string& trying, bool coinsWanted) {
    engine::GameObject* market = BotView::Find(std::string(kMarket));
    if (!market) return false;
    for (std::string_view good : kGoods) {
        const std::string name(good);
        const ::Resource* r = ResourceMgr::Get(name);
        const int64_t batches = BatchesToSell(BotView::Stored(name.c_str()), OwedOf(r), coinsWanted);
        const std::string row = fmt::format("{}/Board/Canvas/{} Row/Sell", kMarket, good);
        if (batches == 0) continue;
        trying = fmt::format("selling {} at the market", good);
        if (!walker_.WalkTo(*market, 3.2f) || !hands_.Wait(1)) return false;
        if (!BotView::Shown(row)) continue;
        for (int64_t i = 0; i < std::min<int64_t>(batches, 30); ++i)
            if (!hands_.Click(row) || !hands_.Wait(0.3)) return false;
        return true;
    }
    return false;
}

}  // namespace app

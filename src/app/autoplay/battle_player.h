#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/event.h"

namespace TD {
class Tower;
}

namespace app {

class BotHands;
class BotWalker;

// The battle as a player fights it: walks into the battle view, buys towers from the shop by
// dragging them onto ground that takes them, upgrades them, and starts the waves.
class BattlePlayer {
public:
    // A place seen on screen where a tower of a kind could stand.
    struct Spot {
        glm::vec2 screen;  // percent
        glm::vec3 ground;
    };
    // What to spend on next.
    struct Purchase {
        enum Kind { None, Tower, Upgrade } kind = None;
        int towerKind = 0;    // the shop's button (melee, archer, cannon)
        int towerIndex = -1;  // the arena's tower to upgrade
        int64_t price = 0;
    };
    // The offers in the shop and on the field, as seen now.
    struct Offers {
        std::vector<std::optional<int64_t>> towerPrices;  // by kind; nothing where the shop refuses
        std::vector<int64_t> upgradePrices;               // by tower; 0 where at the top level
        std::vector<int> towerKinds;                      // by tower
    };
    static constexpr int kMelee = 0, kArcher = 1, kCannon = 2;

    // The cheapest thing to buy with `coins`, one melee tower for every two ranged and, where a
    // cannon is offered, no more than two archers beyond two for each cannon.
    static Purchase Choose(const Offers& offers, int64_t coins);
    // The spot that covers most of the road: ranged towers by road within `range`, melee on the
    // road itself, none nearer than `spacing` to a tower.
    static std::optional<Spot> BestSpot(const std::vector<Spot>& spots, const std::vector<glm::vec3>& road,
                                        const std::vector<glm::vec3>& towers, float range, float spacing);

    // The road tiles within reach of a ranged tower.
    static std::vector<glm::vec3> CoveredRoad(const std::vector<glm::vec3>& road,
                                              const std::vector<TD::Tower*>& towers);

    BattlePlayer(BotHands& hands, BotWalker& walker);

    bool InBattleView() const;
    bool Enter(std::string& trying);
    // Spends on the field what the coins buy; true when it bought something.
    bool Spend(std::string& trying);
    // Starts the prepared wave and plays it out, buying and taking keys between blows.
    bool FightWave(std::string& trying);
    bool WaveReady() const;
    bool WaveRunning() const;
    bool CanAffordSomething() const;
    int64_t CheapestPrice() const;
    int TowersPlaced() const;
    // The arena's towers standing now.
    static std::vector<TD::Tower*> Towers();
    int WavesLost() const { return wavesLost_; }
    // Closes a tower's upgrade panel, whose place the shop's bar takes back.
    bool ShowShop();

private:
    Offers SeeOffers() const;
    bool PlaceTower(int kind, std::string& trying);
    bool Upgrade(int towerIndex, std::string& trying);
    std::vector<Spot> ScanSpots(bool road) const;
    bool TakeKey();
    // The start button in the bar, or else a step onto the pad.
    bool StartWave();

    BotHands& hands_;
    BotWalker& walker_;
    int wavesLost_ = 0;
    engine::Subscription lost_;
};

}  // namespace app

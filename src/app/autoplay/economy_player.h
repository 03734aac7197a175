#pragma once

#include <cstdint>
#include <string>

class Deliverable;

namespace app {

class BotHands;
class BotWalker;

// The world's economy as a player works it: pays construction sites and lab steps with goods it
// holds, gathers what they ask for, and sells goods at the market for coins.
class EconomyPlayer {
public:
    static constexpr int64_t kSellBatch = 10;  // a tap on a market row sells this many

    // The market stands: goods can turn into coins.
    static bool MarketOpen();
    // How many batches of a good to sell: the surplus over what open sites still ask for, and
    // when coins are wanted every batch held.
    static int64_t BatchesToSell(int64_t held, int64_t owed, bool coinsWanted);
    // Whether to walk to a site with this much of its good in hand: enough to finish it, or a
    // sizeable share of a large one.
    static bool WorthPaying(int64_t held, int64_t left);

    EconomyPlayer(BotHands& hands, BotWalker& walker) : hands_(hands), walker_(walker) {}

    // One move; false when there was nothing it could do.
    bool PaySite(std::string& trying);
    bool GatherForSite(std::string& trying);
    bool Sell(std::string& trying, bool coinsWanted);
    // Empties a generator whose store has filled up to half.
    bool Collect(std::string& trying);
    // Fells whatever grows nearest (wood and ore always sell).
    bool GatherAnything(std::string& trying);
    // What the open sites still ask for.
    static int64_t Owed();

private:
    bool Gather(const std::string& resource);
    bool Pay(Deliverable& site);

    BotHands& hands_;
    BotWalker& walker_;
};

}  // namespace app

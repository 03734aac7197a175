/*
 * Plays worlds by asking a set of specialised players, in a fixed order, whether one of them can
 * act. Each pass of Run makes one move, updates the world's figures, closes the world when the
 * level total has risen, and gives up if the progress counts stand still too long. The players act
 * through the shared hands_, and each writes what it is attempting into trying_ for the final
 * message. Timing between waves rests on lastWaveAt_ and coinsWanted_, which PlayBattle sets and
 * Move reads.
 */
#include "app/autoplay/autoplay.h"

#include <algorithm>

#include "app/autoplay/bot_view.h"
#include "app/program.h"
#include "game/battle/tower.h"
#include "game/battle/tower_defense.h"
#include "game/core/storage.h"
#include "game/lab/lab_stages.h"
#include "game/tutorial/tutorial.h"

namespace app {
namespace {

constexpr const char* kGoods[] = {"Wood", "Mineral", "Iron", "Crystal"};

int64_t Goods() {
    int64_t n = 0;
    for (const char* g : kGoods) n += BotView::Stored(g);
    return n;
}

}  // namespace

// hands_ and walker_ are passed to the players, so they must stay declared before them in the
// class, since members are built in that order. stop is not moved because both stop_ and hands_
// are made from it.
Autoplay::Autoplay(Program& program, int worlds, std::string csvPath, std::function<bool()> stop)
    : program_(program),
      worlds_(worlds),
      stop_(stop),
      hands_(program, stop),
      walker_(hands_),
      dialogs_(hands_),
      economy_(hands_, walker_),
      battle_(hands_, walker_),
      city_(hands_),
      helmets_(hands_),
      tutorial_(hands_),
      log_(std::move(csvPath)) {}

int Autoplay::Run() {
    hands_.Play("until FirstTimeAppLaunched == 1 5\nwait 1");
    startLevels_ = Storage::LevelTotal.Get();
    OpenWorld();
    double lastProgressAt = program_.GameSeconds();
    // Taken before the loop with its answer unused, so the state found at the start is not taken
    // for progress.
    progress_.Read(Counts());
    while (int(log_.Rows().size()) < worlds_) {
        if (stop_ && stop_()) return log_.Write(), 1;
        if (program_.LimitReached()) {
            std::fprintf(stderr, "timberhold: autoplay reached the run's limit while %s\n", trying_.c_str());
            return log_.Write(), 1;
        }
        // Nothing to do, or a move that failed: game time goes on while it looks again.
        if (!Move()) hands_.Wait(1);
        // Must come before CloseWorld, which reports the peaks and sums gathered here.
        Count();
        if (Storage::LevelTotal.Get() > startLevels_ + int(log_.Rows().size())) CloseWorld();
        if (progress_.Read(Counts())) {
            lastProgressAt = program_.GameSeconds();
            // Trees felled and rocks broken come back elsewhere: worth another try.
            if (walker_.UnreachableCount() > 8) walker_.Forgive();
        }
        if (program_.GameSeconds() - lastProgressAt > kStuckSeconds) {
            std::fprintf(stderr, "timberhold: autoplay made no progress for %.0f game seconds while %s%s%s\n",
                         kStuckSeconds, trying_.c_str(), hands_.Failure().empty() ? "" : ": ",
                         hands_.Failure().c_str());
            log_.Write();
            return 1;
        }
    }
    return log_.Write() ? 0 : 1;
}

// True also guarantees that an arena exists, which Opening relies on when it reads WaveIndex. A
// negative stage does not bar the battle.
bool Autoplay::BattleOpen() const {
    // The tutorial keeps the bridge barred until the market has sold its wood.
    const int stage = TutorialGuide::Stage();
    if (stage >= 0 && stage < Tutorial::BATTLE_STAGE) return false;
    return TD::TowerDefense::Current() != nullptr;
}

bool Autoplay::Move() {
    if (dialogs_.Move(trying_)) return true;
    if (tutorial_.Move(trying_)) return true;
    // With the city open, or work waiting there and no wave running, its answer is final: even a
    // false one skips the steps below, and Run waits a second.
    if (CityPlayer::Open() || (city_.HasWork() && !battle_.WaveRunning())) return city_.Move(trying_);
    // Nothing below may start during a wave, as it would lead the character away from the field.
    if (battle_.WaveRunning()) return PlayBattle();
    // A new arena's first towers come before its sites: what it gathers goes to the market.
    const bool opening = Opening();
    if (!opening && economy_.PaySite(trying_)) return true;
    if (helmets_.Move(trying_)) return true;
    if (BattleOpen() && (battle_.CanAffordSomething() || battle_.WaveReady())) {
        const bool economyDone = program_.GameSeconds() - lastWaveAt_ > kEconomySeconds;
        if (battle_.CanAffordSomething() || (economyDone && battle_.TowersPlaced() > 0))
            if (PlayBattle()) return true;
    }
    // The flag is true when coins are needed for towers. Otherwise collecting and gathering for a
    // site come first, and the later call with true sells before gathering without a purpose.
    if (economy_.Sell(trying_, coinsWanted_ || opening || battle_.TowersPlaced() == 0)) return true;
    if (economy_.Collect(trying_)) return true;
    if (!opening && economy_.GatherForSite(trying_)) return true;
    if (economy_.Sell(trying_, true)) return true;
    return economy_.GatherAnything(trying_);
}

bool Autoplay::PlayBattle() {
    if (!battle_.Enter(trying_)) return false;
    // Something newly bought ends the wait for coins after a lost wave, so the next wave need not
    // wait for kRetrySeconds.
    if (battle_.Spend(trying_)) return coinsWanted_ = false, true;
    if (battle_.WaveRunning()) return hands_.Wait(1.0);
    const bool economyDone = program_.GameSeconds() - lastWaveAt_ > kEconomySeconds;
    if (!battle_.WaveReady() || battle_.TowersPlaced() == 0 || !economyDone) return false;
    // An arena's first wave waits for a few towers: a lone one loses it and the coins with it.
    if (Opening()) return false;
    // After a lost wave, not again before something new stands on the field (or a long while).
    if (coinsWanted_ && program_.GameSeconds() - lastWaveAt_ < kRetrySeconds) return false;
    // Kept from before the fight, because the loss is known only by the counter going up: 2 before
    // and 3 after sets coinsWanted_.
    const int lost = battle_.WavesLost();
    if (!battle_.FightWave(trying_)) return false;
    // Set after the fight, so the time for the economy runs from the wave's end. A fight that
    // could not start leaves it unchanged.
    lastWaveAt_ = program_.GameSeconds();
    // A lost wave sends it to earn coins before the next try.
    if (battle_.WavesLost() > lost) coinsWanted_ = true;
    return true;
}

bool Autoplay::Opening() const {
    const TD::TowerDefense* arena = TD::TowerDefense::Current();
    return BattleOpen() && EconomyPlayer::MarketOpen() && arena->WaveIndex == 0 &&
           battle_.TowersPlaced() < kOpeningTowers;
}

std::vector<int64_t> Autoplay::Counts() const {
    int64_t levels = 0;
    // Summed so that an upgrade shows up although the number of towers stays the same: levels 1
    // and 3 give 4, and raising the first gives 5.
    for (const TD::Tower* t : battle_.Towers()) levels += t->TowerLevel;
    return {BotView::Stored("Coin"),
            BotView::Stored("Gem"),
            Goods(),
            BotView::PrefInt(LabStages::UNLOCK_INDEX_KEY),
            Storage::WavesTotal.Get(),
            Storage::BuiltTotal.Get(),
            Storage::LevelTotal.Get(),
            Storage::CurrencyMain.Get(),
            battle_.TowersPlaced(),
            levels};
}

void Autoplay::Count() {
    const int64_t coins = BotView::Stored("Coin"), gems = BotView::Stored("Gem");
    current_.coinsEarned += std::max<int64_t>(coins - lastCoins_, 0);
    current_.gemsEarned += std::max<int64_t>(gems - lastGems_, 0);
    lastCoins_ = coins, lastGems_ = gems;
    // Highest values, because both figures can drop before the world is closed: 5 towers seen and
    // then 0 still reports 5.
    labBest_ = std::max(labBest_, BotView::PrefInt(LabStages::UNLOCK_INDEX_KEY));
    towersSeen_ = std::max(towersSeen_, battle_.TowersPlaced());
}

void Autoplay::CloseWorld() {
    current_.gameMinutes = (program_.GameSeconds() - worldStart_) / 60.0;
    current_.labSteps = labBest_ - labStart_;
    current_.towersBuilt = towersSeen_;
    // The counters for lost waves and city buildings run on across worlds, so the value at the
    // start is taken off: 7 now and 5 then gives 2.
    current_.wavesLost = battle_.WavesLost() - wavesLostStart_;
    current_.cityBuildings = city_.Built() - builtStart_;
    log_.Add(current_);
    std::printf("%s\n", WorldLog::Line(current_).c_str());
    std::fflush(stdout);
    OpenWorld();
}

void Autoplay::OpenWorld() {
    current_ = WorldLog::Row{};
    current_.world = startLevels_ + int(log_.Rows().size()) + 1;
    worldStart_ = program_.GameSeconds();
    labStart_ = labBest_ = 0;
    wavesLostStart_ = battle_.WavesLost();
    builtStart_ = city_.Built();
    towersSeen_ = 0;
    // Far enough in the past that the waits measured from the last wave count as over, and the
    // first wave is held back only by the towers.
    lastWaveAt_ = -1e9;
    coinsWanted_ = false;
    helmets_.NewWorld();
    lastCoins_ = BotView::Stored("Coin"), lastGems_ = BotView::Stored("Gem");
}

}  // namespace app

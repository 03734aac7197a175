#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/battle_player.h"
#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_walker.h"
#include "app/autoplay/city_player.h"
#include "app/autoplay/dialog_taker.h"
#include "app/autoplay/economy_player.h"
#include "app/autoplay/helmet_buyer.h"
#include "app/autoplay/progress_meter.h"
#include "app/autoplay/tutorial_guide.h"
#include "app/autoplay/world_log.h"

namespace app {

class Program;

// A player inside the program: from whatever store it finds it plays on through the same input a
// thumb gives, and reads the game's state only to decide. Each move goes to the first part with
// something to do: a dialog, the city, a running wave, a site it can pay, the shop, towers it can
// afford, the next wave once the economy has had its turn, then selling and gathering.
class Autoplay {
public:
    // Without progress for this long the bot gives up.
    static constexpr double kStuckSeconds = 120.0;
    // Between two waves the economy gets this much game time, unless it has nothing to do.
    static constexpr double kEconomySeconds = 5.0;
    static constexpr double kRetrySeconds = 180.0;
    static constexpr int kOpeningTowers = 3;

    // `stop` is asked before every frame; when it answers true the run ends as a failure.
    Autoplay(Program& program, int worlds, std::string csvPath, std::function<bool()> stop);

    // Plays until `worlds` worlds are done: 0; 1 when it made no progress (said on stderr).
    int Run();
    const WorldLog& Log() const { return log_; }

private:
    bool Move();
    bool PlayBattle();
    // The arena's first wave is still ahead and too few towers stand for it.
    bool Opening() const;
    bool BattleOpen() const;
    // What grows while the bot gets somewhere.
    std::vector<int64_t> Counts() const;
    void Count();
    void OpenWorld();
    void CloseWorld();

    Program& program_;
    int worlds_;
    std::function<bool()> stop_;
    BotHands hands_;
    BotWalker walker_;
    DialogTaker dialogs_;
    EconomyPlayer economy_;
    BattlePlayer battle_;
    CityPlayer city_;
    HelmetBuyer helmets_;
    TutorialGuide tutorial_;
    WorldLog log_;
    std::string trying_;  // said when it gives up
    double lastWaveAt_ = -1e9;
    bool coinsWanted_ = false;
    int startLevels_ = 0;
    WorldLog::Row current_;
    double worldStart_ = 0;
    int labStart_ = 0, labBest_ = 0, wavesLostStart_ = 0, builtStart_ = 0, towersSeen_ = 0;
    int64_t lastCoins_ = 0, lastGems_ = 0;
    ProgressMeter progress_;
};

}  // namespace app

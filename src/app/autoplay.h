#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace app {

class Program;

// A player inside the program: from whatever store it finds it plays on through the same input a
// thumb gives (joystick drags, taps, walks made of them), playing short input scripts it writes
// itself. It reads the game's state only to decide. One line a world, and the same rows as CSV.
class Autoplay {
public:
    // What one world took.
    struct WorldRow {
        int world = 0;
        double gameMinutes = 0;
        int wavesLost = 0;
        int64_t coinsEarned = 0;
        int64_t gemsEarned = 0;
        int towersBuilt = 0;
        int labSteps = 0;
        int cityBuildings = 0;
    };
    // Without progress for this long the bot gives up.
    static constexpr double kStuckSeconds = 120.0;

    // `stop` is asked before every frame; when it answers true the run ends as a failure.
    Autoplay(Program& program, int worlds, std::string csvPath, std::function<bool()> stop);

    // Plays until `worlds` worlds are done: 0; 1 when it made no progress (said on stderr).
    int Run();
    const std::vector<WorldRow>& Rows() const { return rows_; }

    static std::string Line(const WorldRow& row);
    static std::string CsvHeader();
    static std::string CsvLine(const WorldRow& row);

private:
    // One move: a dialog's button, a site to pay, something to gather. False when it could not.
    bool Move();
    bool TapDialogButton();
    bool PaySite();
    bool Sell();
    bool Gather(const std::string& resource);
    // Walks from the area the character is in to the one holding `target`, then to it.
    bool WalkTo(const engine::GameObject& target, float reach);
    bool WalkToArea(const std::string& area);
    bool Unreachable(const engine::GameObject& g) const;
    // Plays a few lines of the input-script language, as a script would.
    bool Play(const std::string& lines);
    // A figure that only grows while the bot gets somewhere.
    int64_t Progress() const;
    void CountEarnings();
    void OpenWorld();
    void CloseWorld();
    bool WriteCsv() const;

    Program& program_;
    int worlds_;
    std::string csvPath_;
    std::function<bool()> stop_;
    std::vector<WorldRow> rows_;
    std::string trying_;  // said when it gives up
    std::string lastFailure_;
    std::vector<engine::Ref<engine::GameObject>> unreachable_;  // targets it could not walk to
    std::string area_;  // the stage the character stands in ("" at home)
    double worldStart_ = 0;
    int startLevels_ = 0;
    int startLab_ = 0;
    int64_t lastCoins_ = 0, lastGems_ = 0;
    WorldRow current_;
};

}  // namespace app

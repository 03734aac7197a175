#include "app/autoplay/world_log.h"

#include <cstdio>
#include <fstream>

#include <fmt/format.h>

namespace app {

std::string WorldLog::Line(const Row& r) {
    return fmt::format(
        "world {}: {:.1f} game minutes, {} waves lost, {} coins and {} gems earned, {} towers built, {} lab "
        "steps, {} city buildings",
        r.world, r.gameMinutes, r.wavesLost, r.coinsEarned, r.gemsEarned, r.towersBuilt, r.labSteps,
        r.cityBuildings);
}

std::string WorldLog::CsvHeader() {
    return "world,game_minutes,waves_lost,coins_earned,gems_earned,towers_built,lab_steps,city_buildings";
}

std::string WorldLog::CsvLine(const Row& r) {
    return fmt::format("{},{:.2f},{},{},{},{},{},{}", r.world, r.gameMinutes, r.wavesLost, r.coinsEarned,
                       r.gemsEarned, r.towersBuilt, r.labSteps, r.cityBuildings);
}

bool WorldLog::Write() const {
    std::ofstream out(csvPath_, std::ios::trunc);
    out << CsvHeader() << "\n";
    for (const Row& r : rows_) out << CsvLine(r) << "\n";
    out.flush();
    if (out) return true;
    std::fprintf(stderr, "timberhold: cannot write %s\n", csvPath_.c_str());
    return false;
}

}  // namespace app

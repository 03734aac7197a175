#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// What each world took the bot, one row a world, as lines and as CSV.
class WorldLog {
public:
    struct Row {
        int world = 0;
        double gameMinutes = 0;
        int wavesLost = 0;
        int64_t coinsEarned = 0;
        int64_t gemsEarned = 0;
        int towersBuilt = 0;
        int labSteps = 0;
        int cityBuildings = 0;
    };

    static std::string Line(const Row& row);
    static std::string CsvHeader();
    static std::string CsvLine(const Row& row);

    explicit WorldLog(std::string csvPath) : csvPath_(std::move(csvPath)) {}

    void Add(const Row& row) { rows_.push_back(row); }
    const std::vector<Row>& Rows() const { return rows_; }
    // The whole table; false (said on stderr) when the file cannot be written.
    bool Write() const;

private:
    std::string csvPath_;
    std::vector<Row> rows_;
};

}  // namespace app

#pragma once

#include <cstdint>
#include <vector>

namespace app {

// Tells whether the bot gets anywhere: fed the counts that grow with play (goods, coins, lab
// steps, waves won, towers and their levels, worlds), it adds up every rise and ignores every
// fall, so spending, selling or a new world's reset never reads as going backwards.
class ProgressMeter {
public:
    // True when any count rose since the last reading.
    bool Read(const std::vector<int64_t>& counts);
    int64_t Total() const { return total_; }

private:
    std::vector<int64_t> last_;
    int64_t total_ = 0;
};

}  // namespace app

#include "app/autoplay/progress_meter.h"

#include <cstddef>

namespace app {

bool ProgressMeter::Read(const std::vector<int64_t>& counts) {
    const int64_t before = total_;
    if (last_.size() == counts.size())
        for (std::size_t i = 0; i < counts.size(); ++i)
            if (counts[i] > last_[i]) total_ += counts[i] - last_[i];
    last_ = counts;
    return total_ > before;
}

}  // namespace app

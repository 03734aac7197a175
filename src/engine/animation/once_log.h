#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// Warns about each distinct problem once, so a per-frame call with a bad name does not flood the log.
class OnceLog {
public:
    template <class... A>
    void Warning(std::string_view key, fmt::format_string<A...> f, A&&... a) {
        if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) return;
        seen_.emplace_back(key);
        Log::Warning(f, std::forward<A>(a)...);
    }
    void Clear() { seen_.clear(); }

private:
    std::vector<std::string> seen_;
};

}  // namespace engine

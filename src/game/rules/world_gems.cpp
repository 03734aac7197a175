/*
 * Keeps a stored tally of the gems granted in the current world, beside the gem resource itself;
 * Grant raises both, and Reset clears only the tally.
 */
#include "game/rules/world_gems.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/core/storage.h"
#include "game/shared/resource.h"

namespace WorldGems {

int32_t Earned() {
    const int saved = engine::Prefs::GetInt(KEY, 0);
    if (saved < 0 || saved > Storage::MAX_COUNT) {
        engine::Log::Warning("World gems: saved count {} lies outside 0 … {}; read as 0", saved,
                             Storage::MAX_COUNT);
        return 0;
    }
    return saved;
}

void Grant(Resource& gems, int32_t amount) {
    if (amount <= 0) return;
    // Lowering the old count before adding keeps the sum from overflowing: near the limit it comes
    // to exactly MAX_COUNT.
    const int32_t count = std::min(Storage::MAX_COUNT - amount, Earned()) + amount;
    engine::Prefs::Group together;
    gems.Send(amount);
    gems.Save();
    engine::Prefs::SetInt(KEY, std::min(count, Storage::MAX_COUNT));
}

void Reset() {
    engine::Prefs::SetInt(KEY, 0);
}

}  // namespace WorldGems

#pragma once

#include "engine/core/system.h"

namespace engine {

// Turns queued device input into the frame's flags before Start, and lands a requested screen
// resolution at the end of the frame.
class PlatformSystem final : public System {
public:
    void BeforeStart() override;
    void EndOfFrame() override;
};

}  // namespace engine

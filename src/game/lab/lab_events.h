#pragma once

#include "engine/core/event.h"

class Unlockable;

// The class-wide events of the lab; its NewUnlockEvent is CoreEvents', so the counters and market
// rows below can hear it. Lab and UnlockCamera keep these names as their own.
class LabEvents {
public:
    // An upgrade of the player was opened: the dialogs above announce it and their continue button
    // resumes the lab. With nobody listening the lab resumes at once.
    static engine::Event<const Unlockable&> UpgradeOffered;
    // The fly-over of an opened stage is over; the lab takes payment again.
    static engine::Event<> AnimationEndedEvent;
};

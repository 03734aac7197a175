/*
 * Defines the two event objects that Lab and UnlockCamera alias.
 */
#include "game/lab/lab_events.h"

engine::Event<const Unlockable&> LabEvents::UpgradeOffered;
engine::Event<> LabEvents::AnimationEndedEvent;

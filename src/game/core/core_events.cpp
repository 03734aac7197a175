/*
 * Gives each class-wide event its one definition, so raisers and listeners share the same object.
 */
#include "game/core/core_events.h"

engine::Event<> CoreEvents::OnWorldLoaded;
engine::Event<> CoreEvents::OnAfterWorldLoaded;
engine::Event<> CoreEvents::OnNextWorldLoaded;
engine::Event<> CoreEvents::NewUnlockEvent;
engine::Event<> CoreEvents::OnSave;
engine::Event<> CoreEvents::OnLoad;
engine::Event<> CoreEvents::SettingsDialogRequested;

#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "game/core/singleton_behaviour.h"

class CityBuilder;

// Swaps between the main game and the city builder by switching their roots on and off. The
// main game has several roots (cameras, interface, world, player); they go off together, and
// those that were on come back on.
class CityBuilderStateChanger final : public SingletonBehaviour<CityBuilderStateChanger> {
public:
    engine::Ref<CityBuilder> builderState;
    std::vector<engine::Ref<engine::GameObject>> mainState;

    static void Describe(engine::Fields<CityBuilderStateChanger>& f);

    // Enters the builder, in attack mode or build mode. Refused (with a log line) while the world
    // is in the middle of something that switching it off would cut short.
    void ChangeToBuilder(bool attackMode);
    void ChangeToMain();
    bool InBuilder() const;
    // Whether the main game may be left now.
    static bool MainGameAtRest();

protected:
    void Update() override;

private:
    // The main game's roots that were on when the builder was entered: only they come back.
    std::vector<engine::Ref<engine::GameObject>> switchedOff_;
    engine::Subscription exit_;
};

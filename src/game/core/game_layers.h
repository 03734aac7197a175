#pragma once

#include <string_view>

// The game's named physics layers. Content writes them by name.
class GameLayers {
public:
    static constexpr int Damagable = 8;
    static constexpr int EnemyUnit = 9;
    // The battlefield: the surface a dragged tower moves on, the road, tower ground, and the
    // blockades of standing towers.
    static constexpr int TDGeneralArea = 11;
    static constexpr int TDPath = 12;
    static constexpr int TDTowerAllowed = 13;
    static constexpr int TDTowerBlockade = 14;
    // A tower's range: the battle's enemy grid reads it, so in the physics world it meets nothing.
    static constexpr int TDTowerRange = 15;
    // Flying items: they touch nothing, so a burst of them costs no contacts and never shoves anyone.
    static constexpr int Pickable = 10;
    // What a tap in the city builder can pick (its pedestals): only ever hit by rays.
    static constexpr int BuilderTouch = 16;

    // Names the layers on the current physics system; harmless when they are named already.
    static void Install();
    // The layer a name in content stands for (the game's or the engine's own), negative when
    // unknown. Needs no physics system, so content loads the same with or without one.
    static int Find(std::string_view name);
};

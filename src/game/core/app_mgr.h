#pragma once

#include "game/core/singleton_behaviour.h"

// Application-level queries for the interface.
class AppMgr final : public SingletonBehaviour<AppMgr> {
public:
    bool HasInternetConnection() const;
    // Interstitial ads are not shown in this game; the level-completed dialog still asks.
    void CheckInterstitialAd() {}
};

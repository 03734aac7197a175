#pragma once

#include <string>

namespace app {

class BotHands;

// The city builder as a player uses it: with hammers in hand it enters the city from the heads-up
// button, builds at each hammer in turn and collects the grounds' coins; when the attack on a
// rival's city opens, it drops its bombs on the grounds that take them, then leaves.
class CityPlayer {
public:
    explicit CityPlayer(BotHands& hands) : hands_(hands) {}

    static bool Open();
    // Whether it wants into the city: hammers to spend on a city not yet full, or an attack to come.
    bool HasWork() const;
    static bool AttackPending();
    // One move in the open city, or the way in; false when there is nothing to do.
    bool Move(std::string& trying);
    int Built() const { return built_; }

private:
    bool Attack(std::string& trying);
    bool Build(std::string& trying);
    // The first shown button of that name on a ground, as a path.
    static std::string GroundButton(const std::string& name);

    BotHands& hands_;
    int built_ = 0;
    // Found with hammers in hand and nowhere to build: every ground is full.
    bool full_ = false;
};

}  // namespace app

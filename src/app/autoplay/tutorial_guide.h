#pragma once

#include <string>

namespace app {

class BotHands;

// The first world's tutorial asks for a few things no other part of the bot would do then: a tap
// on a tower with no coins to upgrade it, and the upgrade the tutorial pays for.
class TutorialGuide {
public:
    explicit TutorialGuide(BotHands& hands) : hands_(hands) {}

    // The tutorial's stage while it runs, else -1.
    static int Stage();
    bool Move(std::string& trying);

private:
    BotHands& hands_;
};

}  // namespace app

#pragma once

#include <string>

namespace app {

class BotHands;

// The dialogs that stop play: it taps each one's way on (a claim, a continue, a chest), and the
// level-completed dialog's claim only while the sweeping arrow stands on the best multiplier.
class DialogTaker {
public:
    // A button to tap is ranked by its name: lower first, never a negative one.
    static int Rank(const std::string& buttonName, bool refusalsAllowed);
    // Whether a tap now lands with the sweeping arrow inside the best zone (|x| < halfWidth): the
    // arrow at `x`, moving `step` a frame, is read again when the tap lifts `lead` frames later.
    // After `patience` seconds of sweeping any multiplier is taken.
    static bool ClaimNow(float x, float step, float halfWidth, double sweptSeconds, int lead = 2,
                         double patience = 10.0);

    explicit DialogTaker(BotHands& hands) : hands_(hands) {}

    // True when a dialog was on screen (and it tapped or waited on it).
    bool Move(std::string& trying);

private:
    bool ClaimMultiplier(std::string& trying);

    BotHands& hands_;
    const void* dialog_ = nullptr;  // the dialog it has been looking at, for how long
    double since_ = 0;
};

}  // namespace app

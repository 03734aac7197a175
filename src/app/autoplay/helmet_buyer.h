#pragma once

#include <string>

namespace app {

class BotHands;

// Looks into the helmet shop once a world and buys a helmet when the coins reach the page's price.
class HelmetBuyer {
public:
    explicit HelmetBuyer(BotHands& hands) : hands_(hands) {}

    bool Move(std::string& trying);
    // A new world: worth another look.
    void NewWorld() { looked_ = false; }
    int Bought() const { return bought_; }

private:
    BotHands& hands_;
    bool looked_ = false;
    int bought_ = 0;
};

}  // namespace app

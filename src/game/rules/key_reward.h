#pragma once

// The key a world gives: every third world's first won wave offers one, kept in the store as
// waiting until its bubble is tapped, so a kill or a world left with the bubble untapped keeps it.
class KeyReward {
public:
    static constexpr const char* PENDING_KEY = "KeyBubblePending";
    // One key every third world: more than this waiting is no saved game of ours.
    static constexpr int MAX_PENDING = 1000;

    static bool GivesKey(int levelTotal);
    // The keys waiting; a stored count out of range is dropped, with one log line.
    static int Pending();
    // Called inside the won wave's write group (wavesWon counts the one just won): offers the
    // world's key when this is its first won wave. True when a key was offered.
    static bool OfferForWave(int levelTotal, int wavesWon);
    // Credits one waiting key and lowers the count in one write; false when none waits.
    static bool Collect();
};

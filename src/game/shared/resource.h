#pragma once

#include <cstdint>
#include <string>

#include "engine/core/asset.h"
#include "engine/core/event.h"
#include "engine/core/type_registry.h"

// One countable good or currency ("Wood", "Gem" ...), a data asset shared by reference: every
// payer, earner and counter holds the same record, so a change is seen everywhere at once. The
// count stays within 0 … Storage::MAX_COUNT; payers check it first.
class Resource final : public engine::Asset {
public:
    static constexpr const char* KEY_SUFFIX = "_resource";

    engine::Event<> OnCountChanged;
    std::string Name;
    std::string Sprite;  // vector sprite of counters, labels and pop-ups
    int32_t Count = 0;

    static void Describe(engine::Fields<Resource>& f);

    void Add(int32_t amount);
    // A gain set off towards the player: stored with the count from now on, so a kill while it
    // flies keeps it, and added to Count (shown) when it lands.
    void Send(int32_t amount);
    // Adds up to amount of what was sent; what a load or reset has since overtaken adds nothing.
    void Land(int32_t amount);
    int32_t InFlight() const { return _inFlight; }
    // Stores the new count at once: payers call it inside the batch that stores what was bought.
    void Subtract(int32_t amount);
    // Empties the count and saves it at once.
    void ResetState();
    // Writes the count and what is in flight to it; a kind never loaded keeps its stored count (warned of
    // once), since its count in memory never saw the store.
    void Save() const;
    // Reads the stored count (0 when absent) without notifying anyone.
    void Load();
    bool Loaded() const { return _loaded; }

    std::string Key() const { return Name + KEY_SUFFIX; }

private:
    int32_t _inFlight = 0;
    bool _loaded = false;
    mutable bool _warnedUnloaded = false;
};

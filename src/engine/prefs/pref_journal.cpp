/*
 * Writes a store out as JSON text and refills a store from such text. Apply parses and compares
 * before it changes anything, then clears and refills the store between Begin and Commit, while
 * Restore picks each slot from the value's JSON type.
 */
#include "engine/prefs/pref_journal.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

namespace engine {
namespace {

// Writes one journal entry into the slot its value fits; false when none does.
bool Restore(PrefStore& store, const std::string& key, const nlohmann::json& value) {
    if (value.is_string()) {
        store.SetString(key, value.get<std::string>());
        return true;
    }
    // Tested before the signed case, which also accepts unsigned numbers: 18446744073709551615
    // read as int64_t would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > uint64_t(std::numeric_limits<int32_t>::max())) return false;
        store.SetInt(key, int32_t(v));
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        store.SetInt(key, int32_t(v));
        return true;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // Checked as a double, since converting one beyond float's range, such as 1e39, is
        // undefined.
        if (!std::isfinite(v) || std::abs(v) > double(std::numeric_limits<float>::max())) return false;
        store.SetFloat(key, float(v));
        return true;
    }
    return false;
}

}  // namespace

std::string PrefJournal::Write(const PrefStore& store) {
    // Bytes that are not valid UTF-8 become replacement characters; the default handler would
    // throw.
    return store.Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool PrefJournal::Apply(PrefStore& store, std::string_view text) {
    // With exceptions off, bad text parses to a discarded value, which is not an object.
    const nlohmann::json journal = nlohmann::json::parse(text, nullptr, false);
    if (!journal.is_object()) {
        Log::Warning("The saved journal is not a JSON object; the store stays as it is");
        return false;
    }
    if (journal == store.Dump()) return false;
    store.Begin();
    store.DeleteAll();
    for (const auto& [key, value] : journal.items())
        if (!Restore(store, key, value))
            Log::Warning("The saved journal's {} holds {}, which no preference can; dropped", key,
                         value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    store.Commit();
    return true;
}

}  // namespace engine

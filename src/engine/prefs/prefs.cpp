/*
 * Forwards static calls to one installed PrefStore, looked up on each call through Store, which
 * supplies a memory-only one when the pointer is null. The ranged getters also write back what
 * they correct. A Group keeps the store it began on, so that store must outlive it.
 */
#include "engine/prefs/prefs.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

namespace engine {

PrefStore*& Prefs::Installed() {
    static PrefStore* installed = nullptr;
    return installed;
}

void Prefs::Install(PrefStore* store) {
    Installed() = store;
}

PrefStore& Prefs::Store() {
    PrefStore*& installed = Installed();
    if (!installed) {
        static std::unique_ptr<PrefStore> standIn;
        if (!standIn) {
            Log::Warning("No preference store installed; using one that lives in memory only");
            standIn = PrefStore::Open(std::string(PrefStore::kMemoryPath));
        }
        installed = standIn.get();
    }
    return *installed;
}

int Prefs::GetInt(std::string_view key, int def) {
    return Store().GetInt(key, def);
}
int Prefs::GetIntIn(std::string_view key, int def, int min, int max) {
    const int v = GetInt(key, def);
    // Needs min <= max. With 0..10, a saved 25 is stored and returned as 10; a default outside the
    // range is treated the same way.
    const int clamped = std::clamp(v, min, max);
    if (clamped == v) return v;
    Log::Warning("Saved value {} = {} is outside {}..{}; using {}", key, v, min, max, clamped);
    SetInt(key, clamped);
    return clamped;
}

float Prefs::GetFloatIn(std::string_view key, float def, float min, float max) {
    const float v = GetFloat(key, def);
    // NaN compares false with both bounds, so std::clamp would return it; def takes its place,
    // unclamped.
    const float clamped = std::isnan(v) ? def : std::clamp(v, min, max);
    if (clamped == v) return v;
    Log::Warning("Saved value {} = {} is outside {}..{}; using {}", key, v, min, max, clamped);
    SetFloat(key, clamped);
    return clamped;
}

void Prefs::SetInt(std::string_view key, int v) {
    Store().SetInt(key, v);
}
float Prefs::GetFloat(std::string_view key, float def) {
    return Store().GetFloat(key, def);
}
void Prefs::SetFloat(std::string_view key, float v) {
    Store().SetFloat(key, v);
}
std::string Prefs::GetString(std::string_view key, std::string_view def) {
    return Store().GetString(key, def);
}
void Prefs::SetString(std::string_view key, std::string_view v) {
    Store().SetString(key, v);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}

Prefs::Group::Group() : store_(Store()) {
    store_.Begin();
}

Prefs::Group::~Group() {
    store_.Commit();
}

}  // namespace engine

#include "engine/prefs/prefs.h"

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

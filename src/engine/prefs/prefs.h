#pragma once

#include <string>
#include <string_view>

namespace engine {

class PrefStore;

// The preference store the program installed, reachable from anywhere. Until one is installed,
// a memory-only store stands in so early readers get defaults instead of a crash.
class Prefs {
public:
    // The caller keeps ownership; nullptr uninstalls.
    static void Install(PrefStore* store);
    static PrefStore& Store();

    static int GetInt(std::string_view key, int def);
    static void SetInt(std::string_view key, int v);
    static float GetFloat(std::string_view key, float def);
    static void SetFloat(std::string_view key, float v);
    static std::string GetString(std::string_view key, std::string_view def);
    static void SetString(std::string_view key, std::string_view v);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

private:
    static PrefStore*& Installed();
};

// Holds the installed store's writes together until it goes out of scope (PrefStore::BeginAtomic).
class PrefsAtomicWrite {
public:
    PrefsAtomicWrite();
    ~PrefsAtomicWrite();
    PrefsAtomicWrite(const PrefsAtomicWrite&) = delete;
    PrefsAtomicWrite& operator=(const PrefsAtomicWrite&) = delete;

private:
    PrefStore& store_;
};

}  // namespace engine

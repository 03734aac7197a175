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
    // Saved values are outside input: one outside [min, max] is logged, clamped and stored clamped,
    // so it is reported once and never reaches arithmetic that cannot hold it.
    static int GetIntIn(std::string_view key, int def, int min, int max);
    static float GetFloatIn(std::string_view key, float def, float min, float max);
    static void SetInt(std::string_view key, int v);
    static float GetFloat(std::string_view key, float def);
    static void SetFloat(std::string_view key, float v);
    static std::string GetString(std::string_view key, std::string_view def);
    static void SetString(std::string_view key, std::string_view v);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Groups the writes of its lifetime into one, so a kill leaves all of them or none: a purchase
    // stores what was paid and what it bought together.
    class Group {
    public:
        Group();
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        PrefStore& store_;
    };

private:
    static PrefStore*& Installed();
};

}  // namespace engine

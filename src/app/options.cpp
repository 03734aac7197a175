/*
 * Turns the command-line words into an Options value in a single pass from left to right.
 * ParseOptions matches each word against the known options, takes the following word where one
 * needs a value, and hands numbers and sizes to small strict parsers that accept a text only when
 * all of it is used. The first bad word ends the pass with nullopt and a message. Options not
 * given keep the defaults from Options, and a repeated one overwrites its earlier value.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it cannot use, so the test on p refuses "12x". A
    // number too large for T comes back as an error code, and a minus sign is refused for unsigned
    // types.
    return ec == std::errc() && p == end;
}

// Finite numbers only: a NaN compares false with every limit and would run a headless game forever.
bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

bool ParseDisplay(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // "1080x1920" gives 1080 and 1920. "1080x" fails on its empty second part, and "1x2x3" fails
    // because "2x3" is not one number.
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0;
}

}  // namespace

std::string UsageText() {
    return "usage: timberhold [--help] [--headless | --offscreen] [--prefs FILE] [--seed N] [--dt S]\n"
           "                  [--frames N | --seconds S] [--script FILE] [--dump-prefs]\n"
           "                  [--developer] [--display WxH] [--window WxH] [--content DIR]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moves the loop past the value, so the value is not read as an option itself, even
            // when it begins with dashes.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--offscreen")
            o.offscreen = true;
        else if (a == "--developer")
            o.developer = true;
        else if (a == "--dump-prefs")
            o.dumpPrefs = true;
        else if (a == "--prefs") {
            if (!value(o.prefsPath)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return std::nullopt;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed))
                return error = "--seed needs a whole number", std::nullopt;
        } else if (a == "--dt") {
            if (!value(v) || !ParseFloat(v, o.dt) || o.dt < Options::kMinDt)
                return error = "--dt needs a number of seconds of at least 0.0001", std::nullopt;
        } else if (a == "--frames") {
            uint64_t n = 0;
            if (!value(v) || !ParseNumber(v, n)) return error = "--frames needs a whole number", std::nullopt;
            o.frames = n;
        } else if (a == "--seconds") {
            float s = 0;
            if (!value(v) || !ParseFloat(v, s) || s < 0)
                return error = "--seconds needs a number of seconds", std::nullopt;
            o.seconds = s;
        } else if (a == "--display") {
            if (!value(v) || !ParseDisplay(v, o.displayWidth, o.displayHeight))
                return error = "--display needs WIDTHxHEIGHT, e.g. 1080x1920", std::nullopt;
        } else if (a == "--window") {
            if (!value(v) || !ParseDisplay(v, o.windowWidth, o.windowHeight))
                return error = "--window needs WIDTHxHEIGHT, e.g. 540x1170", std::nullopt;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two options on the command line makes no
    // difference.
    if (o.headless && o.offscreen)
        return error = "--headless and --offscreen exclude each other", std::nullopt;
    return o;
}

}  // namespace app

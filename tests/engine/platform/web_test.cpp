/*
 * Checks that Web::OpenURL hands an address to the launcher only when it is https and also in the
 * caller's list, using a launcher that records instead of opening anything.
 */
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/web.h"

namespace {

using engine::Web;

TEST(Web, OnlyListedHttpsAddressesReachTheBrowser) {
    Web::Reset();
    std::vector<std::string> launched;
    Web::SetLauncher([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    constexpr std::array<std::string_view, 2> allowed = {"https://a.example/", "http://old.example/"};
    struct Case {
        std::string_view url;
        bool opens;
        const char* log;
    };
    // The "/extra" row shows that the whole address must match, not just its beginning.
    const Case cases[] = {
        {"https://a.example/", true, nullptr},
        {"https://a.example/extra", false, "not one of the game's own"},
        {"https://evil.example/", false, "not one of the game's own"},
        {"http://old.example/", false, "not https"},  // listed, but not https
        {"javascript:alert(1)", false, "not https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh capture per case, so an earlier refusal's line cannot satisfy a later one.
        engine::LogCapture log;
        EXPECT_EQ(Web::OpenURL(c.url, allowed), c.opens);
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log));
        }
    }
    EXPECT_EQ(launched, std::vector<std::string>{"https://a.example/"});
    EXPECT_EQ(Web::Opened(), launched);
    Web::Reset();
}

}  // namespace

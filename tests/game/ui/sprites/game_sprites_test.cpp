/*
 * Checks that the picture names written in the content JSON are registered in the sprite library,
 * and that a chosen set of them rasters to visible, distinct images. The paths are relative, so
 * the tests must run from the directory that holds "content". The library is one shared instance,
 * and each test registers the sprites itself, so none relies on another having run first.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ui/sprite_library.h"
#include "game/ui/sprites/game_sprites.h"

namespace {

namespace fs = std::filesystem;
using engine::SpriteLibrary;

// Every sprite name written in content: images' and resources' "Sprite", a lab step's "Icon" and
// the lists under the constants' "sprites".
void CollectSpriteNames(const nlohmann::json& j, bool listed, std::set<std::string>& out) {
    // The flag travels down through arrays and nested objects, so "sprites": {"a": ["Coin"]}
    // yields Coin, while a string under an unrelated key is ignored.
    if (j.is_string() && listed) out.insert(j.get<std::string>());
    if (j.is_array())
        for (const auto& item : j) CollectSpriteNames(item, listed, out);
    if (!j.is_object()) return;
    // An "Icon" counts only in an object whose own type is Unlockable. A missing "type" reads as
    // empty, but one that is not a string would throw.
    const bool stage = j.value("type", "") == "Unlockable";
    for (auto it = j.begin(); it != j.end(); ++it) {
        const bool names = it.key() == "Sprite" || (stage && it.key() == "Icon");
        CollectSpriteNames(it.value(), listed || names || it.key() == "sprites", out);
    }
}

TEST(GameSpritesTest, EveryPictureTheContentNamesIsRegistered) {
    RegisterGameSprites();
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator("content")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The last two arguments make malformed JSON throw, which fails the test, and let the
        // files contain comments.
        CollectSpriteNames(nlohmann::json::parse(in, nullptr, true, true), false, names);
    }
    // With an empty set the loop below would pass without checking anything.
    EXPECT_GT(names.size(), 40u) << "the walk found the content's sprites";
    for (const std::string& name : names) EXPECT_TRUE(SpriteLibrary::Instance().Has(name)) << name;
}

TEST(GameSpritesTest, PicturesRasterToSomethingVisibleInTheirOwnColours) {
    RegisterGameSprites();
    SpriteLibrary& lib = SpriteLibrary::Instance();
    for (const char* name : {"Coin", "Gem", "WoodLog", "Key", "Chest", "Padlock", "Helmet0", "Helmet14",
                             "UpgradeBoots", "UpgradeAxe", "UpgradeGrip", "UpgradeSwing"}) {
        auto tex = lib.Texture(name);
        ASSERT_TRUE(tex) << name;
        size_t opaque = 0;
        // Starts at the alpha byte of the first RGBA pixel and steps a pixel at a time; only full
        // opacity counts.
        for (size_t i = 3; i < tex->rgba.size(); i += 4) opaque += tex->rgba[i] == 255;
        EXPECT_GT(opaque, tex->rgba.size() / 4 / 10) << name << " covers almost nothing";
    }
    // The coin is gold, not a white mask.
    auto coin = lib.Texture("Coin");
    // Row 64, column 64 of a picture 128 pixels wide: byte 33024. Red must exceed blue there,
    // while white would have them equal.
    const size_t mid = (size_t(64) * 128 + 64) * 4;
    EXPECT_GT(coin->rgba[mid], coin->rgba[mid + 2]);
}

// The upgrade pictures are told apart at a glance: any two differ over a good part of their area,
// and none is the sword the dialog starts with.
TEST(GameSpritesTest, UpgradeIconsDifferFromEachOtherAndFromTheSword) {
    RegisterGameSprites();
    SpriteLibrary& lib = SpriteLibrary::Instance();
    const char* names[] = {"UpgradeBoots", "UpgradeAxe", "UpgradeGrip", "UpgradeSwing", "Sword"};
    for (size_t a = 0; a < std::size(names); ++a)
        for (size_t b = a + 1; b < std::size(names); ++b) {
            const auto ta = lib.Texture(names[a]), tb = lib.Texture(names[b]);
            ASSERT_TRUE(ta && tb);
            size_t differ = 0;
            // Both pictures are read at the same offsets, so they must have the same size.
            for (size_t i = 0; i < ta->rgba.size(); i += 4) {
                int d = 0;
                for (size_t c = 0; c < 4; ++c)
                    d = std::max(d, std::abs(int(ta->rgba[i + c]) - int(tb->rgba[i + c])));
                // A pixel differs when its most distant channel, alpha included, is more than 64
                // steps apart; over a fifth of the pixels must do so.
                differ += d > 64;
            }
            EXPECT_GT(differ, ta->rgba.size() / 4 / 5) << names[a] << " and " << names[b];
        }
}

}  // namespace

/*
 * Checks that the game's constants can be reached only through a scene that references them, and
 * that the nicknames come from code. One fixture gives each test an in-memory preference store,
 * registered types and a runtime. It loads a scene without the reference, then one with it,
 * comparing what the static accessors return before and after. The nickname tests need no scene:
 * one examines the list itself, the other feeds the content loader an asset that tries to replace
 * it.
 */
#include "game/core/const.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/scriptable_references.h"
#include "game/core/storage.h"
#include "game/game_types.h"

namespace {

using Tarvex::Constants::Const;

class ConstTest : public ::testing::Test {
protected:
    // The store is a member, so it exists before this body runs and can be installed here. Both
    // sets of types are registered before a test loads any scene, since scene components are
    // looked up by type.
    ConstTest() {
        engine::Prefs::Install(store.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }
    // This body runs before the members are destroyed, so the preferences stop pointing at the
    // store while it is still alive. The runtime, declared after the store, is then destroyed
    // before it.
    ~ConstTest() override { engine::Prefs::Install(nullptr); }

    // Each comparison yields 0 or 1, so the sum counts the accessors that return something: 0
    // before loading and 9 once all are available. A value in between would mean the records do
    // not appear together.
    static int RecordsFound() {
        return (Const::Materials() != nullptr) + (Const::FixedValues() != nullptr) +
               (Const::Colors() != nullptr) + (Const::Meshes() != nullptr) + (Const::Fonts() != nullptr) +
               (Const::Sprites() != nullptr) + (Const::Curves() != nullptr) + (Const::Dialogs() != nullptr) +
               (Const::Worlds() != nullptr);
    }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::Runtime rt;
};

TEST_F(ConstTest, FoundOnlyOnceAScenesReferenceHasLoadedIt) {
    EXPECT_EQ(RecordsFound(), 0);
    rt.AddSystem<engine::Content>("content");
    // This scene loads successfully yet leaves the instance null, so loading a scene is not enough
    // in itself.
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_SecondScene"));
    EXPECT_EQ(Const::Instance(), nullptr);
    EXPECT_EQ(RecordsFound(), 0);
    EXPECT_EQ(Storage::FindSkinSpritesByType(SkinType::PLAYER_HELMET), nullptr);

    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
    auto* refs = rt.ActiveScene().FindObjectOfType<ScriptableReferences>();
    ASSERT_NE(refs, nullptr);
    const Const* c = Const::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, refs->_const);
    EXPECT_EQ(RecordsFound(), 9);
    EXPECT_EQ(Const::Materials(), &c->materials);
    EXPECT_EQ(Const::FixedValues(), &c->fixedValues);
    EXPECT_EQ(Const::Colors(), &c->colors);
    EXPECT_EQ(Const::Meshes(), &c->meshes);
    EXPECT_EQ(Const::Fonts(), &c->fonts);
    EXPECT_EQ(Const::Sprites(), &c->sprites);
    EXPECT_EQ(Const::Curves(), &c->curves);
    EXPECT_EQ(Const::Dialogs(), &c->dialogs);
    // The same lookup returned null before the main scene was loaded. Comparing addresses shows
    // that it now points into the loaded object, not at a copy.
    EXPECT_EQ(Storage::FindSkinSpritesByType(SkinType::PLAYER_HELMET), &c->sprites.skinsHelmet);

    // The asset's own values were read, not left at their defaults.
    EXPECT_FLOAT_EQ(c->curves.linear.Evaluate(0.5f), 0.5f);
    EXPECT_FALSE(c->curves.warpX.Keys().empty());
    EXPECT_NE(c->colors.EnemyHealthbar, c->colors.AllyHealthbar);
    EXPECT_EQ(c->fixedValues.nicknames, Const::Nicknames());
}

TEST(NicknameTest, HundredDistinctFirstNameAndSurnamePairs) {
    const auto& names = Const::Nicknames();
    ASSERT_EQ(names.size(), 100u);
    // A set drops duplicates, so it keeps 100 entries only if no name repeats.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 100u);
    int hyphenated = 0;
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        const size_t space = n.find(' ');
        ASSERT_NE(space, std::string::npos);
        // With exactly one space, the split below gives a whole first name and a whole surname, as
        // in "Ann Lee" becoming "Ann" and "Lee".
        EXPECT_EQ(n.find(' ', space + 1), std::string::npos);
        const std::string first = n.substr(0, space), last = n.substr(space + 1);
        EXPECT_FALSE(last.empty());
        // The cast matters because the character functions of the C library are undefined for
        // negative char values.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(first[0])));
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(last[0])));
        for (char ch : n) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(ch)) || ch == ' ' || ch == '-');
        hyphenated += first.find('-') != std::string::npos;
    }
    EXPECT_GT(hyphenated, 0);
}

// The names are the game's own: content may not replace them.
TEST(ConstContentTest, NicknamesCannotComeFromTheAsset) {
    RegisterGameTypes();
    // The process id keeps test processes running at the same time out of each other's directory.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("timberhold_const_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "assets");
    std::ofstream(root / "assets" / "Const.json")
        << R"({"type": "Const", "fixedValues": {"nicknames": ["Somebody Else"]}})";
    {
        // The inner scope destroys the runtime and its content system before the directory beneath
        // them is removed.
        engine::Runtime rt;
        auto& content = rt.AddSystem<engine::Content>(root);
        EXPECT_THROW(content.LoadAsset<Const>("Const"), engine::ContentError);
    }
    std::filesystem::remove_all(root);
}

}  // namespace

// Dialog and shop content the game could not run with fairly is a content error when the
// template is read, naming file, component and field: the real templates, each broken in one place.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "engine/core/runtime.h"
#include "engine/engine_types.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "game/core/const.h"
#include "game/game_types.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The first object in the tree for which `match` holds.
Json* Find(Json& j, const std::function<bool(const Json&)>& match) {
    // The node itself is tried before its children, so the outermost match wins. The pointer leads
    // into the tree passed in, so the edits below change that tree. They use it without a check,
    // so what they look for must be in the template.
    if (match(j)) return &j;
    // A string or number iterates over itself as its one element, so without this the search would
    // call itself on it for ever.
    if (!j.is_structured()) return nullptr;
    for (Json& child : j)
        if (Json* found = Find(child, match)) return found;
    return nullptr;
}

// is_object has to come first, as value() throws on anything but an object. The returned function
// keeps the bare pointer, so the type name must outlive it, as the literals below do.
std::function<bool(const Json&)> Component(const char* type) {
    return [type](const Json& j) { return j.is_object() && j.value("type", "") == type; };
}

struct Case {
    const char* name;
    const char* file;  // below the content folder
    void (*edit)(Json& file);
    const char* build;  // the template that reads it
    const char* component;
    const char* field;
    const char* message;  // a fragment of the reason
};

// Helmets run from 0 to 14 and a page has 5 buttons. StartIndex 12 is in range but would reach
// helmet 16, so that row gets the other message; 10 is the last start that fits. The row with
// 2147483647 wants the range error, since adding 5 to it would overflow an int32.
const Case kCases[] = {
    {"FreeRoll", "templates/UI/Dialogs/ShopDialog.json",
     [](Json& j) { (*Find(j, Component("ShopPage")))["Cost"] = 0; }, "ShopDialog", "ShopPage", "Cost",
     "0 is outside 1..2147483647"},
    {"RollThatPays", "templates/UI/Dialogs/ShopDialog.json",
     [](Json& j) { (*Find(j, Component("ShopPage")))["Cost"] = -1; }, "ShopDialog", "ShopPage", "Cost",
     "-1 is outside 1..2147483647"},
    {"PageBeyondTheHelmets", "templates/UI/Dialogs/ShopDialog.json",
     [](Json& j) { (*Find(j, Component("ShopPage")))["StartIndex"] = 15; }, "ShopDialog", "ShopPage",
     "StartIndex", "15 is outside 0..14"},
    {"PageIndexOverflow", "templates/UI/Dialogs/ShopDialog.json",
     [](Json& j) { (*Find(j, Component("ShopPage")))["StartIndex"] = 2147483647; }, "ShopDialog", "ShopPage",
     "StartIndex", "2147483647 is outside 0..14"},
    {"PageRunsPastTheHelmets", "templates/UI/Dialogs/ShopDialog.json",
     [](Json& j) { (*Find(j, Component("ShopPage")))["StartIndex"] = 12; }, "ShopDialog", "ShopPage",
     "StartIndex", "5 buttons from helmet 12 run past the last of the 15 helmets"},
    {"NoChests", "templates/UI/Dialogs/ChestsDialog.json",
     [](Json& j) { Find(j, Component("ChestsDialog"))->erase("chestButtonsParent"); }, "ChestsDialog",
     "ChestsDialog", "chestButtonsParent", "holds 0 active ChestButtons"},
    {"TooFewChests", "templates/UI/Dialogs/ChestsDialog.json",
     [](Json& j) {
         // Keeps the first five chests: not zero as in the row above, yet one short of the six
         // that three saved and three extra keys can open.
         Json& children = (*Find(
             j, [](const Json& n) { return n.is_object() && n.value("name", "") == "Chests"; }))["children"];
         children.erase(children.begin() + 5, children.end());
     },
     "ChestsDialog", "ChestsDialog", "chestButtonsParent", "holds 5 active ChestButtons"},
    {"NoSecondPhase", "templates/UI/Dialogs/LevelCompletedDialog.json",
     [](Json& j) { Find(j, Component("LevelCompletedDialog_Full"))->erase("wrapperPhase2"); },
     "LevelCompletedDialog", "LevelCompletedDialog_Full", "wrapperPhase2", "no second phase"},
    {"NoContinue", "templates/UI/Dialogs/LevelCompletedDialog.json",
     [](Json& j) { Find(j, Component("LevelCompletedDialog_Full"))->erase("buttonPhase2"); },
     "LevelCompletedDialog", "LevelCompletedDialog_Full", "buttonPhase2", "no Continue button"},
    {"NoArrow", "templates/UI/Dialogs/LevelCompletedDialog.json",
     [](Json& j) { Find(j, Component("LevelCompletedDialog_Full"))->erase("XCoinsArrow"); },
     "LevelCompletedDialog", "LevelCompletedDialog_Full", "XCoinsArrow", "no arrow"},
    {"NoDialogs", "assets/Const.json", [](Json& j) { j["dialogs"]["dialogs"] = Json::array(); }, "HUD",
     "Const", "dialogs", "no template listed carries a LevelCompletedDialog_Full"},
    {"NoChestsDialog", "assets/Const.json",
     [](Json& j) {
         Json& list = j["dialogs"]["dialogs"];
         // The name has to be in the list, as find would otherwise return the end, which erase
         // must not be given.
         list.erase(std::find(list.begin(), list.end(), "ChestsDialog"));
     },
     "HUD", "Const", "dialogs", "no template listed carries a ChestsDialog"},
};

// Works on a copy of the content folder made once for the suite, so the edits do not touch the
// real files.
class DialogContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        // The copy is not told to overwrite, so it would fail on files left under the same name;
        // the folder is removed first.
        fs::remove_all(Root());
        fs::copy("content", Root(), fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(Root()); }
    static fs::path Root() {
        return fs::temp_directory_path() / ("timberhold-dialog-content-" + std::to_string(::getpid()));
    }

    // Builds the template from the copied content; the error it stops with, if any.
    static std::optional<engine::ContentError> Build(const std::string& name) {
        // A new runtime for each build, so that an asset read before the edit cannot stand in for
        // the edited file.
        engine::Runtime rt;
        engine::Content& content = rt.AddSystem<engine::Content>(Root().string());
        try {
            content.LoadAsset("Const", typeid(Tarvex::Constants::Const));
            content.Instantiate(name, nullptr, false);
        } catch (const engine::ContentError& e) {
            // Returned by value, since the caught error ends with this handler.
            return e;
        }
        return std::nullopt;
    }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
};

TEST_F(DialogContent, EachBrokenPartIsAContentErrorNamingFileAndField) {
    engine::Prefs::Install(store.get());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Root() / c.file;
        std::ifstream in(fs::path("content") / c.file);
        const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Building the untouched content first shows that the failure below comes from the edit.
        ASSERT_FALSE(Build(c.build)) << "the real content builds";
        // The last argument lets the parser skip comments in the file. They are lost in the tree,
        // which is why the file is put back from the original text and not from a dump.
        Json j = Json::parse(original, nullptr, true, true);
        c.edit(j);
        // The temporary stream closes at the end of the statement, so the whole text is written
        // before Build reads it.
        std::ofstream(file) << j.dump(2);
        const std::optional<engine::ContentError> e = Build(c.build);
        // Put back before the result is looked at, so the early continue cannot leave a broken
        // file to the next case.
        std::ofstream(file) << original;
        if (!e) {
            ADD_FAILURE() << "accepted";
            continue;
        }
        EXPECT_EQ(e->File(), (Root() / c.file).generic_string());
        EXPECT_EQ(e->Component(), c.component);
        EXPECT_EQ(e->Field(), c.field);
        EXPECT_NE(e->Message().find(c.message), std::string::npos) << e->what();
    }
    engine::Prefs::Install(nullptr);
}

}  // namespace

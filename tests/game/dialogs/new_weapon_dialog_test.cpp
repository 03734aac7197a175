/*
 * Raises the upgrade offer for the player-upgrade stages of the loaded main scene and compares the
 * icon shown by the resulting dialog with the stage's own. One pass over the stages opens, reads
 * and hides a dialog per upgrade, gathering the pictures in a set that is judged after the loop.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/sprite_library.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/new_weapon_dialog.h"
#include "game/lab/lab.h"
#include "game/lab/lab_stages.h"
#include "game/lab/unlockable.h"
#include "game/world/main_scene_fixture.h"

namespace {

using NewWeaponIcons = main_scene_test::MainSceneFixture;

// Every upgrade step of the world is announced with its own picture, not the template's sword.
TEST_F(NewWeaponIcons, EachUpgradeStepShowsItsOwnIcon) {
    ASSERT_TRUE(rt.LoadSceneNow("Tarvex_MainScene"));
    rt.Step(1.0f / 60.0f);
    DialogMgr* mgr = DialogMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    std::set<std::string> icons;
    size_t upgrades = 0;
    for (const auto& ref : LabStages::Instance()->Unlockables) {
        const Unlockable* stage = ref.Get();
        if (!stage || !stage->IsPlayerUpgrade) continue;
        SCOPED_TRACE(stage->gameObject().Name());
        ++upgrades;
        EXPECT_TRUE(engine::SpriteLibrary::Instance().Has(stage->Icon)) << "'" << stage->Icon << "'";
        Lab::UpgradeOffered.Raise(*stage);
        auto* dialog = dynamic_cast<NewWeaponDialog*>(mgr->currentDialog.Get());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->weaponIcon->Sprite, stage->Icon);
        icons.insert(dialog->weaponIcon->Sprite);
        dialog->Hide(true);
        rt.Step(1.0f / 60.0f);
    }
    EXPECT_GE(upgrades, 4u);
    // A set drops duplicates, so the sizes match only if no picture repeats: four steps with two
    // sharing one would give 3 against 4.
    EXPECT_EQ(icons.size(), upgrades) << "no two steps share a picture";
    EXPECT_EQ(icons.count("Sword"), 0u);
}

}  // namespace

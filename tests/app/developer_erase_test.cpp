// The developer overlay's erase, tapped as a thumb would: the question is on screen before
// anything goes, and only its Erase button answers yes.
#include <gtest/gtest.h>

#include "app/scripted_program.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/prefs/prefs.h"

namespace {

class DeveloperErase : public app_test::ScriptedProgram {
protected:
    void SetUp() override {
        options_.developer = true;
        Boot("developer-erase");
        ASSERT_TRUE(Run("pref EraseMarker int 5\nclick DevOverlay/Dev Button")) << error_;
    }
    bool Asking() {
        engine::GameObject* panel =
            program_->runtime().PersistentScene().Find("DevOverlay/Erase Confirmation");
        EXPECT_NE(panel, nullptr);
        return panel && panel->ActiveInHierarchy();
    }
};

TEST_F(DeveloperErase, CancelKeepsEverythingAndEraseDeletesIt) {
    EXPECT_FALSE(Asking());
    ASSERT_TRUE(Run("click DevOverlay/Buttons/Erase All Button\nwait 0.2")) << error_;
    EXPECT_TRUE(Asking());
    ASSERT_TRUE(Run("click DevOverlay/Erase Confirmation/Panel/Cancel Button\nwait 0.2")) << error_;
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(Run("expect EraseMarker == 5")) << "a cancelled question erases nothing: " << error_;

    // Left unanswered, the question goes away and its Erase button with it.
    ASSERT_TRUE(Run("click DevOverlay/Buttons/Erase All Button\nwait 3.5")) << error_;
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(engine::Prefs::HasKey("EraseMarker"));

    ASSERT_TRUE(Run("click DevOverlay/Buttons/Erase All Button\nwait 0.2")) << error_;
    ASSERT_TRUE(Run("click DevOverlay/Erase Confirmation/Panel/Erase Button\nwait 0.2")) << error_;
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(engine::Prefs::HasKey("EraseMarker"));
}

}  // namespace

#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/time.h"
#include "engine/engine_types.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/core/const.h"
#include "game/core/game_settings.h"
#include "game/core/game_systems.h"
#include "game/core/storage.h"
#include "game/dialogs/dialog_background.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/dialog_openers.h"
#include "game/game_types.h"
#include "game/services/ad_manager.h"
#include "game/services/analytics.h"

namespace dialog_test {

// The real overlay (dialog manager, dimmer, floating text, load cover) and the real dialog
// templates on the phone's 540x960, with the constants asset loaded and time advanced by hand.
class DialogFixture : public ui_test::UiFixture {
protected:
    DialogFixture() : UiFixture({.content = "content"}, AddGameSystems) {
        engine::Prefs::Install(store.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::Screen::SetDisplaySize(540, 960);
        engine::Content::Current().LoadAsset("Const", typeid(Tarvex::Constants::Const));
        Boot();
    }
    ~DialogFixture() override { engine::Prefs::Install(nullptr); }

    // The managers and the overlay as a start creates them, on the store as it stands.
    void Boot() {
        engine::GameObject* managers = rt.ActiveScene().CreateObject("Managers");
        settings = managers->AddComponent<GameSettings>();
        managers->AddComponent<AdManager>();
        openers = managers->AddComponent<DialogOpeners>();
        overlay = engine::Instantiate("Overlay");
        mgr = DialogMgr::Instance();
        Frame();
    }
    // The game killed where it stands and started again on the same store.
    void Restart() {
        rt.ResetScene();
        Boot();
    }

    // Runs whole frames on unscaled time, so a changed time scale does not alter the wait. The
    // 1e-4 slack keeps rounding in the summed frame times from costing an extra frame.
    void Seconds(float s) {
        const float t0 = engine::Time::unscaledTime();
        while (engine::Time::unscaledTime() - t0 < s - 1e-4f) Frame();
    }
    float DimmerAlpha() const { return mgr->dialogBackground->background->Color.a; }
    // The path is relative to the dialog's own transform and has to name an existing child.
    static engine::GameObject& Child(const engine::Behaviour& dialog, const char* path) {
        engine::Transform* t = dialog.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    // Taps the centre of a dialog's element, through the real input.
    void TapOn(const engine::Behaviour& dialog, const char* path) {
        // The rectangle is read at the moment of the tap, so a moving element is hit where it is
        // now.
        const engine::UiRect r = Child(dialog, path).GetComponent<engine::RectTransform>()->ScreenRect();
        Tap(r.Center());
        Frame();
    }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    GameSettings* settings = nullptr;
    DialogOpeners* openers = nullptr;
    engine::GameObject* overlay = nullptr;
    DialogMgr* mgr = nullptr;
};

}  // namespace dialog_test

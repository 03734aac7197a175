#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine_types.h"
#include "engine/platform/application.h"
#include "engine/platform/haptics.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_test_fixture.h"
#include "game/city/build_ground.h"
#include "game/city/build_ground_manager.h"
#include "game/city/build_point.h"
#include "game/city/builder_platform_canvas.h"
#include "game/city/builder_preview_platform.h"
#include "game/city/building.h"
#include "game/city/city_builder.h"
#include "game/city/city_builder_state_changer.h"
#include "game/core/const.h"
#include "game/core/developer_tools.h"
#include "game/core/game_settings.h"
#include "game/core/game_systems.h"
#include "game/core/storage.h"
#include "game/game_types.h"
#include "game/services/ad_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/vibration_mgr.h"
#include "game/shared/game_pool.h"
#include "game/ui/controls.h"

namespace city_test {

// The real city builder template on the phone's 540x960, over a memory store: the managers it
// reaches (sound, vibration, pointer, ads, the game pool), physics for the pedestals' rays, and a
// stand-in for the main game's root. Taps go through the real input.
class CityFixture : public ui_test::UiFixture {
protected:
    CityFixture() : UiFixture({.physics = true, .content = "content"}, AddGameSystems) {
        engine::Prefs::Install(store.get());
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::Application::Reset();
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Screen::SetDisplaySize(540, 960);
        engine::Random::Seed(11);
        engine::Haptics::Reset();
        VibrationMgr::ResetThrottles();
        DeveloperTools::DebugMode = false;
        engine::Content::Current().LoadAsset("Const", typeid(Tarvex::Constants::Const));
        engine::GameObject* managers = rt.ActiveScene().CreateObject("Managers");
        managers->AddComponent<GameSettings>();
        audio = managers->AddComponent<AudioManager>();
        managers->AddComponent<VibrationMgr>();
        managers->AddComponent<Controls>();
        managers->AddComponent<AdManager>();
        pool = managers->AddComponent<GamePool>();
        changer = managers->AddComponent<CityBuilderStateChanger>();
        main = rt.ActiveScene().CreateObject("Main");
        changer->mainState = {engine::Ref<engine::GameObject>(main)};
        engine::GameObject* root = engine::Instantiate("CityBuilder", nullptr, false);
        builder = root->GetComponent<CityBuilder>();
        changer->builderState = builder;
        Frame();
    }
    ~CityFixture() override {
        engine::Haptics::Reset();
        engine::Application::Reset();
        engine::Prefs::Install(nullptr);
    }

    // Enters and waits for the buttons to pop up, as a player would.
    void Enter(bool attack) {
        changer->ChangeToBuilder(attack);
        Seconds(0.5f);
    }
    void Seconds(float s) {
        const float t0 = engine::Time::unscaledTime();
        while (engine::Time::unscaledTime() - t0 < s - 1e-4f) Frame();
    }

    BuildGroundManager& Manager() const { return *builder->buildGroundManager.Get(); }
    BuildGround& Ground(int i) const { return *Manager().Grounds[size_t(i)].Get(); }
    BuilderPlatformCanvas& Interface(int i) const { return *Ground(i).builderPlatformCanvas.Get(); }
    static bool Shown(const engine::Ref<engine::GameObject>& g) { return g.Get() && g->ActiveInHierarchy(); }
    // Which of a build point's three buildings stands there, or -1.
    int ShownChoice(int ground, int point) const {
        const BuildPoint& p = *Ground(ground).BuildPoints[size_t(point)].Get();
        int shown = -1;
        for (int i = 0; i < p.ChoiceCount(); ++i)
            if (p.Choice(i)->gameObject().ActiveSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }

    // Taps the middle of an interface element, through the real input.
    void TapUi(const engine::GameObject& g) {
        const engine::UiRect r = g.GetComponent<engine::RectTransform>()->ScreenRect();
        ASSERT_GT(r.Size().x, 0.0f) << g.Name() << " is not on screen";
        Tap(r.Center());
    }
    void TapUi(const engine::Ref<engine::GameObject>& g) {
        ASSERT_TRUE(Shown(g));
        TapUi(*g.Get());
    }
    // Taps the top of a pedestal, where its picture stands.
    void TapPedestal(int i) {
        const BuilderPreviewPlatform& p = *builder->builderPreviewPlatformButtons[size_t(i)].Get();
        const std::optional<glm::vec2> at =
            builder->cam->WorldToScreenPoint(p.transform().TransformPoint({0.0f, 0.2f, 0.0f}));
        ASSERT_TRUE(at.has_value());
        Tap(*at);
    }
    // One building through the real taps: the active ground's hammer, a pedestal, the build button.
    void BuildThroughTaps(int choice) {
        TapUi(Interface(Manager().ActiveGroundIndex).buildButton);
        Seconds(0.8f);
        TapPedestal(choice);
        Seconds(0.3f);
        TapUi(builder->BuildButton);
        Seconds(1.0f);
    }
    // Hammer, choice and confirmation called directly, as their buttons would.
    void Build(int choice) {
        builder->OnBuildSelectionButtonClicked(*Manager().ActiveGround.Get());
        builder->OnButtonClicked(choice);
        builder->OnFinishBuildButtonClicked();
    }
    int BuildPointCount() const {
        int n = 0;
        for (const auto& g : Manager().Grounds) n += int(g->BuildPoints.size());
        return n;
    }

    std::unique_ptr<engine::PrefStore> store =
        engine::PrefStore::Open(std::string(engine::PrefStore::kMemoryPath));
    engine::LogCapture log;
    AudioManager* audio = nullptr;
    GamePool* pool = nullptr;
    CityBuilderStateChanger* changer = nullptr;
    engine::GameObject* main = nullptr;
    CityBuilder* builder = nullptr;
};

}  // namespace city_test

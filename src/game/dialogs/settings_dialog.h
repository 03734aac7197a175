#pragma once

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/dialogs/base_dialog.h"

// The sound and vibration switches, the studio's links and the hidden developer switch. It
// leaves the screen undimmed.
class SettingsDialog final : public BaseDialog {
public:
    static constexpr glm::vec4 ICON_ACTIVE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 ICON_INACTIVE{1.0f, 1.0f, 1.0f, 0.2f};
    static constexpr float kRise = 200.0f;
    static constexpr const char* STATE_ON = "On";
    static constexpr const char* STATE_OFF = "Off";
    static constexpr glm::vec4 STATE_ON_COLOR{0.62f, 1.0f, 0.55f, 1.0f};
    static constexpr glm::vec4 STATE_OFF_COLOR{1.0f, 0.62f, 0.55f, 1.0f};

    engine::Ref<engine::Image> soundIcon;
    engine::Ref<engine::Image> vibrationIcon;
    // Each switch says its state in words; a dimmed icon alone is easy to miss.
    engine::Ref<engine::Text> soundState;
    engine::Ref<engine::Text> vibrationState;
    std::vector<engine::Ref<engine::GameObject>> objectsToScale;

    static void Describe(engine::Fields<SettingsDialog>& f);

    void Initialize();
    void SetSound(bool enabled);
    void SetVibration(bool enabled);
    void ToggleSound();
    void ToggleVibration();
    void Settings_PrivacyPolicyClicked();
    void LikeUsOnFBClicked();
    void LikeUsOnIGClicked();
    void OpenTarvexWebsite();
    void ToggleDeveloperModeSetByUser();

    bool ShowDialogBackground() const override { return false; }

protected:
    void OnAwake() override;
    void InAnimationStarted() override;
};

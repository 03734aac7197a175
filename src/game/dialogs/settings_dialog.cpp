#include "game/dialogs/settings_dialog.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "game/core/game_settings.h"
#include "game/core/resolution_script.h"
#include "game/core/storage.h"
#include "game/core/tarvex_constants.h"
#include "game/services/web_links.h"
#include "game/ui/screen_text_animation.h"

void SettingsDialog::Describe(engine::Fields<SettingsDialog>& f) {
    f.Inherit<BaseDialog>();
    f.Field("soundIcon", &SettingsDialog::soundIcon);
    f.Field("vibrationIcon", &SettingsDialog::vibrationIcon);
    f.Field("soundState", &SettingsDialog::soundState);
    f.Field("vibrationState", &SettingsDialog::vibrationState);
    f.Field("objectsToScale", &SettingsDialog::objectsToScale);
    f.Op("ToggleSound", &SettingsDialog::ToggleSound);
    f.Op("ToggleVibration", &SettingsDialog::ToggleVibration);
    f.Op("Settings_PrivacyPolicyClicked", &SettingsDialog::Settings_PrivacyPolicyClicked);
    f.Op("LikeUsOnFBClicked", &SettingsDialog::LikeUsOnFBClicked);
    f.Op("LikeUsOnIGClicked", &SettingsDialog::LikeUsOnIGClicked);
    f.Op("OpenTarvexWebsite", &SettingsDialog::OpenTarvexWebsite);
    f.Op("ToggleDeveloperModeSetByUser", &SettingsDialog::ToggleDeveloperModeSetByUser);
}

void SettingsDialog::Initialize() {
    GameSettings* settings = GameSettings::Instance();
    // The live settings win over storage when they exist. Going through the setter also writes the
    // value back, so storage, settings and icon agree from the start.
    SetSound(settings ? settings->SoundEnabled : Storage::SoundEnabled.Get());
    SetVibration(settings ? settings->VibrationEnabled : Storage::VibrationEnabled.Get());
}

namespace {
void Show(const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Text>& state, bool on) {
    if (engine::Image* image = icon.Get())
        image->Color = on ? SettingsDialog::ICON_ACTIVE : SettingsDialog::ICON_INACTIVE;
    if (engine::Text* text = state.Get()) {
        text->SetText(on ? SettingsDialog::STATE_ON : SettingsDialog::STATE_OFF);
        text->Color = on ? SettingsDialog::STATE_ON_COLOR : SettingsDialog::STATE_OFF_COLOR;
    }
}
}  // namespace

void SettingsDialog::SetSound(bool enabled) {
    Storage::SoundEnabled.Set(enabled);
    if (GameSettings* settings = GameSettings::Instance()) settings->SoundEnabled = enabled;
    Show(soundIcon, soundState, enabled);
}

void SettingsDialog::SetVibration(bool enabled) {
    Storage::VibrationEnabled.Set(enabled);
    if (GameSettings* settings = GameSettings::Instance()) settings->VibrationEnabled = enabled;
    Show(vibrationIcon, vibrationState, enabled);
}

void SettingsDialog::ToggleSound() {
    GameSettings* settings = GameSettings::Instance();
    SetSound(!(settings ? settings->SoundEnabled : Storage::SoundEnabled.Get()));
}

void SettingsDialog::ToggleVibration() {
    GameSettings* settings = GameSettings::Instance();
    SetVibration(!(settings ? settings->VibrationEnabled : Storage::VibrationEnabled.Get()));
}

void SettingsDialog::Settings_PrivacyPolicyClicked() {
    WebLinks::Open(TarvexConstants::TARVEX_PRIVACY_POLICY_URL);
}

void SettingsDialog::LikeUsOnFBClicked() {
    WebLinks::Open(TarvexConstants::TARVEX_FB_PAGE_URL);
}

void SettingsDialog::LikeUsOnIGClicked() {
    WebLinks::Open(TarvexConstants::TARVEX_IG_PAGE_URL);
}

void SettingsDialog::OpenTarvexWebsite() {
    WebLinks::Open(TarvexConstants::TARVEX_DOWNLOAD_PAGE_URL);
}

void SettingsDialog::ToggleDeveloperModeSetByUser() {
    const char* key = ResolutionScript::DeveloperModeForcedByUserKey;
    // A missing key reads as 0, so the first press gives 1. Any stored value other than 0 counts
    // as on and goes to 0.
    const int next = engine::Prefs::GetInt(key, 0) == 0 ? 1 : 0;
    // Set before the message is logged below, so that switching the log on can itself appear in
    // it.
    engine::Log::SetEnabled(next == 1);
    engine::Prefs::SetInt(key, next);
    const std::string message = fmt::format("DeveloperModeForced set to {}", next);
    ScreenTextAnimation::Animate(message, {0.5f, 0.5f});
    engine::Log::Info("{}", message);
}

void SettingsDialog::OnAwake() {
    // Done on waking, before the entrance starts, so the objects do not show at full size first.
    for (const auto& ref : objectsToScale)
        if (engine::GameObject* g = ref.Get()) g->transform().SetLocalScale(glm::vec3(0.0f));
}

void SettingsDialog::InAnimationStarted() {
    BaseDialog::InAnimationStarted();
    for (size_t i = 0; i < objectsToScale.size(); ++i) {
        engine::GameObject* g = objectsToScale[i].Get();
        if (!g) continue;
        // Lowered here rather than at set-up: the layout places the children when they first wake.
        engine::Transform& t = g->transform();
        // Lowered first, because the rise below takes its target from the position after this
        // line: an object at y 500 drops to 300 and is sent back to 300 + 200 = 500.
        t.SetPosition(t.Position() - glm::vec3(0.0f, kRise, 0.0f));
        // Growth is staggered by index while the rise starts at 0.3 for all: the third object
        // rises from 0.3 but grows from 0.6. An empty entry is skipped yet keeps its slot in the
        // stagger.
        engine::Tweens::Scale(t, 1.0f, 1.0f).SetDelay(float(i) * 0.3f).SetEase(engine::Ease::OutExpo);
        engine::Tweens::MoveY(t, t.Position().y + kRise, 1.0f).SetDelay(0.3f).SetEase(engine::Ease::OutExpo);
    }
}

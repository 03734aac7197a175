#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/dialogs/base_dialog.h"

// Announces a weapon won at the lab; the lab's next delivery waits for its continue button.
class NewWeaponDialog final : public BaseDialog {
public:
    static constexpr float kGlowTurnPerSecond = -45.0f;

    std::vector<engine::Ref<engine::GameObject>> animatedElements1;
    engine::Ref<engine::Image> weaponIcon;
    engine::Ref<engine::Image> glow1;
    engine::Ref<engine::Image> glow2;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::GameObject> buttonScaleWrapper;
    engine::Sequence seq;

    static void Describe(engine::Fields<NewWeaponDialog>& f);
    static NewWeaponDialog* Open(const std::string& text, const std::string& icon);

    // `icon` names the upgrade's sprite; empty keeps the template's picture.
    void Initialize(const std::string& text, const std::string& icon);
    // Breaks a description into lines of at most `width` characters at spaces, for the label.
    static std::string WrapWords(const std::string& text, size_t width);
    static constexpr size_t kLineWidth = 26;
    void OnContinueClicked();

    float AnimationInTime() const override { return 0.01f; }
    float AnimationOutTime() const override { return 0.01f; }

protected:
    void InAnimationStarted() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _continued = false;
};

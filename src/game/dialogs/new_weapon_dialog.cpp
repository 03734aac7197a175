#include "game/dialogs/new_weapon_dialog.h"

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/dialog_widgets.h"
#include "game/lab/lab.h"
#include "game/services/vibration_mgr.h"
#include "game/world/level.h"

using namespace dialog_widgets;

void NewWeaponDialog::Describe(engine::Fields<NewWeaponDialog>& f) {
    f.Inherit<BaseDialog>();
    f.Field("animatedElements1", &NewWeaponDialog::animatedElements1);
    f.Field("weaponIcon", &NewWeaponDialog::weaponIcon);
    f.Field("glow1", &NewWeaponDialog::glow1);
    f.Field("glow2", &NewWeaponDialog::glow2);
    f.Field("title", &NewWeaponDialog::title);
    f.Field("description", &NewWeaponDialog::description);
    f.Field("buttonScaleWrapper", &NewWeaponDialog::buttonScaleWrapper);
    f.Op("OnContinueClicked", &NewWeaponDialog::OnContinueClicked);
}

NewWeaponDialog* NewWeaponDialog::Open(const std::string& text, const std::string& icon) {
    return DialogMgr::Open<NewWeaponDialog>(text, icon);
}

void NewWeaponDialog::Initialize(const std::string& text, const std::string& icon) {
    WriteText(description, WrapWords(text, kLineWidth));
    if (engine::Image* image = weaponIcon.Get(); image && !icon.empty()) image->Sprite = icon;
}

// Collects letters into a word and places it on reaching a space, a newline or the end. With width
// 10, "big red gun" gives "big red" (3 + 1 + 3 = 7), then 7 + 1 + 3 = 11 is too long and "gun"
// starts a new line. Runs of spaces collapse to one, newlines in the text are kept, and a word
// longer than the width stays whole on its own line.
std::string NewWeaponDialog::WrapWords(const std::string& text, size_t width) {
    std::string out, word;
    size_t line = 0;
    auto flush = [&] {
        if (word.empty()) return;
        if (line > 0 && line + 1 + word.size() > width) {
            out += '\n';
            line = 0;
        } else if (line > 0) {
            out += ' ';
            ++line;
        }
        out += word;
        line += word.size();
        word.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            flush();
            out += '\n';
            line = 0;
        } else if (c == ' ') {
            flush();
        } else {
            word += c;
        }
    }
    // The last word has no separator after it and would be lost without this.
    flush();
    return out;
}

void NewWeaponDialog::InAnimationStarted() {
    BaseDialog::InAnimationStarted();
    PlayFx(FxType::WEAPON_UNLOCKED, 0.25f, 1.0f);
    // Hidden by scale until each element's turn in the sequence below.
    for (const auto& element : animatedElements1) SetScaleNow(element, 0.0f);
    // Finishes a sequence left from an earlier start before its handle is overwritten.
    seq.Complete();
    seq = OwnedSequence();
    for (size_t i = 0; i < animatedElements1.size(); ++i) {
        engine::Ref<engine::GameObject> element = animatedElements1[i];
        // Starts are 0.3 apart: 0, 0.3, 0.6 and so on. The callback holds a Ref and not a pointer,
        // since the element may be gone by its turn.
        seq.InsertCallback(float(i) * 0.3f, [element] {
            engine::GameObject* g = element.Get();
            if (!g) return;
            engine::Transform& t = g->transform();
            // Read before the element is lowered by 100, so the move ends exactly where the layout
            // had put it.
            const glm::vec3 start = t.LocalPosition();
            t.SetLocalPosition(start - glm::vec3(0.0f, 100.0f, 0.0f));
            engine::Tweens::LocalMove(t, start, 0.5f);
            engine::Tweens::Scale(t, 1.0f, 0.3f);
            VibrationMgr::VibrateTransient(0.3f, 0.3f);
        });
    }
    if (engine::Image* icon = weaponIcon.Get())
        engine::Tweens::LocalRotate(icon->transform(), {0, 0, -360}, 3.0f)
            .SetRelative()
            .SetEase(engine::Ease::OutElastic);
    if (engine::Image* glow = glow2.Get())
        engine::Tweens::LocalRotate(glow->transform(), {0, 0, -360}, 5.0f)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    // Swings between the template's scale and 0.7 of it, 2 seconds each way; being relative to the
    // current scale, it respects the size set in the template.
    if (engine::Image* glow = glow1.Get())
        engine::Tweens::Scale(glow->transform(), glow->transform().LocalScale() * 0.7f, 2.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    if (engine::GameObject* wrapper = buttonScaleWrapper.Get())
        engine::Tweens::Scale(wrapper->transform(), wrapper->transform().LocalScale() * 1.1f, 0.6f)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void NewWeaponDialog::Update() {
    BaseDialog::Update();
    // Scaled by frame time to keep the speed independent of the frame rate: at 60 frames per
    // second, -45 degrees per second is -0.75 per frame.
    if (engine::Image* glow = glow2.Get())
        glow->transform().Rotate({0, 0, kGlowTurnPerSecond * engine::Time::deltaTime()});
}

void NewWeaponDialog::OnContinueClicked() {
    if (_continued) return;
    _continued = true;
    if (Level* level = Level::Instance())
        if (engine::GameObject* labObject = level->LabObject.Get())
            if (Lab* lab = labObject->GetComponent<Lab>()) lab->TryRestartingDelivery();
    Hide(false);
}

void NewWeaponDialog::OnDestroy() {
    BaseDialog::OnDestroy();
    seq.Complete();
    // Each Ref is checked because the children may already be destroyed when the dialog goes.
    for (const auto* image : {&glow1, &glow2, &weaponIcon})
        if (engine::Image* i = image->Get()) engine::Tweens::Kill(i->transform());
    if (engine::GameObject* wrapper = buttonScaleWrapper.Get()) engine::Tweens::Kill(wrapper->transform());
    for (const auto& element : animatedElements1)
        if (engine::GameObject* g = element.Get()) engine::Tweens::Kill(g->transform());
}

/*
 * Keeps a closed chest wobbling and turns a tap into one call on the owner, which does the
 * spending and the opening. Initialize shows the closed state and starts the wobble; each finished
 * round starts the next and stores it in seq, so killing seq stops the loop.
 */
#include "game/dialogs/chest_button.h"

#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "game/dialogs/dialog_widgets.h"
#include "game/ui/screen_text_animation.h"

using namespace dialog_widgets;

namespace {

// The peak scale and the seconds taken to reach it and to return. Initialize draws these once, so
// a chest keeps its own rhythm through all rounds.
struct Wobble {
    float scale, grow, shrink;
};

// One round of a closed chest's wobble, with a fresh shake each round.
void WobbleOnce(engine::Ref<engine::Image> chest, Wobble w, float delay, engine::Sequence* keep) {
    // Looked up anew each round, so the loop ends by itself once the image is gone.
    engine::Image* image = chest.Get();
    if (!image) return;
    engine::Transform& t = image->transform();
    engine::Sequence s = engine::Tweens::Sequence(image);
    s.SetDelay(delay);
    s.Insert(0.0f, engine::Tweens::ShakePosition(
                       t, {engine::Random::Range(-10.0f, 10.0f), engine::Random::Range(-10.0f, 10.0f), 0.0f},
                       0.5f, 10, 90, true));
    s.Append(engine::Tweens::LocalRotate(t, {0, 0, -5}, 0.2f));
    s.Append(engine::Tweens::LocalRotate(t, {0, 0, 5}, 0.3f));
    s.Append(engine::Tweens::LocalRotate(t, {0, 0, -2}, 0.2f));
    s.Append(engine::Tweens::LocalRotate(t, {0, 0, 2}, 0.2f));
    s.Append(engine::Tweens::LocalRotate(t, {0, 0, 0}, 0.1f));
    s.Append(engine::Tweens::Scale(t, w.scale, w.grow));
    s.Append(engine::Tweens::Scale(t, 1.0f, w.shrink));
    // Only the first round waits; later ones pass a delay of 0. The pointer is carried from round
    // to round, so the sequence it points to must live as long as the loop.
    s.OnComplete([chest, w, keep] { WobbleOnce(chest, w, 0.0f, keep); });
    if (keep) *keep = s;
}

}  // namespace

void ChestButton::Describe(engine::Fields<ChestButton>& f) {
    f.Field("wrapperClosed", &ChestButton::wrapperClosed);
    f.Field("wrapperOpenedGems", &ChestButton::wrapperOpenedGems);
    f.Field("wrapperOpenedSkin", &ChestButton::wrapperOpenedSkin);
    f.Field("skinImage", &ChestButton::skinImage);
    f.Field("closedChest", &ChestButton::closedChest);
    f.Field("uiGemsAnimation", &ChestButton::uiGemsAnimation);
    f.Field("gemsCountText", &ChestButton::gemsCountText);
    f.Field("button", &ChestButton::button);
    f.Field("glow", &ChestButton::glow);
    f.Field("psDots", &ChestButton::psDots);
    f.Field("psAura", &ChestButton::psAura);
    f.Op("OnButtonClick", &ChestButton::OnButtonClick);
}

void ChestButton::Awake() {
    owner = gameObject().GetComponentInParent<ChestOwner>();
}

void ChestButton::Initialize() {
    ShowWidget(wrapperClosed, true);
    ShowWidget(wrapperOpenedGems, false);
    ShowWidget(wrapperOpenedSkin, false);
    seq.Kill();
    const Wobble w{engine::Random::Range(1.03f, 1.1f), engine::Random::Range(0.5f, 0.7f),
                   engine::Random::Range(0.3f, 0.5f)};
    // The random first delay of 0.5 to 2 seconds keeps the chests from wobbling in step.
    WobbleOnce(closedChest, w, engine::Random::Range(0.5f, 2.0f), &seq);
}

void ChestButton::OnDestroy() {
    seq.Kill();
    if (engine::Image* chest = closedChest.Get()) engine::Tweens::Kill(chest);
}

void ChestButton::OnButtonClick() {
    if (Activated || !owner) return;
    // Nothing is spent here, and the chest stays enabled, so it can be tapped again once the owner
    // has more keys.
    if (owner->KeysToSpend() <= 0) {
        ScreenTextAnimation::Animate("You don't have keys!", {0.5f, 0.3f});
        return;
    }
    EnableButton(button, false);
    // Set before the owner is told, so a further tap on this chest returns at the top.
    Activated = true;
    owner->OnChestButtonClicked(*this);
    if (engine::ParticleSystem* aura = psAura.Get()) aura->Emit(1);
    if (engine::ParticleSystem* dots = psDots.Get()) dots->Emit(50);
}

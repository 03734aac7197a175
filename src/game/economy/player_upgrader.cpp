/*
 * Plays the station's reaction to a purchase: both upgrade subscriptions lead to OnUpgrade, which
 * starts the particles, the bounce and the hammer animation independently, so a missing particle
 * system or animator leaves out only its own part.
 */
#include "game/economy/player_upgrader.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/economy/upgrade_data.h"

void PlayerUpgrader::Describe(engine::Fields<PlayerUpgrader>& f) {
    f.Field("StrengthData", &PlayerUpgrader::StrengthData);
    f.Field("SpeedData", &PlayerUpgrader::SpeedData);
    f.Field("UpgradePS", &PlayerUpgrader::UpgradePS);
    f.Field("Animator", &PlayerUpgrader::Animator);
    f.Op("OnUpgrade", &PlayerUpgrader::OnUpgrade);
}

void PlayerUpgrader::Awake() {
    if (UpgradeData* d = StrengthData.Get())
        _strengthBought = d->OnUpgradeBought.Subscribe([this] { OnUpgrade(); });
    if (UpgradeData* d = SpeedData.Get())
        _speedBought = d->OnUpgradeBought.Subscribe([this] { OnUpgrade(); });
}

void PlayerUpgrader::OnUpgrade() {
    if (engine::ParticleSystem* ps = UpgradePS.Get()) ps->Play();
    engine::Transform& t = transform();
    // Ends a bounce still running from an earlier purchase, so two sequences never pull at the
    // same scale. The new one starts from the current height and settles at 1.0.
    engine::Tweens::Kill(t);
    engine::Tweens::Sequence(this)
        .Append(engine::Tweens::ScaleY(t, BOUNCE_SCALE, BOUNCE_TIME))
        .Append(engine::Tweens::ScaleY(t, 1.0f, BOUNCE_TIME).SetEase(engine::Ease::OutBack));
    if (engine::Animator* a = Animator.Get(); a && a->HasState("Hammering")) a->Play("Hammering", 0);
}

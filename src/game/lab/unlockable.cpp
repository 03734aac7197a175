/*
 * Opens one stage, either with a show or silently. Prepare shrinks the animated part to nothing,
 * and Show grows it, plays a sound and calls OpenWay; LabStages calls OpenWay alone to restore a
 * stage opened earlier. UpgradePlayer is separate and changes only the player's and the weapon's
 * values.
 */
#include "game/lab/unlockable.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/player/player_controller.h"
#include "game/player/weapon.h"
#include "game/services/audio_manager.h"

void Unlockable::Describe(engine::Fields<Unlockable>& f) {
    f.Field("AnimatedTransform", &Unlockable::AnimatedTransform);
    f.Field("CollidersToDisable", &Unlockable::CollidersToDisable);
    f.Field("ObjectsToHide", &Unlockable::ObjectsToHide);
    f.Field("IsPlayerUpgrade", &Unlockable::IsPlayerUpgrade);
    f.Field("SpeedIncrease", &Unlockable::SpeedIncrease);
    f.Field("AttackSpeedIncrease", &Unlockable::AttackSpeedIncrease);
    f.Field("DamageIncrease", &Unlockable::DamageIncrease);
    f.Field("WoodGatherIncrease", &Unlockable::WoodGatherIncrease);
    f.Field("DescriptionText", &Unlockable::DescriptionText);
    f.Field("Icon", &Unlockable::Icon);
    f.Op("Prepare", &Unlockable::Prepare);
    f.Op("Show", &Unlockable::Show);
}

void Unlockable::Prepare() {
    engine::Transform* t = AnimatedTransform.Get();
    if (!t) return;
    // Running tweens are stopped before the scale is set, since one still active would write over
    // the zero.
    if (engine::Tweens::Find()) engine::Tweens::Kill(*t, true);
    t->SetLocalScale(glm::vec3(0.0f));
}

void Unlockable::Show() {
    if (engine::Transform* t = AnimatedTransform.Get()) {
        // Show can run without Prepare, so it sets the starting scale itself.
        t->SetLocalScale(glm::vec3(0.0f));
        if (engine::Tweens::Find()) {
            engine::Tweens::Kill(*t);
            engine::Tweens::Scale(*t, 1.0f, SHOW_TIME).SetEase(engine::Ease::OutBack);
        } else {
            // With no tween system the part takes its full size at once instead of staying at
            // zero.
            t->SetLocalScale(glm::vec3(1.0f));
        }
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play(FxType::BUILD_END, FxPlayMode::FRAME, 1, 1);
    OpenWay();
}

void Unlockable::OpenWay() {
    for (const auto& ref : CollidersToDisable)
        if (engine::Collider* c = ref.Get()) c->SetEnabled(false);
    for (const auto& ref : ObjectsToHide)
        if (engine::GameObject* g = ref.Get()) g->SetActive(false);
}

void Unlockable::UpgradePlayer() {
    PlayerController* player = PlayerController::Instance();
    if (!player) return;
    // The increases add up, so each call counts: two calls with a SpeedIncrease of 0.5 add 1.0.
    // Call it once per stage for each fresh player.
    player->MovementSpeed += SpeedIncrease;
    player->AttackSpeedMultiplier += AttackSpeedIncrease;
    if (Weapon* weapon = player->Weapon.Get()) {
        weapon->DamageMultiplier += DamageIncrease;
        weapon->WoodGatherMultiplier += WoodGatherIncrease;
    }
}

/*
 * Drives a reusable chest: SpawnChest resets and drops it, Land plays the impact, a weapon's touch
 * opens it, and a routine throws the gems, sinks it and raises BattleChestDespawned. The collider
 * works as the latch between drops, turned on by SpawnChest and off by OnChestHit. Tween callbacks
 * hold a Ref and check it before touching the chest, which may be destroyed before they run.
 */
#include "game/battle/battle_chest.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "game/battle/battle_effects.h"
#include "game/battle/tower_defense.h"
#include "game/player/pickable.h"
#include "game/player/player_controller.h"
#include "game/player/weapon.h"
#include "game/services/vibration_mgr.h"
#include "game/world/loot_spawner.h"

namespace TD {

namespace {
constexpr float HIT_VOLUME = 0.4f;
}

void BattleChest::Describe(engine::Fields<BattleChest>& f) {
    f.Field("Animator", &BattleChest::Animator);
    f.Field("PS", &BattleChest::PS);
    f.Field("InsidePS", &BattleChest::InsidePS);
    f.Field("Collider", &BattleChest::Collider);
    f.Field("Top", &BattleChest::Top);
    f.Field("RewardAmount", &BattleChest::RewardAmount);
    f.Op("SpawnChest", &BattleChest::SpawnChest);
    f.Op("OnChestHit", &BattleChest::OnChestHit);
    f.Event("BattleChestDespawned", &BattleChest::BattleChestDespawned);
}

void BattleChest::SpawnChest(int32_t rewardAmount) {
    RewardAmount = rewardAmount;
    // Undoes any turn left from the last opening. The quaternion takes w first, so these values
    // mean no rotation.
    if (engine::Transform* top = Top.Get()) top->SetRotation(glm::quat(1, 0, 0, 0));
    gameObject().SetActive(true);
    // Either effect may still be running from the previous drop, so both are stopped before the
    // chest falls again.
    BattleEffects::Stop(InsidePS.Get());
    BattleEffects::Stop(PS.Get());
    if (engine::Collider* c = Collider.Get()) c->SetEnabled(true);
    engine::Transform& t = transform();
    glm::vec3 p = t.Position();
    p.y = DROP_HEIGHT;
    t.SetPosition(p);
    if (!engine::Tweens::Find()) return;
    engine::Ref<BattleChest> self(this);
    // Linear, so the chest is still at full speed when it meets the ground: 15 units in 0.4 s is
    // 37.5 units a second.
    engine::Tweens::MoveY(t, 0.0f, DROP_TIME).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (BattleChest* chest = self.Get()) chest->Land();
    });
}

void BattleChest::Land() {
    engine::Ref<BattleChest> self(this);
    // Sound, vibration and dust wait for the deepest squash, 0.4 + 0.2 = 0.6 s after the spawn,
    // and the elastic return to full height starts from there.
    engine::Tweens::ScaleY(transform(), SQUASH, SQUASH_TIME).SetEase(engine::Ease::Linear).OnComplete([self] {
        BattleChest* chest = self.Get();
        if (!chest) return;
        VibrationMgr::Vibrate(VibrationType::HeavyImpact);
        BattleEffects::Sound(FxType::CHEST_HIT_GROUND, HIT_VOLUME);
        BattleEffects::Play(chest->PS.Get());
        engine::Tweens::ScaleY(chest->transform(), 1.0f, SETTLE_TIME).SetEase(engine::Ease::OutElastic);
    });
}

void BattleChest::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<Weapon>()) OnChestHit();
}

void BattleChest::OnChestHit() {
    if (PlayerController* player = PlayerController::Instance()) player->PlayHitSound();
    if (engine::Animator* a = Animator.Get()) a->SetTrigger("Open");
    BattleEffects::Sound(FxType::CHEST_HIT_GROUND, HIT_VOLUME);
    // The chest's gems are the player's from the hit; the items only show them arriving.
    StartRoutine(DelayedLootSpawn(LootSpawner::PayUpFront(RewardAmount)));
    // Hit once: the collider goes off until the next drop.
    if (engine::Collider* c = Collider.Get()) c->SetEnabled(false);
}

// Only shows the reward: the amount was already paid when the hit was taken, and gems is what that
// payment returned.
engine::Routine BattleChest::DelayedLootSpawn(::Resource* gems) {
    co_await engine::WaitForSeconds{OPEN_DELAY};
    BattleEffects::Play(InsidePS.Get());
    // The wait inside the loop spreads the gems into a stream: 100 of them take at least 1 s. With
    // a reward of zero the loop is skipped and the chest still sinks.
    for (int32_t i = 0; i < RewardAmount; ++i) {
        co_await engine::WaitForSeconds{GEM_INTERVAL};
        LootSpawner::ThrowGem(gems, transform().Position() + glm::vec3(0, GEM_LIFT, 0));
    }
    if (!engine::Tweens::Find()) co_return;
    engine::Ref<BattleChest> self(this);
    // The delay counts from the last gem, so the sink never cuts the stream short. The event then
    // comes 3 + 1 = 4 s after that gem.
    engine::Tweens::MoveY(transform(), SINK_DEPTH, SINK_TIME)
        .SetEase(engine::Ease::Linear)
        .SetDelay(SINK_DELAY)
        .OnComplete([self] {
            // The animator goes back to its start only when the chest is below ground, ready for
            // the next drop.
            if (BattleChest* chest = self.Get())
                if (engine::Animator* a = chest->Animator.Get()) a->SetTrigger("Restart");
            // Outside both ifs, so listeners are told even when the callback finds the chest gone.
            BattleChestDespawned.Raise();
        });
}

}  // namespace TD

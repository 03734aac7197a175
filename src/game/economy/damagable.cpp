/*
 * Handles the life of something the player can chop or mine, from growing in to removal. A weapon
 * entering the trigger leads to Hit, which lowers Health, throws the items and shows the pop-up;
 * once Health drops below 1, Die also starts the removal. The throttle flag set in Hit stays up
 * until the player's swing ends, which limits a swing to one hit. Timed steps run as tweens, and
 * OnDestroy cancels those that could outlast the object.
 */
#include "game/economy/damagable.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "game/economy/economy_events.h"
#include "game/economy/fragmentable.h"
#include "game/economy/resource_spawn_point.h"
#include "game/player/pickable.h"
#include "game/player/pickable_canvas.h"
#include "game/player/player_controller.h"
#include "game/player/weapon.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

void Damagable::Describe(engine::Fields<Damagable>& f) {
    f.Field("Resource", &Damagable::Resource);
    f.Field("Health", &Damagable::Health);
    f.Field("ResourcePerHit", &Damagable::ResourcePerHit);
    f.Field("Dissaperable", &Damagable::Dissaperable);
    f.Field("Collider", &Damagable::Collider);
    f.Field("Trigger", &Damagable::Trigger);
    f.Field("RemoveDelay", &Damagable::RemoveDelay);
    f.Field("IsResource", &Damagable::IsResource);
    f.Op("Die", &Damagable::Die);
    f.Event("OnHitEvent", &Damagable::OnHitEvent);
}

void Damagable::Awake() {
    // The leading :: names the class, since the member of the same name hides it here.
    Fragmentable = GetComponent<::Fragmentable>();
    if (Health < 1) ContentWarning(gameObject(), "Damagable", "Health is below 1, so it never takes a hit");
    if (ResourcePerHit < 0) {
        ContentWarning(gameObject(), "Damagable", "ResourcePerHit is negative; it throws nothing");
        ResourcePerHit = 0;
    }
}

// Runs whenever the object is switched on, so it grows from nothing to full size and turns to a
// random angle every time.
void Damagable::OnEnable() {
    engine::Transform& t = transform();
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(t, 1.0f, 1.5f).SetEase(engine::Ease::OutBounce);
    engine::Tweens::Rotate(t, glm::vec3(0, float(engine::Random::Range(0, 180)), 0), 1.25f);
}

void Damagable::OnTriggerEnter(engine::Collider& other) {
    // One swing can enter the trigger more than once; the throttle drops the repeats, and the
    // Health test ignores hits on something already dead.
    if (Health < 1 || damageThrottle) return;
    const Weapon* weapon = other.GetComponent<Weapon>();
    if (!weapon) return;
    Hit(*weapon);
}

void Damagable::Hit(const Weapon& weapon) {
    damageThrottle = true;
    // Lasts for one swing only: DisableThrottle drops this subscription when it fires.
    _swingEnded = PlayerController::OnSwingEnded.Subscribe([this] { DisableThrottle(); });
    if (PlayerController* player = PlayerController::Instance()) player->PlayHitSound();
    Squash();
    // Damage is rounded up, so a weapon with 1.2 damage takes 2 health.
    Health -= int32_t(std::ceil(weapon.Damage()));
    // The killing hit still pays out below.
    if (Health < 1) Die();
    // With 3 groups, ResourcePerHit 2 and a multiplier of 2, six items fly worth 2 each and the
    // pop-up shows 12. Without an enabled Fragmentable there is one group.
    const int32_t groups = Fragmentable && Fragmentable->Enabled() ? Fragmentable->OnHit() : 1;
    const int32_t count = groups * combinedResourcePerHit();
    ThrowItems(count, weapon.WoodGatherMultiplier);
    if (count > 0) ShowPopup(count * weapon.WoodGatherMultiplier);
    OnHitEvent.Raise();
}

void Damagable::DisableThrottle() {
    damageThrottle = false;
    _swingEnded.Reset();
}

void Damagable::Squash() {
    engine::Transform& t = transform();
    // Stops the grow-in from OnEnable if it is still running, so two tweens do not fight over the
    // scale. The second half of the squash ends at full size, so a hit during the grow-in still
    // leaves the object at scale 1.
    engine::Tweens::Kill(t);
    engine::Tweens::Sequence(this)
        .Append(engine::Tweens::Scale(t, 0.8f, 0.15f))
        .Append(engine::Tweens::Scale(t, 1.0f, 0.15f));
}

std::string Damagable::ItemTemplate() const {
    // Each kind flies as its own item, so a rock's pop-up and items agree.
    return Resource ? Pickable::TemplateName(*Resource) : ITEM_TEMPLATE;
}

void Damagable::ThrowItems(int32_t count, int32_t amountEach) {
    const glm::vec3 from = transform().Position() + glm::vec3(0, SPAWN_HEIGHT, 0);
    const std::string name = ItemTemplate();
    for (int32_t i = 0; i < count; ++i)
        if (Pickable* item = Pickable::Spawn(name)) item->AnimateToPlayer(from, amountEach);
}

void Damagable::ShowPopup(int32_t amount) {
    const glm::vec3 at = transform().Position() + glm::vec3(0, SPAWN_HEIGHT, 0);
    PickableCanvas::Show(at, amount, Resource ? Resource->Sprite : std::string());
}

void Damagable::Die() {
    // The colliders go off at once, although the object stays until RemoveDelay has passed, so
    // nothing bumps into it or hits it meanwhile.
    if (engine::Collider* c = Collider.Get()) c->SetEnabled(false);
    if (engine::Collider* c = Trigger.Get()) c->SetEnabled(false);
    if (Dissaperable) {
        // Owned by this component, so it never runs against a removed or switched-off object.
        _shrink = engine::Tweens::Sequence(this)
                      .AppendInterval(SHRINK_DELAY)
                      .AppendCallback([this] {
                          engine::Transform* t = Dissaperable.Get();
                          if (!t || !gameObject().ActiveInHierarchy()) return;
                          engine::Tweens::Kill(*t);
                          engine::Tweens::Scale(*t, 0.0f, 0.35f);
                      })
                      .SetUpdate(true);
    }
    // Raised while the object still exists, so listeners can read it.
    if (IsResource) EconomyEvents::ResourceDestroyed.Raise(*this);
    // Removal is left to a sequence because Hit goes on using this object after Die returns. The
    // delay counts from the death, not from the end of the shrink, which itself needs 1.0 + 0.35
    // s.
    engine::Tweens::Sequence(this).AppendInterval(RemoveDelay).AppendCallback([this] {
        engine::Destroy(&gameObject());
    });
}

void Damagable::OnDestroy() {
    // The tweens from OnEnable run on the transform and are not tied to this component, so they
    // are stopped here.
    engine::Tweens::Kill(transform());
    _shrink.Kill();
    _swingEnded.Reset();
}

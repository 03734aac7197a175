/*
 * Hides an object's pieces one group at a time, as many groups per hit as the weapon's damage
 * covers. Awake first removes groups that hold no piece, so no hit is spent on one, and OnHit then
 * walks forward through the rest, with groupIndex keeping the place between hits.
 */
#include "game/economy/fragmentable.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "game/player/player_controller.h"
#include "game/player/weapon.h"
#include "game/shared/content_warning.h"

void Fragmentable::Describe(engine::Fields<Fragmentable>& f) {
    f.Field("FragmentGroups", &Fragmentable::FragmentGroups);
}

void Fragmentable::Awake() {
    DropEmptyGroups();
    if (!FragmentGroups.empty()) return;
    // With no pieces every hit would yield nothing; the object is hit as a whole instead.
    ContentWarning(gameObject(), "Fragmentable", "no fragment groups with pieces; it is switched off");
    SetEnabled(false);
}

void Fragmentable::DropEmptyGroups() {
    // Going backwards, an erase shifts only groups already checked, and i in the warning is still
    // the group's original position.
    for (size_t i = FragmentGroups.size(); i-- > 0;) {
        const auto& pieces = FragmentGroups[i].Fragments;
        const bool any = std::any_of(pieces.begin(), pieces.end(), [](const auto& p) { return bool(p); });
        if (any) continue;
        ContentWarning(gameObject(), "Fragmentable",
                       "fragment group " + std::to_string(i) + " has no pieces; left out");
        FragmentGroups.erase(FragmentGroups.begin() + std::ptrdiff_t(i));
    }
}

int32_t Fragmentable::OnHit() {
    const PlayerController* player = PlayerController::Instance();
    const Weapon* weapon = player ? player->Weapon.Get() : nullptr;
    const float damage = weapon ? weapon->Damage() : 1.0f;
    int32_t knocked = 0;
    // A fraction counts as a whole group: damage 2.5 hides three, while 1.0, also used without a
    // weapon, hides one. With no groups left the result is 0.
    while (damage > float(knocked) && groupIndex < int32_t(FragmentGroups.size())) {
        for (const auto& piece : FragmentGroups[size_t(groupIndex)].Fragments)
            if (engine::Transform* t = piece.Get()) t->gameObject().SetActive(false);
        ++groupIndex;
        ++knocked;
    }
    return knocked;
}

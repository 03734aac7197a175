/*
 * Plays the battle's effects and sounds, doing nothing when the pool, the template, the particle
 * system or the sound player is absent. Play, Stop and PlayUnder share one walk over the object's
 * subtree, so an effect built of several nested systems starts and stops as a whole.
 */
#include "game/battle/battle_effects.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/services/audio_manager.h"
#include "game/shared/game_pool.h"

namespace TD {

// Returns null when there is no pool or the pool gives no object, so callers must check before
// using the result.
engine::GameObject* BattleEffects::Spawn(std::string_view templateName, const glm::vec3& position,
                                         bool flat) {
    GamePool* pool = GamePool::Instance();
    if (!pool) return nullptr;
    engine::GameObject* effect = pool->Spawn(templateName);
    if (!effect) return nullptr;
    // Placed before it plays, so no particle starts from where the pooled object lay before.
    effect->transform().SetPosition(position);
    if (flat) effect->transform().Rotate({90, 0, 0});
    PlayUnder(*effect);
    return effect;
}

void BattleEffects::Play(engine::ParticleSystem* system) {
    if (system) PlayUnder(system->gameObject());
}

namespace {
// Every particle system at or below root, inactive ones included, without listing them first.
template <class F>
void ForEachSystem(engine::GameObject& root, F&& f) {
    root.VisitSubtree(true, [&](const engine::GameObject& g) {
        for (const auto& c : g.Components()) {
            const engine::Behaviour& component = *c;
            // An exact type match, which makes the cast below valid; a class derived from
            // ParticleSystem would be passed over. Components already being destroyed are left
            // alone.
            if (typeid(component) == typeid(engine::ParticleSystem) && !component.IsDestroying())
                f(static_cast<engine::ParticleSystem&>(*c));
        }
        return true;
    });
}
}  // namespace

void BattleEffects::Stop(engine::ParticleSystem* system) {
    if (system) ForEachSystem(system->gameObject(), [](engine::ParticleSystem& ps) { ps.Stop(); });
}

void BattleEffects::PlayUnder(engine::GameObject& root) {
    ForEachSystem(root, [](engine::ParticleSystem& ps) { ps.Play(); });
}

void BattleEffects::Sound(FxType type, float volume, float pitch) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(type, FxPlayMode::FRAME, volume, pitch);
}

}  // namespace TD

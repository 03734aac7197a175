/*
 * Gives the tower kinds their shared look, animation and aiming. Awake switches the trigger off,
 * records the model's colours and subscribes to the battle's events; Initialize switches the
 * trigger on once the tower is placed. Painting always starts from the recorded colours, and the
 * subclasses call the turning and sensing helpers from their own frames.
 */
#include "game/battle/tower.h"

#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/circle_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/battle/battle_events.h"
#include "game/battle/enemy.h"
#include "game/core/const.h"

namespace TD {

namespace {

using Tarvex::Constants::Const;

// The circle colour a constants material names, or the fallback.
glm::vec4 RangeColour(bool allowed) {
    const auto* mats = Const::Materials();
    const std::string name =
        mats ? (allowed ? mats->TDRangeCircleAllowed : mats->TDRangeCircleForbidden) : "";
    auto* content = engine::Runtime::Current().GetSystem<engine::Content>();
    // HasAsset is asked before loading, and an asset that is not a material falls through to the
    // built-in colour.
    if (!name.empty() && content && content->HasAsset(name))
        if (auto* m = dynamic_cast<engine::Material*>(&content->LoadAsset(name, typeid(engine::Material))))
            return m->Color;
    return allowed ? Tower::RANGE_ALLOWED : Tower::RANGE_FORBIDDEN;
}

}  // namespace

void Tower::Describe(engine::Fields<Tower>& f) {
    f.Field("TowerType", &Tower::TowerType);
    f.Field("UpgradeCost", &Tower::UpgradeCost);
    f.Field("RangeRenderer", &Tower::RangeRenderer);
    f.Field("SpawnBlockade", &Tower::SpawnBlockade);
    f.Field("Trigger", &Tower::Trigger);
    f.Field("TowerLevel", &Tower::TowerLevel);
}

void Tower::Awake() {
    // Off while the tower is still being dragged about; Initialize enables it.
    if (engine::Collider* trigger = Trigger.Get()) trigger->SetEnabled(false);
    CollectRenderers();
    if (!_animator) _animator = GetComponent<engine::Animator>();
    _waveEnd = BattleEvents::WaveEndEvent.Subscribe([this] { OnWaveEnded(); });
    _wavePrepared = BattleEvents::WavePreparedEvent.Subscribe([this] { CrossFade("Idle"); });
    _waveWin = BattleEvents::WaveWinEvent.Subscribe([this] { CrossFade("Victory"); });
    // Only the archer's and the cannon's range lists hear of deaths: each death is told to every
    // subscriber, and a melee tower learns of its own enemies' deaths from them.
    if (TowerType != TD::TowerType::Melee)
        _enemyDied = BattleEvents::EnemyDiedEvent.Subscribe([this](Enemy& e) { OnEnemyGone(e); });
}

void Tower::OnDestroy() {
    // The handlers capture this, so none may outlive the tower.
    _waveEnd.Reset();
    _wavePrepared.Reset();
    _waveWin.Reset();
    _enemyDied.Reset();
}

// The level-0 model is what shows when the tower is made; later models are never outlined.
void Tower::CollectRenderers() {
    // The two lists share one index, so they are cleared and filled together.
    Renderers.clear();
    _restColors.clear();
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(false)) {
        Renderers.emplace_back(r);
        _restColors.push_back(r->Color());
    }
}

void Tower::Initialize(int32_t level) {
    if (engine::Collider* trigger = Trigger.Get()) trigger->SetEnabled(true);
    TowerLevel = level;
}

std::string Tower::Amount(float value) {
    // Rounded to tenths before the whole-number test: 7.96 becomes 80 tenths and prints "8", not
    // "8.0", while 0.7 becomes 7 and prints "0.7".
    const float tenths = std::round(value * 10.0f);
    if (std::fmod(tenths, 10.0f) == 0.0f) return std::to_string(int(tenths / 10.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(tenths / 10.0f));
    return text;
}

std::string Tower::DamageGain(float now, float next) {
    const float change = next - now;
    // A smaller change would round to no tenths and read as a gain of 0.
    if (std::abs(change) < 0.05f) return {};
    return std::string("Damage ") + (change > 0 ? "+" : "-") + Amount(std::abs(change));
}

int32_t Tower::UpgradePrice(int32_t level) const {
    // A curve value of 12.1 costs 13.
    return int32_t(std::ceil(UpgradeCost.Evaluate(float(level))));
}

void Tower::PaintOutline(const glm::vec4& colour) {
    _outline = colour;
    // An exact comparison is enough, as ResetMaterials passes the constant itself.
    const bool none = colour == OUTLINE_NONE;
    for (size_t i = 0; i < Renderers.size(); ++i) {
        engine::MeshRenderer* r = Renderers[i].Get();
        // A renderer may be gone since Awake; its slot stays so the indices still match.
        if (!r) continue;
        // The outline shows as a tint over the model's own colours.
        const glm::vec4 rest = _restColors[i];
        // Mixed from the resting colour, not the current one, so repainting on every drag frame
        // does not build up. White over a channel of 0.2 gives 0.2 * 0.55 + 0.45 = 0.56; alpha is
        // kept.
        r->SetColor(none ? rest
                         : glm::vec4(glm::mix(glm::vec3(rest), glm::vec3(colour), OUTLINE_MIX), rest.a));
    }
}

void Tower::ChangeMaterial(bool allowedMaterial) {
    PaintOutline(allowedMaterial ? OUTLINE_ALLOWED : OUTLINE_FORBIDDEN);
    if (engine::CircleRenderer* range = RangeRenderer.Get()) range->Color = RangeColour(allowedMaterial);
}

void Tower::ResetMaterials() {
    PaintOutline(OUTLINE_NONE);
}

void Tower::SetRangeVisible(bool visible) {
    if (engine::CircleRenderer* range = RangeRenderer.Get()) range->gameObject().SetActive(visible);
}

void Tower::CrossFade(const char* state) {
    // A model without the state, such as "Victory", simply carries on with what it plays.
    if (_animator && _animator->HasState(state)) _animator->CrossFade(state, CROSS_FADE, 0);
}

EnemyGrid* Tower::Grid() {
    // Looked up again on each call until a grid is found, then kept.
    if (!_grid) _grid = EnemyGrid::Current();
    return _grid.Get();
}

void Tower::TurnTowards(engine::Transform& part, const Enemy& enemy) {
    const float dt = engine::Time::deltaTime();
    const glm::vec3 d = enemy.transform().Position() - part.Position();
    // On the same spot there is no direction, and normalizing a zero vector would give NaN.
    if (glm::dot(d, d) < 1e-8f) return;
    const glm::quat look = glm::quatLookAtLH(glm::normalize(d), glm::vec3(0, 1, 0));
    // The parent's turn, read once for both ways between the part's own turn and the world's.
    const engine::Transform* parent = part.Parent();
    const glm::quat above = parent ? parent->Rotation() : glm::quat(1, 0, 0, 0);
    const glm::quat current = parent ? glm::normalize(above * part.LocalRotation()) : part.LocalRotation();
    // The short way round, then a plain linear blend.
    const glm::quat target = glm::dot(current, look) < 0 ? -look : look;
    // At 60 frames a second this covers 15/60, a quarter of the remaining turn; the cap stops a
    // frame longer than 1/15 s from overshooting.
    const glm::quat blended = glm::normalize(glm::lerp(current, target, std::min(1.0f, dt * TURN_RATE)));
    const glm::vec3 forward = blended * glm::vec3(0, 0, 1);
    // Facing straight up or down leaves no heading to take, so the part keeps its turn.
    if (forward.x * forward.x + forward.z * forward.z < 1e-8f) return;
    const float heading = std::atan2(forward.x, forward.z);
    // Rebuilding from the heading alone drops the pitch towards an enemy that stands higher or
    // lower.
    const glm::quat turned = glm::angleAxis(heading, glm::vec3(0, 1, 0));
    // The inverse of the parent's turn takes the world heading back into the part's local space.
    part.SetLocalRotation(parent ? glm::inverse(above) * turned : turned);
}

void Tower::SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    // Empty references are skipped, so a level's list may have gaps.
    for (const auto& ref : objects)
        if (engine::GameObject* g = ref.Get()) g->SetActive(active);
}

}  // namespace TD

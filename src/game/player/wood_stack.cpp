/*
 * Lays out a grid of wood items at the start of a world and later hands them all to the player.
 * Start and each next-world event lead to Load, which spawns items up to the cap through
 * AddPickable and keeps the remainder as a number in _unspawned. A PlayerController entering the
 * trigger runs Collect, which divides that number among the items, empties the stack and stores
 * alreadySpawned, the flag that makes Load return early until ResetState clears it.
 */
#include "game/player/wood_stack.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tweens.h"
#include "game/core/core_events.h"
#include "game/core/storage.h"
#include "game/player/pickable.h"
#include "game/player/player_controller.h"
#include "game/shared/content_warning.h"
#include "game/shared/resource.h"

namespace {
constexpr float kStackedScale = 0.2f;
}  // namespace

void WoodStack::Describe(engine::Fields<WoodStack>& f) {
    f.Field("Z_SPACING", &WoodStack::Z_SPACING);
    f.Field("Y_SPACING", &WoodStack::Y_SPACING);
    f.Field("X_SPACING", &WoodStack::X_SPACING);
    f.Field("Z_OFFSET", &WoodStack::Z_OFFSET);
    f.Field("Y_OFFSET", &WoodStack::Y_OFFSET);
    f.Field("X_OFFSET", &WoodStack::X_OFFSET);
    f.Field("CustomScale", &WoodStack::CustomScale);
    f.Field("customScaleValue", &WoodStack::customScaleValue);
    f.Field("REFRESH_DEBUG_UPDATE", &WoodStack::REFRESH_DEBUG_UPDATE);
}

// From levelTotal 3 on the count grows by 40 a world: 3 gives 220, and 7 gives 380, the first to
// pass MAX_ITEMS.
WoodStack::Layout WoodStack::LayoutFor(int32_t levelTotal) {
    if (levelTotal <= 0) return {0, 1, 1};
    if (levelTotal == 1) return {40, 2, 3};
    if (levelTotal == 2) return {100, 6, 6};
    return {40 * levelTotal + 100, 6, 6};
}

void WoodStack::SingletonAwake() {
    _onNextWorld = CoreEvents::OnNextWorldLoaded.Subscribe([this] { ResetState(); });
}

void WoodStack::Start() {
    // After the pool and the first-launch erase, which both come earlier in core/execution_order.h.
    Load();
}

void WoodStack::Update() {
    if (REFRESH_DEBUG_UPDATE && engine::Application::isEditor()) RefreshPositions();
}

// The slot comes from PickableCount() before p is appended, so the item is placed first and pushed
// last. Of the flags only animateScale is read.
void WoodStack::AddPickable(Pickable& p, bool, bool animateScale, bool, bool, float, float) {
    engine::Transform& t = p.transform();
    t.SetParent(&transform(), false);
    t.SetLocalRotation(engine::QuatFromEuler(p.stackRotation));
    p.StopAllRoutines();
    t.SetLocalPosition(CalculatePosition(PickableCount()));
    if (animateScale) {
        const glm::vec3 to = CustomScale ? customScaleValue : t.LocalScale() * kStackedScale;
        engine::Tweens::Scale(t, to, SCALE_TIME).SetDelay(SCALE_DELAY);
    }
    stack.emplace_back(&p);
}

// Fills along X, then Z, then upwards. On a 6 by 6 grid item 40 lands in column 4, row 0 of the
// second layer: 40 % 6 = 4, (40 / 6) % 6 = 0, 40 / 36 = 1.
glm::vec3 WoodStack::CalculatePosition(int32_t i) const {
    // Refused layouts fall back to a single column rather than dividing by zero.
    const int32_t x = MAX_X_ROWS > 0 ? MAX_X_ROWS : 1;
    const int32_t z = MAX_Z_ROWS > 0 ? MAX_Z_ROWS : 1;
    return {X_OFFSET + X_SPACING * float(i % x), Y_OFFSET + Y_SPACING * float(i / (x * z)),
            Z_OFFSET + Z_SPACING * float((i / x) % z)};
}

void WoodStack::RefreshPositions() {
    for (int32_t i = 0; i < PickableCount(); ++i)
        if (Pickable* p = stack[size_t(i)].Get()) p->transform().SetLocalPosition(CalculatePosition(i));
}

// Taking from the end leaves the index of every other item, and so its place in the grid,
// unchanged. The wood counted in _unspawned is not touched.
Pickable* WoodStack::RemovePickable() {
    if (stack.empty()) return nullptr;
    Pickable* last = stack.back().Get();
    stack.pop_back();
    return last;
}

void WoodStack::Save() const {
    engine::Prefs::SetInt(ALREADY_SPAWNED_KEY, alreadySpawned ? 1 : 0);
}

void WoodStack::Load() {
    alreadySpawned = engine::Prefs::GetInt(ALREADY_SPAWNED_KEY, 0) > 0;
    if (alreadySpawned) return;
    const Layout layout = LayoutFor(Storage::LevelTotal.Get());
    if (layout.count == 0) return;
    StartCount = layout.count;
    MAX_X_ROWS = layout.columns;
    MAX_Z_ROWS = layout.rows;
    // Items left from an earlier world use up the cap: with 320 still stacked, a pile of 260
    // spawns 40 and adds 220 to _unspawned.
    const int32_t toSpawn = std::min(StartCount, std::max(0, MAX_ITEMS - PickableCount()));
    int32_t spawned = 0;
    for (; spawned < toSpawn; ++spawned) {
        Pickable* p = Pickable::Spawn(ITEM_TEMPLATE);
        if (!p) {
            ContentWarning(gameObject(), "WoodStack",
                           "no PickableWood template in the pool; the pile stays empty");
            break;
        }
        p->SetSimulated(false);
        AddPickable(*p, false, false, false, false, 0.0f, 0.0f);
    }
    _unspawned = int32_t(std::min<int64_t>(int64_t(_unspawned) + StartCount - spawned, Storage::MAX_COUNT));
}

void WoodStack::ResetState() {
    // Load reads the flag back from the store, so the cleared value must be saved first, or a
    // collected pile would stay away in the next world too.
    alreadySpawned = false;
    Save();
    Load();
}

void WoodStack::Collect() {
    std::vector<Pickable*> items;
    for (const engine::Ref<Pickable>& ref : stack)
        if (Pickable* p = ref.Get()) items.push_back(p);
    // Each item carries one log and an even share of what the cap left unspawned.
    const int32_t n = std::max<int32_t>(1, int32_t(items.size()));
    // With 20 unspawned and 360 items, share is 0 and rest is 20, so the first 20 items carry 2
    // and the others 1, 380 in all.
    const int32_t share = _unspawned / n, rest = _unspawned % n;
    // The pile's end and the wood it gives reach the file together.
    engine::Prefs::Group save;
    for (int32_t i = 0; i < int32_t(items.size()); ++i) {
        Pickable* p = items[size_t(i)];
        const glm::vec3 at = p->transform().Position();
        p->transform().SetParent(nullptr, true);
        p->AnimateToPlayer(at, 1 + share + (i < rest ? 1 : 0));
        if (p->Resource) p->Resource->Save();
    }
    stack.clear();
    // With no live item nothing was handed out, so the count is kept.
    if (!items.empty()) _unspawned = 0;
    alreadySpawned = true;
    Save();
}

void WoodStack::OnTriggerEnter(engine::Collider& other) {
    if (!HasPickable() || !other.gameObject().GetComponent<PlayerController>()) return;
    Collect();
}

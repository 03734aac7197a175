#include "game/ui/key_panel.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/core/storage.h"

void KeyPanel::Describe(engine::Fields<KeyPanel>& f) {
    f.Field("keys", &KeyPanel::keys);
    f.Field("ps", &KeyPanel::ps);
    f.Field("Count", &KeyPanel::Count);
    f.Field("FollowsSavedKeys", &KeyPanel::FollowsSavedKeys);
    f.Op("OnKeysChanged", &KeyPanel::OnKeysChanged);
    f.Op("Animate", &KeyPanel::Animate);
}

void KeyPanel::Awake() {
    _keysChanged = Storage::Keys.OnChanged.Subscribe([this] { OnKeysChanged(); });
}

void KeyPanel::OnDestroy() {
    _keysChanged.Reset();
}

void KeyPanel::OnKeysChanged() {
    if (FollowsSavedKeys) SetKeyCount(Storage::Keys.Get());
}

void KeyPanel::SetKeyCount(int32_t count) {
    Count = count;
    const int shown = std::min(MAX_SHOWN, count);
    for (size_t i = 0; i < keys.size(); ++i)
        if (engine::Image* icon = keys[i].Get()) icon->gameObject().SetActive(int(i) < shown);
}

void KeyPanel::Animate() {
    // Only an icon the panel has can pop: a fourth key has no icon of its own here.
    const bool pops = Count >= 1 && Count <= MAX_SHOWN + 1 && size_t(Count) <= keys.size();
    engine::Image* icon = pops ? keys[size_t(Count - 1)].Get() : nullptr;
    if (engine::ParticleSystem* particles = ps.Get()) {
        // The sparkle bursts from the key that arrives, or from where the panel put it.
        if (icon) particles->transform().SetPosition(icon->transform().Position());
        particles->Emit(PARTICLES);
    }
    if (!icon) return;
    engine::Transform& t = icon->transform();
    t.SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Kill(t);
    engine::Tweens::Scale(t, 1.0f, POP_SECONDS).SetEase(engine::Ease::OutElastic);
}

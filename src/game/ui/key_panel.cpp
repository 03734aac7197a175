#include "game/ui/key_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/core/storage.h"

void KeyPanel::Describe(engine::Fields<KeyPanel>& f) {
    f.Field("keys", &KeyPanel::keys);
}

void KeyPanel::Awake() {
    keysChanged_ = Storage::OnCurrencySecondChanged.Subscribe([this] { OnKeysChanged(); });
}

void KeyPanel::OnDestroy() {
    keysChanged_.Reset();
}

void KeyPanel::OnKeysChanged() {
    SetKeyCount(Storage::Keys());
}

void KeyPanel::SetKeyCount(int count) {
    Count = count;
    const int shown = std::min(kMaxShown, count);
    for (size_t i = 0; i < keys.size(); ++i)
        if (engine::Image* key = keys[i].Get()) key->gameObject().SetActive(int(i) < shown);
}

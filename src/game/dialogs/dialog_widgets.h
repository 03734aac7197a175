#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/services/audio_manager.h"
#include "game/ui/button_base.h"

// Small steps every dialog takes on its widgets; each tolerates a widget the template left out.
namespace dialog_widgets {

template <class T>
inline void ShowWidget(const engine::Ref<T>& ref, bool shown) {
    if (T* t = ref.Get()) t->gameObject().SetActive(shown);
}
inline void ShowWidget(const engine::Ref<engine::GameObject>& ref, bool shown) {
    if (engine::GameObject* g = ref.Get()) g->SetActive(shown);
}

inline void EnableButton(const engine::Ref<ButtonBase>& button, bool enabled) {
    if (ButtonBase* b = button.Get()) b->SetButtonEnabled(enabled);
}

template <class T>
inline void SetScaleNow(const engine::Ref<T>& ref, float scale) {
    if (T* t = ref.Get()) t->transform().SetLocalScale(glm::vec3(scale));
}

template <class T>
inline void TweenScale(const engine::Ref<T>& ref, float scale, float time) {
    if (T* t = ref.Get()) engine::Tweens::Scale(t->transform(), scale, time);
}

inline void WriteText(const engine::Ref<engine::Text>& ref, std::string value) {
    if (engine::Text* t = ref.Get()) t->SetText(std::move(value));
}

// Animates a label's alpha; the tween dies with the label.
inline void FadeText(const engine::Ref<engine::Text>& ref, float alpha, float time) {
    engine::Text* text = ref.Get();
    if (!text) return;
    engine::Tweens::Fade([ref] { return ref ? ref->Color : glm::vec4(0.0f); },
                         [ref](glm::vec4 c) {
                             if (ref) ref->Color = c;
                         },
                         alpha, time, text);
}

// The T under `parent` whose objects are switched on below it, in hierarchy order, also while
// the dialog itself is still switched off (as it is between Create and the show).
template <class T>
inline std::vector<T*> ActiveUnder(const engine::Transform& parent) {
    std::vector<T*> out;
    for (T* t : parent.gameObject().GetComponentsInChildren<T>(true)) {
        bool on = true;
        for (const engine::Transform* n = &t->transform(); n && n != &parent; n = n->Parent())
            on = on && n->gameObject().ActiveSelf();
        if (on) out.push_back(t);
    }
    return out;
}

inline void PlayFx(FxType fx, float volume = 1.0f, float pitch = 1.0f) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(fx, FxPlayMode::FRAME, volume, pitch);
}

}  // namespace dialog_widgets

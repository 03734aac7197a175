/*
 * Shows one message at a time on a single shared object. Animate turns screen fractions into
 * pixels, and Initialize resets the object and builds a new sequence. The text pops up until 0.2
 * s, rises until 1.7 s, stands still, fades from 2.4 s to 2.9 s, and then the object switches
 * itself off.
 */
#include "game/ui/screen_text_animation.h"

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/tween/tweens.h"

void ScreenTextAnimation::Describe(engine::Fields<ScreenTextAnimation>& f) {
    f.Field("messageText", &ScreenTextAnimation::messageText);
    f.Op("Deactivate", &ScreenTextAnimation::Deactivate);
}

void ScreenTextAnimation::SingletonAwake() {
    gameObject().SetActive(false);
}

void ScreenTextAnimation::OnDestroy() {
    sequence.Kill();
}

void ScreenTextAnimation::Animate(const std::string& message, glm::vec2 percentScreenPosition) {
    ScreenTextAnimation* instance = Instance();
    if (!instance) return;
    // On a 1080 by 1920 screen, 0.5 and 0.3 give pixel 540, 576.
    instance->Initialize(message, {percentScreenPosition.x * float(engine::Screen::width()),
                                   percentScreenPosition.y * float(engine::Screen::height())});
}

void ScreenTextAnimation::Initialize(const std::string& message, glm::vec2 startPosition) {
    gameObject().SetActive(true);
    engine::Text* text = messageText.Get();
    if (text) {
        text->SetText(message);
        // The previous message's fade may have left the label partly or wholly transparent.
        text->Color.a = 1.0f;
    }
    engine::Transform& t = transform();
    t.SetPosition({startPosition, 0.0f});
    t.SetLocalScale(glm::vec3(0.0f));
    // The old sequence must go before a new one is built, or it would keep moving this object and
    // switch it off in the middle of the new message.
    sequence.Kill();
    if (const engine::Transform* parent = t.Parent()) t.SetSiblingIndex(parent->ChildCount() - 1);
    if (!engine::Tweens::Find()) return;

    engine::Ref<engine::Text> label(text);
    engine::Ref<engine::GameObject> self(&gameObject());
    sequence = engine::Tweens::Sequence(this);
    sequence.Insert(0.0f, engine::Tweens::Scale(t, 1.0f, kPopTime));
    sequence.Insert(kPopTime, engine::Tweens::MoveY(t, startPosition.y + kRise, kRiseTime));
    // With no label to fade, an empty callback at 2.9 s keeps the sequence as long as usual, so
    // the object still switches off at the same time.
    if (text)
        sequence.Insert(kFadeAt,
                        engine::Tweens::Fade([label] { return label ? label->Color : glm::vec4(0.0f); },
                                             [label](glm::vec4 c) {
                                                 if (label) label->Color = c;
                                             },
                                             0.0f, kFadeTime, text));
    else
        sequence.InsertCallback(kFadeAt + kFadeTime, [] {});
    sequence.OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

void ScreenTextAnimation::Deactivate() {
    gameObject().SetActive(false);
}

/*
 * Every frame, LateUpdate puts the object back at its home, measures the panel and the character
 * as screen rectangles there, and picks a target shift when the two overlap. The choice is made in
 * pixels and turned into world units with the panel's own pixels-per-unit scale. The kept shift
 * then eases towards the target and is applied alike to this object and its followers. Awake has
 * to record the home positions before the first LateUpdate, since each placement starts from them.
 */
#include "game/player/keep_clear_of_character.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/character_motion.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/world_label_cover.h"
#include "game/player/player_controller.h"

void KeepClearOfCharacter::Describe(engine::Fields<KeepClearOfCharacter>& f) {
    f.Field("Panel", &KeepClearOfCharacter::Panel);
    f.Field("Followers", &KeepClearOfCharacter::Followers);
    f.Field("Margin", &KeepClearOfCharacter::Margin);
    f.Field("Speed", &KeepClearOfCharacter::Speed);
}

void KeepClearOfCharacter::Awake() {
    _home = transform().LocalPosition();
    // An empty follower still gets an entry, so that index i means the same follower in both
    // lists.
    for (const auto& f : Followers) _followerHomes.push_back(f.Get() ? f->LocalPosition() : glm::vec3(0.0f));
}

void KeepClearOfCharacter::Place(engine::Transform& t, const glm::vec3& home, const glm::vec3& shift) {
    const engine::Transform* parent = t.Parent();
    // The home is local and goes through the parent, while the shift is added afterwards in world
    // space, so a turned or scaled parent does not bend it.
    t.SetPosition((parent ? parent->TransformPoint(home) : home) + shift);
}

engine::UiRect KeepClearOfCharacter::CharacterRect() {
    const PlayerController* player = PlayerController::Instance();
    const engine::Camera* camera = engine::Camera::Main();
    if (!player || !camera) return {};
    float radius = 0.5f, height = 2.0f;
    if (const engine::CharacterMotion* body = player->controller)
        radius = body->Radius, height = body->Height;
    const glm::vec3 feet = player->transform().Position();
    // Taken along the camera's right, so the box keeps the character's full width from whatever
    // side the camera looks.
    const glm::vec3 side = camera->transform().Rotation() * glm::vec3(radius, 0, 0);
    // Starts inside out: if no corner has a screen point, max.x stays below min.x and the result
    // is the empty rectangle.
    engine::UiRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec3 p : {feet - side, feet + side, feet - side + glm::vec3(0, height, 0),
                              feet + side + glm::vec3(0, height, 0)})
        if (const auto s = camera->WorldToScreenPoint(p)) {
            r.min = glm::min(r.min, *s);
            r.max = glm::max(r.max, *s);
        }
    return r.max.x > r.min.x ? r : engine::UiRect{};
}

namespace {
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return a.min.x < b.max.x && a.max.x > b.min.x && a.min.y < b.max.y && a.max.y > b.min.y;
}

engine::UiRect Moved(engine::UiRect r, glm::vec2 by) {
    r.min += by;
    r.max += by;
    return r;
}

float Area(const engine::UiRect& r) {
    // Without the clamp, two rectangles apart on both axes, say by 10 and 20 pixels, would
    // multiply two negative sides into a shared area of 200.
    const glm::vec2 size = glm::max(r.Size(), glm::vec2(0.0f));
    return size.x * size.y;
}

float Shared(const engine::UiRect& a, const engine::UiRect& b) {
    return Area({glm::max(a.min, b.min), glm::min(a.max, b.max)});
}

// What of the panel lies outside the part of the screen the heads-up display leaves clear.
float Hidden(const engine::UiRect& r, const engine::UiRect& clear) {
    return Area(r) - Shared(r, clear);
}
}  // namespace

// Of staying and the three ways out (up, right, left), the one that leaves the least of the panel
// unseen, counting what stays over the character; the shortest of those that tie.
glm::vec3 KeepClearOfCharacter::ShiftClear(const engine::UiRect& rest,
                                           const engine::UiRect& character) const {
    const engine::Camera* camera = engine::Camera::Main();
    const glm::vec3 at = transform().Position();
    const glm::vec3 right = camera->transform().Rotation() * glm::vec3(1, 0, 0);
    const auto screenAt = [&](const glm::vec3& p) {
        return camera->WorldToScreenPoint(p).value_or(glm::vec2(0));
    };
    const glm::vec2 origin = screenAt(at);
    // Pixels covered by one world unit at the panel's place; the pixel shift is divided by these
    // at the end, so a zero has to leave before that.
    const float perRight = glm::length(screenAt(at + right) - origin);
    const float perUp = glm::length(screenAt(at + glm::vec3(0, 1, 0)) - origin);
    if (perRight <= 0.0f || perUp <= 0.0f) return glm::vec3(0.0f);
    // Screen y grows downwards, so the way up is negative: with the character's top at 400, a
    // margin of 12 and the panel's bottom at 450 it is 400 - 12 - 450 = -62, or 62 pixels up.
    const std::array<glm::vec2, 4> ways{
        glm::vec2(0, 0),
        glm::vec2(0, character.min.y - Margin - rest.max.y),
        glm::vec2(character.max.x + Margin - rest.min.x, 0),
        glm::vec2(character.min.x - Margin - rest.max.x, 0),
    };
    const engine::UiRect clear = engine::WorldLabelCover::LargestClearRect(
        {{0, 0}, {float(engine::Screen::width()), float(engine::Screen::height())}});
    const auto unseen = [&](glm::vec2 way) {
        const engine::UiRect moved = Moved(rest, way);
        return Hidden(moved, clear) + Shared(moved, character);
    };
    // Staying has length zero and so wins any tie it is part of. If staying leaves 3000 square
    // pixels unseen while up by 62 and right by 140 both leave none, up is taken.
    const glm::vec2 best = *std::min_element(ways.begin(), ways.end(), [&](glm::vec2 a, glm::vec2 b) {
        const float ua = unseen(a), ub = unseen(b);
        return ua != ub ? ua < ub : glm::length(a) < glm::length(b);
    });
    // The sign of y flips because world up is screen down in numbers: -62 pixels at 50 pixels per
    // unit become 1.24 units up.
    return right * (best.x / perRight) + glm::vec3(0, -best.y / perUp, 0);
}

void KeepClearOfCharacter::LateUpdate() {
    engine::RectTransform* panel = Panel.Get();
    const engine::UiRect character = CharacterRect();
    if (!panel || character.max.x <= character.min.x || !engine::Camera::Main()) return;
    // The panel where it stands of itself decides; the shift then only eases it there.
    transform().SetLocalPosition(_home);
    // Read after the reset and before Place. Measured at its shifted spot, a panel that had
    // stepped aside would no longer overlap, and its target would drop to zero and pull it back.
    const engine::UiRect rest = panel->ScreenRect();
    _target = Overlap(rest, character) ? ShiftClear(rest, character) : glm::vec3(0.0f);
    // Covers a share of what is left: at Speed 10 a frame of 0.02 s goes 0.2 of the way. The clamp
    // keeps frames longer than 0.1 s from overshooting.
    _shift += (_target - _shift) * std::clamp(Speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    Place(transform(), _home, _shift);
    for (size_t i = 0; i < Followers.size(); ++i)
        if (engine::Transform* f = Followers[i].Get()) Place(*f, _followerHomes[i], _shift);
}

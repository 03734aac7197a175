/*
 * Fits an orthographic shot to the current arena. Frame is called every LateUpdate but returns
 * early unless the arena, the screen size or the free band has changed. Otherwise it measures the
 * arena's box corners along the camera's axes, lowers the pitch until the depth fits, then sets
 * rotation, position and size. The corners are kept per arena, so a screen change only repeats the
 * measuring.
 */
#include "game/battle/battle_framing.h"

#include <algorithm>
#include <cfloat>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/canvas.h"
#include "game/battle/battle_chest.h"
#include "game/battle/tower_defense.h"
#include "game/core/game_layers.h"
#include "game/world/level.h"

namespace TD {

namespace {

// Far enough back along the view that nothing framed meets the near plane.
constexpr float STAND_OFF = 60.0f;

// The span of the points along the camera's axes, in world units. It starts inside out so that the
// first point sets both ends; with no points it stays that way, so an empty list must not be used
// for framing.
struct Extent {
    float minAcross = FLT_MAX, maxAcross = -FLT_MAX;
    float minUp = FLT_MAX, maxUp = -FLT_MAX;
    float nearest = FLT_MAX;
};

struct Axes {
    glm::quat rotation;
    glm::vec3 right, up, forward;
};

// A positive pitch tips the view down from north (+z): at 62 degrees forward is about (0, -0.88,
// 0.47) and up about (0, 0.47, 0.88). Right stays (1, 0, 0), so the arena's measured width is the
// same at every pitch.
Axes AxesAt(float pitch) {
    const glm::quat q(glm::radians(glm::vec3(pitch, 0.0f, 0.0f)));
    return {q, q * glm::vec3(1, 0, 0), q * glm::vec3(0, 1, 0), q * glm::vec3(0, 0, 1)};
}

Extent Measure(const std::vector<glm::vec3>& points, const Axes& a) {
    Extent e;
    for (const glm::vec3& p : points) {
        const float across = glm::dot(p, a.right), up = glm::dot(p, a.up);
        e.minAcross = std::min(e.minAcross, across);
        e.maxAcross = std::max(e.maxAcross, across);
        e.minUp = std::min(e.minUp, up);
        e.maxUp = std::max(e.maxUp, up);
        e.nearest = std::min(e.nearest, glm::dot(p, a.forward));
    }
    return e;
}

// The corners of a renderer's box.
void AddBox(const engine::MeshRenderer& r, std::vector<glm::vec3>& out) {
    const engine::Transform& t = r.transform();
    // The three low bits of i choose the signs of x, y and z: i = 5 gives +x, -y, +z. Going
    // through the transform keeps turned and scaled boxes exact.
    for (int i = 0; i < 8; ++i)
        out.push_back(
            t.TransformPoint(0.5f * r.Size * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1)));
}

void AddObject(const engine::GameObject& g, std::vector<glm::vec3>& out) {
    for (const engine::MeshRenderer* r : g.GetComponentsInChildren<engine::MeshRenderer>(true))
        AddBox(*r, out);
}

}  // namespace

void BattleFraming::Describe(engine::Fields<BattleFraming>& f) {
    f.Field("MaxPitch", &BattleFraming::MaxPitch);
    f.Field("MinPitch", &BattleFraming::MinPitch);
    f.Field("Margin", &BattleFraming::Margin);
    f.Field("StandingHeight", &BattleFraming::StandingHeight);
    f.Field("TopInset", &BattleFraming::TopInset);
    f.Field("BottomInset", &BattleFraming::BottomInset);
    f.Field("Canvas", &BattleFraming::Canvas);
}

std::vector<glm::vec3> BattleFraming::ArenaPoints(const TowerDefense& arena) {
    std::vector<glm::vec3> out;
    const engine::GameObject& g = arena.gameObject();
    for (const engine::MeshRenderer* r : g.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const int layer = r->gameObject().Layer();
        // Only the road and the tower ground count, so scenery on other layers does not widen the
        // shot.
        if (layer == GameLayers::TDPath || layer == GameLayers::TDTowerAllowed) AddBox(*r, out);
    }
    // Inactive objects are included, so room is kept for a chest that is switched off when the
    // arena is measured.
    if (const BattleChest* chest = g.GetComponentInChildren<BattleChest>(true))
        AddObject(chest->gameObject(), out);
    const Level* level = Level::Instance();
    if (const engine::GameObject* pad = level ? level->BattleButton.Get() : nullptr) AddObject(*pad, out);
    return out;
}

// Insets are scaled from the canvas's reference pixels to screen pixels. On a screen 2000 high at
// scale 2, insets of 100 and 150 give a band from 200 to 1700. The clamps leave it at least one
// pixel high however large the insets are, so its height can be divided by.
glm::vec2 BattleFraming::Band() const {
    const float scale = Canvas ? Canvas->ScaleFactor() : 1.0f;
    const float height = float(std::max(engine::Screen::height(), 1));
    const float top = std::clamp(TopInset * scale, 0.0f, height - 1.0f);
    return {top, std::clamp(height - BottomInset * scale, top + 1.0f, height)};
}

void BattleFraming::LateUpdate() {
    Frame();
}

void BattleFraming::Frame() {
    if (!_camera) _camera = gameObject().GetComponent<engine::VirtualCamera>();
    engine::VirtualCamera* camera = _camera.Get();
    TowerDefense* arena = TowerDefense::Current();
    if (!camera || !arena) return;
    const glm::vec2 band = Band();
    const glm::vec2 screen(float(std::max(engine::Screen::width(), 1)),
                           float(std::max(engine::Screen::height(), 1)));
    const glm::vec4 key(screen, band);
    // Exact comparison is enough, as unchanged inputs give the same floats. Pitch limits, Margin
    // and StandingHeight are not in the key, so a change to them shows only at the next reframing.
    if (_framed.Get() == arena && key == _framedFor) return;
    if (_framed.Get() != arena) {
        // The ground, and as high above it as what stands there.
        _points = ArenaPoints(*arena);
        // The count is taken before the loop, which appends to the same vector and would otherwise
        // never end.
        const size_t ground = _points.size();
        for (size_t i = 0; i < ground; ++i) _points.push_back(_points[i] + glm::vec3(0, StandingHeight, 0));
    }
    // Recorded before the empty check, so an arena with no points is gathered once and not again
    // each frame.
    _framed = arena;
    _framedFor = key;
    if (_points.empty()) return;

    // The steepest pitch whose depth fits the band once the width fills the screen.
    const float bandHeight = band.y - band.x;
    Axes axes = AxesAt(MaxPitch);
    Extent e;
    float pixelsPerUnit = 0.0f;
    // Tries one degree less each time, steepest first, so the first pitch that fits is the
    // steepest of those tried.
    for (float pitch = MaxPitch;; pitch -= 1.0f) {
        // Clamped so that the last try lands exactly on MinPitch when the range is not a whole
        // number of degrees.
        axes = AxesAt(std::max(pitch, MinPitch));
        e = Measure(_points, axes);
        const float across = e.maxAcross - e.minAcross + 2.0f * Margin;
        const float deep = e.maxUp - e.minUp + 2.0f * Margin;
        // The width sets the scale first: 1000 pixels over 20 units is 50 pixels a unit, and a
        // band of 1200 pixels then has room for 24 units of depth.
        pixelsPerUnit = screen.x / across;
        if (deep * pixelsPerUnit <= bandHeight || pitch <= MinPitch) {
            // Matters only when even MinPitch is too deep: at 30 units the scale drops from 50 to
            // 1200 / 30 = 40, leaving space at the sides. After a fit it changes nothing.
            pixelsPerUnit = std::min(pixelsPerUnit, bandHeight / deep);
            break;
        }
    }
    // The arena's middle on the band's middle.
    const float across = 0.5f * (e.minAcross + e.maxAcross);
    // Pixels count from the top. With a screen of 2000 and a band from 200 to 1700, the band's
    // middle is 50 pixels above the screen's; at 50 pixels a unit the camera moves down by 1 unit,
    // which lifts the arena into the band.
    const float up =
        0.5f * (e.minUp + e.maxUp) - (0.5f * screen.y - 0.5f * (band.x + band.y)) / pixelsPerUnit;
    transform().SetRotation(axes.rotation);
    // The axes are perpendicular unit vectors, so distances along them add up to a world position.
    // The stand-off is measured from the nearest point and, in an orthographic view, does not
    // change the scale.
    transform().SetPosition(axes.right * across + axes.up * up + axes.forward * (e.nearest - STAND_OFF));
    // Half the screen's height in world units: 2000 pixels at 50 a unit gives 20.
    camera->OrthographicSize = 0.5f * screen.y / pixelsPerUnit;
    camera->OrthographicHalfWidth = 0.0f;
}

}  // namespace TD

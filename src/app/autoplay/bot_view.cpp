/*
 * Answers the bot's questions about the running game without changing it. Places on screen are
 * percentages, so the same numbers hold at any resolution; they become pixels only to cast a ray
 * through the camera. A missing camera, object or hit gives an empty answer, while missing counts
 * and settings read as zero.
 */
#include "app/autoplay/bot_view.h"

#include "engine/physics/physics.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/platform/screen.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/resource_mgr.h"
#include "game/player/player_controller.h"
#include "game/shared/resource.h"

namespace app {
namespace {

glm::vec2 ScreenSize() {
    return {float(engine::Screen::width()), float(engine::Screen::height())};
}

std::optional<glm::vec2> Percent(glm::vec2 pixels) {
    const glm::vec2 p = 100.0f * pixels / ScreenSize();
    // The edges count as on screen: on a 1000 by 2000 screen, pixel (500, 2000) gives (50, 100),
    // and one pixel lower gives nothing.
    if (p.x < 0 || p.y < 0 || p.x > 100 || p.y > 100) return std::nullopt;
    return p;
}

}  // namespace

std::string BotView::PathOf(const engine::GameObject& g) {
    std::string path = g.Name();
    // Walks up from the object, putting each parent's name in front, so the root comes first.
    for (const engine::Transform* t = g.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

engine::GameObject* BotView::Find(const std::string& path) {
    engine::Runtime& rt = engine::Runtime::Current();
    // The first scene that knows the path decides: an inactive object there gives nullptr, and the
    // persistent scene is not asked.
    for (engine::Scene* scene : {&rt.ActiveScene(), &rt.PersistentScene()})
        if (engine::GameObject* g = scene->Find(path)) return g->ActiveInHierarchy() ? g : nullptr;
    return nullptr;
}

std::optional<glm::vec2> BotView::OnScreen(const engine::GameObject& g) {
    if (const auto* rect = g.GetComponent<engine::RectTransform>()) {
        const engine::UiRect r = rect->ScreenRect();
        // A rectangle without width and height has no place to tap, wherever its centre lies.
        if (r.Size() == glm::vec2(0.0f)) return std::nullopt;
        return Percent(r.Center());
    }
    return OnScreen(g.transform().Position());
}

std::optional<glm::vec2> BotView::OnScreen(const glm::vec3& world) {
    const engine::Camera* cam = engine::Camera::Main();
    const std::optional<glm::vec2> p = cam ? cam->WorldToScreenPoint(world) : std::nullopt;
    return p ? Percent(*p) : std::nullopt;
}

std::optional<glm::vec3> BotView::GroundUnder(glm::vec2 at, int layer) {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam || !engine::Physics::Find()) return std::nullopt;
    glm::vec3 n, f;
    cam->ScreenPointToLine(at / 100.0f * ScreenSize(), n, f);
    engine::RaycastHit hit;
    // The layer is an index, turned into a one-bit mask: layer 3 becomes 8, so objects on other
    // layers do not block the ray.
    if (!engine::Physics::Raycast(engine::Ray(n, f - n), 1000.0f, 1u << layer, &hit)) return std::nullopt;
    return hit.point;
}

int32_t BotView::Held(const ::Resource* r) {
    return r ? r->Count : 0;
}

int64_t BotView::Stored(const char* resource) {
    const ::Resource* r = ResourceMgr::Get(resource);
    return r ? r->Count : 0;
}

int BotView::PrefInt(const std::string& key) {
    const auto v = engine::Prefs::Store().Find(key);
    return v && v->is_number() ? v->get<int>() : 0;
}

glm::vec3 BotView::CharacterPosition() {
    const PlayerController* p = PlayerController::Instance();
    // Without a player this is the origin, which callers cannot tell from a character standing
    // there.
    return p ? p->transform().Position() : glm::vec3(0.0f);
}

float BotView::GroundDistance(const glm::vec3& a, const glm::vec3& b) {
    // Height is left out: (0, 5, 0) and (3, 0, 4) are 5 apart.
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace app

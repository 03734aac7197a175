/*
 * Draws the particles of the system on the same object as canvas quads. Awake finds that system
 * and flags it as drawn on the canvas, Paint turns each visible particle into a quad on every
 * call, and OnDestroy takes the flag back. Without a system, a canvas or live particles, nothing
 * is painted.
 */
#include "engine/ui/particle_image.h"

#include "engine/core/log.h"
#include "engine/render/draw_2d.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_library.h"

namespace engine {

void ParticleImage::Describe(Fields<ParticleImage>& f) {
    f.Inherit<Graphic>();
    f.Field("Sprite", &ParticleImage::Sprite);
    f.Field("Color", &ParticleImage::Color);
}

void ParticleImage::Awake() {
    // Set in Awake, so it overrides a value given before then.
    RaycastTarget = false;  // a sparkle never takes a tap from what lies under it
    system_ = GetComponent<ParticleSystem>();
    if (system_)
        system_->DrawnOnCanvas = true;
    else
        Log::Warning("ParticleImage on '{}': no ParticleSystem on the same object", gameObject().Name());
}

void ParticleImage::OnDestroy() {
    if (system_) system_->DrawnOnCanvas = false;
    system_ = nullptr;
}

void ParticleImage::Paint(DrawList2D& out, const PaintContext& ctx) const {
    const RectTransform* rect = Rect();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!system_ || !canvas || system_->Particles().empty()) return;
    // Looked up once per paint and shared by all the quads.
    const auto texture = SpriteLibrary::Instance().Texture(Sprite);
    for (const Particle& p : system_->Particles()) {
        glm::vec4 color = system_->ColorAt(p) * Color;
        color.a *= ctx.alpha;
        if (color.a <= 0.0f) continue;
        // Placement comes from the particle's own position through the canvas, not from the
        // rectangle in ctx.
        const glm::vec2 centre = canvas->WorldToScreen(p.position);
        // The size is the full width: 20 reaches 10 to each side of the centre.
        const float half = system_->SizeAt(p) * 0.5f;
        Quad2D q;
        q.min = centre - glm::vec2(half);
        q.max = centre + glm::vec2(half);
        q.color = color;
        q.texture = texture;
        // The particles fly in the world; each sprite turns with its emitter, about its own centre.
        q.turn = ctx.pose.turn;
        q.pivot = centre;
        out.quads.push_back(std::move(q));
    }
}

}  // namespace engine

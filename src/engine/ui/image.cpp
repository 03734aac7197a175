/*
 * Paints a tinted sprite, or a plain colour, as one quad that can be partly filled. Horizontal and
 * vertical fills crop the quad and its texture coordinates together in Paint, while a radial fill
 * leaves the quad whole and gets a texture with the unfilled part made transparent. Texture builds
 * that cut copy and keeps it until the amount or the sprite changes.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/sprite_library.h"

namespace engine {
namespace {
// A copy of the sprite with the pixels past the sweep cleared: clockwise from twelve o'clock.
std::shared_ptr<const TextureData> RadialCut(const TextureData& src, float amount) {
    // Works on a copy because the source texture comes from the library and other images may show
    // it.
    auto out = std::make_shared<TextureData>(src);
    const float limit = amount * 2.0f * std::numbers::pi_v<float>;
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            // Measured from the pixel's centre to the middle of the sprite, hence the half.
            const float dx = float(x) + 0.5f - float(src.width) * 0.5f;
            const float dy = float(y) + 0.5f - float(src.height) * 0.5f;
            float angle = std::atan2(dx, -dy);  // 0 straight up, growing clockwise on screen
            // atan2 gives the left half negative angles; a pixel straight left goes from -90 to
            // 270 degrees, so a quarter fill, with its limit at 90, clears it.
            if (angle < 0) angle += 2.0f * std::numbers::pi_v<float>;
            if (angle > limit) out->rgba[(size_t(y) * size_t(src.width) + size_t(x)) * 4 + 3] = 0;
        }
    return out;
}
}  // namespace

void Image::Describe(Fields<Image>& f) {
    f.Inherit<Graphic>();
    f.Field("Sprite", &Image::Sprite);
    f.Field("Color", &Image::Color);
    f.Field("Fill", &Image::Fill);
    f.Field("FillAmount", &Image::FillAmount);
}

std::shared_ptr<const TextureData> Image::Texture() const {
    const bool radial = Fill == FillMethod::Radial;
    if (Sprite.empty() && !radial) return nullptr;
    // A radial fill needs pixels to cut, so without a sprite it cuts a square.
    const std::string& name = Sprite.empty() ? std::string("Square") : Sprite;
    auto base = SpriteLibrary::Instance().Texture(name);
    if (!base || !radial) return base;
    // Quantised so a fill animating every frame re-cuts at most 256 times.
    const float amount = std::round(std::clamp(FillAmount, 0.0f, 1.0f) * 255.0f) / 255.0f;
    if (!radial_ || amount != radialAmount_ || name != radialSprite_) {
        radial_ = RadialCut(*base, amount);
        radialAmount_ = amount;
        radialSprite_ = name;
    }
    return radial_;
}

void Image::Paint(DrawList2D& out, const PaintContext& ctx) const {
    glm::vec4 color = Color;
    color.a *= ctx.alpha;
    const float amount = std::clamp(FillAmount, 0.0f, 1.0f);
    if (color.a <= 0.0f || (Fill != FillMethod::None && amount <= 0.0f)) return;
    Quad2D q;
    q.min = ctx.pose.rect.min;
    q.max = ctx.pose.rect.max;
    q.color = color;
    q.texture = Texture();
    ctx.Turn(q);
    if (Fill == FillMethod::Horizontal) {
        // Edge and texture coordinate shrink by the same share, so the sprite is cropped, not
        // squeezed: from 100 to 300 at 0.25, the right edge moves to 150 and uvMax.x to 0.25.
        q.max.x = q.min.x + (q.max.x - q.min.x) * amount;
        q.uvMax.x = amount;
    } else if (Fill == FillMethod::Vertical) {
        // Screen y grows downward, so the bottom edge stays and the top one comes down.
        q.min.y = q.max.y - (q.max.y - q.min.y) * amount;
        q.uvMin.y = 1.0f - amount;
    }
    out.quads.push_back(std::move(q));
}

}  // namespace engine

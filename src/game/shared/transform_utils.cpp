/*
 * Converts between percentages of the screen, world coordinates and pixels. World conversions take
 * the screen size from ScreenUtils, either by forwarding the call or through ScreenWidth and
 * ScreenHeight, while the pixel conversions read engine::Screen. The setters build on the same
 * conversions and write the result back to a transform.
 */
#include "game/shared/transform_utils.h"

#include "engine/platform/screen.h"
#include "game/core/screen_utils.h"

float TransformUtils::ScreenWidth() {
    return ScreenUtils::ScreenWidth();
}

float TransformUtils::ScreenHeight() {
    return ScreenUtils::ScreenHeight();
}

float TransformUtils::PercentToX(float percent) {
    return ScreenUtils::PercentToX(percent);
}

float TransformUtils::PercentToY(float percent) {
    return ScreenUtils::PercentToY(percent);
}

glm::vec2 TransformUtils::PercentToXY(float xPercent, float yPercent) {
    return ScreenUtils::PercentToXY(xPercent, yPercent);
}

float TransformUtils::WidthToPercent(float width) {
    return ScreenUtils::WidthToPercent(width);
}

float TransformUtils::HeightToPercent(float height) {
    return ScreenUtils::HeightToPercent(height);
}

// Uses the current width with the two-argument overload, so the formula lives in one place.
float TransformUtils::XToPercent(float x) {
    return XToPercent(x, ScreenWidth());
}

float TransformUtils::YToPercent(float y) {
    return YToPercent(y, ScreenHeight());
}

// Moves the origin from the centre to the left edge before dividing: with a width of 10, x = -5
// gives 0, 0 gives 50 and 2.5 gives 75. Nothing is clamped, so points off the screen fall outside
// 0..100. The width must not be zero.
float TransformUtils::XToPercent(float x, float sourceScreenWidth) {
    return (x + sourceScreenWidth / 2.0f) / sourceScreenWidth * 100.0f;
}

float TransformUtils::YToPercent(float y, float sourceScreenHeight) {
    return (y + sourceScreenHeight / 2.0f) / sourceScreenHeight * 100.0f;
}

float TransformUtils::XInPercent(const engine::Transform& transform) {
    return XToPercent(transform.Position().x);
}

float TransformUtils::YInPercent(const engine::Transform& transform) {
    return YToPercent(transform.Position().y);
}

// The transform plays no part in the result, which depends on the percentage and the screen alone.
float TransformUtils::GetPercentX(const engine::Transform&, float percent) {
    return PercentToX(percent);
}

float TransformUtils::GetPercentY(const engine::Transform&, float percent) {
    return PercentToY(percent);
}

glm::vec2 TransformUtils::GetPercentXY(const engine::Transform&, float percentX, float percentY) {
    return PercentToXY(percentX, percentY);
}

// Reads the whole position first, so that y and z go back as they were.
void TransformUtils::SetPercentX(engine::Transform& transform, float percent) {
    glm::vec3 p = transform.Position();
    p.x = PercentToX(percent);
    transform.SetPosition(p);
}

void TransformUtils::SetPercentY(engine::Transform& transform, float percent) {
    glm::vec3 p = transform.Position();
    p.y = PercentToY(percent);
    transform.SetPosition(p);
}

// Sets both axes with a single SetPosition and carries the current z over, so the depth is kept.
void TransformUtils::SetPercentXY(engine::Transform& transform, float xPercent, float yPercent) {
    const glm::vec2 xy = PercentToXY(xPercent, yPercent);
    transform.SetPosition({xy.x, xy.y, transform.Position().z});
}

glm::vec2 TransformUtils::PercentToScale(float percentWidth, float percentHeight) {
    return {PercentToScaleX(percentWidth), PercentToScaleY(percentHeight)};
}

// A size, not a position, so there is no half-screen offset: 50 percent of a width of 10 is 5,
// whereas the position at 50 percent is the centre, 0.
float TransformUtils::PercentToScaleX(float percent) {
    return ScreenWidth() * percent / 100.0f;
}

float TransformUtils::PercentToScaleY(float percent) {
    return ScreenHeight() * percent / 100.0f;
}

// The cast comes before the division, which keeps the fraction: 10 percent of 1050 pixels is 105,
// where whole-number division would give 100.
float TransformUtils::PercentToPixelWidth(float percentWidth) {
    return static_cast<float>(engine::Screen::width()) / 100.0f * percentWidth;
}

float TransformUtils::PercentToPixelHeight(float percentHeight) {
    return static_cast<float>(engine::Screen::height()) / 100.0f * percentHeight;
}

glm::vec2 TransformUtils::PercentToPixelSize(float percentWidth, float percentHeight) {
    return {PercentToPixelWidth(percentWidth), PercentToPixelHeight(percentHeight)};
}

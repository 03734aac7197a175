#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

// Conversions between screen percentages and world units for the orthographic main camera, which
// is centred on the world origin: x runs from -W/2 (0 %) to +W/2 (100 %), y likewise with H.
// W and H come from what ScreenUtils captured from the camera; pixel sizes from engine::Screen.
class TransformUtils {
public:
    static float ScreenWidth();
    static float ScreenHeight();

    static float PercentToX(float percent);
    static float PercentToY(float percent);
    static glm::vec2 PercentToXY(float xPercent, float yPercent);
    static float WidthToPercent(float width);
    static float HeightToPercent(float height);

    static float XToPercent(float x);
    static float YToPercent(float y);
    // Against a screen size other than the current one.
    static float XToPercent(float x, float sourceScreenWidth);
    static float YToPercent(float y, float sourceScreenHeight);

    // Of the world position.
    static float XInPercent(const engine::Transform& transform);
    static float YInPercent(const engine::Transform& transform);
    static float GetPercentX(const engine::Transform& transform, float percent);
    static float GetPercentY(const engine::Transform& transform, float percent);
    static glm::vec2 GetPercentXY(const engine::Transform& transform, float percentX, float percentY);
    // Write the world position; the coordinates not named are kept.
    static void SetPercentX(engine::Transform& transform, float percent);
    static void SetPercentY(engine::Transform& transform, float percent);
    static void SetPercentXY(engine::Transform& transform, float xPercent, float yPercent);

    // World sizes that span the given share of the screen.
    static glm::vec2 PercentToScale(float percentWidth, float percentHeight);
    static float PercentToScaleX(float percent);
    static float PercentToScaleY(float percent);

    // Pixels of the real screen for a share of its width or height (interface rectangles).
    static float PercentToPixelWidth(float percentWidth);
    static float PercentToPixelHeight(float percentHeight);
    static glm::vec2 PercentToPixelSize(float percentWidth, float percentHeight);

    // Whether some element of the list sits on the very same object as component.
    template <class T>
    static bool ContainsComponent(const std::vector<T*>& list, const engine::Behaviour& component) {
        const engine::GameObject* target = &component.gameObject();
        for (const T* element : list)
            if (element && &element->gameObject() == target) return true;
        return false;
    }
};

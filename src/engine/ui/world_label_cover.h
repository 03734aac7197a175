#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Marks a heads-up panel that world-space labels pass under: a world label's graphic fades by
// the share of it the panel covers (a text with a digit hides as soon as any of it is covered, so
// its digits never read as the panel's) and does not catch the pointer under it. Its rectangle is that of the
// RectTransform on the same object, while the object is active.
class WorldLabelCover final : public Behaviour {
public:
    static void Describe(Fields<WorldLabelCover>&) {}

    // The largest share of `screenRect` (screen pixels) that one active cover hides, 0 to 1.
    static float Covered(const UiRect& screenRect);
    // Whether an active cover lies over the screen point.
    static bool Covers(glm::vec2 screenPoint);
    // The largest rectangle of `screen` (screen pixels) that no active cover overlaps: where a
    // shot can put what it must show whole.
    static UiRect LargestClearRect(const UiRect& screen);

    ~WorldLabelCover() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<WorldLabelCover*>& Enabled();
};

}  // namespace engine

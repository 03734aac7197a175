/*
 * Answers how far screen points and rectangles are hidden, using one shared list of enabled
 * covers. OnEnable adds a cover and OnDisable removes it; the queries read the rectangles afresh,
 * so a moved panel counts at once.
 */
#include "engine/ui/world_label_cover.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

std::vector<WorldLabelCover*>& WorldLabelCover::Enabled() {
    static std::vector<WorldLabelCover*> covers;
    return covers;
}

void WorldLabelCover::OnEnable() {
    Enabled().push_back(this);
}

void WorldLabelCover::OnDisable() {
    std::erase(Enabled(), this);
}

// Keeps a dangling pointer out of the list; erasing a cover already removed does nothing.
WorldLabelCover::~WorldLabelCover() {
    std::erase(Enabled(), this);
}

bool WorldLabelCover::Covers(glm::vec2 p) {
    for (const WorldLabelCover* cover : Enabled())
        if (const RectTransform* rect = cover->GetComponent<RectTransform>();
            rect && cover->gameObject().ActiveInHierarchy() && rect->ScreenRect().Contains(p))
            return true;
    return false;
}

float WorldLabelCover::Covered(const UiRect& r) {
    const glm::vec2 size = r.Size();
    const float area = size.x * size.y;
    if (area <= 0.0f) return 0.0f;
    float most = 0.0f;
    for (const WorldLabelCover* cover : Enabled()) {
        const RectTransform* rect = cover->GetComponent<RectTransform>();
        if (!rect || !cover->gameObject().ActiveInHierarchy()) continue;
        const UiRect c = rect->ScreenRect();
        // Clamped per axis, since two negative gaps would multiply into a positive area.
        const glm::vec2 overlap = glm::max(glm::min(r.max, c.max) - glm::max(r.min, c.min), glm::vec2(0.0f));
        // Shares are not added up: covers hiding 0.3 and 0.4 give 0.4.
        most = std::max(most, overlap.x * overlap.y / area);
    }
    return std::min(most, 1.0f);
}

}  // namespace engine

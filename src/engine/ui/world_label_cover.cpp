/*
 * Tracks the interface elements that hide world labels and answers three questions about them in
 * screen pixels: whether a point is under one, which free rectangle is largest, and how much of a
 * label is hidden. Components enter a shared list when enabled and leave it when disabled or
 * destroyed. Each query walks that list afresh and reads the current screen rectangles, skipping
 * covers that have no RectTransform or are inactive in the hierarchy.
 */
#include "engine/ui/world_label_cover.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/platform/screen.h"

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

// The list holds raw pointers, so none may outlive its component. Erasing one that OnDisable
// already removed does nothing.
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

// Each side of the best rectangle lies on the screen's edge or on a cover's far side, so trying
// every such side is exhaustive; a display holds a dozen covers, so the count stays small.
UiRect WorldLabelCover::LargestClearRect(const UiRect& screen) {
    std::vector<UiRect> covers;
    for (const WorldLabelCover* cover : Enabled()) {
        const RectTransform* rect = cover->GetComponent<RectTransform>();
        if (!rect || !cover->gameObject().ActiveInHierarchy()) continue;
        const UiRect c = rect->ScreenRect();
        // Covers wholly outside the screen are dropped here, since every cover kept adds a choice
        // to all four sides: twelve covers make 13^4 = 28,561 candidates.
        if (c.max.x > screen.min.x && c.min.x < screen.max.x && c.max.y > screen.min.y &&
            c.min.y < screen.max.y)
            covers.push_back(c);
    }
    std::vector<float> lefts{screen.min.x}, rights{screen.max.x}, tops{screen.min.y}, bottoms{screen.max.y};
    // On a 1000 by 600 screen with a bar over the top 100 pixels, `tops` becomes {0, 100}.
    // Starting at 0 hits the bar, so the answer is 1000 by 500 from y = 100.
    for (const UiRect& c : covers) {
        lefts.push_back(c.max.x);
        rights.push_back(c.min.x);
        tops.push_back(c.max.y);
        bottoms.push_back(c.min.y);
    }
    const auto clear = [&](const UiRect& r) {
        return std::none_of(covers.begin(), covers.end(), [&](const UiRect& c) {
            // Strict comparisons let a candidate touch a cover's edge; otherwise no rectangle
            // built from those edges would pass.
            return c.min.x < r.max.x && c.max.x > r.min.x && c.min.y < r.max.y && c.max.y > r.min.y;
        });
    };
    UiRect best;
    float bestArea = 0.0f;
    for (const float l : lefts)
        for (const float r : rights)
            for (const float t : tops)
                for (const float b : bottoms) {
                    const UiRect candidate{{std::max(l, screen.min.x), std::max(t, screen.min.y)},
                                           {std::min(r, screen.max.x), std::min(b, screen.max.y)}};
                    const glm::vec2 size = candidate.Size();
                    // The cheap size tests run before the walk over the covers. On equal areas the
                    // first candidate found stays, and if nothing is clear the result is an empty
                    // rectangle.
                    if (size.x <= 0.0f || size.y <= 0.0f || size.x * size.y <= bestArea || !clear(candidate))
                        continue;
                    best = candidate;
                    bestArea = size.x * size.y;
                }
    return best;
}

// Measured against the part of the label on screen: a word half off an edge and half under a bar
// there is all hidden.
float WorldLabelCover::Covered(const UiRect& label) {
    UiRect r = label;
    if (Screen::width() > 0 && Screen::height() > 0) {
        r.min = glm::max(r.min, glm::vec2(0.0f));
        r.max = glm::min(r.max, glm::vec2(float(Screen::width()), float(Screen::height())));
    }
    // Clamped per axis: a label off the screen in both directions would otherwise multiply two
    // negative sizes into a positive area.
    const glm::vec2 size = glm::max(r.Size(), glm::vec2(0.0f));
    const float area = size.x * size.y;
    if (area <= 0.0f) return 0.0f;
    float most = 0.0f;
    for (const WorldLabelCover* cover : Enabled()) {
        const RectTransform* rect = cover->GetComponent<RectTransform>();
        if (!rect || !cover->gameObject().ActiveInHierarchy()) continue;
        const UiRect c = rect->ScreenRect();
        const glm::vec2 overlap = glm::max(glm::min(r.max, c.max) - glm::max(r.min, c.min), glm::vec2(0.0f));
        // Takes the largest single overlap, not the sum, so two covers hiding 40% each give 0.4.
        most = std::max(most, overlap.x * overlap.y / area);
    }
    return std::min(most, 1.0f);
}

}  // namespace engine

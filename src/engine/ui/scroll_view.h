#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A horizontal pager: its own rectangle is the viewport (drawn clipped), Content holds the pages
// side by side, each one viewport wide, page 0 at the left. Dragging moves the content; releasing
// settles on the nearest page, or the next one in the drag's direction when the drag went past
// SwipeThreshold of a page width.
class ScrollView final : public Behaviour, public PointerHandler {
public:
    Ref<RectTransform> Content;
    bool Horizontal = true;
    bool PageSnapping = true;
    float SwipeThreshold = 0.2f;  // of a page width
    float SnapDuration = 0.25f;

    static void Describe(Fields<ScrollView>& f);

    int CurrentPage() const { return currentPage_; }
    int PageCount() const;
    // Clamped to the pages there are; without animation the content jumps there now.
    void GoToPage(int page, bool animate = true);
    Event<int> PageChanged;
    void NextPage();
    void PreviousPage();

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    bool CapturesDrag() const override { return Horizontal; }

protected:
    void OnDestroy() override;

private:
    void GoToPageOp(int page);
    float PageWidth() const;  // reference pixels
    float ContentXForPage(int page) const;
    void SetPage(int page);
    float dragStartX_ = 0.0f;
    float contentStartX_ = 0.0f;
    int currentPage_ = 0;
    Tween snap_;
};

}  // namespace engine

#pragma once

#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/event_list.h"
#include "engine/core/field_codecs.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

enum class PointerEventType { PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit, Drag };

template <>
struct EnumNames<PointerEventType> {
    static constexpr std::pair<const char*, PointerEventType> names[] = {
        {"PointerDown", PointerEventType::PointerDown},   {"PointerUp", PointerEventType::PointerUp},
        {"PointerClick", PointerEventType::PointerClick}, {"PointerEnter", PointerEventType::PointerEnter},
        {"PointerExit", PointerEventType::PointerExit},   {"Drag", PointerEventType::Drag},
    };
    static constexpr size_t count = std::size(names);
};

// Runs callbacks for pointer events on its element: a list of entries, each an event type with
// calls. Several entries may share a type; they run in list order. Derive to filter events.
class PointerTrigger : public Behaviour, public PointerHandler {
public:
    struct Entry {
        PointerEventType EventID = PointerEventType::PointerClick;
        EventList Callback;
        static void Describe(Fields<Entry>& f) {
            f.Field("EventID", &Entry::EventID);
            f.Field("Callback", &Entry::Callback);
        }
    };
    std::vector<Entry> Triggers;

    static void Describe(Fields<PointerTrigger>& f) { f.Field("Triggers", &PointerTrigger::Triggers); }

    // Appends an entry that calls `fn`; the call lasts as long as the returned subscription.
    [[nodiscard]] Subscription Add(PointerEventType type, std::function<void()> fn);

    void OnPointerDown(const PointerEvent&) override { Run(PointerEventType::PointerDown); }
    void OnPointerUp(const PointerEvent&) override { Run(PointerEventType::PointerUp); }
    void OnPointerClick(const PointerEvent&) override { Run(PointerEventType::PointerClick); }
    void OnPointerEnter(const PointerEvent&) override { Run(PointerEventType::PointerEnter); }
    void OnPointerExit(const PointerEvent&) override { Run(PointerEventType::PointerExit); }
    void OnDrag(const PointerEvent&) override { Run(PointerEventType::Drag); }

protected:
    void Run(PointerEventType type);
};

}  // namespace engine

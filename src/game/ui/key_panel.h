#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"

// Up to three key icons: the saved key count, or the chests dialog's own keys left.
class KeyPanel final : public engine::Behaviour {
public:
    static constexpr int kMaxShown = 3;

    std::vector<engine::Ref<engine::Image>> keys;
    int Count = 0;

    static void Describe(engine::Fields<KeyPanel>& f);

    void OnKeysChanged();
    // Icon i shows exactly when i < min(3, count); a negative count shows none.
    void SetKeyCount(int count);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription keysChanged_;
};

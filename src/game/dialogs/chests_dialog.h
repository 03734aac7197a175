#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/dialogs/base_dialog.h"
#include "game/dialogs/chest_button.h"
#include "game/rules/chest_rules.h"
#include "game/ui/key_panel.h"

// A round of chests of coins, one of which may hold a locked helmet: three saved keys open three,
// three more keys are offered once, and the dialog closes itself once those are spent too. The round
// is stored (ChestRules), so a restart shows the same chests and the keys left.
class ChestsDialog final : public BaseDialog, public ChestOwner {
public:
    static constexpr int32_t kKeys = ChestRules::kKeys;

    engine::Ref<KeyPanel> keyPanel;
    engine::Ref<engine::Image> skinImage;
    engine::Ref<engine::GameObject> skinPanel;
    engine::Ref<engine::Text> diamondsCountText;
    engine::Ref<engine::Transform> diamondsAnimationTarget;
    engine::Ref<engine::Transform> chestButtonsParent;
    engine::Ref<engine::GameObject> buyMoreKeysButton;
    engine::Ref<engine::GameObject> buyMoreKeysNoThanksButton;

    std::vector<engine::Ref<ChestButton>> chestButtons;
    int32_t KeysLeft = 0;
    bool BuyMoreKeysUsed = false;
    engine::Sequence showButtonsSequence;

    static void Describe(engine::Fields<ChestsDialog>& f);
    // A chest for every key the dialog hands out (its own and the extra ones), or it could neither
    // spend them nor close.
    void CheckContent(engine::ContentCheck& check) const override;

    // Creates, initialises and asks to show one; nothing without a dialog manager.
    static ChestsDialog* Open();
    // Opens one when a round is due: three keys held, or a round left unfinished.
    static ChestsDialog* OpenIfDue();

    void Initialize();
    int32_t KeysToSpend() const override { return KeysLeft; }
    void OnChestButtonClicked(ChestButton& chest) override;
    void RefreshKeysLeft();
    void ShowBuyMoreKeysButtons();
    void BuyMoreKeysClicked();
    void OnVideoReward() override;

    // Flying coins for a chest's amount: 10 → 10, 100 → 29, 250 → 60.
    static int FlyingIcons(int32_t amount);

protected:
    void InAnimationStarted() override;
    void OnHide() override;

private:
    void ShowPrize(ChestButton& chest, const ChestRules::Prize& prize);
    static void ShowOpened(ChestButton& chest);
    void OnKeysSpent();

    ChestRules::Round _round;
};

#include "app/autoplay/dialog_taker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "app/autoplay/bot_hands.h"
#include "app/autoplay/bot_view.h"
#include "app/program.h"
#include "game/core/storage.h"
#include "game/dialogs/base_dialog.h"
#include "game/dialogs/dialog_mgr.h"
#include "game/dialogs/level_completed_dialog_full.h"
#include "game/ui/button_base.h"
#include "game/ui/button_base_event_trigger.h"

namespace app {
namespace {

// The way on first; a dialog that shows nothing else is left by its refusal, after a while.
constexpr std::array<std::string_view, 5> kForward = {"Claim Button", "Collect Button", "Chest",
                                                      "Continue Button", "Bubble"};
// Paid with an advert or gems, or what leaves without the reward.
constexpr std::array<std::string_view, 3> kRefusals = {"No Thanks", "Close", "Exit"};
constexpr std::array<std::string_view, 4> kNever = {"More Keys Button", "Auto Equip", "Page", "Unlock"};
// Refusals wait this long for the way on to show.
constexpr double kRefusalAfter = 6.0;

bool Tappable(const ButtonBase& b) {
    const ButtonBaseEventTrigger* trigger = b.eventTrigger();
    return b.gameObject().ActiveInHierarchy() && trigger && trigger->ButtonEnabled;
}

bool Contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

}  // namespace

int DialogTaker::Rank(const std::string& name, bool refusalsAllowed) {
    for (std::string_view never : kNever)
        if (Contains(name, never)) return -1;
    for (size_t i = 0; i < kForward.size(); ++i)
        if (Contains(name, kForward[i])) return int(i);
    for (std::string_view refusal : kRefusals)
        if (Contains(name, refusal)) return refusalsAllowed ? int(kForward.size()) + 1 : -1;
    return int(kForward.size());
}

bool DialogTaker::ClaimNow(float x, float step, float halfWidth, double sweptSeconds, int lead,
                           double patience) {
    // A margin for a sweep that turns back meanwhile.
    return std::abs(x + step * float(lead)) < 0.7f * halfWidth || sweptSeconds >= patience;
}

bool DialogTaker::Move(std::string& trying) {
    const DialogMgr* mgr = DialogMgr::Instance();
    const BaseDialog* dialog = mgr ? mgr->currentDialog.Get() : nullptr;
    if (!dialog || !dialog->gameObject().ActiveInHierarchy()) return dialog_ = nullptr, false;
    const double now = hands_.program().GameSeconds();
    if (dialog_ != dialog) dialog_ = dialog, since_ = now;
    trying = "waiting out the dialog " + dialog->gameObject().Name();
    if (dynamic_cast<const LevelCompletedDialog_Full*>(dialog) && ClaimMultiplier(trying)) return true;
    const bool refusals = now - since_ > kRefusalAfter;
    std::vector<std::pair<int, const ButtonBase*>> buttons;
    for (const ButtonBase* b : dialog->gameObject().GetComponentsInChildren<ButtonBase>()) {
        if (!Tappable(*b)) continue;
        const std::string& name = b->gameObject().Name();
        // A chest wants a key.
        if (name.starts_with("Chest") && Storage::Keys.Get() <= 0) continue;
        if (const int rank = Rank(name, refusals); rank >= 0) buttons.emplace_back(rank, b);
    }
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, b] : buttons) {
        const auto at = BotView::OnScreen(b->gameObject());
        if (!at) continue;
        trying = "tapping " + b->gameObject().Name() + " of " + dialog->gameObject().Name();
        return hands_.Tap(*at) && hands_.Wait(0.5);
    }
    // Still flying in: give it a moment.
    return hands_.Wait(0.5);
}

bool DialogTaker::ClaimMultiplier(std::string& trying) {
    const auto* dialog = static_cast<const LevelCompletedDialog_Full*>(dialog_);
    const ButtonBase* claim = dialog->buttonPhase1.Get();
    if (!claim || !Tappable(*claim)) return false;
    const auto at = BotView::OnScreen(claim->gameObject());
    if (!at) return false;
    trying = "waiting for the best multiplier under the arrow";
    const engine::Transform* arrow = dialog->XCoinsArrow.Get();
    // The best zone is the middle one; its edge is where the multiplier under it changes.
    float half = 0;
    while (half < LevelCompletedDialog_Full::kArrowReach &&
           LevelCompletedDialog_Full::MultiplierAt(half) == LevelCompletedDialog_Full::MultiplierAt(0.0f))
        half += 1.0f;
    float last = arrow ? arrow->LocalPosition().x : 0.0f;
    // Watched a frame at a time, the tap is timed to lift as the arrow crosses the middle.
    for (int frame = 0; frame < 240 && arrow; ++frame) {
        if (!hands_.Play("frames 1")) return false;
        const float x = arrow->LocalPosition().x;
        if (ClaimNow(x, x - last, half, hands_.program().GameSeconds() - since_))
            return hands_.Tap(*at) && hands_.Wait(0.5);
        last = x;
    }
    return arrow ? true : hands_.Tap(*at) && hands_.Wait(0.5);
}

}  // namespace app

#pragma once

#include <deque>
#include <utility>

#include "engine/content/content.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/core/const.h"
#include "game/core/singleton_behaviour.h"
#include "game/dialogs/base_dialog.h"

class DialogBackground;

// Creates dialogs from the templates of the constants asset and shows one at a time: a request
// made while one shows waits in a first-in-first-out queue. The dimmer stays on between two
// dialogs that both want it.
class DialogMgr final : public SingletonBehaviour<DialogMgr> {
public:
    static constexpr float kBackgroundFadeTime = 0.35f;

    engine::Ref<engine::Canvas> CurrentCanvas;
    engine::Ref<engine::Behaviour> currentGraphicRaycaster;
    engine::Ref<DialogBackground> dialogBackground;
    bool AreThereActiveDialogs = false;
    std::deque<engine::Ref<BaseDialog>> dialogQueue;
    engine::Ref<BaseDialog> currentDialog;

    static void Describe(engine::Fields<DialogMgr>& f);

    // The first template of the constants asset whose root carries a T (or a class derived from it).
    template <class T>
    static engine::TemplateRef GetPrefab() {
        const Tarvex::Constants::Generated::Dialogs* dialogs = Tarvex::Constants::Const::Dialogs();
        if (!dialogs) return {};
        for (const engine::TemplateRef& t : dialogs->dialogs)
            if (t.IsSet() && engine::Content::Current().TemplateRootHas<T>(t.Name())) return t;
        return {};
    }

    // A copy of T's template under the canvas, switched off and not shown yet; nullptr (with a log
    // line) when the constants asset has no template for T.
    template <class T>
    T* Create() {
        engine::GameObject* copy = Instantiate(GetPrefab<T>());
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // The three steps of every opening: Create, the dialog's own Initialize, RequestShow.
    template <class T, class... Args>
    static T* Open(Args&&... args) {
        DialogMgr* mgr = Instance();
        T* dialog = mgr ? mgr->Create<T>() : nullptr;
        if (!dialog) return nullptr;
        dialog->Initialize(std::forward<Args>(args)...);
        dialog->RequestShow();
        return dialog;
    }

    void DialogShowRequested(BaseDialog& dialog);
    void OnDialogOpened(BaseDialog&) {}
    void OnDialogClosed(BaseDialog& dialog);
    void OnDialogBackgroundClicked();
    void HideDialogBackground();
    // Closes and destroys the waiting dialogs without showing any; the one on screen stays.
    void ClearQueue();

protected:
    void SingletonAwake() override;

private:
    engine::GameObject* Instantiate(const engine::TemplateRef& prefab);
    void ShowDialog(BaseDialog& dialog);
    bool _clearing = false;
    engine::Subscription _showRequested;
    engine::Subscription _closed;
    engine::Subscription _backgroundClicked;
};

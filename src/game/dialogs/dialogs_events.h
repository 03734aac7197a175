#pragma once

#include "engine/core/event.h"

class BaseDialog;

// The class-wide events of the dialogs: a dialog and the dimmer raise them, the dialog manager
// listens, so neither needs the manager's header.
class DialogsEvents {
public:
    // A dialog asks to be shown, now or after those waiting.
    static inline engine::Event<BaseDialog&> ShowRequested;
    // A dialog finished its hide animation and may be destroyed.
    static inline engine::Event<BaseDialog&> Closed;
    // The dimmer behind the dialogs was tapped.
    static inline engine::Event<> BackgroundClicked;
};

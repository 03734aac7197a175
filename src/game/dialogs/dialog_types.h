#pragma once

// Registers the dialogs, their manager and the shop's skin components.
void RegisterDialogTypes();

#pragma once

// Registers the sound and vibration managers with the type registry.
void RegisterServicesTypes();

#pragma once

// The city builder's own mesh, the gable roof its buildings wear ("Roof"), added to the engine's
// mesh library at start-up.
void RegisterCityMeshes();

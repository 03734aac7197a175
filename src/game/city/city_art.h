#pragma once

// The city builder's own pictures (hammer, bomb, house, the rivals' flags) and its roof mesh,
// added to the engine's libraries at start-up.
void RegisterCityArt();

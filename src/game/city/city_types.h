#pragma once

// Registers the city builder's classes and adds its roof mesh.
void RegisterCityTypes();

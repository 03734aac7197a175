#pragma once

// Registers the city builder's classes and adds its pictures and roof mesh.
void RegisterCityTypes();

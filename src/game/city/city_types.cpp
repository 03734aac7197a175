/*
 * Registers the city's component classes with the engine's type registry, each under a string
 * name, and then adds the roof mesh to the mesh library.
 */
#include "game/city/city_types.h"

#include "engine/core/type_registry.h"
#include "game/city/build_ground.h"
#include "game/city/build_ground_manager.h"
#include "game/city/build_point.h"
#include "game/city/buildable.h"
#include "game/city/builder_bomb.h"
#include "game/city/builder_camera.h"
#include "game/city/builder_platform_canvas.h"
#include "game/city/builder_preview_platform.h"
#include "game/city/building.h"
#include "game/city/city_builder.h"
#include "game/city/city_builder_state_changer.h"
#include "game/city/city_button.h"
#include "game/city/city_meshes.h"
#include "game/city/hammering_sound.h"

void RegisterCityTypes() {
    auto& r = engine::TypeRegistry::Instance();
    // The name is a string apart from the class: renaming a class in C++ leaves its registered
    // name unchanged until the string is edited too.
    r.RegisterComponent<CityBuilderStateChanger>("CityBuilderStateChanger");
    r.RegisterComponent<CityBuilder>("CityBuilder");
    r.RegisterComponent<BuildGroundManager>("BuildGroundManager");
    r.RegisterComponent<BuildGround>("BuildGround");
    r.RegisterComponent<BuildPoint>("BuildPoint");
    r.RegisterComponent<Building>("Building");
    r.RegisterComponent<Buildable>("Buildable");
    r.RegisterComponent<BuilderBomb>("BuilderBomb");
    r.RegisterComponent<BuilderCamera>("BuilderCamera");
    r.RegisterComponent<BuilderPlatformCanvas>("BuilderPlatformCanvas");
    r.RegisterComponent<BuilderPreviewPlatform>("BuilderPreviewPlatform");
    r.RegisterComponent<HammeringSound>("HammeringSound");
    r.RegisterComponent<CityButton>("CityButton");
    // The mesh is added only when the library has no "Roof" yet, so a repeated call leaves the
    // present one in place.
    RegisterCityMeshes();
}

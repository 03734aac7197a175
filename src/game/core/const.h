#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/content/template_ref.h"
#include "engine/core/type_registry.h"
#include "engine/math/animation_curve.h"
#include "game/core/singleton_asset.h"
#include "game/core/world_curves.h"

namespace Tarvex::Constants {

// The records of the constants asset. Materials and sprites are held by their content names, so
// the asset file reads the same once the renderer gives those kinds their own types.
namespace Generated {

struct Materials {
    std::vector<std::string> cube;
    std::string AllyMat;
    std::vector<std::string> EnemyMat;
    // One per colour theme; element 0 also marks a renderer as themed.
    std::vector<std::string> ForegroundMats;
    std::vector<std::string> BackgroundMats;
    std::vector<std::string> WaterMats;
    std::string TDPlacingAllowed;
    std::string TDPlacingForbidden;
    std::string TDRangeCircleAllowed;
    std::string TDRangeCircleForbidden;
    std::string Road1Mat;
    std::string Road2Mat;

    static void Describe(engine::Fields<Materials>& f);
};

struct FixedValues {
    // Filled from the game's own list, never from content.
    std::vector<std::string> nicknames;

    static void Describe(engine::Fields<FixedValues>&) {}
};

struct Colors {
    glm::vec4 progressionPanelActive{1, 1, 1, 1};
    glm::vec4 progressionPanelInactive{1, 1, 1, 1};
    glm::vec4 progressionPanelCurrent{1, 1, 1, 1};
    glm::vec4 AllyHealthbar{1, 1, 1, 1};
    glm::vec4 EnemyHealthbar{1, 1, 1, 1};
    glm::vec4 UpgradeEnabledColor{1, 1, 1, 1};
    glm::vec4 UpgradeDisabledColor{1, 1, 1, 1};

    static void Describe(engine::Fields<Colors>& f);
};

struct Meshes {
    static void Describe(engine::Fields<Meshes>&) {}
};

struct Fonts {
    static void Describe(engine::Fields<Fonts>&) {}
};

struct Sprites {
    std::vector<std::string> skinsHelmet;  // by helmet skin index
    std::vector<std::string> flags;
    std::vector<std::string> upgradeSprites;

    static void Describe(engine::Fields<Sprites>& f);
};

struct Curves {
    engine::AnimationCurve linear;
    engine::AnimationCurve buttonXEaseLight;
    engine::AnimationCurve buttonYEaseLight;
    engine::AnimationCurve warpX;
    engine::AnimationCurve warpY;

    static void Describe(engine::Fields<Curves>& f);
};

struct Dialogs {
    std::vector<engine::TemplateRef> dialogs;

    static void Describe(engine::Fields<Dialogs>& f);
};

}  // namespace Generated

// The shared constants asset. The accessors return nullptr while no scene has loaded it.
class Const final : public SingletonAsset<Const> {
public:
    Const();

    Generated::Materials materials;
    Generated::FixedValues fixedValues;
    Generated::Colors colors;
    Generated::Meshes meshes;
    Generated::Fonts fonts;
    Generated::Sprites sprites;
    Generated::Curves curves;
    Generated::Dialogs dialogs;
    WorldCurves worlds;

    static void Describe(engine::Fields<Const>& f);

    static const Generated::Materials* Materials();
    static const Generated::FixedValues* FixedValues();
    static const Generated::Colors* Colors();
    static const Generated::Meshes* Meshes();
    static const Generated::Fonts* Fonts();
    static const Generated::Sprites* Sprites();
    static const Generated::Curves* Curves();
    static const Generated::Dialogs* Dialogs();
    static const WorldCurves* Worlds();

    // The opponent names of the city builder's attack mode.
    static const std::vector<std::string>& Nicknames();
};

}  // namespace Tarvex::Constants

#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"
#include "game/core/const.h"

// Holds the constants asset from a scene: its reference is what has the content load the asset,
// so that Const::Instance() can find it.
class ScriptableReferences final : public engine::Behaviour {
public:
    Tarvex::Constants::Const* _const = nullptr;

    static void Describe(engine::Fields<ScriptableReferences>& f);
};

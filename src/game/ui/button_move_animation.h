#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_registry.h"

// Bobs its object half a unit down and back, once a second each way, for as long as it lives.
class ButtonMoveAnimation final : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ButtonMoveAnimation>&) {}

protected:
    void Start() override;
};

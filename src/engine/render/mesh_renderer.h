#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/field_codecs.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// A colour that may be left unset (content omits it to keep the material's).
template <>
struct FieldCodec<std::optional<glm::vec4>> {
    static void Read(std::optional<glm::vec4>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        glm::vec4 c;
        FieldCodec<glm::vec4>::Read(c, j, ctx);
        out = c;
    }
};

// Draws one mesh at the object's transform. Size scales the unit primitive (box edges, diameter
// and height); models are composed from child objects with their own renderers.
class MeshRenderer final : public Behaviour {
public:
    MeshKind Kind = MeshKind::Box;
    std::string MeshName;  // for MeshKind::Named
    glm::vec3 Size{1, 1, 1};
    int Segments = 8;  // around round primitives; low by design
    Material* SharedMaterial = nullptr;

    static void Describe(Fields<MeshRenderer>& f);

    // The override if one is set, else the material's colour.
    glm::vec4 Color() const;
    void SetColor(const glm::vec4& c) { color_ = c; }
    void ClearColor() { color_.reset(); }
    bool HasColorOverride() const { return color_.has_value(); }
    const Material& EffectiveMaterial() const {
        return SharedMaterial ? *SharedMaterial : Material::Default();
    }
    // Null for a named mesh nobody added.
    const Mesh* ResolveMesh() const;

private:
    std::optional<glm::vec4> color_;
};

}  // namespace engine

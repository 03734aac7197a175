/*
 * Draws particles, lines and range circles from two CPU-side lists that are rebuilt by Clear and
 * then Collect. Collect turns each particle into one instance record, and each line and circle
 * into loose world-space triangles with a colour per vertex. Draw uploads both lists whole and
 * makes at most one call for each, so the cost in calls does not grow with the number of objects.
 * Collect only appends, so without Clear the previous contents are drawn again. The constructor,
 * Draw and the destructor all need a current GL context.
 */
#include "engine/render/internal/effects_pass.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/circle_renderer.h"
#include "engine/render/frame_view.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"

namespace engine {

namespace {

// The corners run from -0.5 to 0.5, so the w of aCenterSize is the full width of the quad in world
// units. Offsetting along the camera's right and up keeps it facing the viewer.
const char* PARTICLE_VERTEX = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
    vCorner = aCorner;
    vColor = aColor;
}
)";

// 0.25 is 0.5 squared: the quad is cut to the circle that just fits inside it, and the corners are
// discarded.
const char* PARTICLE_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
    if (dot(vCorner, vCorner) > 0.25) discard;
    oColor = vColor;
}
)";

const char* COLOR_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
}
)";

const char* COLOR_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// Rings and lines sit a hair above the ground they are drawn on.
constexpr float LIFT = 0.02f;

}  // namespace

EffectsPass::EffectsPass()
    : particleShader_(PARTICLE_VERTEX, PARTICLE_FRAGMENT), colorShader_(COLOR_VERTEX, COLOR_FRAGMENT) {
    // The order is that of a triangle strip: bottom left, bottom right, top left, top right.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &cornerBuffer_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // Divisor 1 advances these attributes once per particle, while the corner attribute advances
    // per vertex. Attribute 1 starts at byte 0 of the record and attribute 2 at byte 16, right
    // after the first vec4.
    for (GLuint a = 1; a <= 2; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<void*>((a - 1) * sizeof(glm::vec4)));
    }
    glGenVertexArrays(1, &colorVao_);
    glGenBuffers(1, &colorBuffer_);
    glBindVertexArray(colorVao_);
    glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_);
    // These layouts are recorded in colorVao_ along with the buffer bound at the time, so drawing
    // later needs just the vertex array.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
}

EffectsPass::~EffectsPass() {
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteVertexArrays(1, &colorVao_);
    const GLuint buffers[] = {cornerBuffer_, particleBuffer_, colorBuffer_};
    glDeleteBuffers(3, buffers);
}

void EffectsPass::Clear() {
    particles_.clear();
    triangles_.clear();
}

void EffectsPass::Collect(const Scene& scene) {
    for (ParticleSystem* ps : scene.FindObjectsOfType<ParticleSystem>()) {
        // Systems marked DrawnOnCanvas are left out of the world's particles.
        if (!ps->IsActiveAndEnabled() || ps->DrawnOnCanvas) continue;
        for (const Particle& p : ps->Particles())
            particles_.push_back({glm::vec4(p.position, ps->SizeAt(p)), ps->ColorAt(p)});
    }
    for (LineRenderer* line : scene.FindObjectsOfType<LineRenderer>())
        if (line->IsActiveAndEnabled()) AddRibbon(line->WorldPoints(), line->Loop, line->Width, line->Color);
    for (CircleRenderer* circle : scene.FindObjectsOfType<CircleRenderer>()) {
        if (!circle->IsActiveAndEnabled()) continue;
        // The width is centred on the radius: radius 1 and width 0.08 give a ring from 0.96 to
        // 1.04.
        const Mesh ring = Mesh::Ring(circle->Radius - circle->Width * 0.5f,
                                     circle->Radius + circle->Width * 0.5f, circle->Segments);
        const Transform& t = circle->transform();
        // The ring's vertices are read as consecutive triples, one triangle each. The lift is
        // added after the transform, so it stays 0.02 world units upward however the object is
        // turned or scaled.
        for (size_t i = 0; i + 2 < ring.vertices.size(); i += 3)
            AddTriangle(t.TransformPoint(ring.vertices[i].position) + glm::vec3(0, LIFT, 0),
                        t.TransformPoint(ring.vertices[i + 1].position) + glm::vec3(0, LIFT, 0),
                        t.TransformPoint(ring.vertices[i + 2].position) + glm::vec3(0, LIFT, 0),
                        circle->Color);
    }
}

void EffectsPass::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec4& color) {
    triangles_.push_back({a, color});
    triangles_.push_back({b, color});
    triangles_.push_back({c, color});
}

// Builds a flat strip from one separate quad per segment, with no joint geometry where segments
// meet. Fewer than two points draw nothing.
void EffectsPass::AddRibbon(const std::vector<glm::vec3>& points, bool loop, float width,
                            const glm::vec4& color) {
    const size_t n = points.size();
    if (n < 2) return;
    // Four points make three segments when open and four when looped; the modulo below then joins
    // point 3 back to point 0.
    const size_t segments = loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const glm::vec3 a = points[i] + glm::vec3(0, LIFT, 0),
                        b = points[(i + 1) % n] + glm::vec3(0, LIFT, 0);
        // The cross product with up gives a horizontal direction square to the segment, so the
        // ribbon lies flat.
        glm::vec3 side = glm::cross(b - a, glm::vec3(0, 1, 0));
        // A vertical segment, or two equal points, gives a zero cross product that cannot be
        // normalised, so the X axis stands in.
        if (glm::dot(side, side) < 1e-12f) side = glm::vec3(1, 0, 0);
        side = glm::normalize(side) * (width * 0.5f);
        AddTriangle(a - side, b - side, b + side, color);
        AddTriangle(a - side, b + side, a + side, color);
    }
}

int EffectsPass::DrawParticles(const FrameView& view) {
    if (particles_.empty()) return 0;
    particleShader_.Use();
    glUniformMatrix4fv(particleShader_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(particleShader_.Uniform("uRight"), 1, glm::value_ptr(view.cameraRight));
    glUniform3fv(particleShader_.Uniform("uUp"), 1, glm::value_ptr(view.cameraUp));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    // The whole buffer is respecified on each draw, so its size follows the particle count and
    // needs no capacity bookkeeping.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particles_.size() * sizeof(ParticleInstance)), particles_.data(),
                 GL_STREAM_DRAW);
    // Soft effects must not punch holes in each other's depth.
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(particles_.size()));
    // The mask must be on again afterwards: it also governs glClear, so the next depth clear would
    // otherwise do nothing.
    glDepthMask(GL_TRUE);
    return 1;
}

int EffectsPass::DrawTriangles(const FrameView& view) {
    if (triangles_.empty()) return 0;
    colorShader_.Use();
    glUniformMatrix4fv(colorShader_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glBindVertexArray(colorVao_);
    glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(triangles_.size() * sizeof(ColorVertex)), triangles_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(triangles_.size()));
    return 1;
}

int EffectsPass::Draw(const FrameView& view) {
    // Ribbons and billboards are seen from either side.
    glDisable(GL_CULL_FACE);
    const int calls = DrawTriangles(view) + DrawParticles(view);
    // Culling is switched on here whatever its state was before Draw, so callers have to expect it
    // enabled.
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine

// Codecs declared in field_codecs.h whose bodies need more than the header should pull in.
#include <cctype>
#include <cstdlib>

#include "engine/core/field_codecs.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/easing.h"

namespace engine {
namespace {

// Takes "#" with six or eight hex digits and leaves `out` untouched when the text does not fit.
bool ParseHexColour(const std::string& s, glm::vec4& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Every digit is checked up front because strtoul would quietly stop at a bad one. The cast is
    // needed since isxdigit is undefined for negative char values.
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    // Set before the loop, so six digits give an opaque colour and eight digits overwrite it.
    out.a = 1.0f;
    // For "#ff8000" the pairs start at 1, 3 and 5, giving 1.0, 128/255 (about 0.5) and 0; the next
    // start, 7, equals the size and ends the loop.
    for (size_t c = 0; 1 + 2 * c < s.size(); ++c)
        out[int(c)] = float(std::strtoul(s.substr(1 + 2 * c, 2).c_str(), nullptr, 16)) / 255.0f;
    return true;
}

float Number(const nlohmann::json& j, LoadContext& ctx, const char* what) {
    if (!j.is_number()) ctx.Fail(std::string("expected numbers in ") + what + ", got " + j.dump());
    return NumberAs<float>(j, ctx);
}

}  // namespace

void FieldCodec<glm::vec4>::Read(glm::vec4& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        if (!ParseHexColour(j.get<std::string>(), out))
            ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + j.dump());
        return;
    }
    if (!j.is_array() || j.size() != 4)
        ctx.Fail("expected a list of 4 numbers or \"#rrggbb\", got " + j.dump());
    for (int i = 0; i < 4; ++i) out[i] = Number(j[size_t(i)], ctx, "the list");
}

void FieldCodec<glm::quat>::Read(glm::quat& out, const nlohmann::json& j, LoadContext& ctx) {
    glm::vec3 degrees{0.0f};
    FieldCodec<glm::vec3>::Read(degrees, j, ctx);
    out = QuatFromEuler(degrees);
}

// A value that is not a string and a name that ParseEase does not know both end as an empty
// optional, so they share one message.
void FieldCodec<Ease>::Read(Ease& out, const nlohmann::json& j, LoadContext& ctx) {
    const std::optional<Ease> ease = j.is_string() ? ParseEase(j.get<std::string>()) : std::nullopt;
    if (!ease) ctx.Fail("expected the name of an ease, got " + j.dump());
    out = *ease;
}

// Keys go into a local curve that must pass Validate before it is assigned, so a failed read
// leaves `out` as it was.
void FieldCodec<AnimationCurve>::Read(AnimationCurve& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of keys [time, value], got " + j.dump());
    std::vector<AnimationCurve::Key> keys;
    for (const auto& k : j) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            ctx.Fail("expected a key [time, value] or [time, value, inTangent, outTangent], got " + k.dump());
        AnimationCurve::Key key{Number(k[0], ctx, "a key"), Number(k[1], ctx, "a key")};
        // Tangents come as a pair or not at all: [0, 1] leaves hasTangents alone, [0, 1, 0, 2]
        // sets in 0 and out 2, and a key of three numbers has already been refused.
        if (k.size() == 4) {
            key.inTangent = Number(k[2], ctx, "a key");
            key.outTangent = Number(k[3], ctx, "a key");
            key.hasTangents = true;
        }
        keys.push_back(key);
    }
    AnimationCurve curve(std::move(keys));
    std::string why;
    if (!curve.Validate(&why)) ctx.Fail(why);
    out = std::move(curve);
}

}  // namespace engine

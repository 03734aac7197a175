/*
 * Makes copies of a named template through the current Content, and reads such a name from JSON,
 * where null means no template.
 */
#include "engine/content/template_ref.h"

#include "engine/content/content.h"
#include "engine/core/field_codecs.h"

namespace engine {

GameObject* TemplateRef::Instantiate(Transform* parent, bool active) const {
    if (!IsSet()) return nullptr;
    return Content::Current().Instantiate(name_, parent, active);
}

void FieldCodec<TemplateRef>::Read(TemplateRef& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out = TemplateRef();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a template name, got " + j.dump());
    const std::string name = j.get<std::string>();
    // Checking the name at load reports a misspelling with its place in the content instead of at
    // the first Instantiate.
    if (!ctx.HasTemplate(name)) ctx.Fail("unknown template \"" + name + "\"");
    out = TemplateRef(name);
}

}  // namespace engine

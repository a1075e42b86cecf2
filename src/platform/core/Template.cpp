/*
 * Reads a template field from JSON: a path string is loaded at once, and null leaves the reference
 * empty.
 */
#include "platform/core/Template.h"

#include "platform/core/Resources.h"

namespace pulp {

void Codec<TemplateRef>::Read(const Json& j, TemplateRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a template path, got " + JsonTypeName(j));
    // Write gives this path back, so it is kept beside the loaded template.
    v.path = j.get<std::string>();
    if (!ctx.resources) ctx.Fail("no resources to load template \"" + v.path + "\" from");
    try {
        v.loaded = ctx.resources->LoadTemplate(v.path);
    } catch (const ContentError& e) {
        ctx.Fail(std::string("cannot load template: ") + e.what());
    }
}

}  // namespace pulp

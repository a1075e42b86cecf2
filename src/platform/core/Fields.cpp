#include "platform/core/Fields.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace pulp {

std::string JsonTypeName(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

namespace {
Object* Lookup(const LoadContext& ctx, const std::string& path) {
    if (ctx.root) return ctx.root->Find(path);
    if (ctx.scene) return ctx.scene->Find(path);
    return nullptr;
}
}  // namespace

void ResolveObjectPath(const Json& j, LoadContext& ctx, std::function<void(Object*, const LoadContext&)> assign) {
    if (j.is_null()) {
        assign(nullptr, ctx);
        return;
    }
    if (!j.is_string()) ctx.Fail("expected an object path, got " + JsonTypeName(j));
    LoadContext at = ctx;
    at.deferred = nullptr;
    auto resolve = [at, path = j.get<std::string>(), assign = std::move(assign)]() {
        Object* found = Lookup(at, path);
        if (!found) at.Fail("no object at path \"" + path + "\"");
        assign(found, at);
    };
    if (ctx.deferred)
        ctx.deferred->push_back(std::move(resolve));
    else
        resolve();
}

void Codec<Object*>::Read(const Json& j, Object*& v, LoadContext& ctx) {
    Object** slot = &v;
    ResolveObjectPath(j, ctx, [slot](Object* o, const LoadContext&) { *slot = o; });
}

Json Codec<Object*>::Write(Object* const& v) { return v ? Json(v->Path()) : Json(); }

}  // namespace pulp

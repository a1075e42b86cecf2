/*
 * Turns object paths in content into pointers. A path is checked for type as soon as it is read,
 * then its lookup either runs at once or, when the context has a deferred list, waits there under
 * the address of the field it will write. Whoever owns that list calls RunAll once the tree is
 * built, while those fields are still at the same addresses.
 */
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
// A root takes precedence: when it lacks the path, the scene is not tried.
Object* Lookup(const LoadContext& ctx, const std::string& path) {
    if (ctx.root) return ctx.root->Find(path);
    if (ctx.scene) return ctx.scene->Find(path);
    return nullptr;
}
}  // namespace

void PendingReferences::Add(const void* slot, std::function<void()> resolve) {
    Cancel(slot);
    bySlot_[slot] = entries_.size();
    entries_.push_back({std::move(resolve)});
}

void PendingReferences::Cancel(const void* begin, const void* end) {
    auto it = bySlot_.lower_bound(begin);
    while (it != bySlot_.end() && std::less<const void*>()(it->first, end)) {
        // Entries are flagged, not erased, because bySlot_ holds indexes into entries_.
        entries_[it->second].cancelled = true;
        it = bySlot_.erase(it);
    }
}

void PendingReferences::RunAll() {
    // Index loop over a list that no resolve extends; each runs at most once.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].cancelled) continue;
        // Set before the call, so an entry whose resolve throws is not run again.
        entries_[i].cancelled = true;
        entries_[i].resolve();
    }
    entries_.clear();
    bySlot_.clear();
}

void ResolveObjectPath(const Json& j, LoadContext& ctx, const void* slot,
                       std::function<void(Object*, const LoadContext&)> assign) {
    // A new value for the field replaces whatever was still waiting to be written there.
    if (ctx.deferred) ctx.deferred->Cancel(slot);
    if (j.is_null()) {
        assign(nullptr, ctx);
        return;
    }
    if (!j.is_string()) ctx.Fail("expected an object path, got " + JsonTypeName(j));
    // A copy, since the caller's Step guards shorten ctx.path before a deferred resolve runs.
    // Without a deferred list, reads made through it resolve at once.
    LoadContext at = ctx;
    at.deferred = nullptr;
    auto resolve = [at, path = j.get<std::string>(), assign = std::move(assign)]() {
        Object* found = Lookup(at, path);
        if (!found) at.Fail("no object at path \"" + path + "\"");
        assign(found, at);
    };
    if (ctx.deferred)
        ctx.deferred->Add(slot, std::move(resolve));
    else
        resolve();
}

void Codec<Object*>::Read(const Json& j, Object*& v, LoadContext& ctx) {
    Object** slot = &v;
    ResolveObjectPath(j, ctx, slot, [slot](Object* o, const LoadContext&) { *slot = o; });
}

Json Codec<Object*>::Write(Object* const& v) { return v ? Json(v->Path()) : Json(); }

}  // namespace pulp

/*
 * Holds the process-wide table from class name to factory, filled by registrars and read when a
 * controller's callback entries are turned into instances.
 */
#include "platform/animation/StateCallback.h"

#include <map>

namespace pulp {
namespace {
// A function-local static is built on first use, so registrars running during static
// initialization in other source files find it ready.
std::map<std::string, StateCallbackRegistry::Entry, std::less<>>& Registry() {
    static std::map<std::string, StateCallbackRegistry::Entry, std::less<>> registry;
    return registry;
}
}  // namespace

const StateCallbackRegistry::Entry* StateCallbackRegistry::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

void StateCallbackRegistry::Add(Entry entry) {
    // The name is copied first because entry is moved in the same call; adding a name again
    // replaces the earlier factory.
    std::string name = entry.name;
    Registry().insert_or_assign(std::move(name), std::move(entry));
}

std::vector<std::string> StateCallbackRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Registry()) names.push_back(name);
    return names;
}

std::unique_ptr<StateCallback> StateCallbackRegistry::Create(const Json& json, LoadContext& ctx) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        ctx.Fail("a state callback needs a \"type\" name");
    const std::string type = json["type"].get<std::string>();
    const Entry* entry = Find(type);
    if (!entry) {
        LoadContext::Step step(ctx, "type");
        // Fail must not return here, as entry is null and is dereferenced next.
        ctx.Fail("unknown state callback class \"" + type + "\"");
    }
    std::unique_ptr<StateCallback> callback = entry->make();
    ReadFields(json, *callback, ctx, {"type"});
    return callback;
}

}  // namespace pulp

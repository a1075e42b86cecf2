/*
 * Passes a component's requests on to the scene and engine its object belongs to, and keeps the
 * program's table of component types by name. The accessors go through object_, which is null
 * during construction, so a component's constructor must not use them. Timed calls and routines
 * are filed under the component's own pointer, which is also what cancels them.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace pulp {

Component::~Component() = default;

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }
const Time& Component::time() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }
Input& Component::input() const { return engine().input(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    // A destroyed component's calls would run after it is freed.
    if (object_->destroyed()) return;
    // Scheduled by absolute game time: a delay of 0.5 at time 10 is due at 10.5. The zero stands
    // where InvokeRepeating passes its rate.
    scene().timedCalls().Schedule(this, std::move(name), time().time + delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call) {
    if (object_->destroyed()) return;
    scene().timedCalls().Schedule(this, std::move(name), time().time + delay, rate, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { scene().timedCalls().Cancel(this, name); }
void Component::CancelInvoke() { scene().timedCalls().CancelAll(this); }
bool Component::IsInvoking(std::string_view name) const { return object_->scene().timedCalls().IsPending(this, name); }

void Component::StartRoutine(Routine routine) {
    // A hidden object runs no routines, as it runs no frame hooks.
    if (!object_->activeInHierarchy()) return;
    // Only the object's activity is checked, so a disabled component can still start a routine.
    scene().routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() { scene().routines().StopAll(this); }

std::string ComponentObjectPath(const Component* component) { return component->object().Path(); }
std::string ObjectName(const Object* object) { return object->name(); }

namespace {
std::map<std::string, ComponentRegistry::Entry, std::less<>>& Registry() {
    // Created on first use, because registrars are static objects in different source files and
    // may run before a plain global here was constructed.
    static std::map<std::string, ComponentRegistry::Entry, std::less<>> registry;
    return registry;
}
}  // namespace

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

void ComponentRegistry::Add(Entry entry) {
    // The key is a copy, so the stored entry keeps its name as well. Adding a name again replaces
    // the earlier entry.
    std::string name = entry.name;
    Registry().insert_or_assign(std::move(name), std::move(entry));
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Registry()) names.push_back(name);
    return names;
}

}  // namespace pulp

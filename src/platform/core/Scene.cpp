/*
 * Holds a scene's objects and components from building to destruction and calls their hooks in a
 * fixed order. JSON nodes pass through BuildNode and ApplyNodeKeys with hooks held back; Finish
 * then runs OnCreate and activation, or Abandon removes a build that threw. FixedSteps and the Run
 * methods are separate steps of a frame, each run by the caller. Destroy only marks and unlinks an
 * object, and FlushDestroyed later calls OnDestroy and frees it, so raw pointers stay usable in
 * between.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/io/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"

namespace pulp {

// The objects of one template instantiation while it is being built.
struct Scene::Building {
    // In creation order, nested templates included. A parent is created before its children, and
    // Finish relies on that to run OnCreate parents first.
    std::vector<Object*> objects;
    // References waiting for their targets; they run once the whole tree exists, so one may point
    // at an object built later.
    PendingReferences deferred;
};

namespace {
// Children and nested templates together: each level is a recursion of the
// builder, so a file nesting thousands deep would otherwise exhaust the stack.
// The deepest content (a fighter's figure in a level) is far below this.
constexpr int kMaxNestingDepth = 64;

int DepthOf(const Object* o) {
    int d = 0;
    for (; o->parent(); o = o->parent()) ++d;
    return d;
}
}  // namespace

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), serial_(engine.NextSceneSerial()), name_(std::move(name)), routines_(engine.time()) {}

Scene::~Scene() {
    // Nothing new is destroyed or scheduled while everything goes.
    tearingDown_ = true;
    // Coroutines go first, while the components that own them are still alive.
    routines_.Clear();
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        for (auto& c : (*it)->components_)
            if (c->created_) {
                timedCalls_.CancelAll(c.get());
                c->OnDestroy();
            }
    // Objects go before systems, so component destructors run while the systems still exist.
    objects_.clear();
    systems_.clear();
}

// The object is owned by objects_ through a unique_ptr, so the returned pointer stays valid when
// that vector grows. It joins either its parent's children or roots_, never both, and takes over
// the parent's activity.
Object* Scene::CreateObject(std::string name, Object* parent) {
    ++membersVersion_;
    objects_.push_back(std::make_unique<Object>(*this, std::move(name), nextId_++));
    Object* o = objects_.back().get();
    byId_[o->id()] = o;
    o->parent_ = parent;
    o->cacheable_ = !parent || parent->cacheable_;
    if (parent) {
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(o);
    }
    return o;
}

void Scene::OnComponentAdded(Component* c) {
    ++membersVersion_;
    // The frame lists must not change while Iterate walks one, so the component is parked in
    // added_ and joins them when that pass ends.
    if (iterating_)
        added_.push_back(c);
    else {
        if (c->hooks_ & kHookFrame) frameList_.push_back(c);
        if (c->hooks_ & kHookLateFrame) lateList_.push_back(c);
    }
    // During a build the fields are not read yet; Finish calls OnCreate later.
    if (c->object_->building_) return;
    // Added by code to a live object: it is created at once.
    c->created_ = true;
    c->OnCreate();
    NotifyActivation(c->object_);
}

// Compares each component's last notified state with its object's current one, so calling this
// again without a change does nothing. The flags are set before the hooks run, so a hook that
// leads back here does not trigger the same notification twice. OnFirstActive is only queued here
// and comes from RunFirstActive, after OnActivate.
void Scene::NotifyActivation(Object* o) {
    // Index loop: a hook may add components to this object.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (!c->created_) continue;
        const bool active = o->activeInHierarchy_;
        if (active && !c->activeNotified_) {
            c->activeNotified_ = true;
            if (!c->firstActiveDone_ && !c->firstActivePending_) {
                c->firstActivePending_ = true;
                firstActivePending_.push_back(c);
            }
            c->OnActivate();
        } else if (!active && c->activeNotified_) {
            c->activeNotified_ = false;
            // Deactivation ends the component's routines for good; they do not continue on
            // reactivation. Its timed calls are left alone here.
            routines_.StopAll(c);
            c->OnDeactivate();
        }
    }
}

// ---- templates ----

Object* Scene::Instantiate(std::string_view templatePath, const Vec3& position, const Quat& rotation, Object* parent) {
    auto t = engine_.resources().LoadTemplate(templatePath);
    return Instantiate(*t, position, rotation, parent);
}

Object* Scene::Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Object* parent) {
    Building b;
    LoadContext ctx;
    ctx.resources = &engine_.resources();
    ctx.file = t.path();
    ctx.scene = this;
    ctx.deferred = &b.deferred;
    Object* root = nullptr;
    try {
        root = BuildNode(t.json(), ctx, parent, b, 0, true);
        b.deferred.RunAll();
    } catch (...) {
        Abandon(b);
        throw;
    }
    // Replaces any position and rotation the template gave its root, and happens before Finish so
    // that OnCreate already sees the final placement.
    root->SetPosition(position);
    root->SetRotation(rotation);
    Finish(b);
    return root;
}

void Scene::LoadObjects(const Json& objects, const std::string& file) {
    // One Building serves the whole array, so references may cross between its objects, and an
    // error in the last object removes the earlier ones too.
    Building b;
    LoadContext ctx;
    ctx.resources = &engine_.resources();
    ctx.file = file;
    ctx.scene = this;
    ctx.deferred = &b.deferred;
    LoadContext::Step step(ctx, "objects");
    if (!objects.is_array()) ctx.Fail("expected an array of objects");
    try {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            LoadContext::Step item(ctx, i);
            BuildNode(objects[i], ctx, nullptr, b, 0, false);
        }
        b.deferred.RunAll();
    } catch (...) {
        Abandon(b);
        throw;
    }
    Finish(b);
}

// Returns the node's object, fully built but with no hooks run. A node with "template" builds that
// template first and then applies its own keys to the same object: if the template says "name":
// "A" and the node says "name": "B", the result is B, while components and children add to the
// template's own.
Object* Scene::BuildNode(const Json& node, LoadContext& ctx, Object* parent, Building& b, int depth,
                         bool templateRoot) {
    if (!node.is_object()) ctx.Fail("expected an object node, got " + JsonTypeName(node));
    // The top node has depth 0, so depth 64 still builds and 65 fails. A template that contains
    // itself gains at least one level per round and ends here.
    if (depth > kMaxNestingDepth)
        ctx.Fail("objects and templates nest too deeply (more than " + std::to_string(kMaxNestingDepth) +
                 " levels; a template that contains itself?)");
    Object* o = nullptr;
    if (auto it = node.find("template"); it != node.end()) {
        LoadContext::Step step(ctx, "template");
        if (!it->is_string()) ctx.Fail("expected a template path");
        std::shared_ptr<const Template> inner;
        try {
            inner = engine_.resources().LoadTemplate(it->get<std::string>());
        } catch (const ContentError& e) {
            ctx.Fail(std::string("cannot load template: ") + e.what());
        }
        // Errors inside the nested template should name its own file and a path starting there.
        // Its root is cleared because the recursive call sets it to the object it creates.
        LoadContext innerCtx = ctx;
        innerCtx.file = inner->path();
        innerCtx.path.clear();
        innerCtx.root = nullptr;
        o = BuildNode(inner->json(), innerCtx, parent, b, depth + 1, true);
    } else {
        o = CreateObject("Object", parent);
        o->building_ = true;
        b.objects.push_back(o);
    }
    // Paths inside a template start at its root object.
    LoadContext nodeCtx = ctx;
    if (templateRoot) nodeCtx.root = o;
    ApplyNodeKeys(node, nodeCtx, o, b, depth);
    return o;
}

// Applies one node's keys to its object in a fixed order, whatever their order in the file. Absent
// keys leave the object as it is, which preserves what a nested template has already set.
void Scene::ApplyNodeKeys(const Json& node, LoadContext& ctx, Object* o, Building& b, int depth) {
    static constexpr std::string_view kKeys[] = {"template", "name", "layer",      "active",   "position",
                                                 "rotation", "scale", "components", "children", "fields", "comment"};
    // Checked before anything is applied, so a misspelt key is an error and not a setting silently
    // ignored.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys)) {
            LoadContext::Step step(ctx, it.key());
            ctx.Fail("unknown key \"" + it.key() + "\"");
        }
    auto read = [&](const char* key, auto& value) {
        if (auto it = node.find(key); it != node.end()) {
            LoadContext::Step step(ctx, key);
            Codec<std::decay_t<decltype(value)>>::Read(*it, value, ctx);
            return true;
        }
        return false;
    };
    std::string name;
    if (read("name", name)) o->name_ = name;
    if (auto it = node.find("layer"); it != node.end()) {
        LoadContext::Step step(ctx, "layer");
        // Anything but a string becomes -1 and fails in the same way as an unknown name.
        const int layer = it->is_string() ? NameToLayer(it->get<std::string>()) : -1;
        if (layer < 0) ctx.Fail("unknown layer " + it->dump());
        o->layer_ = layer;
    }
    bool active = true;
    if (read("active", active)) o->activeSelf_ = active;
    Vec3 v(0.0f);
    if (read("position", v)) o->localPosition_ = v;
    if (read("rotation", v)) o->localRotation_ = QuatFromEuler(v);
    if (read("scale", v)) o->localScale_ = v;
    // The transform fields above were written directly, so world values cached from the old ones
    // have to go.
    o->DropWorldCache();

    if (auto it = node.find("components"); it != node.end()) {
        LoadContext::Step step(ctx, "components");
        if (!it->is_array()) ctx.Fail("expected an array of components");
        for (std::size_t i = 0; i < it->size(); ++i) {
            LoadContext::Step item(ctx, i);
            const Json& cj = (*it)[i];
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                ctx.Fail("a component needs a \"type\" name");
            const std::string type = cj["type"].get<std::string>();
            const auto* entry = ComponentRegistry::Find(type);
            if (!entry) ctx.Fail("unknown component type \"" + type + "\"");
            Component* c = o->AddComponent(entry->make(), entry->hooks);
            // "type" only selects the class, so it is excluded from the keys matched against
            // fields.
            ReadFields(cj, *c, ctx, {"type"});
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        LoadContext::Step step(ctx, "children");
        if (!it->is_array()) ctx.Fail("expected an array of child objects");
        for (std::size_t i = 0; i < it->size(); ++i) {
            LoadContext::Step item(ctx, i);
            BuildNode((*it)[i], ctx, o, b, depth + 1, false);
        }
    }
    // Comes last so that overrides can reach the components and children added just above as well
    // as those from a nested template.
    if (auto it = node.find("fields"); it != node.end()) {
        LoadContext::Step step(ctx, "fields");
        if (!it->is_object()) ctx.Fail("expected an object of \"Object/Component.field\": value");
        for (auto f = it->begin(); f != it->end(); ++f) {
            LoadContext::Step fieldStep(ctx, f.key());
            const std::string& key = f.key();
            // The last slash ends the object path and the first dot after it ends the component
            // name. "Body/Arm/Sprite.color.r" gives object "Body/Arm", component "Sprite" and
            // field "color.r"; "Sprite.color" has an empty object path.
            const auto slash = key.rfind('/');
            const std::string objectPath = slash == std::string::npos ? "" : key.substr(0, slash);
            const std::string rest = slash == std::string::npos ? key : key.substr(slash + 1);
            const auto dot = rest.find('.');
            if (dot == std::string::npos) ctx.Fail("expected \"Component.field\"");
            Object* target = o->Find(objectPath);
            if (!target) ctx.Fail("no object at path \"" + objectPath + "\"");
            Component* c = target->GetComponentByTypeName(rest.substr(0, dot));
            if (!c) ctx.Fail("object \"" + target->name() + "\" has no " + rest.substr(0, dot));
            const auto field = FindFieldPath(*c, rest.substr(dot + 1));
            if (!field) ctx.Fail("unknown field \"" + rest.substr(dot + 1) + "\"");
            // References in overrides are paths from the overridden object.
            LoadContext at = ctx;
            at.root = o;
            field->Read(*f, at);
        }
    }
}

void Scene::Finish(Building& b) {
    // Activity of the new trees, then creation hooks parents first, then activation.
    auto settle = [](auto& self, Object* o, bool parentActive) -> void {
        o->activeInHierarchy_ = parentActive && o->activeSelf_;
        for (Object* c : o->children_) self(self, c, o->activeInHierarchy_);
    };
    // Starts only at the tops of the new trees, whose parent is absent or was there before; the
    // recursion covers the rest. It needs the building_ flags, so they are cleared afterwards.
    for (Object* o : b.objects)
        if (!o->parent_ || !o->parent_->building_) settle(settle, o, o->parent_ ? o->parent_->activeInHierarchy_ : true);
    // Cleared on all objects before the first hook, so a component that a hook adds to any of them
    // is created at once. The created_ test below then keeps it from getting a second OnCreate.
    for (Object* o : b.objects) o->building_ = false;
    for (Object* o : b.objects)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->created_) continue;
            c->created_ = true;
            c->OnCreate();
        }
    // A separate pass, so every OnCreate of the build has run before this activates anything. A
    // hook may have destroyed an object meanwhile, hence the test.
    for (Object* o : b.objects)
        if (!o->destroyed_) NotifyActivation(o);
}

void Scene::Abandon(Building& b) {
    // Nothing of a failed build stays in the scene; no hook ever ran for it.
    auto isPart = [&](const Object* o) { return std::find(b.objects.begin(), b.objects.end(), o) != b.objects.end(); };
    for (Object* o : b.objects) {
        // Only links from outside the build need undoing, namely a surviving parent's child list
        // and the roots; links between abandoned objects vanish with them.
        if (o->parent_ && !isPart(o->parent_)) std::erase(o->parent_->children_, o);
        if (!o->parent_) std::erase(roots_, o);
        for (auto& c : o->components_) {
            std::erase(frameList_, c.get());
            std::erase(lateList_, c.get());
            std::erase(added_, c.get());
        }
    }
    // Must precede the erase from objects_, which frees the objects whose ids are read here.
    for (Object* o : b.objects) byId_.erase(o->id());
    ++membersVersion_;
    std::erase_if(objects_, [&](const std::unique_ptr<Object>& o) { return isPart(o.get()); });
}

// ---- lookup ----

Object* Scene::Find(std::string_view pathOrName) const {
    const auto slash = pathOrName.find('/');
    const std::string_view first = pathOrName.substr(0, slash);
    for (const auto& o : objects_) {
        if (o->destroyed_ || o->name_ != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Object* found = o->Find(pathOrName.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* Scene::Resolve(const ObjectHandle& handle) const {
    // Object ids are counted per scene, so the serial keeps a handle from another scene from
    // hitting an unrelated object with the same id.
    if (handle.scene != serial_) return nullptr;
    const auto it = byId_.find(handle.object);
    return it == byId_.end() || it->second->destroyed_ ? nullptr : it->second;
}

ObjectHandle Scene::HandleOf(const Object* object) const {
    return object ? ObjectHandle{serial_, object->id()} : ObjectHandle{};
}

std::vector<Object*> Scene::AllObjects() const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_) out.push_back(o.get());
    return out;
}

void Scene::Destroy(Object* o) {
    if (!o || o->destroyed_ || tearingDown_) return;
    // Children first, then the object itself.
    std::vector<Object*> children = o->children_;
    for (Object* c : children) Destroy(c);
    for (auto& c : o->components_) {
        timedCalls_.CancelAll(c.get());
        routines_.StopAll(c.get());
    }
    // Set before the hooks below, so an OnDeactivate that destroys this object again returns at
    // once.
    o->destroyed_ = true;
    ++membersVersion_;
    o->UpdateCacheable();
    if (o->activeInHierarchy_) {
        o->activeInHierarchy_ = false;
        NotifyActivation(o);
    }
    if (o->parent_)
        std::erase(o->parent_->children_, o);
    else
        std::erase(roots_, o);
    anyDestroyed_ = true;
}

// Frees what Destroy has marked. It deletes components and shrinks the frame lists, so it must not
// run from inside a hook or an Iterate pass.
void Scene::FlushDestroyed() {
    // An OnDestroy may destroy more objects: repeat until a pass finds none,
    // so every destroyed object gets its OnDestroy and leaves every list.
    bool any = false;
    while (anyDestroyed_) {
        anyDestroyed_ = false;
        any = true;
        // Collected first because an OnDestroy may create objects and so reallocate objects_
        // during the walk.
        std::vector<Object*> batch;
        for (const auto& o : objects_)
            if (o->destroyed_ && !o->destroyNotified_) batch.push_back(o.get());
        for (Object* o : batch) {
            o->destroyNotified_ = true;
            // Index loop: components are never removed, but a hook may add one.
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->created_) c->OnDestroy();
            }
        }
    }
    if (!any) return;
    std::vector<Component*> gone;
    for (const auto& o : objects_)
        if (o->destroyed_) {
            byId_.erase(o->id());
            for (auto& c : o->components_) {
                // Whatever an OnDestroy scheduled for itself goes with it.
                timedCalls_.CancelAll(c.get());
                routines_.StopAll(c.get());
                gone.push_back(c.get());
            }
        }
    // Sorted so that each list entry is looked up by binary search. The lists are purged while the
    // components still exist; freeing the objects comes after.
    std::sort(gone.begin(), gone.end());
    auto isGone = [&](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); };
    std::erase_if(frameList_, isGone);
    std::erase_if(lateList_, isGone);
    std::erase_if(added_, isGone);
    std::erase_if(firstActivePending_, isGone);
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
    ++membersVersion_;
}

// ---- the frame ----

void Scene::FlushAdded() {
    for (Component* c : added_) {
        if (c->hooks_ & kHookFrame) frameList_.push_back(c);
        if (c->hooks_ & kHookLateFrame) lateList_.push_back(c);
    }
    added_.clear();
}

template <class F>
void Scene::Iterate(std::vector<Component*>& list, F&& f) {
    iterating_ = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        const Object* o = c->object_;
        // Tested just before each call, so a component that an earlier one disabled or deactivated
        // is skipped in the same pass. One whose OnFirstActive has not run yet waits too.
        if (!o->activeInHierarchy_ || !c->enabled_ || !c->firstActiveDone_) continue;
        f(c);
    }
    iterating_ = false;
    FlushAdded();
}

// Turns a varying frame time into equal steps and carries the rest over. With a step of 0.02, a
// delta of 0.05 runs two steps and leaves 0.01 for the next call.
void Scene::FixedSteps(float scaledDelta) {
    const Time& t = engine_.time();
    if (systems_.empty() || t.fixedDeltaTime <= 0.0f) return;
    fixedAccumulator_ += scaledDelta;
    int steps = 0;
    // The tolerance accepts a sum that rounding left just short of a step. Subtracting the full
    // step can then leave a tiny negative rest, which the clamp at the end removes.
    while (fixedAccumulator_ + 1e-6f >= t.fixedDeltaTime && steps < t.maxFixedStepsPerTick) {
        for (auto& [type, s] : systems_) s->FixedStep(t.fixedDeltaTime);
        fixedAccumulator_ -= t.fixedDeltaTime;
        ++steps;
    }
    // Too far behind: drop the backlog rather than spiral.
    if (steps == t.maxFixedStepsPerTick && fixedAccumulator_ > t.fixedDeltaTime) fixedAccumulator_ = 0.0f;
    fixedAccumulator_ = std::max(fixedAccumulator_, 0.0f);
}

void Scene::RunFirstActive() {
    // Repeats because an OnFirstActive may activate further components; they queue in the emptied
    // list and are handled in the next round.
    while (!firstActivePending_.empty()) {
        std::vector<Component*> batch;
        batch.swap(firstActivePending_);
        std::erase_if(batch, [](Component* c) {
            if (c->object_->activeInHierarchy_ && !c->object_->destroyed_) return false;
            c->firstActivePending_ = false;  // asked again when it becomes active
            return true;
        });
        // Deepest objects first, so children are ready before their parents, the reverse of
        // OnCreate. The stable sort keeps queue order within a depth.
        std::stable_sort(batch.begin(), batch.end(),
                         [](Component* a, Component* b) { return DepthOf(a->object_) > DepthOf(b->object_); });
        for (Component* c : batch) {
            c->firstActivePending_ = false;
            // Checked again because an earlier hook in this batch may have deactivated or
            // destroyed the object. With the pending flag cleared, a later activation can queue it
            // anew.
            if (c->firstActiveDone_ || !c->object_->activeInHierarchy_) continue;
            c->firstActiveDone_ = true;
            c->OnFirstActive();
        }
    }
}

void Scene::RunFrame() {
    // Goes first so that newly active components get OnFirstActive before their first OnFrame.
    RunFirstActive();
    Iterate(frameList_, [](Component* c) { c->OnFrame(); });
}

void Scene::RunTimers() {
    // Timed calls run before routines. A routine started by one runs at once to its first wait,
    // and RunDue then skips it because it was suspended in this same frame.
    timedCalls_.RunDue(engine_.time().time);
    routines_.RunDue();
}

void Scene::RunAnimation(float dt) {
    for (auto& [type, s] : systems_) s->Animate(dt);
}

void Scene::CaptureTick() {
    for (auto& [type, s] : systems_) s->CaptureTick();
}

void Scene::RunLateFrame() {
    // RunFirstActive is not called here, so a component activated during this frame's OnFrame pass
    // gets no OnLateFrame until its OnFirstActive has run.
    Iterate(lateList_, [](Component* c) { c->OnLateFrame(); });
}

}  // namespace pulp

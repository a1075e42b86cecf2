#pragma once
// A scene: the objects of one screen of the game and the services that live
// with them (timed calls, routines, systems such as physics and animation).
//
// Phase order of an object:
//   created from the template -> field values set -> references resolved ->
//   OnCreate (whole tree, parents first) -> OnActivate (active objects) ->
//   OnFirstActive (children before parents, once, before the first OnFrame) ->
//   OnFrame / OnLateFrame each frame -> OnDeactivate, OnDestroy (children first).
//
// Objects created during a frame join the frame lists at the next phase
// boundary; destroyed ones are flagged at once and removed after the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/TimedCalls.h"

namespace pulp {

class Engine;
class Template;

// Names an object across scenes: the serial of its scene and its id there.
// Unlike an address, it never names a newer object that reuses the memory.
struct ObjectHandle {
    std::uint64_t scene = 0;
    std::uint64_t object = 0;
    bool operator==(const ObjectHandle&) const = default;
};

// A service of the scene that takes part in the frame (physics, animation).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float dt) {}
    virtual void Animate(float dt) {}
    // After every tick of a game that is drawn (never headless): what drawing
    // between ticks needs to remember.
    virtual void CaptureTick() {}
};

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    // Unique among the scenes of a run.
    std::uint64_t serial() const { return serial_; }
    const Json& settings() const { return settings_; }
    void SetSettings(Json settings) { settings_ = std::move(settings); }

    // ---- objects ----
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Builds a template's tree at a world position and rotation and runs its
    // creation hooks. ContentError (nothing left behind) for a bad template.
    Object* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, Object* parent = nullptr);
    Object* Instantiate(std::string_view templatePath, const Vec3& position, const Quat& rotation,
                        Object* parent = nullptr);
    // Adds the top-level objects of a scene file.
    void LoadObjects(const Json& objects, const std::string& file);
    // Flags the object and its children; they are removed when the tick's
    // clean-up runs (OnDestroy then, children first).
    void Destroy(Object* object);
    // The live object a handle names; nullptr once it is destroyed or when the
    // handle belongs to another scene.
    Object* Resolve(const ObjectHandle& handle) const;
    ObjectHandle HandleOf(const Object* object) const;

    // By name (first in creation order, hidden ones included) or by path "A/B/C".
    Object* Find(std::string_view pathOrName) const;
    const std::vector<Object*>& roots() const { return roots_; }
    // Goes up whenever any object's transform changes: lets a system that
    // mirrors transforms (physics) skip a sync when nothing has moved.
    std::uint64_t transformEpoch() const { return transformEpoch_; }
    // Goes up whenever any object's layer changes.
    std::uint64_t layerEpoch() const { return layerEpoch_; }
    std::vector<Object*> AllObjects() const;
    // Goes up whenever an object or a component joins the scene, or an object
    // is destroyed: what a reader found among them holds until it changes.
    std::uint64_t membersVersion() const { return membersVersion_; }

    template <class T>
    T* FindComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;

    // ---- services ----
    TimedCalls& timedCalls() { return timedCalls_; }
    RoutineScheduler& routines() { return routines_; }
    template <class S>
    S& System();
    template <class S>
    S* FindSystem() const;

    // ---- the frame, driven by the engine ----
    void FixedSteps(float scaledDelta);
    void RunFirstActive();
    void RunFrame();
    void RunTimers();
    void RunAnimation(float dt);
    void RunLateFrame();
    void FlushDestroyed();
    void CaptureTick();

    // ---- used by Object ----
    void OnComponentAdded(Component* component);
    void NotifyActivation(Object* object);

private:
    friend class Object;
    struct Building;
    Object* BuildNode(const Json& node, LoadContext& ctx, Object* parent, Building& b, int depth, bool templateRoot);
    void ApplyNodeKeys(const Json& node, LoadContext& ctx, Object* o, Building& b, int depth);
    void Finish(Building& b);
    void Abandon(Building& b);
    void Unlink(Object* o);
    void ForEachComponent(bool includeInactive, const std::function<void(Component*)>& f) const;
    template <class F>
    void Iterate(std::vector<Component*>& list, F&& f);
    void FlushAdded();

    Engine& engine_;
    std::uint64_t serial_;
    std::uint64_t transformEpoch_ = 0;
    std::uint64_t layerEpoch_ = 0;
    std::uint64_t membersVersion_ = 0;
    std::string name_;
    Json settings_;
    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<Object>> objects_;  // creation order
    std::vector<Object*> roots_;
    std::unordered_map<std::uint64_t, Object*> byId_;
    std::vector<Component*> frameList_, lateList_, added_;
    std::vector<Component*> firstActivePending_;
    bool iterating_ = false;
    bool anyDestroyed_ = false;
    bool tearingDown_ = false;
    TimedCalls timedCalls_;
    RoutineScheduler routines_;
    float fixedAccumulator_ = 0.0f;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
};

// A component reference that can outlive its target: it reads as nullptr once
// the component's object is destroyed or its scene is gone.
template <class T>
class ComponentHandle {
public:
    ComponentHandle() = default;
    explicit ComponentHandle(T* component)
        : handle_(component ? component->object().scene().HandleOf(&component->object()) : ObjectHandle{}),
          component_(component) {}
    T* Get(const Scene& scene) const { return component_ && scene.Resolve(handle_) ? component_ : nullptr; }
    const ObjectHandle& handle() const { return handle_; }

private:
    ObjectHandle handle_;
    T* component_ = nullptr;  // only read after the handle proves its object lives
};

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class S>
S& Scene::System() {
    if (S* s = FindSystem<S>()) return *s;
    systems_.emplace_back(std::type_index(typeid(S)), std::make_unique<S>(*this));
    return static_cast<S&>(*systems_.back().second);
}

template <class S>
S* Scene::FindSystem() const {
    for (const auto& [type, system] : systems_)
        if (type == std::type_index(typeid(S))) return static_cast<S*>(system.get());
    return nullptr;
}

}  // namespace pulp

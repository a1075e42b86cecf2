#pragma once
// Components: behaviour attached to an object. The engine calls the hooks at
// fixed moments (see Scene.h for the order):
//   OnCreate       once, after the object's template tree and references exist
//   OnActivate     each time the component's object becomes active in the hierarchy
//   OnFirstActive  once, before the first OnFrame after it first became active
//   OnFrame        every frame while active and enabled
//   OnLateFrame    every frame after animation, while active and enabled
//   OnDeactivate   when the object stops being active in the hierarchy
//   OnContactBegin / OnContactEnd   physics contacts of the object's colliders
//   OnDestroy      when the component goes away with its object
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace pulp {

class Object;
class Scene;
class Engine;
class Collider;
class Input;

// A physics contact as the components of either object see it.
struct Contact {
    Collider* other = nullptr;      // the collider of the other object
    Collider* self = nullptr;       // this object's collider
    Vec3 relativeVelocity{0.0f};    // velocity of the other body relative to this one
    float relativeSpeed = 0.0f;     // length of relativeVelocity
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
};

enum HookBits : unsigned {
    kHookFrame = 1u << 0,
    kHookLateFrame = 1u << 1,
};

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual std::string_view TypeName() const = 0;
    // Lists the fields that templates and read-outs can reach, once.
    virtual void VisitFields(FieldVisitor&) {}

    virtual void OnCreate() {}
    virtual void OnFirstActive() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnDestroy() {}

    Object& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    const Time& time() const;
    Random& random() const;
    Input& input() const;

    // A disabled component gets no frame hooks; its object stays as it is.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool isActiveAndEnabled() const;

    // ---- timed calls by name, on game (scaled) time ----
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // ---- waiting routines ----
    // Runs the routine until its first wait, then once per wake-up. Stopped when
    // this component's object is deactivated or by StopAllRoutines.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    bool firstActiveDone() const { return firstActiveDone_; }

private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    unsigned hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool firstActiveDone_ = false;
    bool firstActivePending_ = false;
    bool activeNotified_ = false;  // OnActivate delivered, OnDeactivate not yet
};

// Which per-frame hooks a component type declares, so the scene only calls
// the ones that exist (a type that does not declare OnFrame never gets it).
template <class T>
constexpr unsigned HookMaskOf() {
    unsigned mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) mask |= kHookLateFrame;
    return mask;
}

// Component types by name, for templates and scenario read-outs.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> make;
        unsigned hooks = 0;
    };
    static const Entry* Find(std::string_view name);
    static void Add(Entry entry);
    static std::vector<std::string> Names();
};

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentRegistry::Add({name, [] { return std::unique_ptr<Component>(new T()); }, HookMaskOf<T>()});
    }
};

// A component pointer in content is the path of its object ("Model" or "" for
// the root); the component of that type on it is taken.
std::string ComponentObjectPath(const Component* component);
std::string ObjectName(const Object* object);
template <class T>
T* ComponentOn(Object* object);  // defined in Object.h, where objects are complete

template <class T>
    requires std::is_base_of_v<Component, T>
struct Codec<T*> {
    static void Read(const Json& j, T*& v, LoadContext& ctx) {
        T** slot = &v;
        ResolveObjectPath(j, ctx, slot, [slot](Object* o, const LoadContext& at) {
            if (!o) {
                *slot = nullptr;
                return;
            }
            T* found = ComponentOn<T>(o);
            if (!found) at.Fail("object \"" + ObjectName(o) + "\" has no " + std::string(T::kTypeName));
            *slot = found;
        });
    }
    static Json Write(T* const& v) { return v ? Json(ComponentObjectPath(v)) : Json(); }
};

}  // namespace pulp

// Inside the class body: names the type for the registry and read-outs.
#define PULP_COMPONENT(Type)                                                      \
public:                                                                           \
    static constexpr std::string_view kTypeName = #Type;                          \
    std::string_view TypeName() const override { return kTypeName; }              \
                                                                                  \
private:

// In the .cpp: makes the type creatable from templates by its name.
#define PULP_REGISTER_COMPONENT(Type) \
    static const ::pulp::ComponentRegistrar<Type> pulp_registrar_##Type(#Type)

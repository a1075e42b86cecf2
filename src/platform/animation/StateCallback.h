#pragma once
// State callbacks: small classes that a controller asset attaches to its states
// by class name, with field values. The animator runs OnStateExit of the state
// it leaves, then OnStateEnter of the state it enters, during the animation step
// of the frame. Each animator gets its own instances.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"

namespace pulp {

class Animator;

// What a callback (or a read-out) sees of a layer's current state.
struct AnimatorStateInfo {
    std::string name;             // "" before the layer has entered a state
    double normalizedTime = 0.0;  // 0 at the start, 1 at the end of the first pass, 2.5 halfway through the third
    float length = 0.0f;          // seconds of the state's clip at speed 1 (weighted for a blend)
    bool loop = false;
    float speed = 1.0f;           // the state's speed times its speed parameter
    bool IsName(std::string_view n) const { return name == n; }
};

class StateCallback {
public:
    virtual ~StateCallback() = default;
    virtual std::string_view TypeName() const = 0;
    // The fields the controller asset may set, listed once.
    virtual void VisitFields(FieldVisitor&) {}
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}
};

// Callback classes by name, for controller assets.
class StateCallbackRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<StateCallback>()> make;
    };
    static const Entry* Find(std::string_view name);
    static void Add(Entry entry);
    static std::vector<std::string> Names();
    // A new instance of `json["type"]` with the other members of `json` read
    // into its fields. ContentError for an unknown class or a bad field.
    static std::unique_ptr<StateCallback> Create(const Json& json, LoadContext& ctx);
};

template <class T>
struct StateCallbackRegistrar {
    explicit StateCallbackRegistrar(const char* name) {
        StateCallbackRegistry::Add({name, [] { return std::unique_ptr<StateCallback>(new T()); }});
    }
};

}  // namespace pulp

// Inside the class body: names the type for the registry and read-outs.
#define PULP_STATE_CALLBACK(Type)                                                 \
public:                                                                           \
    static constexpr std::string_view kTypeName = #Type;                          \
    std::string_view TypeName() const override { return kTypeName; }              \
                                                                                  \
private:

// In the .cpp: makes the class usable from controller assets by its name.
#define PULP_REGISTER_STATE_CALLBACK(Type) \
    static const ::pulp::StateCallbackRegistrar<Type> pulp_state_callback_##Type(#Type)

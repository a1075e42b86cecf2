#pragma once
// An object of a scene: name, layer, active flag, parent and children, a
// transform and its components. Objects live as long as their scene unless
// destroyed; plain pointers between objects of one scene are fine.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Math.h"

namespace pulp {

class Component;
class Scene;

class Object {
public:
    Object(Scene& scene, std::string name, std::uint64_t id);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Scene& scene() const { return *scene_; }
    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Path from the scene root ("Level/Enemies/Thug1"), for messages and read-outs.
    std::string Path() const;

    int layer() const { return layer_; }
    void SetLayer(int layer);

    // Activation. activeInHierarchy is true when this and every parent is active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    // ---- hierarchy ----
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // keepWorld: the object stays where it is in the world (its local values change).
    void SetParent(Object* parent, bool keepWorld = true);
    // Child by name or by path of names ("Model/Hips/Spine"); "" is this object.
    Object* Find(std::string_view path) const;
    // First object of this subtree (depth first, this one included) with that name.
    Object* FindInDescendants(std::string_view name);
    Object* Root();

    // ---- transform ----
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    // Position and rotation written together: the subtree is invalidated once
    // (posing a bone every frame would otherwise pay for it twice).
    void SetLocalPose(const Vec3& p, const Quat& q);
    // SetLocalPose on each object in turn (the bones of a figure), with each
    // posed subtree invalidated once instead of once per posed object above it.
    struct PoseWrite {
        Object* object;
        Vec3 position;
        Quat rotation;
    };
    static void SetLocalPoses(const std::vector<PoseWrite>& writes);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    Vec3 lossyScale() const;
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Turns the object so that its +z points at the target.
    void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));

    Vec3 forward() const;  // +z of the object in the world
    Vec3 right() const;    // +x
    Vec3 up() const;       // +y
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    // Bumped whenever this object's world transform may have changed (its own
    // local transform, an ancestor's, or its parent); physics uses it to
    // notice bodies moved by code.
    std::uint64_t transformVersion() const { return transformVersion_; }

    // ---- components ----
    template <class T>
    T* AddComponent();
    Component* AddComponent(std::unique_ptr<Component> component, unsigned hooks);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    void UpdateActiveInHierarchy(bool parentActive, std::vector<Object*>& changed);
    void Touch();
    // For writes of the local transform that must not count as a move (the
    // loader filling in a fresh object): only the world caches are dropped.
    void DropWorldCache();
    // Whether a parent's Touch reaches this object: a destroyed object has
    // left its parent's children, so it (and whatever hangs below it) reads
    // its world transform afresh every time.
    void UpdateCacheable();

    // World values are computed from the parent chain on first use and kept
    // until Touch/DropWorldCache; each has its own bit so that reading one
    // costs no more than it did before.
    enum : std::uint8_t {
        kStaleMatrix = 1,
        kStaleInverse = 2,
        kStalePosition = 4,
        kStaleRotation = 8,
        kStaleScale = 16,
        kStaleEuler = 32,  // the UI layout reads every element's turn each frame
        kStaleAll = 63,
    };
    const Mat4& WorldMatrix() const;
    const Mat4& WorldInverse() const;

    Scene* scene_;
    std::uint64_t id_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool destroyNotified_ = false;  // its components had OnDestroy
    bool building_ = false;  // part of a template tree still being built
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = kIdentityRotation;
    Vec3 localScale_{1.0f};
    std::uint64_t transformVersion_ = 0;
    bool cacheable_ = true;
    bool posing_ = false;  // written by the SetLocalPoses under way
    mutable std::uint8_t stale_ = kStaleAll;
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_ = kIdentityRotation;
    mutable Vec3 worldScale_{1.0f};
    mutable Vec3 worldEuler_{0.0f};
    mutable Mat4 worldMatrix_{1.0f};
    mutable Mat4 worldInverse_{1.0f};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace pulp

#include "platform/core/Component.h"

namespace pulp {

template <class T>
T* Object::AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>(), HookMaskOf<T>()));
}

template <class T>
T* ComponentOn(Object* object) {
    return object->GetComponent<T>();
}

// A component as a T, or null. A final type is told by its exact type, which
// is much cheaper than a dynamic_cast through the hierarchy.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T>)
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Object* child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace pulp

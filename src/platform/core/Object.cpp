/*
 * Implements the scene tree's transforms, activation and component attachment. Local values are
 * the stored truth: a write to them ends in a Touch that marks the cached world values of the
 * whole subtree stale, and the const getters rebuild a value through the parent chain when it is
 * next read. World setters convert into the parent's space and then go through the local ones.
 * Activation and reparenting first settle the flags of the subtree and only then notify the scene.
 * Parent and child links are plain pointers, while components are owned by their object.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace pulp {

Object::Object(Scene& scene, std::string name, std::uint64_t id) : scene_(&scene), id_(id), name_(std::move(name)) {}

Object::~Object() = default;

std::string Object::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void Object::SetLayer(int layer) {
    // The epoch moves only on a real change of layer, whereas transformVersion_ below moves on
    // every call. Touch isn't needed, since no world value depends on the layer and children keep
    // their own.
    if (layer != layer_) ++scene_->layerEpoch_;
    layer_ = layer;
    ++transformVersion_;
}

// Walks the whole subtree even where it is already stale, because each object's transformVersion_
// must move as well. The scene's epoch rises once per object reached, so touching a parent with
// two leaf children adds 3.
void Object::Touch() {
    // Children's world transforms change too; they read it through parents.
    ++transformVersion_;
    ++scene_->transformEpoch_;
    stale_ = kStaleAll;
    for (Object* c : children_) c->Touch();
}

void Object::DropWorldCache() {
    stale_ = kStaleAll;
    for (Object* c : children_) c->DropWorldCache();
}

// Works from the top down, since each object reads the flag its parent has just been given.
void Object::UpdateCacheable() {
    cacheable_ = !destroyed_ && (!parent_ || parent_->cacheable_);
    for (Object* c : children_) c->UpdateCacheable();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Objects are collected first and notified after the walk, so a callback sees final flags
    // across the subtree and no children_ loop of this walk is running meanwhile.
    std::vector<Object*> changed;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, changed);
    for (Object* o : changed) scene_->NotifyActivation(o);
}

// Appends to changed only the objects whose effective state flips, parents before children. A
// child switched off itself stays off when its parent comes on, and isn't reported.
void Object::UpdateActiveInHierarchy(bool parentActive, std::vector<Object*>& changed) {
    const bool now = parentActive && activeSelf_ && !destroyed_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (Object* c : children_) c->UpdateActiveInHierarchy(now, changed);
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values must be read before the links change, as afterwards they would be computed from
    // the new parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        std::erase(scene_->roots_, this);
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene_->roots_.push_back(this);
    // The new local values come from the new parent alone; one Touch then
    // covers them and the change of parent.
    if (keepWorld) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        // Solves parent * local = world for local.
        localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // Undoes the per-axis product of lossyScale: world scale 6 under a parent of 2 gives local
        // 3. The lower bound keeps a parent scale of zero from dividing by zero.
        localScale_ = worldScale / glm::max(ps, Vec3(1e-6f));
    }
    UpdateCacheable();
    Touch();
    std::vector<Object*> changed;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true, changed);
    for (Object* o : changed) scene_->NotifyActivation(o);
}

// Takes one name per round: "Model/Hips" looks for Model here, then Hips below it. The first child
// that matches is final; a later sibling of the same name isn't tried if the rest of the path
// fails.
Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : current->children_)
            if (!c->destroyed_ && c->name_ == step) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

Object* Object::FindInDescendants(std::string_view name) {
    if (name_ == name) return this;
    for (Object* c : children_)
        if (Object* found = c->FindInDescendants(name)) return found;
    return nullptr;
}

Object* Object::Root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void Object::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
}
void Object::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
}
void Object::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    Touch();
}
void Object::SetLocalPose(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    Touch();
}
// Three passes: write and mark every object, touch those with no marked ancestor, then clear the
// marks. With hips, spine and head of one chain written, only the hips are touched. If an object
// is listed twice, its last pose wins.
void Object::SetLocalPoses(const std::vector<PoseWrite>& writes) {
    for (const PoseWrite& w : writes) {
        w.object->localPosition_ = w.position;
        w.object->localRotation_ = glm::normalize(w.rotation);
        w.object->posing_ = true;
    }
    // Touching the topmost posed objects reaches every one below them; nothing
    // reads a transform in between, so this is as if each had been touched.
    for (const PoseWrite& w : writes) {
        bool above = false;
        for (const Object* p = w.object->parent_; p && !above; p = p->parent_) above = p->posing_;
        if (!above) w.object->Touch();
    }
    // Cleared only after all ancestor checks, which rely on the complete set of marks.
    for (const PoseWrite& w : writes) w.object->posing_ = false;
}

Vec3 Object::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Object::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

// Each world value is the same expression of the parent's as it always was,
// so a cached value is bit for bit what walking the chain would give.
const Mat4& Object::WorldMatrix() const {
    // An object that isn't cacheable recomputes on each call and leaves its bit set, because no
    // parent's Touch would tell it that a kept value had gone out of date.
    if ((stale_ & kStaleMatrix) || !cacheable_) {
        // Scale acts first, then rotation, then translation.
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        worldMatrix_ = parent_ ? parent_->WorldMatrix() * local : local;
        if (cacheable_) stale_ &= ~kStaleMatrix;
    }
    return worldMatrix_;
}

const Mat4& Object::WorldInverse() const {
    if ((stale_ & kStaleInverse) || !cacheable_) {
        worldInverse_ = glm::inverse(WorldMatrix());
        if (cacheable_) stale_ &= ~kStaleInverse;
    }
    return worldInverse_;
}

Mat4 Object::localToWorld() const { return WorldMatrix(); }

Mat4 Object::worldToLocal() const { return WorldInverse(); }

Vec3 Object::position() const {
    if (!parent_) return localPosition_;
    if ((stale_ & kStalePosition) || !cacheable_) {
        // Goes through the parent's full matrix, so the parent's scale and rotation both affect
        // the offset.
        worldPosition_ = parent_->TransformPoint(localPosition_);
        if (cacheable_) stale_ &= ~kStalePosition;
    }
    return worldPosition_;
}

void Object::SetPosition(const Vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Object::rotation() const {
    if (!parent_) return localRotation_;
    if ((stale_ & kStaleRotation) || !cacheable_) {
        worldRotation_ = parent_->rotation() * localRotation_;
        if (cacheable_) stale_ &= ~kStaleRotation;
    }
    return worldRotation_;
}

void Object::SetRotation(const Quat& world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 Object::eulerAngles() const {
    if ((stale_ & kStaleEuler) || !cacheable_) {
        worldEuler_ = EulerFromQuat(rotation());
        if (cacheable_) stale_ &= ~kStaleEuler;
    }
    return worldEuler_;
}
void Object::SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

Vec3 Object::lossyScale() const {
    if (!parent_) return localScale_;
    if ((stale_ & kStaleScale) || !cacheable_) {
        // A per-axis product that ignores rotation, so it is exact only while rotated parents are
        // scaled evenly.
        worldScale_ = parent_->lossyScale() * localScale_;
        if (cacheable_) stale_ &= ~kStaleScale;
    }
    return worldScale_;
}

void Object::LookAt(const Vec3& target, const Vec3& upHint) {
    const Vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    const Vec3 f = glm::normalize(dir);
    Vec3 r = glm::cross(upHint, f);
    // The hint is parallel to the view direction, as when looking straight up, so world z stands
    // in for it.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    // The columns are the images of x, y and z. Facing +z with up +y gives r = +x and u = +y, the
    // identity.
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

Vec3 Object::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Object::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Object::up() const { return rotation() * Vec3(0, 1, 0); }

Vec3 Object::TransformPoint(const Vec3& local) const {
    return Vec3(WorldMatrix() * Vec4(local, 1.0f));
}
Vec3 Object::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldInverse() * Vec4(world, 1.0f));
}
Vec3 Object::TransformDirection(const Vec3& local) const { return rotation() * local; }

Component* Object::AddComponent(std::unique_ptr<Component> component, unsigned hooks) {
    Component* c = component.get();
    // Owner and hooks are set before the scene hears of the component, so OnComponentAdded can
    // read both.
    c->object_ = this;
    c->hooks_ = hooks;
    components_.push_back(std::move(component));
    scene_->OnComponentAdded(c);
    return c;
}

Component* Object::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->TypeName() == typeName) return c.get();
    return nullptr;
}

}  // namespace pulp

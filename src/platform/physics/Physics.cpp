#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>

#include "platform/physics/Collider.h"
#include "platform/physics/FaceContact.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/io/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody.h"

namespace pulp {

// ---- layer matrix ----

LayerMatrix LayerMatrix::AllCollide() {
    LayerMatrix m;
    m.rows_.fill(kAllLayers);
    return m;
}

bool LayerMatrix::Collides(int a, int b) const {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
    return (rows_[a] >> b) & 1u;
}

void LayerMatrix::Set(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
    if (collide) {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    } else {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    }
}

LayerMask LayerMatrix::MaskFor(int layer) const { return layer >= 0 && layer < kMaxLayers ? rows_[layer] : 0u; }

namespace {

std::string KnownLayers() {
    std::string s = " (layers:";
    for (auto name : kLayerNames) s += " " + std::string(name);
    return s + ")";
}

int LayerNamed(const Json& j, const LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a layer name, got " + JsonTypeName(j));
    const int layer = NameToLayer(j.get<std::string>());
    if (layer < 0) ctx.Fail("unknown layer \"" + j.get<std::string>() + "\"" + KnownLayers());
    return layer;
}

}  // namespace

LayerMatrix LayerMatrix::FromJson(const Json& json, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    if (!json.is_object()) ctx.Fail("expected an object with \"collide\"");
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "collide" && it.key() != "comment") {
            LoadContext::Step step(ctx, it.key());
            ctx.Fail("unknown key \"" + it.key() + "\"");
        }
    const auto collide = json.find("collide");
    if (collide == json.end()) ctx.Fail("missing \"collide\"");
    LoadContext::Step step(ctx, "collide");
    if (!collide->is_object()) ctx.Fail("expected an object of layer name: [layer names]");
    LayerMatrix m;
    for (auto row = collide->begin(); row != collide->end(); ++row) {
        LoadContext::Step rowStep(ctx, row.key());
        const int a = LayerNamed(Json(row.key()), ctx);
        if (!row->is_array()) ctx.Fail("expected an array of layer names, got " + JsonTypeName(*row));
        for (std::size_t i = 0; i < row->size(); ++i) {
            LoadContext::Step item(ctx, i);
            m.Set(a, LayerNamed((*row)[i], ctx), true);
        }
    }
    return m;
}

// ---- what the simulation keeps per body and per collider ----

namespace physics_detail {

struct ColliderRec;

// The user pointer of every simulated object points at one of these.
struct SimRef {
    bool isBody = false;
};

struct BodyParams {
    float mass = 0, drag = 0, angularDrag = 0, dt = 0;
    bool useGravity = false, kinematic = false, canSleep = false;
    Vec3 gravity{0.0f}, linearFactor{1.0f}, angularFactor{1.0f};
    bool operator==(const BodyParams&) const = default;
};

struct BodyRec : SimRef {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<ColliderRec*> solids;    // child i of the simulated shape; nullptr once gone
    std::vector<ColliderRec*> attached;  // triggers riding on the body
    btTransform offset = btTransform::getIdentity();  // object frame -> simulated frame
    bool inWorld = false;
    bool dirty = true;
    bool kinematic = false;
    int layer = 0;
    std::uint64_t version = 0;
    std::optional<BodyParams> applied;
    // Asleep at the end of the last step, with its object put where the body
    // is; anything that sets the body's pose from outside clears it.
    bool settled = false;
    Vec3 stepVelocity{0.0f};  // going into the last step: what contacts report
    Vec3 linearFactor{1.0f};
};

struct ColliderRec : SimRef {
    Collider* collider = nullptr;
    std::uint64_t order = 0;
    BodyRec* owner = nullptr;
    ColliderShape desc;
    bool trigger = false;
    Vec3 scale{1.0f};
    btTransform local = btTransform::getIdentity();  // relative to the owner's object
    // Static colliders and triggers are objects of their own; solids of a body live in it.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    bool dirty = true;
    int layer = 0;
    std::uint64_t version = 0;
    std::uint64_t checkedVersion = 0;  // the transform last checked for a new owner or scale
    // A box of the scenery: rays meet it analytically (see Raycast).
    bool staticBox = false;
    // A static piece moved by code since the last step: the step refreshes its
    // bounds in Bullet's broadphase (Bullet refreshes only what is awake).
    bool boundsStale = false;
};

}  // namespace physics_detail

using physics_detail::BodyParams;
using physics_detail::BodyRec;
using physics_detail::ColliderRec;
using physics_detail::SimRef;

namespace {

btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

btTransform PoseOf(const Object& o) { return btTransform(ToBt(o.rotation()), ToBt(o.position())); }

// The collider's centre and axes in the world (scale goes into the shape).
btTransform ColliderPose(const Collider& c) {
    const Object& o = c.object();
    return btTransform(ToBt(o.rotation()), ToBt(o.TransformPoint(c.center)));
}

btTransform LocalPose(const Collider& c, const Object& bodyObject) {
    return PoseOf(bodyObject).inverse() * ColliderPose(c);
}

// Where a ray from `from` to `to` enters a box (its centre and axes `pose`,
// half extents `half`): the share of the way and the face's outward normal.
// A ray starting inside meets no face, as with Bullet's own test.
std::optional<std::pair<float, btVector3>> RayIntoBox(const btVector3& from, const btVector3& to,
                                                      const btTransform& pose, const btVector3& half) {
    const btVector3 o = pose.invXform(from);
    const btVector3 d = pose.getBasis().transpose() * (to - from);
    float enter = 0.0f, leave = 1.0f;
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
            continue;
        }
        float t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
        float face = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            face = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = face;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    if (axis < 0) return std::nullopt;  // inside from the start
    btVector3 normal(0, 0, 0);
    normal[axis] = side;
    return std::make_pair(enter, pose.getBasis() * normal);
}

// How near counts as touching in an overlap query, as for Bullet's contact points.
constexpr float kTouching = 1e-5f;

// The squared distance from a point to an axis-aligned box (0 inside it).
float DistanceToBox2(const btVector3& p, const btVector3& lo, const btVector3& hi) {
    float d2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float out = std::max({lo[i] - p[i], 0.0f, p[i] - hi[i]});
        d2 += out * out;
    }
    return d2;
}

// Whether a box (its centre and axes `pose`, half extents `half`) meets the
// axis-aligned box [lo, hi]: no separating axis among the two boxes' faces
// and the crosses of their edges.
bool BoxMeetsBox(const btTransform& pose, const btVector3& half, const btVector3& lo, const btVector3& hi) {
    const btVector3 e = (hi - lo) * 0.5f;
    const btVector3 t = pose.getOrigin() - (lo + hi) * 0.5f;
    const btMatrix3x3& r = pose.getBasis();  // column j: the box's axis j in world terms
    btMatrix3x3 a;                           // |r| plus a hair, for edges nearly parallel
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[i][j] = std::abs(r[i][j]) + 1e-6f;
    auto apart = [](float distance, float reach) { return distance > reach + kTouching; };
    for (int i = 0; i < 3; ++i)
        if (apart(std::abs(t[i]), e[i] + half[0] * a[i][0] + half[1] * a[i][1] + half[2] * a[i][2])) return false;
    for (int j = 0; j < 3; ++j)
        if (apart(std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]),
                  e[0] * a[0][j] + e[1] * a[1][j] + e[2] * a[2][j] + half[j]))
            return false;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float distance = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            const float reach = e[i1] * a[i2][j] + e[i2] * a[i1][j] + half[j1] * a[i][j2] + half[j2] * a[i][j1];
            if (apart(distance, reach)) return false;
        }
    }
    return true;
}

// Whether the segment p0-p1 comes within `radius` of the axis-aligned box
// [lo, hi]. The distance along a segment is convex, so a golden-section
// search finds its least to far under a millimetre.
bool SegmentNearBox(const btVector3& p0, const btVector3& p1, float radius, const btVector3& lo,
                    const btVector3& hi) {
    const float reach2 = (radius + kTouching) * (radius + kTouching);
    auto at = [&](float u) { return DistanceToBox2(p0.lerp(p1, u), lo, hi); };
    constexpr float kGolden = 0.618034f;
    float a = 0.0f, b = 1.0f;
    float c = b - kGolden * (b - a), d = a + kGolden * (b - a);
    float fc = at(c), fd = at(d);
    for (int i = 0; i < 32 && std::min(fc, fd) > reach2; ++i) {
        if (fc < fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - kGolden * (b - a);
            fc = at(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + kGolden * (b - a);
            fd = at(d);
        }
    }
    return std::min({fc, fd, at(0.0f), at(1.0f)}) <= reach2;
}

// Whether one of the shapes colliders make meets the axis-aligned box
// [lo, hi], exactly, without Bullet's general convex test (most of the cost
// of every blow's hit check). nullopt for a shape of another kind.
std::optional<bool> ShapeMeetsBox(const btCollisionShape& shape, const btTransform& pose, const btVector3& lo,
                                  const btVector3& hi) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius() + kTouching;
            return DistanceToBox2(pose.getOrigin(), lo, hi) <= r * r;
        }
        case BOX_SHAPE_PROXYTYPE:
            return BoxMeetsBox(pose, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), lo, hi);
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 end(0, 0, 0);
            end[capsule.getUpAxis()] = capsule.getHalfHeight();
            return SegmentNearBox(pose * -end, pose * end, capsule.getRadius(), lo, hi);
        }
        default:
            return std::nullopt;
    }
}

// Awake from now on; a body that may not sleep never goes to sleep.
void Awaken(btRigidBody& body, bool canSleep) {
    body.forceActivationState(canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    body.setDeactivationTime(0.0f);
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    if (!(a.getOrigin() == b.getOrigin())) return false;
    // The same bits give the same rotation; only other bits need it worked out.
    if (std::memcmp(&a.getBasis(), &b.getBasis(), sizeof(btMatrix3x3)) == 0) return true;
    return a.getRotation() == b.getRotation();
}

// Bullet damps by (1 - d)^dt; this gives the "keep 1 - drag * dt per step" of our drag.
float DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    const float keep = 1.0f - drag * dt;
    if (keep <= 0.0f) return 1.0f;
    return 1.0f - std::pow(keep, 1.0f / dt);
}

constexpr float kMinExtent = 1e-3f;

// Below these speeds for Bullet's two seconds, a body goes to sleep. Lower than
// Bullet's own, so that a barrel rolling slowly to a stop is not frozen mid-roll.
constexpr float kSleepSpeed = 0.15f;         // m/s
constexpr float kSleepAngularSpeed = 0.3f;   // rad/s
// How far around a body that goes away sleepers are woken: what rested on it.
constexpr float kWakeMargin = 0.05f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& d, const Vec3& scale, const Collider& c) {
    const Vec3 s = glm::abs(scale);
    switch (d.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(d.size) * s * 0.5f, Vec3(kMinExtent))));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(d.radius * std::max({s.x, s.y, s.z}), kMinExtent));
        case ColliderShape::Kind::Capsule: {
            int axis = d.direction;
            if (axis < 0 || axis > 2) {
                Log::Warning(c.object().Path() + ": capsule direction " + std::to_string(axis) +
                             " is not 0, 1 or 2; using y");
                axis = 1;
            }
            float cross = 0.0f;
            for (int i = 0; i < 3; ++i)
                if (i != axis) cross = std::max(cross, s[i]);
            const float radius = std::max(d.radius * cross, kMinExtent);
            const float cylinder = std::max(d.height * s[axis] - 2.0f * radius, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

// A pair of colliders touching after a step, a is the one created first.
struct TouchingPair {
    ColliderRec* a = nullptr;
    ColliderRec* b = nullptr;
    Vec3 point{0.0f};
    Vec3 normalA{0.0f};  // from b towards a
    float distance = 0.0f;

    bool SameKey(const TouchingPair& o) const { return a == o.a && b == o.b; }
    bool KeyLess(const TouchingPair& o) const {
        return a->order != o.a->order ? a->order < o.a->order : b->order < o.b->order;
    }
};

struct ContactEvent {
    bool begin = true;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Vec3 velocityA{0.0f}, velocityB{0.0f}, point{0.0f}, normalA{0.0f};
};

}  // namespace

// ---- the world ----

namespace {

// Bullet's default pools hold 4096 contact manifolds and as many collision
// algorithms: megabytes written through whenever a world is made, an eighth
// of what loading a level cost. The busiest fights (level 24 on Insane) keep
// about 150 pairs overlapping; past the pools Bullet takes memory from the
// heap instead, with the same contacts.
btDefaultCollisionConstructionInfo CollisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

// Bullet's own steps of a turning body call the C library's sin, cos and
// acos, which the native and the web builds round differently in the last
// bit; the same game must come out of both. So every step that turns a body
// is taken here, with the game's trigonometry; the arithmetic is Bullet's
// (btTransformUtil), step for step.

// btTransformUtil::integrateTransform: the exponential map of the angular velocity.
void IntegratePose(const btTransform& from, const btVector3& linear, const btVector3& angular, btScalar dt,
                   btTransform& to) {
    to.setOrigin(from.getOrigin() + linear * dt);
    const btScalar angle2 = angular.length2();
    btScalar angle = angle2 > SIMD_EPSILON ? btSqrt(angle2) : 0.0f;
    if (angle * dt > ANGULAR_MOTION_THRESHOLD) angle = ANGULAR_MOTION_THRESHOLD / dt;
    // Taylor's expansion of sin(angle * dt / 2) / angle near zero.
    const btVector3 axis = angle < btScalar(0.001)
                               ? angular * (btScalar(0.5) * dt - (dt * dt * dt) * btScalar(0.020833333333) * angle * angle)
                               : angular * (Sin(btScalar(0.5) * angle * dt) / angle);
    const btQuaternion turn(axis.x(), axis.y(), axis.z(), Cos(angle * dt * btScalar(0.5)));
    btQuaternion turned = turn * from.getRotation();
    turned.safeNormalize();
    if (turned.length2() > SIMD_EPSILON)
        to.setRotation(turned);
    else
        to.setBasis(from.getBasis());
}

// btTransformUtil::calculateVelocity: what a moved kinematic body's velocity was.
void VelocityBetween(const btTransform& from, const btTransform& to, btScalar dt, btVector3& linear,
                     btVector3& angular) {
    linear = (to.getOrigin() - from.getOrigin()) / dt;
    btQuaternion turn;
    (to.getBasis() * from.getBasis().inverse()).getRotation(turn);
    turn.normalize();  // rounding can push w past 1
    const btScalar angle = btScalar(2.0) * Acos(std::clamp(turn.w(), btScalar(-1), btScalar(1)));
    btVector3 axis(turn.x(), turn.y(), turn.z());
    const btScalar length2 = axis.length2();
    axis = length2 < SIMD_EPSILON * SIMD_EPSILON ? btVector3(1, 0, 0) : axis / btSqrt(length2);
    angular = axis * angle / dt;
}

// Bullet carries every body's pose forward before the solver, asleep or not.
// A body asleep has no velocity and is not moved by the step, so it is left
// out: most bodies of a long level are weapons and scenery lying still.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(dt);
            IntegratePose(body->getWorldTransform(), body->getLinearVelocity(), body->getAngularVelocity(), dt,
                          body->getInterpolationWorldTransform());
        }
    }

    // No body of the game sweeps (none sets a motion threshold), so this is
    // Bullet's step without its continuous collision branch.
    void integrateTransforms(btScalar dt) override {
        btTransform next;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            body->setHitFraction(1.0f);
            if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
            IntegratePose(body->getWorldTransform(), body->getLinearVelocity(), body->getAngularVelocity(), dt, next);
            body->proceedToTransform(next);
        }
    }

    // btRigidBody::saveKinematicState for every kinematic body awake.
    void saveKinematicState(btScalar dt) override {
        if (dt == btScalar(0)) return;
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
            if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
            btVector3 linear, angular;
            VelocityBetween(body->getInterpolationWorldTransform(), body->getWorldTransform(), dt, linear, angular);
            body->setLinearVelocity(linear);
            body->setAngularVelocity(angular);
            body->setInterpolationLinearVelocity(linear);
            body->setInterpolationAngularVelocity(angular);
            body->setInterpolationWorldTransform(body->getWorldTransform());
        }
    }
};

// The solver's split impulse pushes and turns bodies out of each other at the
// end of a step (btSolverBody::writebackVelocityAndTransform). That turn is
// taken here first; Bullet's write-back then finds nothing left to turn.
class ContactSolver : public btSequentialImpulseConstraintSolver {
protected:
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int count,
                                           const btContactSolverInfo& info) override {
        if (info.m_splitImpulse) {
            for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
                btSolverBody& b = m_tmpSolverBodyPool[i];
                if (!b.m_originalBody || (b.m_pushVelocity.isZero() && b.m_turnVelocity.isZero())) continue;
                btTransform moved;
                IntegratePose(b.m_worldTransform, b.m_pushVelocity, b.m_turnVelocity * info.m_splitImpulseTurnErp,
                              info.m_timeStep, moved);
                b.m_worldTransform = moved;
                b.m_pushVelocity.setZero();
                b.m_turnVelocity.setZero();
            }
        }
        return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, count, info);
    }
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Scene& s);
    ~Impl();

    // Which pairs the broadphase lets through: the layer matrix, and never two
    // pieces that cannot move relative to each other.
    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ShouldMeet(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    bool ShouldMeet(const btCollisionObject* o0, const btCollisionObject* o1) const;
    static ColliderRec* Resolve(const btCollisionObject* o, int childIndex);
    static bool MayMatch(const btCollisionObject* o, LayerMask mask, bool hitTriggers);
    static bool Matches(const ColliderRec* r, LayerMask mask, bool hitTriggers);

    void LoadMatrix();
    BodyRec* OwnerOf(const Collider& c) const;
    void MarkAllDirty();
    // Takes an object out of the simulation, waking the sleepers it held up.
    void RemoveBody(BodyRec& b);
    void RemoveObject(ColliderRec& r);
    void WakeAround(const btCollisionObject& gone);

    // Bringing the simulation up to date with the scene.
    void ApplyMoves();
    void DetectChanges();
    void DetectChange(ColliderRec& r);
    void RebuildStructure();
    void RebuildBody(BodyRec& b);
    void RebuildOwn(ColliderRec& r);
    static void Capture(ColliderRec& r);
    void ApplyParams(BodyRec& b, float dt);
    void SyncPoses();
    void SyncScenery(ColliderRec& r);
    void FollowBodies();
    void PreStep(float dt);
    void PostStep();
    void RefreshMovedStatics();
    void SyncForQuery(LayerMask mask);
    // The layers of every collider that rides a body, as of the last
    // rebuild and the scene's layer epoch `movableEpoch`: a query whose mask
    // misses them all can meet scenery alone (ground probes), and needs only
    // the scenery brought up to date.
    void NoteMovableLayers();
    bool SceneryOnly(LayerMask mask) const;
    LayerMask movableLayers = kAllLayers;
    std::uint64_t movableEpoch = ~std::uint64_t{0};
    // Calls f(object) for every object of the simulation that a query over
    // [lo, hi] with `mask` may meet, bounds taken as of now. Queries go over
    // our own lists, never Bullet's broadphase: the broadphase is brought up
    // to date by the step alone, so when and how often the game asks never
    // changes how bodies move.
    template <class F>
    void ForCandidates(LayerMask mask, bool hitTriggers, const btVector3& lo, const btVector3& hi, F&& f);

    // Contacts.
    void CollectContacts();
    void EndContactsOf(const ColliderRec* r);
    void Queue(bool begin, const TouchingPair& p, bool fromStep);
    void Drain();
    static void Deliver(const ContactEvent& e);
    static void SendTo(Collider& c, const Contact& contact, bool begin);

    Scene& scene;
    LayerMatrix matrix = LayerMatrix::AllCollide();
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    btDefaultCollisionConfiguration config{CollisionPools()};
    // Fighters and oranges on the street: see FaceContact.h. Before the dispatcher, which uses them.
    physics_detail::FaceContactAlgorithm::CreateFunc capsuleOnBox{
        config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), false};
    physics_detail::FaceContactAlgorithm::CreateFunc boxUnderCapsule{
        config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE), true};
    physics_detail::FaceContactAlgorithm::CreateFunc sphereOnBox{
        config.getCollisionAlgorithmCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), false};
    physics_detail::FaceContactAlgorithm::CreateFunc boxUnderSphere{
        config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE), true};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    ContactSolver solver;
    PairFilter filter;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<ColliderRec>> colliders;  // creation order
    // Those on active objects, in creation order: what every query looks over
    // for changes. Pooled enemies and oranges wait inactive, most of a level.
    std::vector<ColliderRec*> live;
    bool liveStale = true;
    // The bodies in the simulation, in the order of `bodies`.
    std::vector<BodyRec*> simulated;
    bool simulatedStale = true;
    const std::vector<ColliderRec*>& Live();
    const std::vector<BodyRec*>& Simulated();
    std::uint64_t nextOrder = 1;
    bool structureDirty = true;
    bool staticsMoved = false;
    // The scene's transform epoch at the last pose sync: nothing moved since, nothing to sync.
    std::uint64_t syncedEpoch = ~std::uint64_t{0};
    std::vector<TouchingPair> touching;  // sorted by key
    std::vector<TouchingPair> touchingScratch;
    std::deque<ContactEvent> events;
    bool delivering = false;
};

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) {
    filter.impl = this;
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleOnBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxUnderCapsule);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereOnBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxUnderSphere);
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static pieces sleep; we refresh their bounds ourselves when code moves them.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(gravity));
    LoadMatrix();
}

void PhysicsWorld::Impl::RemoveBody(BodyRec& b) {
    WakeAround(*b.body);
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
    simulatedStale = true;
}

void PhysicsWorld::Impl::RemoveObject(ColliderRec& r) {
    WakeAround(*r.object);
    world.removeCollisionObject(r.object.get());
    r.inWorld = false;
}

void PhysicsWorld::Impl::WakeAround(const btCollisionObject& gone) {
    const btBroadphaseProxy* proxy = gone.getBroadphaseHandle();
    if (!proxy) return;
    const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
    const btVector3 lo = proxy->m_aabbMin - margin, hi = proxy->m_aabbMax + margin;
    for (BodyRec* b : Simulated()) {
        if (b->body.get() == &gone || b->body->getActivationState() != ISLAND_SLEEPING) continue;
        const btBroadphaseProxy* other = b->body->getBroadphaseHandle();
        if (other && TestAabbAgainstAabb2(lo, hi, other->m_aabbMin, other->m_aabbMax)) b->body->activate(true);
    }
}

PhysicsWorld::Impl::~Impl() {
    for (auto& r : colliders)
        if (r->inWorld) world.removeCollisionObject(r->object.get());
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
    colliders.clear();
    bodies.clear();
}

void PhysicsWorld::Impl::LoadMatrix() {
    static constexpr const char* kPath = "physics/Layers";
    Resources& resources = scene.engine().resources();
    if (!resources.Exists(kPath)) {
        Log::Warning(std::string(kPath) + " not found: every layer collides with every layer");
        return;
    }
    // A damaged matrix is bad content like any other: playing on with every
    // layer colliding would be a different game.
    matrix = LayerMatrix::FromJson(resources.LoadJson(kPath), kPath);
}

bool PhysicsWorld::Impl::ShouldMeet(const btCollisionObject* o0, const btCollisionObject* o1) const {
    const auto* r0 = static_cast<const SimRef*>(o0->getUserPointer());
    const auto* r1 = static_cast<const SimRef*>(o1->getUserPointer());
    if (!r0 || !r1) return false;
    auto side = [](const SimRef* r, const BodyRec*& body, int& layer) {
        if (r->isBody) {
            body = static_cast<const BodyRec*>(r);
            layer = body->layer;
            return !body->solids.empty();
        }
        const auto* c = static_cast<const ColliderRec*>(r);
        body = c->owner;
        layer = c->layer;
        return true;
    };
    const BodyRec *b0 = nullptr, *b1 = nullptr;
    int l0 = 0, l1 = 0;
    if (!side(r0, b0, l0) || !side(r1, b1, l1)) return false;
    // Same body (a trigger riding on it), or both static scenery.
    if (b0 == b1) return false;
    return matrix.Collides(l0, l1);
}

ColliderRec* PhysicsWorld::Impl::Resolve(const btCollisionObject* o, int childIndex) {
    auto* ref = static_cast<SimRef*>(o->getUserPointer());
    if (!ref) return nullptr;
    if (!ref->isBody) return static_cast<ColliderRec*>(ref);
    auto* b = static_cast<BodyRec*>(ref);
    if (b->solids.size() == 1) return b->solids[0];
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
    return nullptr;
}

bool PhysicsWorld::Impl::Matches(const ColliderRec* r, LayerMask mask, bool hitTriggers) {
    return r && (hitTriggers || !r->trigger) && (mask & MaskOf(r->collider->object().layer()));
}

bool PhysicsWorld::Impl::MayMatch(const btCollisionObject* o, LayerMask mask, bool hitTriggers) {
    auto* ref = static_cast<SimRef*>(o->getUserPointer());
    if (!ref) return false;
    if (!ref->isBody) return Matches(static_cast<ColliderRec*>(ref), mask, hitTriggers);
    for (const ColliderRec* s : static_cast<BodyRec*>(ref)->solids)
        if (Matches(s, mask, hitTriggers)) return true;
    return false;
}

BodyRec* PhysicsWorld::Impl::OwnerOf(const Collider& c) const {
    for (const Object* o = &c.object(); o; o = o->parent())
        if (Rigidbody* rb = o->GetComponent<Rigidbody>()) return rb->rec_;
    return nullptr;
}

void PhysicsWorld::Impl::MarkAllDirty() {
    for (auto& b : bodies) b->dirty = true;
    for (auto& r : colliders) r->dirty = true;
    structureDirty = true;
}

// ---- keeping the simulation in step with the scene ----

void PhysicsWorld::Impl::ApplyMoves() {
    for (auto& b : bodies)
        if (b->rb->movePosition_) {
            b->rb->object().SetPosition(*b->rb->movePosition_);
            b->rb->movePosition_.reset();
        }
}

const std::vector<ColliderRec*>& PhysicsWorld::Impl::Live() {
    if (liveStale) {
        live.clear();
        for (auto& r : colliders)
            if (r->collider->object().activeInHierarchy()) live.push_back(r.get());
        liveStale = false;
    }
    return live;
}

const std::vector<BodyRec*>& PhysicsWorld::Impl::Simulated() {
    if (simulatedStale) {
        simulated.clear();
        for (auto& b : bodies)
            if (b->inWorld) simulated.push_back(b.get());
        simulatedStale = false;
    }
    return simulated;
}

void PhysicsWorld::Impl::DetectChanges() {
    for (BodyRec* b : Simulated()) {
        const Object& o = b->rb->object();
        if (b->rb->isKinematic != b->kinematic || o.layer() != b->layer) {
            b->dirty = true;
            structureDirty = true;
        }
    }
    for (ColliderRec* r : Live()) DetectChange(*r);
}

void PhysicsWorld::Impl::DetectChange(ColliderRec& r) {
    const Collider& c = *r.collider;
    const Object& o = c.object();
    bool changed = !c.HasShape(r.desc) || c.isTrigger != r.trigger;
    if (r.object && o.layer() != r.layer) changed = true;
    // Moved by code: maybe put under another body, maybe rescaled. A pose
    // already looked at needs no second look.
    if (o.transformVersion() != r.version && o.transformVersion() != r.checkedVersion) {
        if (OwnerOf(c) != r.owner || o.lossyScale() != r.scale) changed = true;
        r.checkedVersion = o.transformVersion();
    }
    if (changed) {
        r.dirty = true;
        if (r.owner) r.owner->dirty = true;
        structureDirty = true;
    }
}

void PhysicsWorld::Impl::NoteMovableLayers() {
    movableLayers = 0;
    for (const BodyRec* b : Simulated()) movableLayers |= MaskOf(b->layer) | MaskOf(b->rb->object().layer());
    for (const ColliderRec* r : Live())
        if (r->owner) movableLayers |= MaskOf(r->layer) | MaskOf(r->collider->object().layer());
    movableEpoch = scene.layerEpoch();
}

bool PhysicsWorld::Impl::SceneryOnly(LayerMask mask) const {
    return !structureDirty && !liveStale && movableEpoch == scene.layerEpoch() && !(mask & movableLayers);
}

void PhysicsWorld::Impl::Capture(ColliderRec& r) {
    const Collider& c = *r.collider;
    const Object& o = c.object();
    r.desc = c.shape();
    r.trigger = c.isTrigger;
    r.scale = o.lossyScale();
    r.layer = o.layer();
    r.version = o.transformVersion();
}

void PhysicsWorld::Impl::RebuildStructure() {
    structureDirty = false;
    for (auto& r : colliders) {
        BodyRec* owner = r->collider->object().activeInHierarchy() ? OwnerOf(*r->collider) : nullptr;
        if (owner == r->owner) continue;
        if (r->owner) r->owner->dirty = true;
        if (owner) owner->dirty = true;
        r->owner = owner;
        r->dirty = true;
    }
    for (auto& b : bodies)
        if (b->dirty) RebuildBody(*b);
    // After the bodies, so triggers riding on them start from the fresh pose.
    for (auto& r : colliders)
        if (r->dirty) RebuildOwn(*r);
    NoteMovableLayers();
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& b) {
    b.dirty = false;
    if (b.inWorld) RemoveBody(b);
    b.solids.clear();
    b.attached.clear();
    Rigidbody& rb = *b.rb;
    const Object& o = rb.object();
    if (!o.activeInHierarchy()) return;
    for (auto& r : colliders)
        if (r->owner == &b) {
            Capture(*r);
            r->local = LocalPose(*r->collider, o);
            (r->trigger ? b.attached : b.solids).push_back(r.get());
        }

    // One solid is simulated as itself, centred on the collider; several make a
    // compound around the object's origin.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* root = nullptr;
    if (b.solids.empty()) {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        root = b.empty.get();
        b.offset = btTransform::getIdentity();
    } else if (b.solids.size() == 1) {
        shapes.push_back(MakeShape(b.solids[0]->desc, b.solids[0]->scale, *b.solids[0]->collider));
        root = shapes[0].get();
        b.offset = b.solids[0]->local;
    } else {
        compound = std::make_unique<btCompoundShape>();
        for (ColliderRec* s : b.solids) {
            shapes.push_back(MakeShape(s->desc, s->scale, *s->collider));
            compound->addChildShape(s->local, shapes.back().get());
        }
        root = compound.get();
        b.offset = btTransform::getIdentity();
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, root);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(static_cast<SimRef*>(&b));
    } else {
        b.body->setCollisionShape(root);
    }
    b.shapes = std::move(shapes);
    b.compound = std::move(compound);

    // A kinematic body let go starts at rest: its follow speed comes from code
    // moves (a teleport would fling it). Code gives it its throw.
    if (b.kinematic && !rb.isKinematic) {
        if (!rb.velocityWritten_) rb.velocity_ = Vec3(0.0f);
        if (!rb.angularVelocityWritten_) rb.angularVelocity_ = Vec3(0.0f);
    }
    b.kinematic = rb.isKinematic;
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.applied.reset();
    ApplyParams(b, scene.engine().time().fixedDeltaTime);

    const btTransform t = PoseOf(o) * b.offset;
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.settled = false;
    const btVector3 v = b.kinematic ? btVector3(0, 0, 0) : ToBt(rb.velocity_) * ToBt(b.linearFactor);
    const btVector3 w = b.kinematic ? btVector3(0, 0, 0) : ToBt(rb.angularVelocity_) * b.body->getAngularFactor();
    b.body->setLinearVelocity(v);
    b.body->setAngularVelocity(w);
    b.body->setInterpolationLinearVelocity(v);
    b.body->setInterpolationAngularVelocity(w);
    b.body->clearForces();
    rb.velocityWritten_ = rb.angularVelocityWritten_ = false;

    // The pair filter reads the layer while the body is being added.
    b.layer = o.layer();
    world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.body->setSleepingThresholds(kSleepSpeed, kSleepAngularSpeed);
    Awaken(*b.body, b.applied->canSleep);
    b.inWorld = true;
    simulatedStale = true;
    b.version = o.transformVersion();
}

void PhysicsWorld::Impl::RebuildOwn(ColliderRec& r) {
    r.dirty = false;
    if (r.inWorld) RemoveObject(r);
    Capture(r);
    const Collider& c = *r.collider;
    const bool wanted = c.object().activeInHierarchy() && (!r.owner || r.trigger);
    if (!wanted) {
        r.object.reset();
        r.shape.reset();
        r.staticBox = false;
        return;
    }
    auto shape = MakeShape(r.desc, r.scale, c);
    if (!r.object) {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setUserPointer(static_cast<SimRef*>(&r));
    }
    r.object->setCollisionShape(shape.get());
    r.shape = std::move(shape);
    r.staticBox = !r.owner && r.desc.kind == ColliderShape::Kind::Box;
    int flags = r.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    btTransform t = ColliderPose(c);
    if (r.owner) {
        const Object& bodyObject = r.owner->rb->object();
        r.local = LocalPose(c, bodyObject);
        t = PoseOf(bodyObject) * r.local;
    }
    r.object->setWorldTransform(t);
    r.object->setInterpolationWorldTransform(t);
    world.addCollisionObject(r.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    r.object->forceActivationState(r.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    r.inWorld = true;
}

void PhysicsWorld::Impl::ApplyParams(BodyRec& b, float dt) {
    const Rigidbody& rb = *b.rb;
    BodyParams p;
    p.mass = std::max(rb.mass, 1e-4f);
    p.drag = rb.drag;
    p.angularDrag = rb.angularDrag;
    p.dt = dt;
    p.useGravity = rb.useGravity;
    p.kinematic = b.kinematic;
    p.canSleep = rb.canSleep;
    p.gravity = gravity;
    p.linearFactor = Vec3(rb.freezePositionX ? 0.0f : 1.0f, rb.freezePositionY ? 0.0f : 1.0f,
                          rb.freezePositionZ ? 0.0f : 1.0f);
    const bool all = rb.freezeRotation;
    p.angularFactor = Vec3(all || rb.freezeRotationX ? 0.0f : 1.0f, all || rb.freezeRotationY ? 0.0f : 1.0f,
                           all || rb.freezeRotationZ ? 0.0f : 1.0f);
    if (b.applied && *b.applied == p) return;
    btRigidBody& body = *b.body;
    if (p.kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (b.solids.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * p.mass);  // a shapeless body turns like a small ball
        else
            body.getCollisionShape()->calculateLocalInertia(p.mass, inertia);
        body.setMassProps(p.mass, inertia);
    }
    body.updateInertiaTensor();
    body.setGravity(p.useGravity && !p.kinematic ? ToBt(p.gravity) : btVector3(0, 0, 0));
    body.setDamping(DampingFor(p.drag, dt), DampingFor(p.angularDrag, dt));
    body.setLinearFactor(ToBt(p.linearFactor));
    body.setAngularFactor(ToBt(p.angularFactor));
    if (body.isInWorld()) Awaken(body, p.canSleep);  // new settings wake the body
    b.linearFactor = p.linearFactor;
    b.applied = p;
}

void PhysicsWorld::Impl::SyncPoses() {
    for (BodyRec* bp : Simulated()) {
        BodyRec& b = *bp;
        const Object& o = b.rb->object();
        bool moved = o.transformVersion() != b.version;
        // Solids on child objects that code (or animation) moved within the body.
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRec* s = b.solids[i];
            if (!s) continue;
            const Object& so = s->collider->object();
            if (so.transformVersion() == s->version) continue;
            s->version = so.transformVersion();
            if (&so == &o) continue;
            const btTransform local = LocalPose(*s->collider, o);
            if (SameTransform(local, s->local)) continue;
            s->local = local;
            if (b.compound)
                b.compound->updateChildTransform(static_cast<int>(i), local);
            else
                b.offset = local;
            moved = true;
        }
        if (!moved) continue;
        // A move by code is a teleport: the body keeps its velocity. A kinematic
        // body's move is its motion; the simulation derives its velocity from it.
        const btTransform t = PoseOf(o) * b.offset;
        b.body->setWorldTransform(t);
        if (!b.kinematic) b.body->setInterpolationWorldTransform(t);
        b.settled = false;
        b.body->activate(true);  // forced: kinematic bodies sleep too, a box standing in the street
        b.version = o.transformVersion();
    }
    for (ColliderRec* r : Live()) SyncScenery(*r);
    FollowBodies();
}

void PhysicsWorld::Impl::SyncScenery(ColliderRec& r) {
    if (!r.inWorld || r.owner) return;
    const Object& o = r.collider->object();
    if (o.transformVersion() == r.version) return;
    r.version = o.transformVersion();
    const btTransform t = ColliderPose(*r.collider);
    r.object->setWorldTransform(t);
    r.object->setInterpolationWorldTransform(t);
    r.boundsStale = staticsMoved = true;
}

void PhysicsWorld::Impl::RefreshMovedStatics() {
    if (!staticsMoved) return;
    staticsMoved = false;
    for (ColliderRec* r : Live()) {
        if (!r->boundsStale) continue;
        r->boundsStale = false;
        if (r->inWorld) world.updateSingleAabb(r->object.get());
    }
}

// Triggers riding on a body go where the simulated body is.
void PhysicsWorld::Impl::FollowBodies() {
    for (BodyRec* bp : Simulated()) {
        BodyRec& b = *bp;
        if (b.attached.empty()) continue;
        const btTransform frame = b.body->getWorldTransform() * b.offset.inverse();
        for (ColliderRec* r : b.attached) {
            if (!r || !r->inWorld) continue;
            const Object& o = r->collider->object();
            if (o.transformVersion() != r->version) {
                r->version = o.transformVersion();
                r->local = LocalPose(*r->collider, b.rb->object());
            }
            const btTransform t = frame * r->local;
            if (SameTransform(t, r->object->getWorldTransform())) continue;
            r->object->setWorldTransform(t);
        }
    }
}

void PhysicsWorld::Impl::PreStep(float dt) {
    for (BodyRec* bp : Simulated()) {
        BodyRec& b = *bp;
        Rigidbody& rb = *b.rb;
        ApplyParams(b, dt);
        btRigidBody& body = *b.body;
        if (b.kinematic) {
            // Forces mean nothing to a kinematic body; drop them rather than let them pile up.
            rb.velocityWritten_ = rb.angularVelocityWritten_ = false;
            rb.force_ = rb.relativeTorque_ = Vec3(0.0f);
            b.stepVelocity =
                ToVec(body.getWorldTransform().getOrigin() - body.getInterpolationWorldTransform().getOrigin()) / dt;
            // Bullet takes a kinematic body for static scenery and never puts it
            // to sleep: one that code left where it was (a box standing in the
            // street) sleeps until code moves it.
            if (b.applied->canSleep) {
                const bool still = SameTransform(body.getWorldTransform(), body.getInterpolationWorldTransform());
                body.forceActivationState(still ? ISLAND_SLEEPING : ACTIVE_TAG);
            }
            continue;
        }
        // Whatever code asks of a body wakes it, even a zero.
        if (rb.velocityWritten_ || rb.angularVelocityWritten_ || rb.force_ != Vec3(0.0f) ||
            rb.relativeTorque_ != Vec3(0.0f))
            body.activate();
        if (rb.velocityWritten_) body.setLinearVelocity(ToBt(rb.velocity_) * body.getLinearFactor());
        if (rb.angularVelocityWritten_) body.setAngularVelocity(ToBt(rb.angularVelocity_) * body.getAngularFactor());
        rb.velocityWritten_ = rb.angularVelocityWritten_ = false;
        if (rb.force_ != Vec3(0.0f)) body.applyCentralForce(ToBt(rb.force_));
        if (rb.relativeTorque_ != Vec3(0.0f))
            body.applyTorque(ToBt(rb.object().rotation() * rb.relativeTorque_));
        rb.force_ = rb.relativeTorque_ = Vec3(0.0f);
        b.stepVelocity = ToVec(body.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::PostStep() {
    for (BodyRec* bp : Simulated()) {
        BodyRec& b = *bp;
        Rigidbody& rb = *b.rb;
        Object& o = rb.object();
        const bool asleep = b.body->getActivationState() == ISLAND_SLEEPING;
        // Asleep since before the step, a body was not moved by it: its object
        // is still where the last step put it.
        if (!b.kinematic && !(asleep && b.settled)) {
            const btTransform t = b.body->getWorldTransform() * b.offset.inverse();
            const Vec3 p = ToVec(t.getOrigin());
            if (p != o.position()) o.SetPosition(p);
            // Renormalising leaves a locked rotation a hair off; do not rewrite
            // (and re-touch a whole skeleton) for that.
            const Quat q = ToQuat(t.getRotation());
            if (std::abs(glm::dot(q, o.rotation())) < 1.0f - 1e-7f) o.SetRotation(q);
            // Our own write is not a move by code.
            b.version = o.transformVersion();
            for (ColliderRec* s : b.solids)
                if (s) s->version = s->collider->object().transformVersion();
            for (ColliderRec* s : b.attached)
                if (s) s->version = s->collider->object().transformVersion();
        }
        b.settled = asleep && !b.kinematic;
        rb.velocity_ = ToVec(b.body->getLinearVelocity());
        rb.angularVelocity_ = ToVec(b.body->getAngularVelocity());
    }
    FollowBodies();
}

void PhysicsWorld::Impl::SyncForQuery(LayerMask mask) {
    if (SceneryOnly(mask)) {
        for (ColliderRec* r : Live()) {
            if (r->owner || !(MaskOf(r->collider->object().layer()) & mask)) continue;
            DetectChange(*r);
            SyncScenery(*r);
        }
        // A piece of scenery changed shape or owner: the whole sync below rebuilds it.
        if (!structureDirty) return;
    }
    DetectChanges();
    if (structureDirty) {
        RebuildStructure();
        syncedEpoch = ~std::uint64_t{0};
    }
    if (movableEpoch != scene.layerEpoch()) NoteMovableLayers();  // a layer changed
    if (scene.transformEpoch() != syncedEpoch) {
        SyncPoses();
        syncedEpoch = scene.transformEpoch();
    }
}

template <class F>
void PhysicsWorld::Impl::ForCandidates(LayerMask mask, bool hitTriggers, const btVector3& lo, const btVector3& hi,
                                       F&& f) {
    auto visit = [&](btCollisionObject* o) {
        if (!MayMatch(o, mask, hitTriggers)) return;
        btVector3 min, max;
        o->getCollisionShape()->getAabb(o->getWorldTransform(), min, max);
        if (TestAabbAgainstAabb2(min, max, lo, hi)) f(o);
    };
    for (BodyRec* b : Simulated()) visit(b->body.get());
    for (ColliderRec* r : Live())
        if (r->inWorld && r->object) visit(r->object.get());
}

// ---- contacts ----

void PhysicsWorld::Impl::CollectContacts() {
    // Last step's buffer, so that the list is not grown afresh every step.
    std::vector<TouchingPair>& now = touchingScratch;
    now.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // A pair's deepest point in this manifold (the first of equals) is
        // picked here, so the sort below orders one entry a pair, not every
        // corner of every box lying in the street.
        const std::size_t first = now.size();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRec* c0 = Resolve(m->getBody0(), pt.m_index0);
            ColliderRec* c1 = Resolve(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            TouchingPair p;
            const Vec3 normal0 = ToVec(pt.m_normalWorldOnB);  // from body 1 towards body 0
            const bool zeroFirst = c0->order < c1->order;
            p.a = zeroFirst ? c0 : c1;
            p.b = zeroFirst ? c1 : c0;
            p.normalA = zeroFirst ? normal0 : -normal0;
            p.point = ToVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            p.distance = pt.getDistance();
            auto same = std::find_if(now.begin() + first, now.end(), [&](const TouchingPair& q) { return q.SameKey(p); });
            if (same == now.end())
                now.push_back(p);
            else if (p.distance < same->distance)
                *same = p;
        }
    }
    // Should a pair ever meet in two manifolds, the deeper stands for it.
    std::sort(now.begin(), now.end(), [](const TouchingPair& x, const TouchingPair& y) {
        if (!x.SameKey(y)) return x.KeyLess(y);
        return x.distance < y.distance;
    });
    now.erase(std::unique(now.begin(), now.end(), [](const TouchingPair& x, const TouchingPair& y) { return x.SameKey(y); }),
              now.end());

    std::size_t i = 0, j = 0;
    while (i < touching.size() || j < now.size()) {
        if (j == now.size() || (i < touching.size() && touching[i].KeyLess(now[j]))) {
            Queue(false, touching[i++], true);
        } else if (i == touching.size() || now[j].KeyLess(touching[i])) {
            Queue(true, now[j++], true);
        } else {
            ++i;
            ++j;
        }
    }
    touching.swap(now);
}

void PhysicsWorld::Impl::Queue(bool begin, const TouchingPair& p, bool fromStep) {
    auto velocityOf = [fromStep](const ColliderRec* r) {
        if (!r->owner) return Vec3(0.0f);
        // Out of a step: what went into it. Out of a deactivation: as of the last step.
        return fromStep ? r->owner->stepVelocity : ToVec(r->owner->body->getLinearVelocity());
    };
    ContactEvent e;
    e.begin = begin;
    e.a = p.a->collider;
    e.b = p.b->collider;
    e.velocityA = velocityOf(p.a);
    e.velocityB = velocityOf(p.b);
    e.point = p.point;
    e.normalA = p.normalA;
    events.push_back(e);
}

void PhysicsWorld::Impl::EndContactsOf(const ColliderRec* r) {
    for (auto it = touching.begin(); it != touching.end();) {
        if (it->a == r || it->b == r) {
            Queue(false, *it, false);
            it = touching.erase(it);
        } else {
            ++it;
        }
    }
    Drain();
}

void PhysicsWorld::Impl::Drain() {
    // A contact hook may deactivate something, which ends more contacts: those
    // queue behind and are delivered by this same loop.
    if (delivering) return;
    delivering = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{delivering};
    while (!events.empty()) {
        const ContactEvent e = events.front();
        events.pop_front();
        Deliver(e);
    }
}

void PhysicsWorld::Impl::Deliver(const ContactEvent& e) {
    Contact ca;
    ca.self = e.a;
    ca.other = e.b;
    ca.relativeVelocity = e.velocityB - e.velocityA;
    ca.relativeSpeed = glm::length(ca.relativeVelocity);
    ca.point = e.point;
    ca.normal = e.normalA;
    Contact cb = ca;
    cb.self = e.b;
    cb.other = e.a;
    cb.relativeVelocity = e.velocityA - e.velocityB;
    cb.normal = -e.normalA;
    SendTo(*e.a, ca, e.begin);
    SendTo(*e.b, cb, e.begin);
}

void PhysicsWorld::Impl::SendTo(Collider& c, const Contact& contact, bool begin) {
    Object* own = &c.object();
    Rigidbody* rb = c.attachedRigidbody();
    Object* bodyObject = rb && &rb->object() != own ? &rb->object() : nullptr;
    for (Object* o : {own, bodyObject}) {
        if (!o) continue;
        // Index loop: a hook may add components.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* component = o->components()[i].get();
            if (begin)
                component->OnContactBegin(contact);
            else
                component->OnContactEnd(contact);
        }
    }
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0.0f) return;
    Impl& w = *impl_;
    w.ApplyMoves();
    w.DetectChanges();
    if (w.structureDirty) w.RebuildStructure();
    if (w.movableEpoch != w.scene.layerEpoch()) w.NoteMovableLayers();
    w.SyncPoses();
    w.RefreshMovedStatics();
    w.PreStep(dt);
    // Exactly one step of dt: the scene's accumulator already did the slicing.
    w.world.stepSimulation(dt, 0, dt);
    w.PostStep();
    w.CollectContacts();
    w.Drain();
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, LayerMask mask) {
    Impl& w = *impl_;
    w.SyncForQuery(mask);
    const btVector3 half = ToBt(glm::max(glm::abs(halfExtents), Vec3(kMinExtent)));
    const btVector3 lo = ToBt(center) - half, hi = ToBt(center) + half;
    std::vector<ColliderRec*> found;
    auto meet = [&](ColliderRec* r) {
        if (Impl::Matches(r, mask, true) && std::find(found.begin(), found.end(), r) == found.end()) found.push_back(r);
    };

    // Shapes of other kinds go through Bullet's own test, with an exact box.
    btBoxShape box(half);
    box.setMargin(0.0f);  // margins would widen it
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        std::function<void(ColliderRec*)> meet;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Points a little apart come along too; only touching counts.
            if (cp.getDistance() > kTouching) return 0;
            const bool probeFirst = w0->getCollisionObject() == probe;
            meet(Impl::Resolve(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                               probeFirst ? index1 : index0));
            return 0;
        }
    } callback;
    callback.probe = &probe;
    callback.meet = meet;

    w.ForCandidates(mask, true, lo, hi, [&](btCollisionObject* o) {
        const btCollisionShape& shape = *o->getCollisionShape();
        const btTransform& pose = o->getWorldTransform();
        if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
            if (const auto meets = ShapeMeetsBox(shape, pose, lo, hi)) {
                if (*meets) meet(Impl::Resolve(o, -1));
                return;
            }
        } else {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            bool others = false;
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                const auto meets =
                    ShapeMeetsBox(*compound.getChildShape(i), pose * compound.getChildTransform(i), lo, hi);
                if (!meets)
                    others = true;
                else if (*meets)
                    meet(Impl::Resolve(o, i));
            }
            if (!others) return;
        }
        w.world.contactPairTest(&probe, o, callback);
    });
    std::sort(found.begin(), found.end(), [](const ColliderRec* a, const ColliderRec* b) { return a->order < b->order; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (ColliderRec* r : found) out.push_back(r->collider);
    return out;
}

std::optional<RayHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, bool hitTriggers) {
    const float length = glm::length(direction);
    if (length < 1e-6f || !(maxDistance > 0.0f)) return std::nullopt;
    Impl& w = *impl_;
    w.SyncForQuery(mask);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * maxDistance);

    // The street's boxes, met exactly: Bullet's convex cast was most of the
    // cost of every fighter's ground probe.
    ColliderRec* boxHit = nullptr;
    float boxFraction = 1.0f;
    btVector3 boxNormal(0, 0, 0);
    // Whether Bullet's ray test below has anything to meet: most ground
    // probes look for the street alone, and every box of it is met here.
    bool othersMayMatch = false;
    for (ColliderRec* r : w.Live()) {
        if (!Impl::Matches(r, mask, hitTriggers)) continue;
        if (!r->staticBox) {
            // On its own in the simulation, or part of its body's shape.
            if (r->inWorld || (r->owner && r->owner->inWorld)) othersMayMatch = true;
            continue;
        }
        if (!r->inWorld) continue;
        const auto* box = static_cast<const btBoxShape*>(r->shape.get());
        const auto at = RayIntoBox(from, to, r->object->getWorldTransform(), box->getHalfExtentsWithMargin());
        if (!at || at->first >= 1.0f) continue;
        if (boxHit && (at->first > boxFraction || (at->first == boxFraction && r->order > boxHit->order))) continue;
        boxHit = r;
        boxFraction = at->first;
        boxNormal = at->second;
    }

    struct Callback : btCollisionWorld::RayResultCallback {
        LayerMask mask = 0;
        bool hitTriggers = true;
        ColliderRec* best = nullptr;
        btVector3 normal{0, 0, 0};
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
            const int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
            ColliderRec* r = Impl::Resolve(hit.m_collisionObject, child);
            if (!Impl::Matches(r, mask, hitTriggers)) return m_closestHitFraction;
            // Equal distances: the older collider wins, so results do not hang on Bullet's order.
            if (best && hit.m_hitFraction == m_closestHitFraction && r->order > best->order) return m_closestHitFraction;
            best = r;
            m_closestHitFraction = hit.m_hitFraction;
            m_collisionObject = hit.m_collisionObject;
            normal = normalInWorldSpace ? hit.m_hitNormalLocal
                                        : hit.m_collisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
            return m_closestHitFraction;
        }
    } callback;
    callback.mask = mask;
    callback.hitTriggers = hitTriggers;
    if (othersMayMatch) {
        const btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        w.ForCandidates(mask, hitTriggers, lo, hi, [&](btCollisionObject* o) {
            const auto* ref = static_cast<const SimRef*>(o->getUserPointer());
            if (!ref->isBody && static_cast<const ColliderRec*>(ref)->staticBox) return;  // met above
            btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(), o->getWorldTransform(),
                                            callback);
        });
    }
    if (boxHit && (!callback.best || boxFraction < callback.m_closestHitFraction ||
                   (boxFraction == callback.m_closestHitFraction && boxHit->order < callback.best->order))) {
        callback.best = boxHit;
        callback.m_closestHitFraction = boxFraction;
        callback.normal = boxNormal;
    }
    if (!callback.best) return std::nullopt;
    RayHit hit;
    hit.distance = callback.m_closestHitFraction * maxDistance;
    hit.point = ToVec(from.lerp(to, callback.m_closestHitFraction));
    hit.normal = glm::normalize(ToVec(callback.normal));
    hit.collider = callback.best->collider;
    return hit;
}

const LayerMatrix& PhysicsWorld::layerMatrix() const { return impl_->matrix; }

void PhysicsWorld::SetLayerMatrix(const LayerMatrix& matrix) {
    if (matrix == impl_->matrix) return;
    impl_->matrix = matrix;
    // Every pair is filtered again.
    impl_->MarkAllDirty();
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& gravity) { impl_->gravity = gravity; }

// ---- registration, from the components' hooks ----

void PhysicsWorld::Add(Rigidbody* body) {
    auto rec = std::make_unique<BodyRec>();
    rec->isBody = true;
    rec->rb = body;
    body->rec_ = rec.get();
    impl_->bodies.push_back(std::move(rec));
    // Colliders already there may now belong to it: owners are looked up again.
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody* body) {
    Impl& w = *impl_;
    BodyRec* b = body->rec_;
    if (!b) return;
    if (b->inWorld) w.RemoveBody(*b);
    for (auto& r : w.colliders)
        if (r->owner == b) {
            r->owner = nullptr;
            r->dirty = true;
        }
    body->rec_ = nullptr;
    std::erase_if(w.bodies, [b](const std::unique_ptr<BodyRec>& p) { return p.get() == b; });
    w.structureDirty = true;
}

void PhysicsWorld::ActivityChanged(Rigidbody* body) {
    if (!body->rec_) return;
    body->rec_->dirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::Add(Collider* collider) {
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = collider;
    rec->order = impl_->nextOrder++;
    collider->rec_ = rec.get();
    impl_->colliders.push_back(std::move(rec));
    impl_->structureDirty = true;
    impl_->liveStale = true;
}

void PhysicsWorld::Remove(Collider* collider) {
    Impl& w = *impl_;
    ColliderRec* r = collider->rec_;
    if (!r) return;
    if (r->inWorld) w.RemoveObject(*r);
    if (BodyRec* owner = r->owner) {
        owner->dirty = true;
        std::replace(owner->solids.begin(), owner->solids.end(), r, static_cast<ColliderRec*>(nullptr));
        std::replace(owner->attached.begin(), owner->attached.end(), r, static_cast<ColliderRec*>(nullptr));
    }
    // Its contacts ended when it was deactivated; at scene teardown there is nobody to tell.
    std::erase_if(w.touching, [r](const TouchingPair& p) { return p.a == r || p.b == r; });
    std::erase_if(w.events, [collider](const ContactEvent& e) { return e.a == collider || e.b == collider; });
    collider->rec_ = nullptr;
    std::erase_if(w.colliders, [r](const std::unique_ptr<ColliderRec>& p) { return p.get() == r; });
    w.structureDirty = true;
    w.liveStale = true;
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
    const BodyRec* b = body.rec_;
    return b && b->inWorld && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::ActivityChanged(Collider* collider) {
    Impl& w = *impl_;
    ColliderRec* r = collider->rec_;
    if (!r) return;
    r->dirty = true;
    if (r->owner) r->owner->dirty = true;
    w.structureDirty = true;
    w.liveStale = true;
    if (!collider->object().activeInHierarchy()) w.EndContactsOf(r);
}

}  // namespace pulp

/*
 * Finds contacts between a box and a capsule or sphere, using plane arithmetic over a single face
 * and a general algorithm elsewhere. The dispatcher builds one instance per pair through
 * CreateFunc, and processCollision then tries OverFace first on each pass. Only when that returns
 * false is the general algorithm created, and it is kept for later passes. Both routes write to
 * the same manifold, which this class releases only if it obtained it itself.
 */
#include "platform/physics/FaceContact.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>

namespace pulp::physics_detail {

FaceContactAlgorithm::FaceContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                           const btCollisionObjectWrapper* body0Wrap,
                                           const btCollisionObjectWrapper* body1Wrap, bool boxFirst,
                                           btCollisionAlgorithmCreateFunc* general)
    : btActivatingCollisionAlgorithm(ci, body0Wrap, body1Wrap), boxFirst_(boxFirst), generalFunc_(general) {
    const btCollisionObject* o0 = body0Wrap->getCollisionObject();
    const btCollisionObject* o1 = body1Wrap->getCollisionObject();
    manifold_ = ci.m_manifold;
    // A manifold passed in is borrowed. Otherwise one is requested only if the dispatcher lets the
    // pair collide, so it can stay null.
    if (!manifold_ && m_dispatcher->needsCollision(o0, o1)) {
        manifold_ = m_dispatcher->getNewManifold(o0, o1);
        ownManifold_ = true;
    }
}

FaceContactAlgorithm::~FaceContactAlgorithm() {
    if (general_) {
        // The memory belongs to the dispatcher, so the destructor is called by hand and the block
        // handed back; delete would be wrong here.
        general_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(general_);
    }
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

bool FaceContactAlgorithm::OverFace(const btCollisionObjectWrapper* roundWrap,
                                    const btCollisionObjectWrapper* boxWrap, btManifoldResult* resultOut) {
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& boxPose = boxWrap->getWorldTransform();
    // Everything below is in the box's frame, where its faces are axis planes.
    const btTransform rel = boxPose.inverseTimes(roundWrap->getWorldTransform());
    const btVector3 half = box->getHalfExtentsWithMargin();

    // A capsule is a segment swept by a ball; a sphere, one whose ends meet.
    const btCollisionShape* shape = roundWrap->getCollisionShape();
    btScalar radius = 0;
    btVector3 tip(0, 0, 0);
    if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        radius = capsule->getRadius();
        // Half the segment between the cap centres, without the caps. For a sphere it stays zero,
        // so both ends fall on the centre.
        tip[capsule->getUpAxis()] = capsule->getHalfHeight();
    } else {
        radius = static_cast<const btSphereShape*>(shape)->getRadius();
    }
    const btVector3 ends[2] = {rel(tip), rel(-tip)};
    const btVector3 round(radius, radius, radius);
    btVector3 lo = ends[0], hi = ends[0];
    lo.setMin(ends[1]);
    hi.setMax(ends[1]);
    lo -= round;
    hi += round;

    // The face the centre stands out of furthest.
    const btVector3& c = rel.getOrigin();
    int axis = 0;
    btScalar out = btFabs(c[0]) - half[0];
    for (int i = 1; i < 3; ++i)
        if (btFabs(c[i]) - half[i] > out) {
            out = btFabs(c[i]) - half[i];
            axis = i;
        }
    // A centre inside the box, or exactly on its surface, has no clear nearest face.
    if (out <= 0) return false;
    const btScalar side = c[axis] > 0 ? 1 : -1;
    // How far the shape reaches below the face; negative while apart. With half 1, centre at 1.4
    // and a sphere of radius 0.5, lo is 0.9 and depth 0.1. Reaching the box's middle is left to
    // the general algorithm.
    const btScalar depth = half[axis] - (side > 0 ? lo[axis] : -hi[axis]);
    if (depth >= half[axis]) return false;
    // Pushing out through a side face must cost more than through this one, and
    // the box's rounded edges (its margin) must be out of reach.
    const btScalar inset = std::max(depth, btScalar(0)) + box->getMargin();
    for (int j = 0; j < 3; ++j) {
        if (j == axis) continue;
        if (lo[j] < -half[j] + inset || hi[j] > half[j] - inset) return false;
    }

    btVector3 normal(0, 0, 0);
    normal[axis] = side;
    const btScalar plane = half[axis];
    // Signed distance from each end's ball to the face, negative when sunk in: 1.4 - 1 - 0.5 =
    // -0.1 above.
    const btScalar gap[2] = {normal.dot(ends[0]) - plane - radius, normal.dot(ends[1]) - plane - radius};
    const int first = gap[0] <= gap[1] ? 0 : 1;
    const btScalar threshold = manifold_->getContactBreakingThreshold();
    const btVector3 worldNormal = boxPose.getBasis() * normal;

    resultOut->setPersistentManifold(manifold_);
    // The lowest end always counts; the other too when a capsule lies (nearly) flat.
    for (int k : {first, 1 - first}) {
        // Too far away for a contact, yet the function still returns true: the face has answered,
        // and the general algorithm need not run.
        if (gap[k] >= threshold) continue;
        // A sphere's two ends coincide, so the second would only repeat the first point.
        if (k != first && tip.isZero()) continue;
        // Drops the end straight onto the face in the box's frame, then takes it to the world.
        // With the box first, the round shape is side B, so the point is shifted by the gap onto
        // its surface and the normal flipped.
        const btVector3 onFace = boxPose(ends[k] - normal * (normal.dot(ends[k]) - plane));
        // The result's B side gets the point on it and the normal pointing away from it.
        if (boxFirst_)
            resultOut->addContactPoint(-worldNormal, onFace + worldNormal * gap[k], gap[k]);
        else
            resultOut->addContactPoint(worldNormal, onFace, gap[k]);
    }
    return true;
}

void FaceContactAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                            const btCollisionObjectWrapper* body1Wrap,
                                            const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) {
    if (!manifold_) return;
    const btCollisionObjectWrapper* roundWrap = boxFirst_ ? body1Wrap : body0Wrap;
    const btCollisionObjectWrapper* boxWrap = boxFirst_ ? body0Wrap : body1Wrap;
    if (!OverFace(roundWrap, boxWrap, resultOut)) {
        if (!general_) {
            btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 1);
            // Being lent the manifold, the general algorithm does not own it and will neither
            // release nor refresh it.
            ci.m_manifold = manifold_;  // one manifold whichever way the contact was found
            general_ = generalFunc_->CreateCollisionAlgorithm(ci, body0Wrap, body1Wrap);
        }
        general_->processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
    }
    // Runs after either route, so that old points which have drifted apart are dropped. A borrowed
    // manifold is left to its owner.
    if (ownManifold_ && manifold_->getNumContacts()) resultOut->refreshContactPoints();
}

btScalar FaceContactAlgorithm::calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                                     btManifoldResult*) {
    // Continuous detection is not used by the game.
    return 1;
}

void FaceContactAlgorithm::getAllContactManifolds(btManifoldArray& manifoldArray) {
    // A borrowed manifold is left out, since its owner reports it and it would otherwise be listed
    // twice.
    if (manifold_ && ownManifold_) manifoldArray.push_back(manifold_);
}

btCollisionAlgorithm* FaceContactAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
    const btCollisionObjectWrapper* body1Wrap) {
    // Placement into the dispatcher's memory, which is why the destructor above frees its inner
    // algorithm the same way.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(FaceContactAlgorithm));
    return new (mem) FaceContactAlgorithm(ci, body0Wrap, body1Wrap, boxFirst_, general_);
}

}  // namespace pulp::physics_detail

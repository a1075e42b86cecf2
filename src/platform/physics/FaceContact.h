#pragma once

// A capsule or sphere against a box, cheaply while it is over one face.
//
// The street is one long static box and every fighter (and every orange) rests
// on it every step; going through GJK for that flat contact was the single
// biggest cost of a fight. While the round shape's footprint lies well inside
// one face of the box, the closest feature of the box is that face, so the
// contact is the shape's lowest point against a plane: the same answer, found
// in a few multiplies. Anywhere else (edges, corners, deep inside) the general
// convex algorithm answers as before. Nothing here depends on the box being
// still, so moving boxes get it too.
//
// Only the contact pass uses this; ray and overlap queries still see the box.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace pulp::physics_detail {

class FaceContactAlgorithm : public btActivatingCollisionAlgorithm {
public:
    FaceContactAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0Wrap,
                         const btCollisionObjectWrapper* body1Wrap, bool boxFirst,
                         btCollisionAlgorithmCreateFunc* general);
    ~FaceContactAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;
    void getAllContactManifolds(btManifoldArray& manifoldArray) override;

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        // `general` answers whenever the face does not; it must outlive the dispatcher.
        explicit CreateFunc(btCollisionAlgorithmCreateFunc* general, bool boxFirst)
            : general_(general), boxFirst_(boxFirst) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap) override;

    private:
        btCollisionAlgorithmCreateFunc* general_;
        bool boxFirst_;
    };

private:
    // True when the contact was found against a face (points added or none needed).
    bool OverFace(const btCollisionObjectWrapper* roundWrap, const btCollisionObjectWrapper* boxWrap,
                  btManifoldResult* resultOut);

    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    bool boxFirst_;
    btCollisionAlgorithmCreateFunc* generalFunc_;
    btCollisionAlgorithm* general_ = nullptr;  // made the first time the face cannot answer
};

}  // namespace pulp::physics_detail

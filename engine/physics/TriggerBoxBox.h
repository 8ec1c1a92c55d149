#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

// Box against box when one of them is a trigger. A trigger reports no contact, only that the
// two overlap, so separating axes stand in for Bullet's box clipping, which works out a whole
// contact patch every step. Solid pairs keep Bullet's algorithm.
class TriggerBoxBox final : public btCollisionAlgorithm {
public:
    TriggerBoxBox(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                  const btCollisionObjectWrapper* b)
        : btCollisionAlgorithm(ci),
          _manifold(m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())) {}
    ~TriggerBoxBox() override { m_dispatcher->releaseManifold(_manifold); }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& out) override { out.push_back(_manifold); }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };
    // What every world registers for box-box pairs; it holds nothing, so one serves them all.
    static CreateFunc& Creator();

private:
    btPersistentManifold* _manifold;
};

}  // namespace engine

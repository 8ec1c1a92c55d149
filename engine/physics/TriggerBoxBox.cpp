/*
 * Tests whether two boxes overlap and picks, per pair, between this cheap test and Bullet's full
 * algorithm. The create function looks at both objects' flags when Bullet asks for an algorithm.
 * For a trigger pair, each processCollision then runs the separating axis test and leaves one
 * contact point or none in the algorithm's own manifold; an empty manifold means the boxes are
 * apart.
 */
#include "engine/physics/TriggerBoxBox.h"

#include <new>
#include <optional>

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>

namespace engine {
namespace {

// How deep two boxes (half extents, poses) overlap, by separating axes: none when an axis
// parts them. `normal` points from b towards a.
std::optional<btScalar> BoxesOverlap(const btTransform& ta, const btVector3& ha, const btTransform& tb,
                                     const btVector3& hb, btVector3& normal) {
    const btMatrix3x3& A = ta.getBasis();
    const btMatrix3x3& B = tb.getBasis();
    const btVector3 d = ta.getOrigin() - tb.getOrigin();
    const btVector3 axesA[3] = {A.getColumn(0), A.getColumn(1), A.getColumn(2)};
    const btVector3 axesB[3] = {B.getColumn(0), B.getColumn(1), B.getColumn(2)};
    btScalar best = BT_LARGE_FLOAT;
    auto test = [&](btVector3 axis) {
        const btScalar len = axis.length();
        if (len < btScalar(1e-6)) return true;  // parallel edges: their faces' axes decide
        // Edge cross products can be shorter than one unit; without normalising, overlaps on
        // different axes could not be compared.
        axis /= len;
        const btScalar ra = ha.x() * btFabs(axesA[0].dot(axis)) + ha.y() * btFabs(axesA[1].dot(axis)) +
                            ha.z() * btFabs(axesA[2].dot(axis));
        const btScalar rb = hb.x() * btFabs(axesB[0].dot(axis)) + hb.y() * btFabs(axesB[1].dot(axis)) +
                            hb.z() * btFabs(axesB[2].dot(axis));
        const btScalar along = d.dot(axis);
        // Reaches of 1 and 1 with centres 1.5 apart overlap by 0.5; at 2 apart the 0 still counts
        // as touching, at 2.5 the -0.5 separates them.
        const btScalar overlap = ra + rb - btFabs(along);
        if (overlap < 0) return false;
        if (overlap < best) {
            best = overlap;
            // d runs from b to a, so flipping the axis to agree with it keeps the normal pointing
            // at a.
            normal = along < 0 ? -axis : axis;
        }
        return true;
    };
    for (const btVector3& a : axesA)
        if (!test(a)) return std::nullopt;
    for (const btVector3& b : axesB)
        if (!test(b)) return std::nullopt;
    // Two boxes can be apart, edge against edge, although all six face axes overlap, so the nine
    // edge pairs are tested too.
    for (const btVector3& a : axesA)
        for (const btVector3& b : axesB)
            if (!test(a.cross(b))) return std::nullopt;
    return best;
}

TriggerBoxBox::CreateFunc gBoxBoxCreate;

}  // namespace

void TriggerBoxBox::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                     const btDispatcherInfo&, btManifoldResult* result) {
    result->setPersistentManifold(_manifold);
    // The manifold outlives the step; without clearing it, the last step's point could remain
    // after the boxes part.
    _manifold->clearManifold();
    const auto* boxA = static_cast<const btBoxShape*>(a->getCollisionShape());
    const auto* boxB = static_cast<const btBoxShape*>(b->getCollisionShape());
    btVector3 normal(0, 1, 0);
    if (const auto depth = BoxesOverlap(a->getWorldTransform(), boxA->getHalfExtentsWithMargin(),
                                        b->getWorldTransform(), boxB->getHalfExtentsWithMargin(), normal)) {
        // one point, between the centres: nothing reads where a trigger was touched
        const btVector3 between = (a->getWorldTransform().getOrigin() + b->getWorldTransform().getOrigin()) * 0.5f;
        // Bullet takes a distance here, so penetration is negative.
        result->addContactPoint(normal, between, -*depth);
    }
}

btCollisionAlgorithm* TriggerBoxBox::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                          const btCollisionObjectWrapper* a,
                                                                          const btCollisionObjectWrapper* b) {
    // One trigger is enough, so the flags of both are joined.
    const int flags = a->getCollisionObject()->getCollisionFlags() | b->getCollisionObject()->getCollisionFlags();
    if (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE)
        return new (ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxBox))) TriggerBoxBox(ci, a, b);
    return new (ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(btBoxBoxCollisionAlgorithm)))
        btBoxBoxCollisionAlgorithm(nullptr, ci, a, b);
}

TriggerBoxBox::CreateFunc& TriggerBoxBox::Creator() {
    return gBoxBoxCreate;
}

}  // namespace engine

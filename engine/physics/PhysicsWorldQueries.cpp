/*
 * Answers overlap, ray and sweep questions in two stages: a coarse pass over bounds picks
 * candidate objects, then exact tests on their shapes decide. Objects moved since the last step
 * have outdated broadphase bounds; Overlap and Rays skip them there and add them from the stale
 * list at their current bounds, while Sweep refreshes the broadphase first because Bullet's own
 * sweep reads it. Layers are checked twice, for the object and then for the single collider, since
 * a body's object stands for several colliders. Rays and sweeps keep the nearest collider slot in
 * a callback, and MakeHit turns it into the public result.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <utility>
#include <variant>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {

// Whether the collider's shape, placed at `t`, reaches within `radius` of `center`. Boxes,
// spheres and capsules are measured directly (the hunters ask every frame); meshes ask Bullet.
bool PhysicsWorld::Impl::ShapeMeetsSphere(int slot, const btTransform& t, const btCollisionObject* owner,
                                          const btVector3& center, float radius) {
    const ColliderRec& c = colliders[slot];
    return std::visit(Overloaded{
                          [&](const SphereShape& s) {
                              return t.getOrigin().distance(center) <= radius + std::max(s.radius, kMinSize);
                          },
                          [&](const BoxShape& s) {
                              // In the box's own space the nearest point is the centre clamped to
                              // the half extents. With half extents of 1 and a local centre at (3,
                              // 0, 0), the nearest point is (1, 0, 0) at distance 2, so a radius
                              // of 2 still counts as touching. A centre inside the box clamps to
                              // itself, giving distance 0.
                              const btVector3 local = t.invXform(center);
                              const glm::vec3 h = glm::max(s.halfExtents, glm::vec3(kMinSize));
                              const btVector3 nearest(std::clamp(local.x(), -h.x, h.x),
                                                      std::clamp(local.y(), -h.y, h.y),
                                                      std::clamp(local.z(), -h.z, h.z));
                              return local.distance(nearest) <= radius;
                          },
                          [&](const CapsuleShape& s) {
                              const float r = std::max(s.radius, kMinSize);
                              // The height includes both caps, so the inner segment along local Y
                              // is what remains: height 2 and radius 0.5 give a segment from -0.5
                              // to 0.5. A height below twice the radius gives 0, and the capsule
                              // is measured as a sphere.
                              const float half = std::max(0.f, 0.5f * s.height - r);
                              const btVector3 local = t.invXform(center);
                              const btVector3 axis(0.f, std::clamp(local.y(), -half, half), 0.f);
                              return local.distance(axis) <= radius + r;
                          },
                          [&](const MeshShape&) { return MeshMeetsSphere(owner, center, radius); },
                      },
                      c.desc.shape);
}

bool PhysicsWorld::Impl::MeshMeetsSphere(const btCollisionObject* mesh, const btVector3& center, float radius) {
    struct Callback : btCollisionWorld::ContactResultCallback {
        bool hit = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // The closest-point tests also report near misses.
            if (cp.getDistance() <= 0.f) hit = true;
            return 0.f;
        }
    };
    // The sphere and the probe live on the stack and never enter the world; contactPairTest runs
    // the narrow phase on the two objects directly, without the broadphase.
    btSphereShape sphere(std::max(radius, kMinSize));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
    Callback cb;
    world.contactPairTest(&probe, const_cast<btCollisionObject*>(mesh), cb);
    return cb.hit;
}

std::vector<int> PhysicsWorld::Impl::Overlap(glm::vec3 center, float radius, std::uint32_t mask,
                                             QueryTriggers triggers) {
    struct Candidates : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Without this skip, a moved object whose old and new bounds both touch the box would
            // be listed twice.
            if (!IsStale(o)) objects.push_back(o);  // moved ones are met where they are now, below
            return true;
        }
    } candidates;
    const btVector3 c = ToBt(center);
    const btVector3 r(radius, radius, radius);
    // The box around the sphere is a coarse filter: an object near one of its corners can pass
    // here and still fail the exact test below.
    broadphase.aabbTest(c - r, c + r, candidates);
    ForMovedWithin(c - r, c + r,
                   [&](const btCollisionObject* o, const btVector3*) { candidates.objects.push_back(o); });

    std::vector<int> hits;
    for (const btCollisionObject* o : candidates.objects) {
        if (!QueryAccepts(o, mask, triggers)) continue;
        if (o->getUserIndex2() == kTagCollider) {
            const int slot = o->getUserIndex();
            if (ShapeMeetsSphere(slot, o->getWorldTransform(), o, c, radius)) hits.push_back(slot);
            continue;
        }
        const BodyRec& b = bodies[o->getUserIndex()];
        const btTransform& bt = o->getWorldTransform();
        const bool compound = b.rb->getCollisionShape()->isCompound();
        // solids follows the order of the compound's children, so child i belongs to solids[i].
        // Changing one order without the other would test shapes at the wrong place. A body
        // without a compound has its one shape at the body's own transform.
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            const int slot = b.solids[i];
            // The body passed on the union of its solids' layers. A body with solids on layers 1
            // and 3 passes a mask holding just layer 1, yet its layer 3 solid must not be
            // reported.
            if (!QueryAccepts(slot, mask, triggers)) continue;
            const btTransform t = compound ? bt * b.compound->getChildTransform(static_cast<int>(i)) : bt;
            if (ShapeMeetsSphere(slot, t, o, c, radius)) hits.push_back(slot);
        }
    }
    // Creation order makes the result independent of how the broadphase tree happens to be laid
    // out. Serials are not reused, so equal ones mean the same slot, and duplicates end up
    // adjacent as std::unique needs.
    std::sort(hits.begin(), hits.end(), [this](int x, int y) { return colliders[x].serial < colliders[y].serial; });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return hits;
}

std::optional<PhysicsHit> PhysicsWorld::Impl::MakeHit(int slot, const btVector3& point, const btVector3& normal,
                                                      float distance) const {
    // Resolve gives -1 when no collider stands behind an object, and the callbacks start from -1,
    // so a negative slot means no hit.
    if (slot < 0) return std::nullopt;
    PhysicsHit hit;
    hit.collider = IdOf(slot);
    hit.userId = colliders[slot].desc.userId;
    hit.point = ToGlm(point);
    hit.normal = glm::normalize(ToGlm(normal));
    hit.distance = distance;
    return hit;
}

// Keeps the nearest accepted hit of one ray. The same callback serves Bullet's ray test,
// RayIntoBox and NearTriangles, so their hits compete on one fraction, from 0 at the start of the
// ray to 1 at its end.
struct PhysicsWorld::Impl::RayCallback : btCollisionWorld::RayResultCallback {
    const Impl& impl;
    std::uint32_t mask;
    QueryTriggers triggers;
    int slot = -1;
    btVector3 normal{0.f, 0.f, 0.f};
    RayCallback(const Impl& i, std::uint32_t m, QueryTriggers t) : impl(i), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return impl.QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in the triangle index field, which is
        // what Resolve expects. For a collider with an object of its own, Resolve ignores the
        // index.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const int s = impl.Resolve(r.m_collisionObject, index);
        // A refused hit returns the old fraction, so a collider on an unwanted layer does not
        // shorten the ray and hide what lies behind it. On a tie the earlier hit stays.
        if (s < 0 || !impl.QueryAccepts(s, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        slot = s;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// A ray against a box collider of its own, as Bullet's convex cast answers it (the surface
// with the margin, no hit from inside) but by slabs: the general cast iterates, and the
// ground under a character is mostly boxes.
void PhysicsWorld::Impl::RayIntoBox(const btVector3& from, const btVector3& to, btCollisionObject& o,
                                    btCollisionWorld::RayResultCallback& cb) {
    const btTransform& t = o.getWorldTransform();
    const btVector3 half = static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 a = t.invXform(from);
    const btVector3 d = t.invXform(to) - a;
    // The ray is inside the box between enter and exit, both fractions of its length. With half
    // extents of 1, a = (-3, 0, 0) and d = (4, 0, 0), the X slab gives near 0.5 and far 1, so the
    // hit is at 0.5 with local normal (-1, 0, 0).
    btScalar enter = 0, exit = 1;
    int axis = -1;
    btScalar side = 0;
    for (int i = 0; i < 3; ++i) {
        // Running parallel to this pair of faces, the ray either stays between them all along or
        // misses the box; dividing by d[i] would be meaningless.
        if (btFabs(d[i]) < btScalar(1e-12)) {
            if (a[i] < -half[i] || a[i] > half[i]) return;
            continue;
        }
        btScalar near = (-half[i] - a[i]) / d[i];
        btScalar far = (half[i] - a[i]) / d[i];
        if (near > far) std::swap(near, far);
        // The last slab entered is the face that is hit, so its axis and side give the normal.
        // From inside, each near is negative, enter stays 0 and axis stays -1.
        if (near > enter) {
            enter = near;
            axis = i;
            side = d[i] > 0 ? -1 : 1;
        }
        exit = std::min(exit, far);
        if (enter > exit) return;
    }
    if (axis < 0 || !(enter < cb.m_closestHitFraction)) return;  // from inside, or beyond a nearer hit
    btVector3 normal(0, 0, 0);
    normal[axis] = side;
    // The normal is already turned into the world, hence the true below. No shape info is needed,
    // as a lone box has no child to tell apart.
    btCollisionWorld::LocalRayResult hit(&o, nullptr, t.getBasis() * normal, enter);
    cb.addSingleResult(hit, true);
}

// Triangles of a mesh, in its own space, and rays cast against them as Bullet's ray test
// casts against a mesh (its triangle test; the normal turned into the world).
struct PhysicsWorld::Impl::NearTriangles : btTriangleCallback {
    btTransform toLocal;
    std::vector<btVector3> corners;        // three per triangle
    std::vector<std::pair<int, int>> ids;  // part and index of each
    void processTriangle(btVector3* triangle, int part, int index) override {
        // Bullet's triangle pointer is good just for this call, so the corners are copied.
        // Triangle t takes corners 3t to 3t + 2 and ids[t]; both lists must grow together.
        corners.insert(corners.end(), triangle, triangle + 3);
        ids.emplace_back(part, index);
    }
    void Cast(const btVector3& from, const btVector3& to, const btCollisionObject& o,
              btCollisionWorld::RayResultCallback& cb) {
        struct Hits : btTriangleRaycastCallback {
            btCollisionWorld::RayResultCallback& result;
            const btCollisionObject& object;
            Hits(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& r,
                 const btCollisionObject& o)
                : btTriangleRaycastCallback(a, b, r.m_flags), result(r), object(o) {}
            btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int index) override {
                btCollisionWorld::LocalShapeInfo info;
                info.m_shapePart = part;
                info.m_triangleIndex = index;
                // The fraction needs no conversion: moving the ray into mesh space changes neither
                // its length nor the proportions along it.
                btCollisionWorld::LocalRayResult hit(&object, &info, object.getWorldTransform().getBasis() * normal,
                                                     fraction);
                return result.addSingleResult(hit, true);
            }
        } hits(toLocal * from, toLocal * to, cb, o);
        // Starting from the nearest hit so far lets triangles behind it be dropped early,
        // including hits found on other objects.
        hits.m_hitFraction = cb.m_closestHitFraction;
        for (std::size_t t = 0; t < ids.size(); ++t) hits.processTriangle(&corners[3 * t], ids[t].first, ids[t].second);
    }
};

std::vector<std::optional<PhysicsHit>> PhysicsWorld::Impl::Rays(const std::vector<RayQuery>& rays, std::uint32_t mask,
                                                                QueryTriggers triggers, BodyId ignore) {
    // One entry per ray, in the order of the input; a ray that is unusable or hits nothing keeps
    // its empty entry.
    std::vector<std::optional<PhysicsHit>> out(rays.size());
    struct Segment {
        btVector3 from, to;
        float length = 0.f;
        // for the bounds tests the broadphase makes for a ray
        btScalar reach = 0;
        btVector3 inverse;  // of the unit direction, large where it is 0
        unsigned int signs[3] = {0, 0, 0};
    };
    std::vector<Segment> segments(rays.size());
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool any = false;
    for (std::size_t i = 0; i < rays.size(); ++i) {
        const float len = glm::length(rays[i].direction);
        // Written as negated comparisons so that NaN is refused too. A refused ray keeps length 0,
        // which the casting loop below tests.
        if (!(len > 1e-6f) || !(rays[i].maxDistance > 0.f)) continue;
        Segment& s = segments[i];
        s.length = std::min(rays[i].maxDistance, kMaxQueryDistance);
        s.from = ToBt(rays[i].origin);
        s.to = ToBt(rays[i].origin + rays[i].direction / len * s.length);
        const btVector3 along = s.to - s.from;
        // Measured again from the rounded end points, so the bounds tests use the segment that is
        // really cast, not the length asked for.
        s.reach = along.length();
        const btVector3 dir = along / s.reach;
        s.inverse.setValue(dir.x() == 0 ? BT_LARGE_FLOAT : 1 / dir.x(), dir.y() == 0 ? BT_LARGE_FLOAT : 1 / dir.y(),
                           dir.z() == 0 ? BT_LARGE_FLOAT : 1 / dir.z());
        // The signs tell the bounds test which corner of a box the ray meets first on each axis.
        for (int k = 0; k < 3; ++k) s.signs[k] = s.inverse[k] < 0;
        // lo and hi grow to hold all usable rays. They start inverted, so the first ray sets both.
        lo.setMin(s.from);
        lo.setMin(s.to);
        hi.setMax(s.from);
        hi.setMax(s.to);
        any = true;
    }
    if (!any) return out;

    struct Candidates : btBroadphaseAabbCallback {
        const Impl& impl;
        std::uint32_t mask;
        QueryTriggers triggers;
        int ignored;
        struct Candidate {
            btCollisionObject* object;
            btVector3 bounds[2];
            int triangles = -1;  // a mesh's triangles near the bundle: index into `near`
        };
        std::vector<Candidate> objects;
        Candidates(const Impl& i, std::uint32_t m, QueryTriggers t, int ig)
            : impl(i), mask(m), triggers(t), ignored(ig) {}
        bool Wanted(const btCollisionObject* o) const {
            // Ignoring a body must also drop its triggers, which are objects of their own tagged
            // as colliders. An ignore id that is no longer valid becomes -1 and excludes nothing.
            if (ignored >= 0) {
                if (o->getUserIndex2() == kTagBody && o->getUserIndex() == ignored) return false;
                if (o->getUserIndex2() == kTagCollider && impl.colliders[o->getUserIndex()].body == ignored)
                    return false;
            }
            return impl.QueryAccepts(o, mask, triggers);
        }
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            // moved ones are met where they are now, below
            if (!IsStale(o) && Wanted(o)) objects.push_back({o, {proxy->m_aabbMin, proxy->m_aabbMax}});
            return true;
        }
    } candidates(*this, mask, triggers, Get(ignore) ? static_cast<int>(ignore.slot) : -1);
    if (rays.size() == 1) {
        // One ray, maybe a long one across the map: the tree is walked along it, not over
        // the whole box it spans.
        struct Along : btBroadphaseRayCallback {
            Candidates& into;
            explicit Along(Candidates& c) : into(c) {}
            bool process(const btBroadphaseProxy* proxy) override { return into.process(proxy); }
        } along(candidates);
        // Segment 0 is surely filled in here: with one ray, an unusable one has already left
        // through the check on any.
        const Segment& s = segments[0];
        along.m_rayDirectionInverse = s.inverse;
        for (int k = 0; k < 3; ++k) along.m_signs[k] = s.signs[k];
        // The inverse belongs to a unit direction, so this limit is a distance in world units, not
        // a fraction.
        along.m_lambda_max = s.reach;
        broadphase.rayTest(s.from, s.to, along);
    } else {
        broadphase.aabbTest(lo, hi, candidates);
    }
    ForMovedWithin(lo, hi, [&](btCollisionObject* o, const btVector3* bounds) {
        if (candidates.Wanted(o)) candidates.objects.push_back({o, {bounds[0], bounds[1]}});
    });

    // A mesh's triangles near a bundle of several rays are gathered once for all of them;
    // a single ray walks the mesh's tree instead.
    std::vector<NearTriangles> near;
    if (rays.size() > 1) {
        for (Candidates::Candidate& c : candidates.objects) {
            if (c.object->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) continue;
            // A candidate stores an index instead of a pointer because near may reallocate as it
            // grows; for the same reason n must not be used after the next emplace_back.
            NearTriangles& n = near.emplace_back();
            n.toLocal = c.object->getWorldTransform().inverse();
            btVector3 localLo, localHi;
            // The result is an upright box in mesh space around the turned bundle box. It can
            // gather triangles that no ray comes near, but it does not leave out one inside the
            // bundle.
            btTransformAabb(lo, hi, 0.f, n.toLocal, localLo, localHi);
            static_cast<btConcaveShape*>(c.object->getCollisionShape())->processAllTriangles(&n, localLo, localHi);
            c.triangles = static_cast<int>(near.size()) - 1;
        }
    }

    for (std::size_t i = 0; i < rays.size(); ++i) {
        const Segment& s = segments[i];
        if (!(s.length > 0.f)) continue;
        RayCallback cb(*this, mask, triggers);
        const btTransform from(btQuaternion::getIdentity(), s.from), to(btQuaternion::getIdentity(), s.to);
        for (const Candidates::Candidate& candidate : candidates.objects) {
            btCollisionObject* o = candidate.object;
            btScalar enter = 0;
            // The limit shrinks with each hit: with reach 10 and a hit at fraction 0.3, a
            // candidate whose bounds are entered beyond 3 is skipped without an exact test.
            if (!btRayAabb2(s.from, s.inverse, s.signs, candidate.bounds, enter, 0, s.reach * cb.m_closestHitFraction))
                continue;
            if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
                RayIntoBox(s.from, s.to, *o, cb);
                continue;
            }
            if (candidate.triangles >= 0) {
                near[static_cast<std::size_t>(candidate.triangles)].Cast(s.from, s.to, *o, cb);
                continue;
            }
            // The general path, for the remaining shapes, compounds, and meshes when there is a
            // single ray. It bypasses the broadphase, and the callback still checks the layer of
            // the collider that was hit.
            btCollisionWorld::rayTestSingle(from, to, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        }
        // The callback's fraction runs from s.from to s.to, so it gives both the point and, times
        // the length, the distance.
        if (cb.slot >= 0)
            out[i] = MakeHit(cb.slot, s.from.lerp(s.to, cb.m_closestHitFraction), cb.normal,
                             cb.m_closestHitFraction * s.length);
    }
    return out;
}

std::optional<PhysicsHit> PhysicsWorld::Impl::Sweep(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                                                    std::uint32_t mask, QueryTriggers triggers) {
    struct Callback : btCollisionWorld::ConvexResultCallback {
        const Impl& impl;
        std::uint32_t mask;
        QueryTriggers triggers;
        int slot = -1;
        btVector3 point{0.f, 0.f, 0.f}, normal{0.f, 0.f, 0.f};
        Callback(const Impl& i, std::uint32_t m, QueryTriggers t) : impl(i), mask(m), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl.QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const int s = impl.Resolve(r.m_hitCollisionObject, index);
            // Same rule as for rays: a refused hit leaves the fraction alone, so the sweep goes on
            // past colliders the query does not want.
            if (s < 0 || !impl.QueryAccepts(s, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            slot = s;
            point = r.m_hitPointLocal;  // Bullet reports it in world space
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    };
    btSphereShape sphere(std::max(radius, kMinSize));
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    // dir is not normalized here. The distance returned below is the fraction times maxDistance,
    // which is a true distance only for a dir of unit length.
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * maxDistance));
    Callback cb(*this, mask, triggers);
    // Must come before the sweep, or a moved object would be looked for at its old bounds. Objects
    // the mask refuses stay on the stale list for a later query or the next step.
    RefreshBounds(mask, triggers);
    world.convexSweepTest(&sphere, from, to, cb, 0.f);
    if (cb.slot < 0) return std::nullopt;
    return MakeHit(cb.slot, cb.point, cb.normal, cb.m_closestHitFraction * maxDistance);
}

}  // namespace engine

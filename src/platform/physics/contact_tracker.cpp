/*
 * Turns Bullet's contact manifolds into enter and exit events. Each scan reduces the manifolds to
 * touches, sorts them by pair and depth, and compares them with the sorted list of pairs from the
 * scan before. Events pile up over several scans until take() empties the list; the touching pairs
 * stay, so a lasting contact is not reported again.
 */
#include "platform/physics/contact_tracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <utility>

#include "platform/physics/bullet_math.h"

namespace engine {

bool ContactTracker::touchOf(const btPersistentManifold& manifold, Touch& out) {
    const WorldObject* a = WorldObject::of(manifold.getBody0());
    const WorldObject* b = WorldObject::of(manifold.getBody1());
    if (!a || !b || manifold.getNumContacts() == 0) return false;
    // Distances are negative where the objects overlap, so the smallest is the deepest.
    int deepest = 0;
    for (int i = 1; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < manifold.getContactPoint(deepest).getDistance()) deepest = i;
    out.first = std::min(a->id, b->id);
    out.second = std::max(a->id, b->id);
    out.manifold = &manifold;
    out.deepest = deepest;
    out.depth = manifold.getContactPoint(deepest).getDistance();
    return true;
}

ContactTracker::Event ContactTracker::began(const Touch& touch, Pair& pair) {
    const btPersistentManifold& manifold = *touch.manifold;
    const WorldObject& a = *WorldObject::of(manifold.getBody0());
    const WorldObject& b = *WorldObject::of(manifold.getBody1());
    const btManifoldPoint& p = manifold.getContactPoint(touch.deepest);
    float impulse = 0;
    // The impulse adds up all points of this one manifold, while position and normal come from its
    // deepest point.
    for (int i = 0; i < manifold.getNumContacts(); ++i) impulse += manifold.getContactPoint(i).getAppliedImpulse();
    // Bullet's normal points from its second body to its first; our sides go in the order of the ids.
    const bool swapped = a.id > b.id;
    const Vec3 normal = fromBullet(p.m_normalWorldOnB);
    // If body 0 has id 9 and body 1 has id 4, the first side is body 1's, taken with m_index1, and
    // the normal is turned round to point from 9 to 4.
    pair = {touch.first, touch.second, a.kind == WorldObject::Kind::Trigger || b.kind == WorldObject::Kind::Trigger,
            swapped ? b.side(p.m_index1) : a.side(p.m_index0), swapped ? a.side(p.m_index0) : b.side(p.m_index1)};
    return {pair.trigger, true, pair.firstSide, pair.secondSide,
            (fromBullet(p.getPositionWorldOnA()) + fromBullet(p.getPositionWorldOnB())) / 2, swapped ? -normal : normal, impulse};
}

void ContactTracker::scan(btCollisionDispatcher& dispatcher) {
    // One pair of objects may have several manifolds (a body of many parts): the deepest speaks for it.
    std::vector<Touch> touches;
    touches.reserve(static_cast<std::size_t>(dispatcher.getNumManifolds()));
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        Touch touch;
        if (touchOf(*dispatcher.getManifoldByIndexInternal(i), touch)) touches.push_back(touch);
    }
    // Sorting puts the manifolds of one pair side by side, deepest first. It also keeps `now`
    // sorted, which the binary searches here and in the next scan rely on.
    std::sort(touches.begin(), touches.end());
    std::vector<Pair> now;
    now.reserve(touching_.size() + 4);
    std::vector<Event> entered;
    auto was = touching_.begin();
    for (const Touch& touch : touches) {
        if (!now.empty() && now.back().first == touch.first && now.back().second == touch.second) continue;
        Pair key{touch.first, touch.second, false, {}, {}};
        // Touches come in rising order, so the search can go on from the last position instead of
        // from the start.
        was = std::lower_bound(was, touching_.end(), key);
        if (was != touching_.end() && was->sameAs(key)) {
            now.push_back(*was);
        } else if (touch.depth <= 0) {
            Pair pair;
            entered.push_back(began(touch, pair));
            now.push_back(std::move(pair));
        }
    }
    for (const Pair& pair : touching_) {
        // Solid pairs end silently. A trigger pair reports its exit with the sides stored when it
        // began, since its manifold may be gone.
        if (!pair.trigger) continue;
        auto still = std::lower_bound(now.begin(), now.end(), pair);
        if (still == now.end() || !still->sameAs(pair)) events_.push_back({true, false, pair.firstSide, pair.secondSide, {}, {}, 0});
    }
    // Within one scan, exits go ahead of enters.
    events_.insert(events_.end(), entered.begin(), entered.end());
    touching_ = std::move(now);
}

std::vector<ContactTracker::Event> ContactTracker::take() { return std::exchange(events_, {}); }

}  // namespace engine

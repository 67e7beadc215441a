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
    int deepest = 0;
    float impulse = 0;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& p = manifold.getContactPoint(i);
        impulse += p.getAppliedImpulse();
        if (p.getDistance() < manifold.getContactPoint(deepest).getDistance()) deepest = i;
    }
    const btManifoldPoint& p = manifold.getContactPoint(deepest);
    // Bullet's normal points from the second body to the first; sides go in the order of the ids.
    const bool swapped = a->id > b->id;
    Vec3 normal = fromBullet(p.m_normalWorldOnB);
    out.pair.first = swapped ? b->id : a->id;
    out.pair.second = swapped ? a->id : b->id;
    out.pair.trigger = a->kind == WorldObject::Kind::Trigger || b->kind == WorldObject::Kind::Trigger;
    out.pair.firstSide = swapped ? b->side(p.m_index1) : a->side(p.m_index0);
    out.pair.secondSide = swapped ? a->side(p.m_index0) : b->side(p.m_index1);
    out.reached = p.getDistance() <= 0;
    out.point = (fromBullet(p.getPositionWorldOnA()) + fromBullet(p.getPositionWorldOnB())) / 2;
    out.normal = swapped ? -normal : normal;
    out.impulse = impulse;
    out.depth = p.getDistance();
    return true;
}

void ContactTracker::scan(btCollisionDispatcher& dispatcher) {
    // One pair of objects may have several manifolds (a body of many parts): the deepest speaks for it.
    std::vector<Touch> touches;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        Touch touch;
        if (touchOf(*dispatcher.getManifoldByIndexInternal(i), touch)) touches.push_back(std::move(touch));
    }
    std::stable_sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
        return x.pair < y.pair || (x.pair.sameAs(y.pair) && x.depth < y.depth);
    });
    std::vector<Pair> now;
    std::vector<Event> entered;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Touch& touch = touches[i];
        if (!now.empty() && now.back().sameAs(touch.pair)) continue;
        bool reached = touch.reached;  // the deepest of the pair's manifolds, first in its run
        auto was = std::lower_bound(touching_.begin(), touching_.end(), touch.pair);
        if (was != touching_.end() && was->sameAs(touch.pair)) {
            now.push_back(*was);
        } else if (reached) {
            now.push_back(touch.pair);
            entered.push_back({touch.pair.trigger, true, touch.pair.firstSide, touch.pair.secondSide, touch.point, touch.normal,
                               touch.impulse});
        }
    }
    for (const Pair& pair : touching_) {
        auto still = std::lower_bound(now.begin(), now.end(), pair);
        if ((still == now.end() || !still->sameAs(pair)) && pair.trigger)
            events_.push_back({true, false, pair.firstSide, pair.secondSide, {}, {}, 0});
    }
    events_.insert(events_.end(), entered.begin(), entered.end());
    touching_ = std::move(now);
}

std::vector<ContactTracker::Event> ContactTracker::take() { return std::exchange(events_, {}); }

}  // namespace engine

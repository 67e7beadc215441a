#pragma once
// Which pairs of objects touch, followed from one substep to the next and turned into the events the
// scripts hear after the step. A pair starts touching when one of its contact points reaches the other
// side (distance 0 or less) and stops when its manifold holds no point at all: contacts that rest and
// jitter around zero neither end nor start again. Pairs and events are ordered by the objects' creation,
// never by where they sit in memory, so that every run reports the same events in the same order.
#include <cstdint>
#include <vector>

#include "platform/engine/vec3.h"
#include "platform/physics/world_object.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace engine {

class ContactTracker {
public:
    struct Event {
        bool trigger = false;
        bool enter = true;  // collisions only start; triggers are entered and left
        ContactSide first, second;
        Vec3 point;
        Vec3 normal;  // from the second side towards the first
        float impulse = 0;
    };

    // After each substep: compares the dispatcher's contacts with those of the substep before.
    void scan(btCollisionDispatcher& dispatcher);
    // The events since the last call, in the order they happened.
    std::vector<Event> take();

private:
    struct Pair {
        std::uint64_t first = 0, second = 0;  // object ids, the smaller first
        bool trigger = false;
        ContactSide firstSide, secondSide;  // as the pair began
        bool operator<(const Pair& other) const {
            return first != other.first ? first < other.first : second < other.second;
        }
        bool sameAs(const Pair& other) const { return first == other.first && second == other.second; }
    };
    // One manifold's say on its pair; the rest of the pair is filled only when it begins.
    struct Touch {
        std::uint64_t first = 0, second = 0;
        const btPersistentManifold* manifold = nullptr;
        int deepest = 0;
        float depth = 0;
        bool operator<(const Touch& other) const {
            return first != other.first ? first < other.first : second != other.second ? second < other.second : depth < other.depth;
        }
    };

    static bool touchOf(const btPersistentManifold& manifold, Touch& out);
    static Event began(const Touch& touch, Pair& pair);

    std::vector<Pair> touching_;  // sorted
    std::vector<Event> events_;
};

}  // namespace engine

/*
 * Turns one level's course data into entities under a single root, giving each the trigger, model
 * and scripts it needs. CourseBuilder::build makes the root and hands it to a Course, which runs
 * one step for each kind of content. The steps share a model kit and a random generator seeded
 * from the root's name, so a course looks the same each time it is built. Heights in the content
 * are offsets above the terrain, which place() adds to the ground's height.
 */
#include "gameplay/course/course_builder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "gameplay/course/animal_gait.h"
#include "gameplay/course/barrier_boom.h"
#include "gameplay/course/barrier_controller.h"
#include "gameplay/course/check_point.h"
#include "gameplay/course/demo_path_showing.h"
#include "gameplay/course/increase_timer.h"
#include "gameplay/course/level_completeon_trigger.h"
#include "gameplay/course/objects_disabler_afer_player_collision.h"
#include "gameplay/course/sheep_script.h"
#include "gameplay/course/spinner.h"
#include "gameplay/course/stones_script.h"
#include "gameplay/level/collectible.h"
#include "gameplay/level/detect_the_carand_btn.h"
#include "gameplay/models/animal_models.h"
#include "gameplay/models/course_models.h"
#include "gameplay/models/hazard_looks.h"
#include "gameplay/models/prop_models.h"
#include "platform/engine/engine.h"
#include "platform/path/waypoint_path_follower.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/animator.h"

namespace game {

namespace {

using engine::Entity;
using engine::Vec3;

constexpr float kPathStep = 2;      // metres between an animal's waypoints, which follow the ground
constexpr float kItemScale = 1.5f;  // floating items are drawn larger than life, to be seen from the wheel
constexpr float kTrailSpacing = 2.2f;     // metres between the arrows of a walk to the vehicle
constexpr float kTrailArrowScale = 0.6f;  // of those arrows, to a person's stride

// The centre is in the entity's own space; left out, the box lies around the entity's position,
// which suits volumes whose content position is their centre.
engine::Collider& trigger(Entity& e, Vec3 size, Vec3 center = {}) {
    auto& collider = e.addComponent<engine::Collider>();
    collider.setTrigger(true);
    collider.setSize(size);
    collider.setCenter(center);
    return collider;
}

engine::Collider& sphereTrigger(Entity& e, float radius) {
    auto& collider = e.addComponent<engine::Collider>();
    collider.setTrigger(true);
    collider.setShape(engine::ColliderShape::Sphere);
    collider.setRadius(radius);
    return collider;
}

// Builds one course and is then done with. It keeps references to the content, terrain and links,
// so it must not outlive the call that supplied them.
class Course {
public:
    Course(Entity& root, const LevelCourse& course, const LevelRecord& record, const WorldTerrain& terrain,
           const CourseLinks& links)
        : root_(root),
          course_(course),
          record_(record),
          terrain_(terrain),
          links_(links),
          random_(SeededRandom::seedOf(root.name())) {}

    // The order of the steps matters to the looks: they draw from one generator, so a new draw in
    // an early step changes the random sizes, yaws and models of the steps after it. Markers come
    // last and draw too.
    void build() {
        chain();
        collectibles();
        timeBonuses();
        goal();
        hazards();
        animals();
        barriers();
        pickUps();
        getIn();
        // Wrapped as a plain function because buildMarker also serves CourseBuilder::buildMarkers,
        // which has no terrain object to pass.
        const GroundHeight ground = [this](float x, float z) { return terrain_.groundAt(x, z); };
        for (const CourseMarker& marker : course_.markers) buildMarker(kit_, root_, marker, record_, ground, random_);
    }

    // Static, with all it needs passed in, so that markers can be built without a Course. The
    // marker's y is a height above the ground at its x and z.
    static void buildMarker(ModelKit& kit, Entity& parent, const CourseMarker& marker, const LevelRecord& record,
                            const GroundHeight& ground, SeededRandom& random) {
        Entity& e = parent.engine().createEntity(marker.name, &parent.transform());
        const Vec3 at = marker.pose.position;
        e.transform().setPosition({at.x, ground(at.x, at.z) + at.y, at.z});
        e.transform().setEulerAngles(marker.pose.euler);
        e.setTag("Marker");
        if (marker.kind == "sign") {
            // The marker entity already stands at its height, so the sign is told that the ground
            // around it is level at 0 in its own space.
            PropSite site{random, [](float, float) { return 0.0f; }};
            PropModels::build(kit, e, "sign", site);
            ModelKit::bake(e);
        } else {
            // The model is a child so that an arrow's Spinner turns the model alone and the marker
            // entity keeps the heading given in the content.
            Entity& model = kit.group(e, "Model");
            CourseModels::marker(kit, model, marker.kind);
            ModelKit::bake(model, marker.kind == "arrow" ? engine::Color{0.5f, 0.38f, 0.02f} : engine::Color::black());
            if (marker.kind == "arrow") model.addComponent<Spinner>().degreesPerSecond = 60;
        }
        // A marker that the level's enable list names starts hidden and waits to be switched on.
        // The match is by exact name, so renaming a marker in the content means renaming it in
        // that list.
        if (std::find(record.enable.begin(), record.enable.end(), marker.name) != record.enable.end())
            e.setActive(false);
    }

private:
    // An entity under the course's root at a content position, turned by `yaw`.
    Entity& place(const std::string& name, Vec3 content, float yaw = 0) {
        Entity& e = root_.engine().createEntity(name, &root_.transform());
        e.transform().setPosition(terrain_.place(content));
        e.transform().setEulerAngles({0, yaw, 0});
        return e;
    }

    // A model entity at the ground under an item that floats `above` it.
    Entity& onGround(Entity& item, float above) { return kit_.group(item, "Model", {0, -above, 0}); }

    // The ground's height under a point of `e`'s space, in that space.
    std::function<float(float, float)> groundUnder(Entity& e) {
        // The function holds a reference to the entity and reads its transform at each call, so it
        // must not be used after the entity is gone. An entity at height 12 over a point where the
        // ground is 12.5 gets 0.5.
        return [&e, this](float x, float z) {
            const Vec3 world = e.transform().transformPoint({x, 0, z});
            return terrain_.groundAt(world.x, world.z) - e.transform().position().y;
        };
    }

    void chain() {
        // Gates are made in one pass and linked in a second, since each script needs a pointer to
        // the gate after its own, which does not exist yet while the first pass runs.
        std::vector<Entity*> gates;
        for (std::size_t i = 0; i < course_.chain.size(); ++i) {
            const LevelCourse::Link& link = course_.chain[i];
            Entity& gate = place("Gate" + std::to_string(i), link.pose.position, link.pose.euler.y);
            gate.setTag("Checkpoint");
            // The trigger is a little narrower than the arch: a link 12 wide gets one 10.8 wide.
            // Raising it by half its height puts its bottom at the gate's own height.
            trigger(gate, {link.width - 1.2f, CourseBuilder::kGateHeight, CourseBuilder::kGateDepth},
                    {0, CourseBuilder::kGateHeight / 2, 0});
            const bool last = i + 1 == course_.chain.size();
            CourseModels::arch(kit_, kit_.group(gate, "Arch"), link.width, last);
            CourseModels::beacon(kit_, gate);
            gates.push_back(&gate);
        }
        for (std::size_t i = 0; i < gates.size(); ++i) {
            // The last gate gets no successor, which is how checkPoint knows that passing it
            // completes the level.
            Entity* next = i + 1 < gates.size() ? gates[i + 1] : nullptr;
            const LevelCourse::Link& link = course_.chain[i];
            if (link.stones.empty()) {
                gates[i]->addComponent<checkPoint>().nextCheckPoint = next;
            } else {
                // A link with stones gets this script in place of checkPoint, not beside it, so
                // one script alone carries the chain on from each gate.
                auto& stones = gates[i]->addComponent<StonesScript>();
                stones.nextCP = next;
                for (Entity* stone : rockfall(i, link.stones)) stones.stones.push_back(stone);
            }
            // Just the first gate stays active. Each later one is hidden until the gate before it
            // is passed, so the gates cannot be taken out of order.
            if (i > 0) gates[i]->setActive(false);
        }
    }

    std::vector<Entity*> rockfall(std::size_t gate, const std::vector<Vec3>& at) {
        // The stones hang under an entity of their own beside the gate, not under the gate, so
        // hiding or destroying the gate does not take them along.
        Entity& fall = root_.engine().createEntity("Rockfall" + std::to_string(gate), &root_.transform());
        std::vector<Entity*> stones;
        for (std::size_t j = 0; j < at.size(); ++j) {
            const float size = random_.uniform(1.2f, 1.9f);
            Entity& stone = fall.engine().createEntity("Stone" + std::to_string(j), &fall.transform());
            stone.setTag("Rock");
            // Each stone starts 2.5 m higher than the one before. The colliders are at most 1.71 m
            // high, so even stones aimed at the same spot begin clear of each other and land in
            // turn.
            stone.transform().setPosition(terrain_.place(at[j]) +
                                          Vec3{0, CourseBuilder::kStoneDrop + 2.5f * static_cast<float>(j), 0});
            CourseModels::stone(kit_, stone, random_, size);
            ModelKit::bake(stone);
            auto& body = stone.addComponent<engine::RigidBody>();
            // Mass grows with the cube of the size, as volume does: a stone of 1.2 weighs about
            // 518 and one of 1.9 about 2058.
            body.setMass(300 * size * size * size);
            body.setAngularVelocity({random_.uniform(-1, 1), 0, random_.uniform(-1, 1)});
            auto& collider = stone.addComponent<engine::Collider>();
            collider.setSize({size * 0.85f, size * 0.9f, size * 0.8f});
            collider.setSurface(engine::GroundSurface::Rock);
            // Hidden until the gate's script brings it out; left active, it would drop as soon as
            // the course itself was activated.
            stone.setActive(false);
            stones.push_back(&stone);
        }
        return stones;
    }

    // A soft glow on the ground under a floating item, to find it by from afar.
    void halo(Entity& item, float above, engine::Color color) {
        // The offset undoes the item's floating height: an item 1.5 above the ground gets its halo
        // at -1.45, which is 5 cm above the ground. The cone is squashed to a thin disc.
        kit_.part(item, "Halo", ModelKit::cone(1, 12),
                  kit_.paint(color, {color.r * 0.6f, color.g * 0.6f, color.b * 0.6f}), {0, 0.05f - above, 0},
                  {2.6f, 0.06f, 2.6f});
    }

    Entity& floating(const std::string& name, Vec3 at, float radius, const std::string& tag) {
        // The random yaw makes neighbouring items start their spin at different angles. It costs
        // one draw from the shared generator for each item.
        Entity& e = place(name, at, random_.uniform(0, 360));
        e.setTag(tag);
        sphereTrigger(e, radius);
        return e;
    }

    void collectibles() {
        const LevelCourse::Collectibles& c = course_.collectibles;
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            Entity& item =
                floating("Collectible" + std::to_string(i), c.at[i], CourseBuilder::kItemRadius, "Collectible");
            // Scale and spin go on this child alone. On the item itself they would also enlarge
            // its trigger and turn and enlarge the halo, which hangs on the item.
            Entity& model = kit_.group(item, "Model");
            model.transform().setLocalScale(Vec3::one() * kItemScale);
            CourseModels::collectible(kit_, model, c.kind);
            const bool gold = c.kind == "star" || c.kind == "coin";
            ModelKit::bake(model, gold ? engine::Color{0.4f, 0.28f, 0.03f} : engine::Color::black());
            model.addComponent<Spinner>();
            halo(item, c.at[i].y, {1, 0.8f, 0.2f, 0.35f});
            // Each collectible carries the number the level asks for, taken from the content and
            // not from how many are placed.
            item.addComponent<Collectible>().total = c.total;
            item.addComponent<ObjectsDisablerAferPlayerCollision>();
        }
    }

    void timeBonuses() {
        for (std::size_t i = 0; i < course_.timeBonuses.size(); ++i) {
            const LevelCourse::TimeBonus& bonus = course_.timeBonuses[i];
            Entity& item =
                floating("TimeBonus" + std::to_string(i), bonus.position, CourseBuilder::kItemRadius, "TimeBonus");
            Entity& model = kit_.group(item, "Model");
            model.transform().setLocalScale(Vec3::one() * kItemScale);
            CourseModels::clock(kit_, model);
            ModelKit::bake(model, {0.06f, 0.1f, 0.18f});
            model.addComponent<Spinner>().degreesPerSecond = 70;
            halo(item, bonus.position.y, {0.3f, 0.6f, 1, 0.35f});
            // This is the only script on the item itself, where collectibles and pick-ups also
            // carry a disabler.
            item.addComponent<IncreaseTimer>().TimetoIncrease = static_cast<float>(bonus.seconds);
        }
    }

    void goal() {
        if (!course_.goal) return;
        const LevelCourse::Volume& v = *course_.goal;
        Entity& goal = place("Goal", v.position);
        goal.setTag("Goal");
        trigger(goal, v.size);
        // The volume's position is its centre, some way above the ground, so the model is lowered
        // by that same height to stand on the ground.
        Entity& gate = onGround(goal, v.position.y);
        // The shorter side sets the gate's width, so it fits inside the volume whichever way the
        // box is longer.
        CourseModels::goalGate(kit_, gate, std::min(v.size.x, v.size.z));
        ModelKit::bake(gate);
        goal.addComponent<LevelCompleteonTrigger>();
    }

    void hazards() {
        for (std::size_t i = 0; i < course_.hazards.size(); ++i) {
            const LevelCourse::Hazard& h = course_.hazards[i];
            Entity& zone = place("Hazard" + std::to_string(i), h.volume.position);
            zone.setTag("GroundCollider");
            trigger(zone, h.volume.size);
            Entity& look = onGround(zone, h.volume.position.y);
            // The ground is measured from the look and not from the zone: the look's origin lies
            // on the ground, so the heights passed are small bumps around 0. The kind decides the
            // looks here and nothing else; tag and trigger are the same for each hazard.
            HazardLooks::build(kit_, look, h.kind, h.volume.size, groundUnder(look), random_);
            ModelKit::bake(look);
        }
    }

    // The animal's way with a waypoint every couple of metres, each on the ground, so that it walks over
    // the bumps rather than through them.
    std::vector<Vec3> walk(const LevelCourse::Animal& animal) const {
        // The path needs at least one point. A loop has as many legs as points, the last leading
        // back to the first; the other modes have one leg fewer. Each leg adds its start and the
        // steps after it but not its end, which the next leg adds, so no corner comes twice.
        std::vector<Vec3> points;
        const std::size_t n = animal.path.size();
        const std::size_t legs = animal.mode == "loop" ? n : n - 1;
        for (std::size_t i = 0; i < legs; ++i) {
            const Vec3 a = animal.path[i], b = animal.path[(i + 1) % n];
            // Rounding up keeps the steps at 2 m or less: a leg of 5 m gets 3 steps of about 1.67
            // m. The minimum of 1 keeps a waypoint even when two path points coincide, and avoids
            // dividing by zero below.
            const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.z - a.z) / kPathStep)));
            for (int k = 0; k < steps; ++k)
                points.push_back(terrain_.place(Vec3::lerp(a, b, static_cast<float>(k) / static_cast<float>(steps))));
        }
        // An open path has no later leg to add its final point, so without this the animal would
        // stop or turn one step short of the end.
        if (animal.mode != "loop") points.push_back(terrain_.place(animal.path.back()));
        return points;
    }

    void animals() {
        for (std::size_t i = 0; i < course_.animals.size(); ++i) {
            const LevelCourse::Animal& a = course_.animals[i];
            // The animal stands at its path's first point, which is also the first waypoint that
            // walk() gives, so it has no gap to cross at the start.
            Entity& animal = place("Animal" + std::to_string(i), a.path.front());
            animal.setTag("Animal");
            const AnimalModels::Parts parts = AnimalModels::build(kit_, animal, a.kind, random_);
            auto& body = animal.addComponent<engine::RigidBody>();
            // The path follower moves the animal, so physics must not push it about or let it
            // fall.
            body.setKinematic(true);
            body.setMass(a.kind == "cow" ? 600 : 70);
            auto& collider = animal.addComponent<engine::Collider>();
            collider.setSize(parts.size);
            collider.setCenter({0, parts.size.y / 2, 0.1f});
            auto& follower = animal.addComponent<engine::WaypointPathFollower>();
            follower.waypoints = walk(a);
            follower.speed = a.speed;
            // Anything other than "loop" and "once" ends up as ping-pong.
            follower.mode = a.mode == "loop"   ? engine::WaypointPathMode::Loop
                            : a.mode == "once" ? engine::WaypointPathMode::Once
                                               : engine::WaypointPathMode::PingPong;
            follower.turnSpeed = 240;
            auto& animator = animal.addComponent<engine::Animator>();
            // The gait reads this flag in each update, so it is given its value before the gait is
            // attached.
            animator.setBool("isDead", false);
            auto& gait = animal.addComponent<AnimalGait>();
            gait.animator = animator;
            gait.body = parts.body->transform();
            for (std::size_t l = 0; l < 4; ++l) gait.legs[l] = parts.legs[l]->transform();
            // The stride follows the animal's height: one 1 m high takes 0.9 m to a swing, so at
            // equal speed a taller animal moves its legs more slowly.
            gait.stride = parts.size.y * 0.9f;
            // Cows and goats get this script too, despite its name.
            animal.addComponent<sheepScript>();
        }
    }

    void barriers() {
        for (std::size_t i = 0; i < course_.barriers.size(); ++i) {
            const LevelCourse::Barrier& b = course_.barriers[i];
            Entity& barrier = place("Barrier" + std::to_string(i), b.pose.position, b.pose.euler.y);
            barrier.setTag("Barrier");
            // The trigger reaches the same distance before and behind the boom, so the barrier
            // opens from either side. A boom of 10 gets a volume 14 wide, and the centre at 2 puts
            // its bottom at the barrier's own height.
            trigger(barrier, {b.width + 4, 4, 2 * CourseBuilder::kBarrierReach}, {0, 2, 0});
            const CourseModels::BarrierParts parts = CourseModels::barrier(kit_, barrier, b.width);
            // A solid collider, unlike the trigger above: this one stops the vehicle, and
            // BarrierBoom switches it as the boom moves.
            auto& blocker = parts.blocker->addComponent<engine::Collider>();
            blocker.setSize({b.width + 0.6f, 0.5f, 0.4f});
            // The pivot is baked by itself because the boom has to keep turning apart from the
            // rest of the barrier.
            ModelKit::bake(*parts.pivot);
            ModelKit::bake(barrier);
            // Controller and boom must share this one animator: the first sets the triggers on it
            // and the second consumes them.
            auto& animator = barrier.addComponent<engine::Animator>();
            barrier.addComponent<BarrierController>().anim = animator;
            auto& boom = barrier.addComponent<BarrierBoom>();
            boom.animator = animator;
            boom.pivot = parts.pivot->transform();
            boom.blocker = blocker;
        }
    }

    void pickUps() {
        for (std::size_t i = 0; i < course_.pickups.size(); ++i) {
            const LevelCourse::PickUp& p = course_.pickups[i];
            // Raised 0.4 m above the height in the content, trigger included, so that an item
            // given at ground level still floats.
            Entity& item = floating("PickUp" + std::to_string(i), p.position + Vec3{0, 0.4f, 0},
                                    CourseBuilder::kPickUpRadius, "PickUp");
            Entity& model = kit_.group(item, "Model");
            model.transform().setLocalScale(Vec3::one() * kItemScale);
            CourseModels::pickUp(kit_, model, p.kind);
            ModelKit::bake(model, p.kind == "key" ? engine::Color{0.35f, 0.25f, 0.02f} : engine::Color::black());
            model.addComponent<Spinner>().degreesPerSecond = 120;
            item.addComponent<ObjectsDisablerAferPlayerCollision>();
        }
    }

    void getIn() {
        if (!course_.getIn) return;
        const LevelCourse::Volume& v = *course_.getIn;
        Entity& volume = place("GetIn", v.position);
        volume.setTag("GetIn");
        trigger(volume, v.size);
        // The ring lies on the ground and takes its extent from the volume's x and z, so what the
        // player sees matches where the trigger works.
        CourseModels::ring(kit_, onGround(volume, v.position.y), v.size.x, v.size.z, {0.3f, 0.85f, 1, 0.5f});
        volume.addComponent<DetectTheCarandBtn>().GoInsidertheCarBtn = links_.getInButton;
        // The trail is needed just when the player starts on foot, since it leads from the
        // character's place to this volume.
        if (record_.onFoot) walkPath(v);
    }

    // A trail of arrows on the ground from where the player starts on foot to the vehicle's ring, a glow
    // running along it; the scene hides it with the level's disable list once the player is in.
    void walkPath(const LevelCourse::Volume& ring) {
        const Vec3 from = record_.character.position;
        const float dx = ring.position.x - from.x, dz = ring.position.z - from.z;
        // The distance to the ring's edge, roughly: half its longer side is taken off so that no
        // arrow lies inside it. With the vehicle 20 m away and a ring of 6 this leaves 17.
        const float length = std::hypot(dx, dz) - std::max(ring.size.x, ring.size.z) / 2;
        // Too short for a single arrow. Returning here also ensures that the full distance divided
        // by below is not zero.
        if (length < kTrailSpacing) return;
        Entity& path = root_.engine().createEntity("WalkPath", &root_.transform());
        auto& guide = path.addComponent<DemoPathShowing>();
        // Yaw is measured from +z toward +x, hence dx first: a vehicle straight along +x gives 90
        // degrees.
        const float yaw = std::atan2(dx, dz) * 57.2957795f;
        const int count = static_cast<int>(length / kTrailSpacing);
        for (int k = 0; k < count; ++k) {
            // A share of the whole way to the ring's centre, so it divides by the full distance
            // and not by the shortened one. For a length of 17 there are 7 arrows, at 1.1 m, 3.3 m
            // and so on to 14.3 m.
            const float t = (static_cast<float>(k) + 0.5f) * kTrailSpacing / std::hypot(dx, dz);
            Entity& arrow = root_.engine().createEntity("PathArrow" + std::to_string(k), &path.transform());
            arrow.transform().setPosition(terrain_.place({from.x + dx * t, 0, from.z + dz * t}));
            arrow.transform().setEulerAngles({0, yaw, 0});
            trailArrow(arrow, kit_.paint({0.62f, 0.4f, 0.16f}), engine::Color::black(), 1);
            // Added in walking order, from the character toward the vehicle.
            guide.PathArrows.push_back(arrow);
        }
        // One glowing arrow serves the whole trail. It gets no position here and is handed to the
        // guide together with the arrows.
        Entity& glow = root_.engine().createEntity("GlowingArrow", &path.transform());
        const engine::Color light{0.75f, 0.42f, 0.04f};
        // A little larger than the arrow it lies on, so that it covers it rather than flickers through it.
        trailArrow(glow, kit_.paint({1, 0.72f, 0.12f}, light), light, 1.08f);
        guide.GlowingArrow = glow;
    }

    void trailArrow(Entity& at, const std::shared_ptr<engine::Material>& paint, engine::Color glow, float grow) {
        // The model is lifted off the ground so that the two do not overlap. The lift grows with
        // the size, so the larger glowing arrow also sits slightly higher than a plain one.
        Entity& model = kit_.group(at, "Model", {0, 0.08f * grow, 0});
        model.transform().setLocalScale(Vec3::one() * kTrailArrowScale * grow);
        CourseModels::arrow(kit_, model, paint);
        ModelKit::bake(model, glow);
    }

    Entity& root_;
    const LevelCourse& course_;
    const LevelRecord& record_;
    const WorldTerrain& terrain_;
    const CourseLinks& links_;
    SeededRandom random_;
    ModelKit kit_;
};

}  // namespace

// The root is returned still inactive, and the caller activates it when the level is played.
Entity& CourseBuilder::build(Entity& parent, const std::string& name, const LevelCourse& course,
                             const LevelRecord& record, const WorldTerrain& terrain, const CourseLinks& links) {
    Entity& root = parent.engine().createEntity(name, &parent.transform());
    // Inactive before anything is added, so that no script of the course starts before its level is played.
    root.setActive(false);
    // The Course lives for this statement alone; the entities it made belong to the scene and
    // stay.
    Course(root, course, record, terrain, links).build();
    return root;
}

// For markers that belong to no single course. The generator is seeded from the parent's name, so
// the parent needs its final name before this call. Markers in the record's enable list start
// hidden here as well.
void CourseBuilder::buildMarkers(Entity& parent, const std::vector<CourseMarker>& markers, const LevelRecord& record,
                                 const GroundHeight& ground) {
    ModelKit kit;
    SeededRandom random(SeededRandom::seedOf(parent.name()));
    for (const CourseMarker& marker : markers) Course::buildMarker(kit, parent, marker, record, ground, random);
}

Entity& CourseBuilder::pose(Entity& parent, std::string name, const ContentPose& pose, const WorldTerrain& terrain) {
    Entity& e = parent.engine().createEntity(std::move(name), &parent.transform());
    e.transform().setPosition(terrain.place(pose.position));
    // All three angles are applied, unlike Course::place, which keeps the yaw alone, so a pose may
    // also look up or down.
    e.transform().setEulerAngles(pose.euler);
    return e;
}

}  // namespace game

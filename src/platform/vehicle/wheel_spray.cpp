/*
 * Turns the car controller's wheel readings into dust and tyre marks, once a frame. addTo() hangs
 * four sprays and four sets of marks under the vehicle; findWheels() later finds them again by
 * name and pairs them with the model's wheels, and follow() decides for one wheel what it throws
 * and what it prints. The pairing is done once, on the first late update that finds a car
 * controller, so the model and these children must exist by then. One index ties it together:
 * reading, wheel name, spray and marks must share the same wheel order.
 */
#include "platform/vehicle/wheel_spray.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/render/ground_cover.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/tyre_marks.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_wheel_pose.h"

namespace engine {

namespace {

constexpr float kTreadHalfWidth = 0.13f;  // metres
constexpr float kMostSpray = 90;          // puffs a second from a tyre spinning flat out

// Dirt is left out: rolling over it raises no spray, though follow() still lets it take a faint
// print.
bool loose(GroundSurface ground) {
    return ground == GroundSurface::Mud || ground == GroundSurface::Sand || ground == GroundSurface::Snow;
}

// Under snow, soft ground throws the snow lying on it, whiter the firmer the ground beneath; bare rock
// and asphalt still give tyre smoke.
Color snowSprayOf(GroundSurface ground) {
    switch (ground) {
        case GroundSurface::Mud: return {0.74f, 0.75f, 0.78f, 0.75f};  // slush
        case GroundSurface::Dirt: return {0.86f, 0.88f, 0.92f, 0.7f};
        case GroundSurface::Grass:
        case GroundSurface::Sand:
        case GroundSurface::Snow: return {0.94f, 0.96f, 1.0f, 0.8f};
        case GroundSurface::Asphalt:
        case GroundSurface::Rock: break;
    }
    return {0.78f, 0.78f, 0.80f, 0.35f};
}

Color sprayOf(GroundSurface ground, const GroundCover& cover) {
    if (cover.snow) return snowSprayOf(ground);
    switch (ground) {
        case GroundSurface::Mud: return {0.27f, 0.19f, 0.11f, 0.75f};
        case GroundSurface::Snow: return {0.94f, 0.96f, 1.0f, 0.8f};
        case GroundSurface::Sand: return {0.80f, 0.68f, 0.48f, 0.55f};
        case GroundSurface::Grass: return {0.42f, 0.40f, 0.26f, 0.4f};
        case GroundSurface::Asphalt:
        case GroundSurface::Rock: return {0.78f, 0.78f, 0.80f, 0.35f};  // tyre smoke
        // Dirt leaves the switch for the dusty brown below, which also answers for a value outside
        // the list.
        case GroundSurface::Dirt: break;
    }
    return {0.58f, 0.47f, 0.33f, 0.55f};
}

}  // namespace

WheelSpray& WheelSpray::addTo(Entity& vehicle) {
    // Checked before anything is created, so a second call adds no duplicate children.
    if (auto* existing = vehicle.getComponent<WheelSpray>()) return *existing;
    for (int i = 0; i < 4; ++i) {
        Entity& spray = vehicle.engine().createEntity("Spray" + std::to_string(i), &vehicle.transform());
        auto& emitter = spray.addComponent<ParticleEmitter>();
        emitter.setKind(ParticleKind::Dust);
        Entity& marks = vehicle.engine().createEntity("TyreMarks" + std::to_string(i), &vehicle.transform());
        marks.addComponent<TyreMarks>();
    }
    return vehicle.addComponent<WheelSpray>();
}

void WheelSpray::findWheels() {
    // Set even if a part turns out to be missing: the search is not repeated, and follow() skips
    // that wheel from then on.
    found_ = true;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        Transform* pose = transform().find("Model/" + std::string(VehicleWheelPose::kWheelNames[i]));
        Transform* spray = transform().find("Spray" + n);
        Transform* marks = transform().find("TyreMarks" + n);
        if (pose) wheels_[i].pose = pose->entity().getComponent<VehicleWheelPose>();
        if (spray) wheels_[i].spray = spray->entity().getComponent<ParticleEmitter>();
        if (marks) wheels_[i].marks = marks->entity().getComponent<TyreMarks>();
    }
}

void WheelSpray::onLateUpdate() {
    const CarController* car = entity().getComponent<CarController>();
    if (!car) return;
    if (!found_) findWheels();
    const auto readings = car->wheels();
    for (int i = 0; i < 4; ++i)
        follow(wheels_[i], readings[i].contact, readings[i].slip, readings[i].surface, car->speedKmh());
}

void WheelSpray::follow(Wheel& wheel, bool contact, float slip, GroundSurface ground, float speedKmh) {
    if (!wheel.pose || !wheel.spray || !wheel.marks) return;
    const Transform& at = wheel.pose->transform();
    // Measured down the car's own up axis, so it tilts with the body, and 3 cm short of the
    // radius: a 0.5 m wheel puts it 0.47 m below its centre.
    const Vec3 foot = at.position() - transform().up() * (wheel.pose->radius() - 0.03f);
    const bool churning = loose(ground) && speedKmh > kChurning;
    const bool sliding = slip > kSlipping;

    ParticleEmitter& spray = *wheel.spray;
    spray.transform().setPosition(foot);
    if (contact && (sliding || churning)) {
        // The stronger cause wins. Rolling through mud at 30 km/h without slip gives 0.5 * 0.6 =
        // 0.3, so 27 puffs a second; from 60 km/h churning stays at 54, and only slip above 0.6
        // exceeds that.
        const float share = std::max(sliding ? slip : 0.0f, churning ? std::min(speedKmh / 60, 1.0f) * 0.6f : 0.0f);
        spray.setColor(sprayOf(ground, entity().scene().settings<GroundCover>()));
        spray.setEmissionRate(kMostSpray * share);
        spray.play();
    } else {
        spray.stop();
    }

    TyreMarks& marks = *wheel.marks;
    const double now = engine().clock().time();
    // Runs whether or not the wheel touches the ground, so old marks go on fading while it is in
    // the air.
    marks.fade(now);
    // Soft ground keeps the tread's print; firm ground only shows where the tyre slid.
    const bool prints = speedKmh > kChurning && (loose(ground) || ground == GroundSurface::Dirt);
    if (contact && (sliding || prints))
        marks.mark(foot, transform().right() * kTreadHalfWidth, std::max(slip, prints ? (loose(ground) ? 0.7f : 0.35f) : 0.0f), now);
    else
        marks.lift();
}

}  // namespace engine

/*
 * Drives the tagged car through scripted runs and reduces what it does to a few numbers. Each
 * measurement calls toStart(), which resets position, motion and speed cap, then advances the
 * engine through drive(), one fixed step at a time, reading the car after a step. Because the runs
 * share one live car and scene, they must follow one another, and a ground set by lay() stays for
 * later runs.
 */
#include "proving_ground/handling_probe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_controller.h"

namespace game {

namespace {

using engine::Vec3;

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
// The skid pad's start and how far along +z a run may go before it is carried back.
constexpr Vec3 kSkidPad{650, 0.05f, -150};
// Past z = 380 the car moves back 500 m, so 381 becomes -119, with its velocity untouched and the
// run unbroken.
constexpr float kRunEnd = 380, kCarriedBack = 500;
// A circle settles this long before it is measured for this long.
constexpr double kSettle = 6, kMeasure = 3;

}  // namespace

HandlingProbe::HandlingProbe(engine::Engine& engine) : engine_(engine) {}

// The scene must hold an entity with this tag, as the result is dereferenced at once. It is looked
// up on each call, so no reference is kept between runs.
engine::Entity& HandlingProbe::carEntity() const { return *engine_.findWithTag("PlayerCar"); }
engine::CarController& HandlingProbe::car() const { return carEntity().requireComponent<engine::CarController>(); }

void HandlingProbe::lay(engine::GroundSurface surface) {
    for (engine::Entity* e : engine_.activeScene().entities())
        if (e->name() == "Ground") e->requireComponent<engine::Collider>().setSurface(surface);
}

void HandlingProbe::toStart() {
    engine::Entity& e = carEntity();
    e.transform().setPosition(kSkidPad);
    e.transform().setEulerAngles({0, 0, 0});
    auto& body = e.requireComponent<engine::RigidBody>();
    body.setVelocity({});
    body.setAngularVelocity({});
    // Undoes the lower cap that circle(), response() or shifts() may have left.
    car().setSpeedValue(car().design().handling.maxSpeed);
    // Fifty steps of 0.02 s make one second.
    for (int i = 0; i < 50; ++i) drive(0, 0, 0);  // settled on its springs; a held brake would reverse
}

void HandlingProbe::drive(float accel, float brake, float steer) {
    car().move(accel, -brake, 0, steer);
    engine_.step(kStep);
    engine::Transform& t = carEntity().transform();
    if (t.position().z > kRunEnd) t.setPosition(t.position() - Vec3{0, 0, kCarriedBack});
}

HandlingProbe::Sample HandlingProbe::sample() const {
    const engine::Entity& e = carEntity();
    const float yaw = e.requireComponent<engine::RigidBody>().angularVelocity().y * kDegrees;
    // The right axis' upward part is the sine of the roll: 0.1 gives about 5.7 degrees. Clamping
    // keeps a rounding error from pushing asin out of its domain into NaN.
    const float roll = std::asin(std::clamp(Vec3::dot(e.transform().right(), Vec3::up()), -1.0f, 1.0f)) * kDegrees;
    return {car().speedKmh(), yaw, roll};
}

bool HandlingProbe::reach(float kmh, double most) {
    for (double t = 0; t < most; t += kStep) {
        drive(1, 0, 0);
        if (car().speedKmh() >= kmh) return true;
    }
    return false;
}

double HandlingProbe::zeroTo(float kmh, double most) {
    toStart();
    // Starts at one step because the speed is read after the drive: reaching it on the first step
    // counts as 0.02 s.
    for (double t = kStep; t < most; t += kStep) {
        drive(1, 0, 0);
        if (car().speedKmh() >= kmh) return t;
    }
    return -1;
}

float HandlingProbe::topSpeed() {
    toStart();
    float top = 0;
    for (double t = 0; t < 90; t += kStep) {
        drive(1, 0, 0);
        top = std::max(top, car().speedKmh());
    }
    return top;
}

float HandlingProbe::brakingFrom(float kmh) {
    toStart();
    if (!reach(kmh, 30)) return -1;
    const Vec3 from = carEntity().transform().position();
    // Ends just above standstill, since a brake held on a stopped car would drive it backwards.
    for (double t = 0; t < 10 && car().speedKmh() > 0.5f; t += kStep) drive(0, 1, 0);
    return Vec3::distance(carEntity().transform().position(), from);
}

HandlingProbe::Circle HandlingProbe::circle(float kmh) {
    toStart();
    car().setSpeedValue(kmh);
    // Aims 1 km/h under the cap, so a car that settles just short of it does not use up the 30 s.
    reach(kmh - 1, 30);
    for (double t = 0; t < kSettle; t += kStep) drive(1, 0, -1);
    float speed = 0, yaw = 0, roll = 0;
    int n = 0;
    for (double t = 0; t < kMeasure; t += kStep, ++n) {
        drive(1, 0, -1);
        const Sample s = sample();
        speed += s.kmh;
        // Magnitudes are summed, so the direction of the turn does not matter.
        yaw += std::fabs(s.yawRate);
        roll += std::fabs(s.roll);
    }
    Circle c;
    c.kmh = speed / static_cast<float>(n);
    c.yawRate = yaw / static_cast<float>(n);
    const float v = c.kmh / 3.6f, w = c.yawRate / kDegrees;
    // At 36 km/h and 28.65 degrees/s, v is 10 m/s and w 0.5 rad/s: a 20 m radius and 0.51 g.
    // Almost no yaw counts as a straight line, which avoids dividing by zero.
    c.radius = w > 1e-3f ? v / w : 1e9f;
    c.lateralG = v * w / kGravity;
    c.rollDegrees = roll / static_cast<float>(n);
    return c;
}

HandlingProbe::Response HandlingProbe::response(float kmh) {
    toStart();
    car().setSpeedValue(kmh);
    reach(kmh - 1, 30);
    for (double t = 0; t < 1; t += kStep) drive(1, 0, 0);
    std::vector<float> turning;
    for (double t = 0; t < kSettle; t += kStep) {
        drive(1, 0, -1);
        turning.push_back(sample().yawRate);
    }
    const float steady = turning.back();
    Response r;
    // Multiplying by the steady rate makes the test work for either sign: with -40 steady, -20
    // gives 800, just enough. The i + 1 is there because the first sample follows one whole step.
    for (std::size_t i = 0; i < turning.size() && r.answerSeconds < 0; ++i)
        if (turning[i] * steady >= 0.5f * steady * steady) r.answerSeconds = static_cast<float>((i + 1) * kStep);
    double lastTurning = 0;
    for (double t = kStep; t < 4; t += kStep) {
        drive(1, 0, 0);
        const float yaw = sample().yawRate;
        // Overwritten whenever the yaw is still a tenth or more, so a late swing back extends the
        // time.
        if (std::fabs(yaw) >= 0.1f * std::fabs(steady)) lastTurning = t;
        if (yaw * steady < 0) r.overshoot = std::max(r.overshoot, std::fabs(yaw / steady));
    }
    r.straightSeconds = static_cast<float>(lastTurning + kStep);
    return r;
}

HandlingProbe::Shifts HandlingProbe::shifts(float throttle, double seconds, float capKmh) {
    toStart();
    if (capKmh > 0) car().setSpeedValue(capKmh);
    Shifts s;
    int gear = car().gear();
    // Far in the past, so the first shift leaves the 1e9 defaults standing.
    double lastShift = -1e9, lastUp = -1e9;
    const float idle = car().design().handling.idleRpm;
    for (double t = 0; t < seconds; t += kStep) {
        // Read before the step, so it is the engine speed in the old gear, ahead of any shift.
        const float rpm = car().rpm();
        drive(throttle, 0, 0);
        const int now = car().gear();
        if (now == gear) continue;
        ++s.count;
        s.closestGap = std::min(s.closestGap, static_cast<float>(t - lastShift));
        // Up at 4.0 s and down at 4.6 s gives 0.6. Downshifts leave lastUp alone, so several in a
        // row are timed from the same upshift.
        if (now < gear && rpm > idle) s.quickestReturn = std::min(s.quickestReturn, static_cast<float>(t - lastUp));
        if (now > gear) lastUp = t;
        lastShift = t;
        gear = now;
    }
    return s;
}

}  // namespace game

#include "platform/vehicle/car_controller.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/value_check.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_raycaster.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/vehicle/car_dynamics.h"
#include "platform/vehicle/vehicle_model_builder.h"
#include "platform/vehicle/wheel_spray.h"

namespace engine {

namespace {

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
// The steering's full lock halves by this speed (m/s), so that a flick at speed does not spin the car.
constexpr float kSteerHalfSpeed = 14;
// Degrees per second the front wheels turn towards the wheel's position, and faster back to the middle.
constexpr float kSteerRate = 140, kSteerReturnRate = 260;
// The brake must be held this long at a standstill before the reverse gear goes in.
constexpr float kReverseDelay = 0.25f;
// A speed cap slows the car with up to this share of the brakes, reached this far (km/h) above the cap,
// and eases the throttle off this far below it.
constexpr float kCapBrake = 0.35f, kCapBrakeBand = 12, kCapThrottleBand = 4;
// A cap under this (km/h) means "stand still": once there, the brakes hold the car.
constexpr float kHoldCap = 1;
// Off its wheels: its up leans past this from the sky's; at rest: slower than this (m/s and rad/s).
constexpr float kToppled = 0.35f, kRestSpeed = 1.5f, kRestTurn = 1;
// The right key works on a car leaning further than this (cosine of the lean) and slower than this (m/s).
constexpr float kTilted = 0.7f, kRightSpeed = 3;
// A change of velocity within one step beyond what driving does (m/s) is a knock the sound hears.
constexpr float kKnockFrom = 0.6f;

// The chassis box: the body and the cabin over it, from the ride height up.
void addChassisCollider(Entity& vehicle, const VehicleShape& shape) {
    auto& collider = vehicle.addComponent<Collider>();
    const float height = shape.bodyHeight + shape.cabinHeight;
    collider.setSize({shape.bodyWidth, height, shape.bodyLength});
    collider.setCenter({0, shape.rideHeight + height / 2, 0});
}

}  // namespace

CarController::CarController() = default;
CarController::~CarController() = default;

CarController& CarController::addTo(Entity& vehicle, const VehicleDesign& design) {
    RigidBody* body = vehicle.getComponent<RigidBody>();
    if (!body) body = &vehicle.addComponent<RigidBody>();
    body->setMass(design.handling.mass);
    body->setCenterOfMass({0, design.handling.centerOfMassHeight, 0});
    body->setAngularDrag(0.3f);
    if (!vehicle.getComponent<Collider>()) addChassisCollider(vehicle, design.shape);
    if (!vehicle.transform().find("Model")) VehicleModelBuilder::build(vehicle, design);
    if (!vehicle.getComponent<VehicleAudio>()) VehicleAudio::addTo(vehicle, design.handling);
    WheelSpray::addTo(vehicle);
    CarController* controller = vehicle.getComponent<CarController>();
    if (!controller) controller = &vehicle.addComponent<CarController>();
    controller->setDesign(design);
    return *controller;
}

void CarController::setDesign(const VehicleDesign& design) {
    detach();  // rebuilt for the new figures at the next step
    design_ = design;
    hasDesign_ = true;
    speedValue_ = design.handling.maxSpeed;
}

std::string_view CarController::driveModeName(DriveMode mode) {
    switch (mode) {
        case DriveMode::Front: return "front";
        case DriveMode::Rear: return "rear";
        case DriveMode::All: return "all";
    }
    return "front";
}

void CarController::setSpeedValue(float kmh) {
    checkValue(*this, std::isfinite(kmh) && kmh >= 0, "the speed value must be 0 or more km/h", kmh);
    speedValue_ = kmh;
}

float CarController::rpm() const { return dynamics_ ? dynamics_->drivetrain().rpm() : 0; }
int CarController::gear() const { return dynamics_ ? dynamics_->drivetrain().gear() : (reversing_ ? -1 : 1); }

std::array<CarController::WheelReading, 4> CarController::wheels() const {
    std::array<WheelReading, 4> out{};
    if (!dynamics_) return out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const CarDynamics::Wheel& wheel = dynamics_->wheels()[i];
        out[i] = {wheel.contact, wheel.slip, wheel.surface};
    }
    return out;
}

float CarController::slip() const {
    float worst = 0;
    for (const WheelReading& wheel : wheels()) worst = std::max(worst, wheel.slip);
    return worst;
}

bool CarController::attach() {
    if (dynamics_) return true;
    if (!hasDesign_ || !engine().services().has<PhysicsWorld>()) return false;
    PhysicsWorld& world = engine().services().get<PhysicsWorld>();
    world.syncScenes();  // a vehicle added this frame has its body from now on
    btRigidBody* body = world.rigidBodyOf(entity());
    if (!body || body->getInvMass() <= 0) return false;
    if (!listening_) {
        listening_ = true;
        world.onBodyRemoved(*this, [this](btRigidBody& gone) {
            if (dynamics_ && &dynamics_->chassis() == &gone) detach();
        });
    }
    CarDynamics::Setup setup = CarDynamics::Setup::of(design_);
    if (const RigidBody* rigid = entity().getComponent<RigidBody>())
        setup.centerOfMass = Vec3::scale(rigid->centerOfMass(), transform().lossyScale());
    // Awake for good: a sleeping chassis would not feel the engine once the car stood still for a while.
    body->forceActivationState(DISABLE_DEACTIVATION);
    dynamics_ = std::make_unique<CarDynamics>(*body, world.dynamicsWorld(), setup);
    world.dynamicsWorld().addAction(dynamics_.get());
    world_ = &world;
    floor_ = world.lowestGround(transform().position().y);
    if (!safe_) safe_ = Pose{transform().position(), transform().rotation()};
    return true;
}

void CarController::detach() {
    if (!dynamics_) return;
    // The world may be gone already when the scene is torn down after it.
    const bool worldLives = engine().services().has<PhysicsWorld>() && &engine().services().get<PhysicsWorld>() == world_;
    if (worldLives) world_->dynamicsWorld().removeAction(dynamics_.get());
    dynamics_.reset();
    world_ = nullptr;
}

void CarController::drive(const CarInput& input) {
    for (const float amount : {input.steer, input.throttle, input.brake, input.handbrake})
        checkValue(*this, std::isfinite(amount), "a car input takes finite amounts", amount);
    handed_ = input.clamped();
}

void CarController::move(float accel, float footbrake, float handbrake, float steering) {
    for (const float amount : {accel, footbrake, handbrake, steering})
        checkValue(*this, std::isfinite(amount), "a move takes finite amounts", amount);
    drive(CarInput::ofMove(accel, footbrake, handbrake, steering));
}

// What was handed in for this step, if the car takes input at all; what is not taken goes unused.
CarInput CarController::takeInput() {
    const std::optional<CarInput> handed = std::exchange(handed_, std::nullopt);
    return takesInput() && handed ? *handed : CarInput{};
}

CarController::Pedals CarController::readPedals(const CarInput& input, float seconds) {
    const float forward = forwardKmh_ / 3.6f;
    Pedals p;
    if (!reversing_) {
        p.throttle = input.throttle;
        p.brake = input.brake;
        const bool holding = input.brake > 0.1f && forward < kStandstill && speedValue_ >= kHoldCap;
        brakeHeldAtRest_ = holding ? brakeHeldAtRest_ + seconds : 0;
        if (brakeHeldAtRest_ >= kReverseDelay) reversing_ = true;
    } else {
        p.throttle = input.brake;
        p.brake = input.throttle;
        if (input.throttle > 0.1f && forward > -kStandstill) reversing_ = false;
        if (!reversing_) std::swap(p.throttle, p.brake);
    }
    p.handbrake = input.handbrake;
    return p;
}

void CarController::capSpeed(Pedals& pedals) const {
    const float over = speedKmh_ - speedValue_;
    pedals.throttle *= std::clamp(-over / kCapThrottleBand, 0.0f, 1.0f);
    if (over > 0) pedals.brake = std::max(pedals.brake, kCapBrake * std::clamp(over / kCapBrakeBand, 0.2f, 1.0f));
    // Brought to rest, it is held there.
    if (speedValue_ < kHoldCap && speedKmh_ < kHoldCap / 2) pedals.brake = 1;
}

void CarController::steer(float steering, float seconds) {
    const float lock = design_.handling.maxSteer / (1 + std::fabs(forwardKmh_) / 3.6f / kSteerHalfSpeed);
    const float target = steering * lock;
    const bool centring = std::fabs(target) < std::fabs(steerDegrees_) && target * steerDegrees_ >= 0;
    const float sensitivity = std::clamp(steeringSensitivity, kMinSensitivity, kMaxSensitivity);
    const float most = (centring ? kSteerReturnRate : kSteerRate) * sensitivity * seconds;
    steerDegrees_ += std::clamp(target - steerDegrees_, -most, most);
}

void CarController::onPhysicsStep() {
    if (!attach()) {
        handed_.reset();  // an input is for its own step, not for whenever the car first drives
        input_ = {};
        return;
    }
    const float seconds = static_cast<float>(engine().clock().physicsStep());
    const btRigidBody& body = dynamics_->chassis();
    const Vec3 velocity = fromBullet(body.getLinearVelocity());
    // Over the ground, as a speedometer reads it: the springs' last push against gravity is no speed.
    const Vec3 up = fromBullet(body.getCenterOfMassTransform().getBasis().getColumn(1));
    speedKmh_ = (velocity - up * Vec3::dot(velocity, up)).length() * 3.6f;
    forwardKmh_ = Vec3::dot(velocity, fromBullet(body.getCenterOfMassTransform().getBasis().getColumn(2))) * 3.6f;
    noteImpact();

    input_ = takeInput();
    Pedals pedals;
    if (takesInput()) pedals = readPedals(input_, seconds);
    else if (!driverAboard_) pedals = {0, 1, 1};  // parked, it stands braked
    capSpeed(pedals);
    steer(input_.steer, seconds);
    CarDynamics::Controls& c = dynamics_->controls;
    c.steer = steerDegrees_ / kDegrees;
    c.throttle = pedals.throttle;
    c.brake = pedals.brake;
    c.handbrake = pedals.handbrake;
    c.reverse = reversing_;
    c.frontDrive = driveMode_ == DriveMode::Rear ? 0.0f : driveMode_ == DriveMode::All ? 0.5f : 1.0f;
    c.rearDrive = 1 - c.frontDrive;
    throttle_ = reversing_ ? -pedals.throttle : pedals.throttle;

    watchUpsideDown(seconds);
    watchFall();
    if (input_.rightUp) {
        const float lean = Vec3::dot(fromBullet(body.getCenterOfMassTransform().getBasis().getColumn(1)), Vec3::up());
        if (lean < kTilted && velocity.length() < kRightSpeed) rightUp();
    }
}

void CarController::noteImpact() {
    const Vec3 velocity = fromBullet(dynamics_->chassis().getLinearVelocity());
    const float change = (velocity - lastVelocity_).length();
    lastVelocity_ = velocity;
    if (change > kKnockFrom) impact_ = std::max(impact_, change);
}

void CarController::watchUpsideDown(float seconds) {
    const btRigidBody& body = dynamics_->chassis();
    const float lean = Vec3::dot(fromBullet(body.getCenterOfMassTransform().getBasis().getColumn(1)), Vec3::up());
    const bool resting = body.getLinearVelocity().length() < kRestSpeed && body.getAngularVelocity().length() < kRestTurn;
    upsideDown_ = lean < kToppled && resting ? upsideDown_ + seconds : 0;
    if (upsideDown_ >= kAutoRightSeconds) rightUp();
}

void CarController::watchFall() {
    if (transform().position().y > floor_ - kFallMargin) {
        const auto& wheels = dynamics_->wheels();
        const bool standing = std::all_of(wheels.begin(), wheels.end(), [](const CarDynamics::Wheel& w) { return w.contact; });
        if (standing && Vec3::dot(transform().up(), Vec3::up()) > kTilted)
            safe_ = Pose{transform().position(), transform().rotation()};
        return;
    }
    settleAt({safe_->position + Vec3{0, 0.3f, 0}, safe_->rotation});
    ++timesCaught_;
    log().info("CarController on '" + entity().name() + "': back on the ground after a fall");
}

void CarController::settleAt(const Pose& pose) {
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
    if (auto* body = entity().getComponent<RigidBody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
    if (dynamics_) dynamics_->resetWheels();
    upsideDown_ = 0;
    lastVelocity_ = {};
}

void CarController::rightUp() {
    Transform& t = transform();
    Vec3 facing = t.forward();
    facing.y = 0;
    const float heading = facing.length() < 1e-3f ? 0 : std::atan2(facing.x, facing.z) * kDegrees;
    Vec3 at = t.position();
    if (dynamics_ && world_) {
        // The ground under the car, through the car itself.
        const btVector3 from = toBullet(at + Vec3{0, 4, 0}), to = toBullet(at - Vec3{0, 20, 0});
        ContactRaycaster ray(world_->dynamicsWorld(), &dynamics_->chassis());
        btVehicleRaycaster::btVehicleRaycasterResult hit;
        if (ray.castRay(from, to, hit)) at.y = hit.m_hitPointInWorld.y();
    }
    settleAt({at + Vec3{0, 0.3f, 0}, Quat::angleAxis(heading, Vec3::up())});
    ++timesRighted_;
    log().info("CarController on '" + entity().name() + "': back on its wheels");
}

void CarController::onLateUpdate() {
    if (!dynamics_) return;
    poseWheels();
    if (!audio_) audio_ = entity().getComponent<VehicleAudio>();
    if (audio_) audio_->update(rpm(), throttle_, slip(), impact_);
    impact_ = 0;
}

void CarController::poseWheels() {
    const auto& wheels = dynamics_->wheels();
    const float rest = dynamics_->setup().restLength;
    for (std::size_t i = 0; i < wheelPoses_.size(); ++i) {
        if (!wheelPoses_[i]) {
            Transform* found = transform().find("Model/" + std::string(VehicleWheelPose::kWheelNames[i]));
            if (!found) continue;
            wheelPoses_[i] = found->entity().getComponent<VehicleWheelPose>();
            if (!wheelPoses_[i]) continue;
        }
        const float steerDegrees = i < 2 ? steerDegrees_ : 0;
        wheelPoses_[i]->setPose(wheels[i].angle * kDegrees, steerDegrees, rest - wheels[i].length);
    }
}

void CarController::onDisable() {
    detach();
    handed_.reset();
}

void CarController::describe(Inspector& in) {
    in.readOnly("speedKmh", speedKmh_);
    in.readOnly("speedValue", speedValue_);
    in.readOnly("steer", steerDegrees_);
    in.readOnly("timesRighted", timesRighted_);
    in.readOnly("timesCaught", timesCaught_);
    in.readOnly("driverAboard", driverAboard_);
    in.readOnly("inputHeld", inputHeld_);
    in.op("setSpeedValue", &CarController::setSpeedValue);
    in.op("setDriveMode", &CarController::setDriveMode);
    in.op("move", &CarController::move);
    in.op("rightUp", &CarController::rightUp);
}

void CarController::summarize(nlohmann::json& summary) const {
    summary["vehicle"] = {{"driveMode", driveModeName(driveMode_)}, {"speed", speedKmh_}};
}

}  // namespace engine

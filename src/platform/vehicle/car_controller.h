#pragma once
// Drives a vehicle: the script on the vehicle's entity whose RigidBody and Collider are the chassis. Each
// physics step it takes the CarInput handed it for that step (drive(), or move() as scripts hand one;
// nothing handed, nothing is pressed): steer; throttle forward, brake, and reverse once the car stands and
// the brake is held; the handbrake; and the request to right the car. It hands them to the car's physics
// (see CarDynamics): the engine and automatic gearbox, the brakes, steering that narrows with speed, the
// suspension and the tyres' grip on the ground under each wheel. Which wheels drive is the drive mode; the
// speed value caps the speed, and a cap below the car's speed slows it to the cap (a cap near 0 brings it
// gently to rest and holds it there). A car left on its roof or side at rest for kAutoRightSeconds is put
// back on its wheels, as the right-the-car request or rightUp() do at once. A car that falls kFallMargin
// below the lowest ground of its world is put back at rest where it last stood on all four wheels (where it
// started, if it never did).
//
// It drives by nobody's input until a driver is aboard (setDriverAboard): an empty car takes no input by
// any hand and stands braked, so that the keys, the pad and the on-screen controls that walk a person about
// (they feed the same axes) cannot drive the car parked beside them. A driver aboard whose input is held
// (holdInput) drives nothing either, but the car is not braked: it stands as a car does with nobody
// pressing a pedal.
//
// Each frame it turns, steers and lifts the model's wheels ("Model/WheelFL".. under the entity) and plays
// the VehicleAudio on the entity, if there are such. Without a design, a physics world or a dynamic body it
// only keeps its settings (the game sets them on vehicles that may not be driving yet).
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

#include "platform/engine/quat.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_script.h"
#include "platform/physics/ground_surface.h"
#include "platform/vehicle/car_input.h"
#include "platform/vehicle/vehicle_audio.h"
#include "platform/vehicle/vehicle_design.h"
#include "platform/vehicle/vehicle_wheel_pose.h"

namespace engine {

class CarDynamics;
class PhysicsWorld;

class CarController : public SceneScript {
public:
    enum class DriveMode { Front, Rear, All };

    // Input actions, bound to keys and pad inputs by the game (unbound, each is the key of its own name).
    static constexpr std::string_view kHandbrakeAction = CarInput::kHandbrakeAction, kRightAction = CarInput::kRightAction;
    // The package's one steering setting, 0.5..2: how fast the wheels turn to the lock and back (1 as designed).
    static inline float steeringSensitivity = 1;
    static constexpr float kMinSensitivity = 0.5f, kMaxSensitivity = 2;
    static constexpr double kAutoRightSeconds = 3;
    static constexpr float kFallMargin = 20;  // m
    // Below this speed (m/s) a held brake turns into reverse, and the throttle back into forward.
    static constexpr float kStandstill = 0.6f;

    struct WheelReading {
        bool contact = false;
        float slip = 0;  // 0..1: how hard the tyre slides
        GroundSurface surface = GroundSurface::Dirt;
    };

    CarController();
    ~CarController() override;

    // Gives `vehicle` what a drivable car of `design` needs and lacks: a RigidBody of the design's mass
    // with a low centre of mass, a box Collider around the body and cabin, the model, the sound and this
    // controller set to the design.
    static CarController& addTo(Entity& vehicle, const VehicleDesign& design);

    // The figures it drives by; the speed value becomes the design's top speed.
    void setDesign(const VehicleDesign& design);
    bool hasDesign() const { return hasDesign_; }
    const VehicleDesign& design() const { return design_; }

    // Whether the player sits in it; false from the start.
    void setDriverAboard(bool aboard) { driverAboard_ = aboard; }
    bool driverAboard() const { return driverAboard_; }
    // Whether the driver aboard may not drive yet; false from the start.
    void holdInput(bool held) { inputHeld_ = held; }
    bool takesInput() const { return driverAboard_ && !inputHeld_; }

    void setDriveMode(DriveMode mode) { driveMode_ = mode; }
    DriveMode driveMode() const { return driveMode_; }
    static std::string_view driveModeName(DriveMode mode);  // "front", "rear" or "all"
    // km/h, 0 or more; a value that is not raises an error naming this controller, and the cap stays.
    void setSpeedValue(float kmh);
    float speedValue() const { return speedValue_; }

    // What the next physics step drives by; amounts beyond their ranges are cut to them. It holds for one
    // step, so that a hand that stops filling it leaves the car with nothing pressed. An amount that is not
    // finite raises an error naming this controller, and nothing is handed in.
    void drive(const CarInput& input);
    // The same as a script's move: the positive part of `accel` is the throttle, the negative part of
    // `footbrake` the brake, `handbrake` 0..1 and `steering` -1 (left) to 1 (right) (CarInput::ofMove).
    void move(float accel, float footbrake, float handbrake, float steering);
    // Whether an input waits for the next step.
    bool inputHanded() const { return handed_.has_value(); }
    // What the last physics step drove by, once the rules of who may drive were applied to what it took.
    const CarInput& input() const { return input_; }

    // Back on its wheels where it lies, facing the way it faced, at rest.
    void rightUp();
    int timesRighted() const { return timesRighted_; }
    int timesCaught() const { return timesCaught_; }

    float speedKmh() const { return speedKmh_; }
    // Along the way the car faces: negative when it rolls backward.
    float forwardSpeedKmh() const { return forwardKmh_; }
    float rpm() const;
    int gear() const;  // 1.. forward, -1 reverse
    std::array<WheelReading, 4> wheels() const;
    // The worst wheel's slip, 0..1.
    float slip() const;
    float steerDegrees() const { return steerDegrees_; }
    // Whether the car's physics runs (a design, a physics world and a dynamic body).
    bool driving() const { return dynamics_ != nullptr; }

    void onPhysicsStep() override;
    void onLateUpdate() override;
    void onDisable() override;
    void describe(Inspector& in) override;
    void summarize(nlohmann::json& summary) const override;

private:
    struct Pedals {
        float throttle = 0, brake = 0, handbrake = 0;
    };
    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    bool attach();
    void detach();
    CarInput takeInput();
    Pedals readPedals(const CarInput& input, float seconds);
    void capSpeed(Pedals& pedals) const;
    void steer(float steering, float seconds);
    void watchUpsideDown(float seconds);
    void watchFall();
    // There at rest, the wheels' springs starting afresh.
    void settleAt(const Pose& pose);
    void noteImpact();
    void poseWheels();

    VehicleDesign design_;
    bool hasDesign_ = false;
    DriveMode driveMode_ = DriveMode::Front;
    float speedValue_ = 0;
    bool driverAboard_ = false;
    bool inputHeld_ = false;

    std::unique_ptr<CarDynamics> dynamics_;
    PhysicsWorld* world_ = nullptr;  // the world the dynamics run in, while they do
    bool listening_ = false;         // to the world's removal of bodies

    std::optional<CarInput> handed_;  // for the next step
    CarInput input_;                  // the last step's
    bool reversing_ = false;
    float brakeHeldAtRest_ = 0;
    float steerDegrees_ = 0;
    float throttle_ = 0;  // as last handed on, negative in reverse
    float speedKmh_ = 0, forwardKmh_ = 0;
    float upsideDown_ = 0;  // seconds at rest off its wheels
    int timesRighted_ = 0;
    int timesCaught_ = 0;
    std::optional<Pose> safe_;  // where it last stood on all four wheels
    float floor_ = 0;           // the world's lowest ground, from when the car first drove
    Vec3 lastVelocity_;
    float impact_ = 0;     // the hardest knock since the sound last heard of one

    std::array<Ref<VehicleWheelPose>, 4> wheelPoses_;
    Ref<VehicleAudio> audio_;
};

}  // namespace engine

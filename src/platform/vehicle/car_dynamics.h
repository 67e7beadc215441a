#pragma once
// The physics of one car on Bullet, run by the world in each of its internal steps (a Bullet action):
// a ray under each wheel finds the ground and what it is made of; a spring, a damper and a bump stop per
// wheel and a roll bar per axle carry the chassis; each tyre grips the ground within a friction circle
// that the ground scales, shared between driving or braking and cornering, and slides beyond it; the
// wheels spin up under the engine's torque; under the foot brake they stop short of locking while the car
// moves (the handbrake locks the rear ones); air drag slows the whole car.
// For the car controller only: it is Bullet's type.
#include <array>

#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/vec3.h"
#include "platform/physics/contact_raycaster.h"
#include "platform/physics/ground_surface.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/vehicle_design.h"

class btRigidBody;

namespace engine {

class CarDynamics : public btActionInterface {
public:
    static constexpr int kWheels = 4;  // front left, front right, rear left, rear right

    // The car as built: where each wheel's suspension is mounted (the wheel's centre at full bump, in the
    // vehicle entity's space) and the chassis' centre of mass there.
    struct Setup {
        VehicleHandling handling;
        float wheelRadius = 0.4f;
        std::array<Vec3, kWheels> mounts;
        Vec3 centerOfMass;
        float preload = 0;     // N per wheel that the spring carries before it is compressed
        float restLength = 0;  // m from the mount to the wheel's centre with the car standing still

        // Wheels at the corners of the design's wheelbase and track, the car standing on them at rest
        // as its model stands on the ground.
        static Setup of(const VehicleDesign& design);
    };

    // What the driver asks for in this step.
    struct Controls {
        float steer = 0;      // radians the front wheels turn, positive to the right
        float throttle = 0;   // 0..1
        float brake = 0;      // 0..1, all wheels
        float handbrake = 0;  // 0..1, rear wheels
        bool reverse = false;
        float frontDrive = 1, rearDrive = 0;  // shares of the engine's torque
    };

    struct Wheel {
        bool contact = false;
        GroundSurface surface = GroundSurface::Dirt;
        float length = 0;       // m from the mount to the wheel's centre
        float compression = 0;  // m of travel used
        float spin = 0;         // rad/s, positive rolling forward
        float angle = 0;        // rad turned since the start
        float slipSpeed = 0;    // m/s the tread slides over the ground
        float slip = 0;         // 0..1: how hard the tyre slides
    };

    CarDynamics(btRigidBody& chassis, const btCollisionWorld& world, const Setup& setup);

    void updateAction(btCollisionWorld* world, btScalar seconds) override;
    void debugDraw(btIDebugDraw*) override {}

    Controls controls;
    const std::array<Wheel, kWheels>& wheels() const { return wheels_; }
    const Drivetrain& drivetrain() const { return drivetrain_; }
    const Setup& setup() const { return setup_; }
    btRigidBody& chassis() const { return chassis_; }
    // After the car is put back on its wheels: nothing spins and the springs start from rest.
    void resetWheels();

private:
    struct Contact;

    void castRays(std::array<Contact, kWheels>& contacts);
    void springForces(std::array<Contact, kWheels>& contacts, float seconds);
    // The chassis' velocity at the contact point, over the ground's there.
    btVector3 closingVelocity(const Contact& c, const btVector3& centre) const;
    void tyreForces(std::array<Contact, kWheels>& contacts, float seconds);
    void freeSpin(Wheel& wheel, float drive, float brake, float seconds) const;
    void airDrag(float seconds);

    btRigidBody& chassis_;
    ContactRaycaster rays_;
    Setup setup_;
    Drivetrain drivetrain_;
    std::array<Wheel, kWheels> wheels_{};
    std::array<float, kWheels> drive_{}, brake_{};
    std::array<bool, kWheels> antiLock_{};  // whether the brake on the wheel eases before it locks
};

}  // namespace engine

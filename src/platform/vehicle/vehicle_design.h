#pragma once
// One drivable vehicle as a designer describes it in content/vehicles.toml: what the garage shows (name,
// price, colour), the proportions its model is built from, and the numbers its car controller drives by.
// Lengths are metres; the model's origin is the ground under the middle of the wheelbase, +z forward.
#include <string>

#include "platform/engine/color.h"

namespace engine {

struct VehicleShape {
    // The lower body: a slab with its bottom corners cut, its top sloping down by noseDrop at the front
    // and tailDrop at the back.
    float bodyLength = 0, bodyWidth = 0, bodyHeight = 0;
    float noseDrop = 0, tailDrop = 0;
    // The cabin on the body: its length along the body top, its height above the body's highest point,
    // its middle `cabinOffset` ahead of the body's, and the glass slopes' runs along z.
    float cabinLength = 0, cabinWidth = 0, cabinHeight = 0, cabinOffset = 0;
    float windshieldRun = 0, rearRun = 0;
    float wheelRadius = 0, wheelWidth = 0;
    float wheelbase = 0;   // front axle to rear axle
    float track = 0;       // left wheel centre to right wheel centre
    float rideHeight = 0;  // body bottom above the ground at rest

    // Parts some vehicles have.
    bool bed = false;         // an open load bed behind the cabin
    bool rollBar = false;     // a hoop over the bed
    bool rollCage = false;    // an open cockpit inside a tube cage instead of a closed cabin
    bool spareWheel = false;  // on the tailgate
    bool spoiler = false;     // a wing over the tail
    bool roofRack = false;
    bool bullBar = false;  // a tube guard ahead of the front bumper
};

// The figures the car controller drives by, tuned on the proving ground.
struct VehicleHandling {
    float mass = 0;          // kg
    float enginePower = 0;   // kW at the redline
    float engineTorque = 0;  // N m at its peak
    float idleRpm = 0, redlineRpm = 0;
    float maxSpeed = 0;             // km/h
    float suspensionStiffness = 0;  // N/m per wheel
    float suspensionDamping = 0;    // N s/m per wheel
    float suspensionTravel = 0;     // m of wheel travel, up and down together
    float grip = 0;                 // tyre friction against asphalt; other grounds scale it
    float maxSteer = 0;             // degrees the front wheels turn at a standstill; less with speed
    float antiRoll = 0;             // N/m of roll bar per axle, against the body leaning in turns
    float centerOfMassHeight = 0;   // m above the ground at rest
    float dragArea = 0;             // m^2: drag coefficient x frontal area
    float brakeTorque = 0;          // N m per wheel at full brake
    int gears = 0;                  // forward gears of the automatic gearbox
};

struct VehicleDesign {
    std::string key;   // the table it was read from: "TRUCK", "CAR1".. "CAR4"
    std::string name;  // as the garage shows it
    int price = 0;     // coins; 0 is free
    Color color;
    VehicleShape shape;
    VehicleHandling handling;
};

}  // namespace engine

// The vehicle models built from the shipped designs: parts where the design puts them, wheels the car
// controller can find and pose, clear of the body in their wells, and the paint shared by the painted parts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_catalog.h"
#include "platform/vehicle/vehicle_model_builder.h"

namespace {

using namespace engine;
using testing::HasSubstr;

// Builds vehicle models from the shipped designs and measures the result in the space of the
// entity that holds them. One test checks every design's size, parts, paint and wheel places; the
// others pose a single wheel and try calls that must be refused. The catalogue is loaded afresh on
// each call, and in shipped().design(i) it lives until the end of the full expression, long enough
// for the build it is passed to.
VehicleCatalog shipped() { return VehicleCatalog::load(std::string(MUDTRACK_CONTENT_DIR) + "/vehicles.toml"); }

struct Bounds {
    // Starts inside out, so the first point sets both ends. With no parts at all, low stays above
    // high.
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
};

// The corners of every part's mesh bounds, in the root's space.
Bounds boundsOf(Entity& root) {
    // Corners go from the part to the world and back into the root's space, which cancels the
    // root's own position and rotation. A tilted part is measured by the corners of its box, which
    // may reach a little past the mesh itself.
    Bounds b;
    for (MeshRenderer* part : root.getComponentsInChildren<MeshRenderer>()) {
        const Vec3 half = part->mesh()->size() / 2, middle = part->mesh()->center();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of the number pick the sides: corner 5 is binary 101, so +x, -y, +z.
            const Vec3 local = middle + Vec3{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                             corner & 4 ? half.z : -half.z};
            const Vec3 p = root.transform().inverseTransformPoint(part->transform().transformPoint(local));
            b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y), std::min(b.low.z, p.z)};
            b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y), std::max(b.high.z, p.z)};
        }
    }
    return b;
}

// Looks directly under "Model", so a part nested deeper needs its full path in the name.
bool hasPart(Entity& root, const char* name) { return root.transform().find(std::string("Model/") + name) != nullptr; }

TEST(VehicleModel, EachDesignStandsOnItsWheelsWithinItsMeasuresAndCarriesItsOwnExtras) {
    Engine engine;
    const VehicleCatalog catalog = shipped();
    for (const VehicleDesign& design : catalog.designs()) {
        const VehicleShape& s = design.shape;
        Entity& root = engine.createEntity(design.key);
        // Away from the origin and turned, so a part placed in world space and not relative to the
        // root would fail the measurements.
        root.transform().setPosition({10, 2, -4});
        root.transform().setEulerAngles({0, 30, 0});
        VehicleModel model = VehicleModelBuilder::build(root, design);

        const Bounds b = boundsOf(root);
        EXPECT_NEAR(b.low.y, 0, 0.01f) << design.key << ": the tyres touch the ground";
        EXPECT_NEAR(b.high.z, s.bodyLength / 2, 0.3f) << design.key << ": the nose leads, facing +z";
        EXPECT_NEAR(b.low.z, -s.bodyLength / 2, 0.45f) << design.key;
        EXPECT_NEAR(b.high.x, -b.low.x, 0.01f) << design.key << ": left and right alike";
        // The wider of the body and the outer faces of the tyres sets the width, with 15 cm a side
        // for parts that stand out.
        EXPECT_LE(b.high.x, std::max(s.bodyWidth, s.track + s.wheelWidth) / 2 + 0.15f) << design.key;
        // The cabin's base is lowered by the smaller of the two drops, so the roof is at ride
        // height plus body height, less that drop, plus the cabin.
        const float roof = s.rideHeight + s.bodyHeight - std::min(s.noseDrop, s.tailDrop) + s.cabinHeight;
        EXPECT_NEAR(b.high.y, roof + (s.roofRack ? 0.12f : 0.04f), 0.03f) << design.key;

        // Compared for equality, so a part that appears on a design without it fails just as a
        // missing one does.
        EXPECT_EQ(hasPart(root, "Tailgate"), s.bed) << design.key;
        EXPECT_EQ(hasPart(root, "RollBarTop"), s.rollBar) << design.key;
        EXPECT_EQ(hasPart(root, "CageHoopFront"), s.rollCage) << design.key;
        EXPECT_EQ(hasPart(root, "Roof"), !s.rollCage) << design.key;
        EXPECT_EQ(hasPart(root, "SpareWheel"), s.spareWheel) << design.key;
        EXPECT_EQ(hasPart(root, "Spoiler"), s.spoiler) << design.key;
        // The two adjacent literals join into the one name "RackRailL".
        EXPECT_EQ(hasPart(root,
                          "RackRail"
                          "L"),
                  s.roofRack)
            << design.key;
        EXPECT_EQ(hasPart(root, "BullBarTop"), s.bullBar) << design.key;
        // The tyres stand out of the body's sides, each in a wheel well where it reaches up into the body.
        EXPECT_GE(s.track + s.wheelWidth, s.bodyWidth) << design.key;
        // A tyre's top is at twice its radius: one of 0.42 m reaches 0.84 m and needs an arch if
        // the body rides lower than that.
        EXPECT_EQ(hasPart(root, "ArchFL"), 2 * s.wheelRadius > s.rideHeight) << design.key;

        ASSERT_TRUE(model.paint);
        EXPECT_EQ(model.paint->getColor(Material::kMainColor), design.color);
        for (const char* painted : {"Model/Body", "Model/Roof", "Model/BedSideL"}) {
            Transform* part = root.transform().find(painted);
            // Parts a design lacks are skipped. The rest must hold the very same material object,
            // not one of equal colour, so that a change of paint reaches them all.
            EXPECT_TRUE(!part || part->entity().requireComponent<MeshRenderer>().materials().front() == model.paint)
                << design.key << " " << painted;
        }

        for (std::size_t i = 0; i < 4; ++i) {
            Transform* wheel = root.transform().find("Model/" + std::string(VehicleWheelPose::kWheelNames[i]));
            ASSERT_TRUE(wheel) << design.key << " " << VehicleWheelPose::kWheelNames[i];
            EXPECT_EQ(model.wheels[i].get(), wheel->entity().getComponent<VehicleWheelPose>());
            ASSERT_TRUE(wheel->find("Spin"));
            const Vec3 rest = model.wheels[i]->restPosition();
            // Odd indices are on the right (+x) and the first two are at the front (+z). The hub
            // rests one radius above the ground, so the tyre just touches it.
            EXPECT_EQ(rest, (Vec3{(i % 2 ? 1.0f : -1.0f) * s.track / 2, s.wheelRadius,
                                  (i < 2 ? 1.0f : -1.0f) * s.wheelbase / 2}));
        }
        // Removes this vehicle at once, before the next design is built in the same engine.
        engine.destroyNow(root);
    }
}

TEST(VehicleModel, AWheelSpinsStepsAndRidesAsThePoseSays) {
    Engine engine;
    Entity& root = engine.createEntity("Car");
    VehicleWheelPose& wheel = *VehicleModelBuilder::build(root, shipped().design(1)).wheels[1];
    Transform& spin = *wheel.transform().find("Spin");
    const float r = wheel.radius();
    const Vec3 rest = wheel.restPosition();

    // The arguments are spin and steering in degrees, then the height offset from rest in metres.
    wheel.setPose(90, 30, -0.1f);
    EXPECT_NEAR(wheel.transform().localPosition().y, rest.y - 0.1f, 1e-5f);
    // Follows the point at the top of the tyre. A quarter turn puts it level with the hub and in
    // front, and steering by 30 degrees then places it r * cos 30 = 0.87 r ahead and r * sin 30 =
    // 0.5 r to the right.
    const Vec3 top = root.transform().inverseTransformPoint(spin.transformPoint({0, r, 0}));
    EXPECT_NEAR(top.y, rest.y - 0.1f, 1e-4f) << "a quarter turn forward brings the top to the front";
    EXPECT_GT(top.z, rest.z + 0.8f * r);
    EXPECT_GT(top.x, rest.x) << "turned right, the front of the wheel points to +x";

    wheel.setPose(0, 0, 0);
    wheel.roll(2 * 3.14159265f * r * 1.25f);
    // 1.25 laps are 450 degrees, and the spin is kept within one turn, so it reads 90.
    EXPECT_NEAR(wheel.spin(), 90, 0.01f) << "a lap and a quarter of the tyre's rim";
    wheel.roll(-2 * 3.14159265f * r * 0.5f);
    // Half a lap back from 90 is -90, which wraps to 270 and does not stay negative.
    EXPECT_NEAR(wheel.spin(), 270, 0.01f);
    EXPECT_EQ(wheel.transform().localPosition(), rest);
}

TEST(VehicleModel, BadPosesAndASecondModelAreRefusedByName) {
    Engine engine;
    Entity& root = engine.createEntity("Car");
    VehicleWheelPose& wheel = *VehicleModelBuilder::build(root, shipped().design(0)).wheels[0];
    // Turns a refusal into its text so it can be compared. Only EngineError is caught, so another
    // kind of exception fails the test by itself.
    const auto message = [](const auto& run) {
        try {
            run();
        } catch (const EngineError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { wheel.setPose(NAN, 0, 0); }),
              "VehicleWheelPose on 'WheelFL': the spin must be a finite angle, got nan");
    EXPECT_EQ(message([&] { wheel.roll(INFINITY); }),
              "VehicleWheelPose on 'WheelFL': the distance rolled must be finite, got inf");
    EXPECT_EQ(message([&] { wheel.setRest({}, 0); }),
              "VehicleWheelPose on 'WheelFL': the radius must be above 0, got 0");
    // The refused calls left the spin as it was: a bad value must not be stored before it is
    // rejected.
    EXPECT_EQ(wheel.spin(), 0);
    EXPECT_THAT(message([&] { VehicleModelBuilder::build(root, shipped().design(1)); }),
                HasSubstr("'Car' already holds a vehicle model"));

    // A pose component added by hand has no Spin child. Adding it is accepted, and the error comes
    // when a pose is first set.
    auto& loose = engine.createEntity("Loose").addComponent<VehicleWheelPose>();
    EXPECT_THAT(message([&] { loose.setPose(1, 0, 0); }), HasSubstr("has no child 'Spin' to turn"));
}

}  // namespace

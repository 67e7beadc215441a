/*
 * Assembles a vehicle out of boxes, prisms, tubes and cylinders sized by the numbers of its
 * design. A working object first derives the common measures and materials, and the part functions
 * then read these and add their pieces under the model entity. Body, cabin or cockpit, bumpers and
 * lights are always built, arches only where the wheels reach the body, and the extras by their
 * flags. The wheels come last, and their pose components are returned with the model entity and
 * the paint, which is the one material that the painted parts share.
 */
#include "platform/vehicle/vehicle_model_builder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

namespace {

// Black emission stands for none: the emission colour is then not set at all and the material
// keeps its default.
std::shared_ptr<Material> paintOf(std::string name, Color color, Color emission = Color::black()) {
    auto material = std::make_shared<Material>(std::move(name));
    material->setColor(Material::kMainColor, color);
    if (emission != Color::black()) material->setColor(Material::kEmissionColor, emission);
    return material;
}

// The model under construction: where its parts go, what they are painted with, and the measures of the
// body that the parts are placed against (model space: ground at y = 0, the wheelbase's middle at z = 0).
class Parts {
public:
    // The materials are created anew for each object, so recolouring the paint of one vehicle
    // leaves the others as they are.
    Parts(Entity& holder, const VehicleDesign& design)
        : model(holder),
          s(design.shape),
          paint(paintOf(design.name + " paint", design.color)),
          glass(paintOf("Vehicle glass", {0.10f, 0.14f, 0.19f})),
          trim(paintOf("Vehicle trim", {0.13f, 0.13f, 0.14f})),
          tyre(paintOf("Vehicle tyre", {0.07f, 0.07f, 0.07f})),
          rim(paintOf("Vehicle rim", {0.68f, 0.69f, 0.71f})),
          chrome(paintOf("Vehicle chrome", {0.80f, 0.81f, 0.83f})),
          headlight(paintOf("Vehicle headlight", {1, 0.97f, 0.86f}, {0.9f, 0.86f, 0.7f})),
          taillight(paintOf("Vehicle taillight", {0.78f, 0.06f, 0.05f}, {0.55f, 0.02f, 0.02f})) {
        bottom = s.rideHeight;
        front = s.bodyLength / 2;
        rear = -s.bodyLength / 2;
        // The corner cut is 30% of the body height up to 0.25 m: a height of 0.6 gives 0.18, a
        // height of 1.0 gives 0.25.
        cut = std::min(0.3f * s.bodyHeight, 0.25f);
        cabinRear = s.cabinOffset - s.cabinLength / 2;
        cabinFront = s.cabinOffset + s.cabinLength / 2;
        // topAt reads bottom and rear, so those must be set before this line. The body top is a
        // straight slope, so the lower of the two cabin ends is its lowest point under the cabin;
        // going 0.02 m below that leaves no gap.
        cabinBase = std::min(topAt(cabinRear), topAt(cabinFront)) - 0.02f;
        // The body is highest at the end with the smaller drop. With bottom 0.3, height 0.7, drops
        // of 0.1 and 0.05 and a cabin height of 0.5, the roof is at 0.3 + 0.7 - 0.05 + 0.5 = 1.45.
        roofTop = bottom + s.bodyHeight - std::min(s.noseDrop, s.tailDrop) + s.cabinHeight;
    }

    // The height of the body's top edge at `z`.
    float topAt(float z) const {
        // t runs from 0 at the rear to 1 at the front, blending the two drops: tailDrop 0.1 and
        // noseDrop 0.2 lower the middle by 0.15. bodyLength must not be 0, and a z beyond the body
        // is extrapolated, not clamped.
        const float t = (z - rear) / s.bodyLength;
        return bottom + s.bodyHeight - (s.tailDrop * (1 - t) + s.noseDrop * t);
    }

    // Position and rotation are local to the parent, which is the model unless another is given.
    // Mesh and material are shared pointers, so several parts can use the same ones.
    Entity& add(std::string name, std::shared_ptr<const Mesh> mesh, const std::shared_ptr<Material>& material,
                Vec3 at = {}, Quat rotation = {}, Transform* parent = nullptr) {
        Entity& part = model.engine().createEntity(std::move(name), parent ? parent : &model.transform());
        part.transform().setLocalPosition(at);
        part.transform().setLocalRotation(rotation);
        auto& renderer = part.addComponent<MeshRenderer>();
        renderer.setMesh(std::move(mesh));
        renderer.setMaterial(material);
        return part;
    }

    Entity& box(std::string name, Vec3 size, const std::shared_ptr<Material>& material, Vec3 at) {
        return add(std::move(name), Mesh::box(size), material, at);
    }

    // A square tube from `a` to `b`.
    Entity& tube(std::string name, Vec3 a, Vec3 b, float thickness, const std::shared_ptr<Material>& material) {
        // The box is as long in z as the two points are apart, is centred between them and turned
        // so that z runs from a to b; the points must therefore differ. A nearly vertical tube,
        // such as a roll bar post, takes forward as its reference, because up would be parallel to
        // its direction and leave the rotation undefined.
        return add(std::move(name), Mesh::box({thickness, thickness, Vec3::distance(a, b)}), material, (a + b) / 2,
                   Quat::lookRotation(b - a, std::fabs((b - a).normalized().y) > 0.99f ? Vec3::forward() : Vec3::up()));
    }

    // Both sides' copies of a part, at x = -offset and +offset.
    template <class Make>
    void mirrored(float offset, Make make) {
        // The callback receives x already signed, ready to be used as a position, and a tag that
        // keeps the two part names apart.
        make(-offset, "L");
        make(offset, "R");
    }

    Entity& model;
    // Refers into the design passed to the constructor, which must therefore outlive this object.
    const VehicleShape& s;
    std::shared_ptr<Material> paint, glass, trim, tyre, rim, chrome, headlight, taillight;
    // These are heights and z positions in model space, except cut, which is a length. They are
    // not changed after construction, so the part functions can rely on them.
    float bottom, front, rear, cut;
    float cabinRear, cabinFront, cabinBase, roofTop;
};

void buildBody(Parts& p) {
    const float h = p.s.bodyHeight;
    // The outline is given as z and y and extruded across the body width. The cuts take the same
    // length from both directions, so they slope at 45 degrees, and the two upper points agree
    // with topAt at the rear and the front. The cabin and pillar outlines go round in the same
    // direction.
    p.add("Body",
          Mesh::prism({{p.rear, p.bottom + p.cut},
                       {p.rear + p.cut, p.bottom},
                       {p.front - p.cut, p.bottom},
                       {p.front, p.bottom + p.cut},
                       {p.front, p.bottom + h - p.s.noseDrop},
                       {p.rear, p.bottom + h - p.s.tailDrop}},
                      p.s.bodyWidth),
          p.paint);
}

// The glasshouse is dark glass; roof and pillars in the paint cut it into windows.
void buildClosedCabin(Parts& p) {
    const VehicleShape& s = p.s;
    // The ends of the roof, where the glass slopes stop. A cabin from -0.9 to 0.9 with a
    // windshieldRun of 0.5 and a rearRun of 0.3 has its roof from -0.6 to 0.4. The two runs
    // together must stay below the cabin length, or the outline would cross itself.
    const float glassFront = p.cabinFront - s.windshieldRun, glassRear = p.cabinRear + s.rearRun;
    p.add(
        "Cabin",
        Mesh::prism(
            {{p.cabinRear, p.cabinBase}, {p.cabinFront, p.cabinBase}, {glassFront, p.roofTop}, {glassRear, p.roofTop}},
            s.cabinWidth),
        p.glass);
    // The slab overhangs the glass by 0.02 m on each side and 0.04 m at the front and back,
    // covering its upper edge.
    p.box("Roof", {s.cabinWidth + 0.04f, 0.08f, glassFront - glassRear + 0.08f}, p.paint,
          {0, p.roofTop, (glassFront + glassRear) / 2});
    const float pillar = 0.09f, side = s.cabinWidth / 2;
    // Builds one pillar pair from the z of its middle at the base and at the roof, so it leans
    // with the glass. Both sides share one mesh, centred on the cabin's side so that half of its
    // 0.05 m stands out from the glass.
    auto pillars = [&](const char* name, float baseZ, float topZ) {
        auto outline = std::vector<ProfilePoint>{{baseZ - pillar / 2, p.cabinBase},
                                                 {baseZ + pillar / 2, p.cabinBase},
                                                 {topZ + pillar / 2, p.roofTop},
                                                 {topZ - pillar / 2, p.roofTop}};
        auto mesh = Mesh::prism(outline, 0.05f);
        p.mirrored(side, [&](float x, const char* tag) { p.add(std::string(name) + tag, mesh, p.paint, {x, 0, 0}); });
    };
    // Moving the middle inward by half a pillar puts the outer edge exactly on the slope of the
    // glass; the rear pair does the same in the other direction.
    pillars("PillarA", p.cabinFront - pillar / 2, glassFront - pillar / 2);
    pillars("PillarC", p.cabinRear + pillar / 2, glassRear + pillar / 2);
    // Only a roof longer than 1.4 m gets a middle pair, which stands upright because its base and
    // top share one z.
    if (glassFront - glassRear > 1.4f) pillars("PillarB", (glassFront + glassRear) / 2, (glassFront + glassRear) / 2);
    // At 0.14 m wide, the mirror has its inner edge 0.08 - 0.07 = 0.01 m from the side of the
    // glass.
    p.mirrored(side + 0.08f, [&](float x, const char* tag) {
        p.box(std::string("Mirror") + tag, {0.14f, 0.1f, 0.06f}, p.paint,
              {x, p.cabinBase + 0.12f, p.cabinFront - s.windshieldRun * 0.2f - 0.05f});
    });
}

// A tub with seats and a dash, inside a cage of tubes that follows the cabin's outline.
void buildOpenCockpit(Parts& p) {
    const VehicleShape& s = p.s;
    // The cage has the same roof corners as the closed cabin, so parts placed by roofTop fit
    // either kind.
    const float glassFront = p.cabinFront - s.windshieldRun, glassRear = p.cabinRear + s.rearRun;
    // Half a tube is 0.035 m, so the cage stays 0.005 m inside the cabin width on each side.
    const float side = s.cabinWidth / 2 - 0.04f, t = 0.07f;
    // A quarter of the width from the centre is the middle of each half, one seat per side.
    p.mirrored(s.cabinWidth / 4, [&](float x, const char* tag) {
        p.box(std::string("Seat") + tag, {0.42f, 0.14f, 0.45f}, p.trim, {x, p.cabinBase + 0.07f, s.cabinOffset - 0.1f});
        p.box(std::string("SeatBack") + tag, {0.42f, 0.55f, 0.1f}, p.trim,
              {x, p.cabinBase + 0.3f, s.cabinOffset - 0.35f});
    });
    p.box("Dash", {s.cabinWidth - 0.1f, 0.16f, 0.2f}, p.trim, {0, p.cabinBase + 0.08f, p.cabinFront - 0.2f});
    p.mirrored(side, [&](float x, const char* tag) {
        const std::string n(tag);
        p.tube("CageFront" + n, {x, p.cabinBase, p.cabinFront}, {x, p.roofTop, glassFront}, t, p.trim);
        p.tube("CageRear" + n, {x, p.cabinBase, p.cabinRear}, {x, p.roofTop, glassRear}, t, p.trim);
        p.tube("CageTop" + n, {x, p.roofTop, glassRear}, {x, p.roofTop, glassFront}, t, p.trim);
    });
    p.tube("CageHoopFront", {-side, p.roofTop, glassFront}, {side, p.roofTop, glassFront}, t, p.trim);
    p.tube("CageHoopRear", {-side, p.roofTop, glassRear}, {side, p.roofTop, glassRear}, t, p.trim);
    // The brace runs from the foot of the left rear tube to the head of the right one, so it lies
    // in the slope of the cage's rear.
    p.tube("CageBrace", {-side, p.cabinBase, p.cabinRear}, {side, p.roofTop, glassRear}, t, p.trim);
}

void buildBed(Parts& p) {
    const VehicleShape& s = p.s;
    // The floor is level at the height of the body's tail, and the walls and the tailgate stand on
    // that same height.
    const float wall = 0.42f, thick = 0.07f, floor = p.topAt(p.rear);
    const float length = p.cabinRear - p.rear;
    // The floor leaves out the tailgate's thickness and moves forward by half of it: with a length
    // of 1.5 it runs from 0.07 to 1.5 ahead of the body's rear.
    p.box("BedFloor", {s.bodyWidth - 2 * thick, 0.02f, length - thick}, p.trim,
          {0, floor + 0.01f, p.rear + length / 2 + thick / 2});
    // Moving the walls in by half their thickness makes their outer faces flush with the body, and
    // the tailgate is narrower by two walls to fit between them.
    p.mirrored(s.bodyWidth / 2 - thick / 2, [&](float x, const char* tag) {
        p.box(std::string("BedSide") + tag, {thick, wall, length}, p.paint, {x, floor + wall / 2, p.rear + length / 2});
    });
    p.box("Tailgate", {s.bodyWidth - 2 * thick, wall, thick}, p.paint, {0, floor + wall / 2, p.rear + thick / 2});
}

void buildRollBar(Parts& p) {
    const float side = p.s.bodyWidth / 2 - 0.12f, z = p.cabinRear - 0.3f;
    // The base is taken from the body top at the bar's own z, so the posts meet the body however
    // it slopes.
    const float base = p.topAt(z), top = p.roofTop - 0.05f;
    p.mirrored(side, [&](float x, const char* tag) {
        p.tube(std::string("RollBar") + tag, {x, base, z}, {x, top, z}, 0.07f, p.chrome);
    });
    p.tube("RollBarTop", {-side, top, z}, {side, top, z}, 0.07f, p.chrome);
    // The brace lies in the plane of the hoop and is 0.01 m thinner, so their faces do not
    // coincide and flicker.
    p.tube("RollBarBrace", {-side, base + 0.1f, z}, {side, top, z}, 0.06f, p.chrome);
}

void buildBumpersAndLights(Parts& p) {
    const VehicleShape& s = p.s;
    // The bumper's middle is just above the corner cut, where the body has its full length.
    const float bumperY = p.bottom + p.cut + 0.04f;
    p.box("BumperFront", {s.bodyWidth + 0.04f, 0.18f, 0.16f}, p.trim, {0, bumperY, p.front + 0.03f});
    p.box("BumperRear", {s.bodyWidth + 0.04f, 0.18f, 0.16f}, p.trim, {0, bumperY, p.rear - 0.03f});
    const float frontTop = p.bottom + s.bodyHeight - s.noseDrop, rearTop = p.bottom + s.bodyHeight - s.tailDrop;
    // The lamps sit 0.1 m below the body's top edge, but at least 0.16 m above the bumper's
    // middle: half a bumper (0.09) and half a lamp (0.06) leave 0.01 between them. With bumperY
    // 0.5 and frontTop 0.7, the lamps go to 0.66 instead of 0.6.
    const float lampY = std::max(frontTop - 0.1f, bumperY + 0.16f), grilleTop = lampY + 0.04f;
    const float grilleBottom = bumperY + 0.09f;
    if (grilleTop - grilleBottom > 0.06f)
        p.box("Grille", {s.bodyWidth * 0.4f, grilleTop - grilleBottom, 0.03f}, p.trim,
              {0, (grilleTop + grilleBottom) / 2, p.front + 0.01f});
    p.mirrored(s.bodyWidth / 2 - 0.22f, [&](float x, const char* tag) {
        p.box(std::string("Headlight") + tag, {0.3f, 0.12f, 0.04f}, p.headlight, {x, lampY, p.front + 0.01f});
    });
    // The same rule as for the headlights, with the height of the rear edge.
    const float tailY = std::max(rearTop - 0.1f, bumperY + 0.16f);
    p.mirrored(s.bodyWidth / 2 - 0.15f, [&](float x, const char* tag) {
        p.box(std::string("Taillight") + tag, {0.22f, 0.12f, 0.04f}, p.taillight, {x, tailY, p.rear - 0.01f});
    });
}

void buildBullBar(Parts& p) {
    // The posts start 0.11 m ahead of the body, level with the bumper's front face, and lean
    // forward to 0.17 m at the top.
    const float z = p.front + 0.17f, side = p.s.bodyWidth * 0.32f;
    const float low = p.bottom + p.cut, high = p.bottom + p.s.bodyHeight - p.s.noseDrop;
    p.mirrored(side, [&](float x, const char* tag) {
        p.tube(std::string("BullBar") + tag, {x, low, z - 0.06f}, {x, high, z}, 0.06f, p.chrome);
    });
    p.tube("BullBarTop", {-side, high, z}, {side, high, z}, 0.06f, p.chrome);
    // Halfway up, a leaning post is also halfway along its lean of 0.06 m, hence the 0.03 taken
    // from z.
    p.tube("BullBarMiddle", {-side, (low + high) / 2, z - 0.03f}, {side, (low + high) / 2, z - 0.03f}, 0.05f, p.chrome);
}

void buildSpareWheel(Parts& p) {
    const float r = p.s.wheelRadius * 0.9f, w = p.s.wheelWidth * 0.9f;
    // Half the width is added to the distance so that the near face, not the middle, is 0.02 m
    // behind the body. The quarter turn about x points the cylinder's axis backward.
    const Vec3 at{0, p.bottom + p.s.bodyHeight / 2 + 0.1f, p.rear - 0.02f - w / 2};
    Entity& spare = p.add("SpareWheel", Mesh::cylinder(r, w), p.tyre, at, Quat::fromEuler({90, 0, 0}));
    // As a child of the tyre, the rim takes over its place and turn; being 0.02 m wider, it shows
    // on both faces.
    p.add("SpareRim", Mesh::cylinder(r * 0.6f, w + 0.02f), p.rim, {}, {}, &spare.transform());
}

void buildSpoiler(Parts& p) {
    // Height counts from the body top at this z, so the struts, which are just as tall, reach from
    // the body to the middle of the wing.
    const float z = p.rear + 0.22f, base = p.topAt(z), height = 0.26f;
    p.box("Spoiler", {p.s.bodyWidth * 0.96f, 0.04f, 0.32f}, p.trim, {0, base + height, z});
    p.mirrored(p.s.bodyWidth * 0.3f, [&](float x, const char* tag) {
        p.box(std::string("SpoilerStrut") + tag, {0.05f, height, 0.12f}, p.trim, {x, base + height / 2, z});
    });
}

void buildRoofRack(Parts& p) {
    const VehicleShape& s = p.s;
    // The rails keep 0.05 m from both ends of the roof, which therefore has to be longer than 0.1
    // m.
    const float from = p.cabinRear + s.rearRun + 0.05f, to = p.cabinFront - s.windshieldRun - 0.05f;
    const float y = p.roofTop + 0.1f, side = s.cabinWidth / 2 - 0.1f;
    p.mirrored(side, [&](float x, const char* tag) {
        p.box(std::string("RackRail") + tag, {0.05f, 0.05f, to - from}, p.trim, {x, y, (from + to) / 2});
    });
    // The bars stand at 0, 1/2 and 1 of the rail length, so the outer two sit on the rail ends.
    for (int i = 0; i < 3; ++i)
        p.box("RackBar" + std::to_string(i), {2 * side + 0.1f, 0.04f, 0.05f}, p.trim,
              {0, y, from + (to - from) * static_cast<float>(i) / 2});
}

// Where a wheel reaches up past the body's bottom, a dark arch on the body's side over it: the tyre runs in
// a wheel well instead of vanishing into the paint.
void buildWheelArches(Parts& p) {
    const VehicleShape& s = p.s;
    // A resting wheel tops out at twice its radius: a radius of 0.4 gives a reach of 0.86. With
    // the body's bottom at 0.3 the arch spans 0.3 to 0.86, unless the body's top edge there is too
    // low and limits it to 0.05 m below that edge.
    const float reach = 2 * s.wheelRadius + 0.06f, length = 2 * s.wheelRadius * 1.15f;
    if (reach <= p.bottom) return;
    for (std::size_t i = 0; i < 4; ++i) {
        // Even indices are left and the first two are front, the same order in which the wheels
        // are built.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (s.bodyWidth / 2 + 0.005f), z = (i < 2 ? 1.0f : -1.0f) * s.wheelbase / 2;
        const float top = std::min(reach, p.topAt(z) - 0.05f);
        // The first five characters of the wheel's name are dropped to name the arch; a name
        // shorter than that would make substr throw.
        p.box("Arch" + std::string(VehicleWheelPose::kWheelNames[i]).substr(5), {0.01f, top - p.bottom, length}, p.trim,
              {x, (p.bottom + top) / 2, z});
    }
}

std::array<Ref<VehicleWheelPose>, 4> buildWheels(Parts& p) {
    const VehicleShape& s = p.s;
    const float r = s.wheelRadius, w = s.wheelWidth;
    // The meshes are made once and shared by the four wheels.
    auto tyreMesh = Mesh::cylinder(r, w), rimMesh = Mesh::cylinder(r * 0.62f, w + 0.02f);
    auto spokeMesh = Mesh::box({w + 0.04f, r * 1.18f, r * 0.16f});
    // Turns the cylinder's axis from y to x, across the vehicle.
    const Quat axle = Quat::fromEuler({0, 0, 90});
    std::array<Ref<VehicleWheelPose>, 4> wheels;
    for (std::size_t i = 0; i < 4; ++i) {
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * s.track / 2, z = (i < 2 ? 1.0f : -1.0f) * s.wheelbase / 2;
        Entity& wheel =
            p.model.engine().createEntity(std::string(VehicleWheelPose::kWheelNames[i]), &p.model.transform());
        // The visible parts hang under an inner entity, so rolling it turns them together while
        // the outer one stays free for the wheel's place and steering.
        Entity& spin = p.model.engine().createEntity(std::string(VehicleWheelPose::kSpinName), &wheel.transform());
        p.add("Tyre", tyreMesh, p.tyre, {}, axle, &spin.transform());
        p.add("Rim", rimMesh, p.rim, {}, axle, &spin.transform());
        p.add("Spoke", spokeMesh, p.trim, {}, {}, &spin.transform());
        // The same bar, turned by 90 degrees about the axle, completes a cross that makes the
        // rolling visible.
        p.add("Spoke", spokeMesh, p.trim, {}, Quat::fromEuler({90, 0, 0}), &spin.transform());
        auto& pose = wheel.addComponent<VehicleWheelPose>();
        // At rest the centre is one radius above the ground, so the tyre just touches y = 0.
        pose.setRest({x, r, z}, r);
        wheels[i] = pose;
    }
    return wheels;
}

}  // namespace

VehicleModel VehicleModelBuilder::build(Entity& root, const VehicleDesign& design) {
    // Checked before anything is created, so a refused call leaves the entity as it was.
    if (root.transform().find("Model"))
        throw EngineError("'" + root.name() +
                          "' already holds a vehicle model; build each vehicle under an entity of its own");
    Entity& model = root.engine().createEntity("Model", &root.transform());
    Parts parts(model, design);
    const VehicleShape& s = design.shape;
    buildBody(parts);
    if (s.rollCage)
        buildOpenCockpit(parts);
    else
        buildClosedCabin(parts);
    buildBumpersAndLights(parts);
    buildWheelArches(parts);
    if (s.bed) buildBed(parts);
    if (s.rollBar) buildRollBar(parts);
    if (s.bullBar) buildBullBar(parts);
    if (s.spareWheel) buildSpareWheel(parts);
    if (s.spoiler) buildSpoiler(parts);
    if (s.roofRack) buildRoofRack(parts);
    // Where the quality level draws no sun shadows, a soft patch on the ground stands for the vehicle's.
    model.addComponent<BlobShadow>().setSize(std::max(s.bodyWidth, s.track + s.wheelWidth) / 2 + 0.25f, s.bodyLength / 2 + 0.3f);
    // The returned paint is a shared pointer, so it stays valid after the working object is gone.
    return {model, buildWheels(parts), parts.paint};
}

}  // namespace engine

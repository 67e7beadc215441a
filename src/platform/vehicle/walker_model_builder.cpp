/*
 * Assembles a walker from boxes and spheres at a fixed drawn size, then scales the whole by one
 * factor on the model's entity. Joints are bare entities placed where a limb turns, and the
 * visible parts hang below them, so turning a joint carries everything beyond it. The trunk, head,
 * arms and legs hang from the hips. At the end the hips and the shoulder, hip and knee joints go
 * to a WalkCycle, which moves them from then on.
 */
#include "platform/vehicle/walker_model_builder.h"

#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/value_check.h"
#include "platform/render/mesh_renderer.h"

namespace engine {

namespace {

// Heights in the model as drawn, before the design's height scales it: hips, shoulders and knees of a
// person of 1.8 m.
constexpr float kHipsY = 0.95f;
constexpr float kShoulderY = 0.55f;  // above the hips
// With the hip joints 0.04 below the hips, 0.95 - 0.04 - 0.44 - 0.43 puts the shoe's centre at
// 0.04, and a shoe 0.08 high then has its sole at 0.
constexpr float kThigh = 0.44f, kShin = 0.43f;
constexpr float kUpperArm = 0.3f, kForearm = 0.27f;
constexpr float kElbowBend = -14;  // degrees: forearms hang a little forward

std::shared_ptr<Material> paintOf(std::string name, Color color) {
    auto material = std::make_shared<Material>(std::move(name));
    material->setColor(Material::kMainColor, color);
    return material;
}

// The model under construction and its paints.
class Body {
public:
    // Makes new materials for each walker, so that two walkers can wear different colours.
    Body(Entity& model, const WalkerDesign& design)
        : skin(paintOf("Walker skin", design.skin)),
          hair(paintOf("Walker hair", design.hair)),
          shirt(paintOf("Walker shirt", design.shirt)),
          trousers(paintOf("Walker trousers", design.trousers)),
          shoes(paintOf("Walker shoes", design.shoes)),
          eyes(paintOf("Walker eyes", {0.05f, 0.05f, 0.06f})),
          model_(model) {}

    // An entity that only carries others and turns them: a joint.
    Transform& joint(std::string name, Transform& parent, Vec3 at, Quat rotation = {}) {
        Entity& e = model_.engine().createEntity(std::move(name), &parent);
        e.transform().setLocalPosition(at);
        e.transform().setLocalRotation(rotation);
        return e.transform();
    }

    void part(std::string name, Transform& parent, std::shared_ptr<const Mesh> mesh,
              const std::shared_ptr<Material>& paint, Vec3 at) {
        Transform& t = joint(std::move(name), parent, at);
        auto& renderer = t.entity().addComponent<MeshRenderer>();
        renderer.setMesh(std::move(mesh));
        renderer.setMaterial(paint);
    }

    std::shared_ptr<Material> skin, hair, shirt, trousers, shoes, eyes;

private:
    Entity& model_;
};

void buildTrunkAndHead(Body& b, Transform& hips) {
    b.part("Pelvis", hips, Mesh::box({0.34f, 0.18f, 0.21f}), b.trousers, {0, 0, 0});
    b.part("Belly", hips, Mesh::box({0.33f, 0.22f, 0.2f}), b.shirt, {0, 0.18f, 0});
    b.part("Chest", hips, Mesh::box({0.42f, 0.3f, 0.24f}), b.shirt, {0, 0.43f, 0});
    b.part("Neck", hips, Mesh::box({0.1f, 0.1f, 0.1f}), b.skin, {0, 0.62f, 0});
    Transform& head = b.joint("Head", hips, {0, 0.74f, 0});
    b.part("Face", head, Mesh::sphere(0.115f), b.skin, {0, 0, 0});
    // Set back and up, so that its front, at 0.095, stays behind the face's 0.115 and the face
    // shows.
    b.part("Hair", head, Mesh::sphere(0.12f), b.hair, {0, 0.025f, -0.025f});
    b.part("Nose", head, Mesh::box({0.035f, 0.05f, 0.04f}), b.skin, {0, -0.01f, 0.115f});
    for (float x : {-0.04f, 0.04f})
        b.part(x < 0 ? "EyeL" : "EyeR", head, Mesh::box({0.025f, 0.02f, 0.02f}), b.eyes, {x, 0.025f, 0.103f});
}

// One arm or leg: its joint at the shoulder or hip, the next joint at the elbow or knee.
struct Limb {
    // Borrowed pointers, used within build() to fill in the walk cycle.
    Transform* top = nullptr;
    Transform* bottom = nullptr;
};

Limb buildArm(Body& b, Transform& hips, float x, const std::string& side) {
    Transform& shoulder = b.joint("Arm" + side, hips, {x, kShoulderY, 0});
    // Its centre at -0.13 and height of 0.34 run the sleeve from 0.04 above the shoulder to the
    // elbow at -0.3.
    b.part("UpperArm" + side, shoulder, Mesh::box({0.1f, kUpperArm + 0.04f, 0.11f}), b.shirt,
           {0, -kUpperArm / 2 + 0.02f, 0});
    // The walk cycle is not given the elbow, so this bend stays as built.
    Transform& elbow =
        b.joint("Forearm" + side, shoulder, {0, -kUpperArm, 0}, Quat::angleAxis(kElbowBend, Vec3::right()));
    b.part("LowerArm" + side, elbow, Mesh::box({0.085f, kForearm, 0.09f}), b.skin, {0, -kForearm / 2, 0});
    b.part("Hand" + side, elbow, Mesh::box({0.07f, 0.1f, 0.09f}), b.skin, {0, -kForearm - 0.04f, 0});
    return {&shoulder, &elbow};
}

Limb buildLeg(Body& b, Transform& hips, float x, const std::string& side) {
    Transform& hip = b.joint("Leg" + side, hips, {x, -0.04f, 0});
    b.part("Thigh" + side, hip, Mesh::box({0.15f, kThigh, 0.16f}), b.trousers, {0, -kThigh / 2, 0});
    Transform& knee = b.joint("Shin" + side, hip, {0, -kThigh, 0});
    // Ends at -0.39, where the shoe's top begins.
    b.part("Calf" + side, knee, Mesh::box({0.13f, kShin - 0.04f, 0.14f}), b.trousers, {0, -(kShin - 0.04f) / 2, 0});
    // Moved 0.05 forward, so the toes reach out further than the heel.
    b.part("Shoe" + side, knee, Mesh::box({0.13f, 0.08f, 0.27f}), b.shoes, {0, -kShin, 0.05f});
    return {&hip, &knee};
}

}  // namespace

// Both checks come before the first entity is made, so a refused call leaves `root` as it was.
WalkerModel WalkerModelBuilder::build(Entity& root, const WalkerDesign& design) {
    if (root.transform().find("Model"))
        throw EngineError("'" + root.name() + "' already holds a model; build each walker under an entity of its own");
    if (!(std::isfinite(design.height) && design.height > 0))
        throw EngineError("a walker for '" + root.name() + "' must be a finite height above 0 m tall, got " +
                          describeValue(design.height));
    Entity& model = root.engine().createEntity("Model", &root.transform());
    // One even scale on the model resizes the lot: a height of 0.9 gives 0.5, and the hips stand
    // at 0.475.
    model.transform().setLocalScale(Vec3::one() * (design.height / kDrawnHeight));
    Body body(model, design);
    Transform& hips = body.joint("Hips", model.transform(), {0, kHipsY, 0});
    buildTrunkAndHead(body, hips);
    const Limb leftArm = buildArm(body, hips, -0.26f, "L"), rightArm = buildArm(body, hips, 0.26f, "R");
    const Limb leftLeg = buildLeg(body, hips, -0.095f, "L"), rightLeg = buildLeg(body, hips, 0.095f, "R");

    auto& cycle = model.addComponent<WalkCycle>();
    cycle.body = hips;
    // The cycle writes the body's height on each step, starting from this rest; left at its
    // default 0, the hips would drop to the ground.
    cycle.setBodyRest(kHipsY);
    cycle.leftArm = *leftArm.top;
    cycle.rightArm = *rightArm.top;
    cycle.leftLeg = *leftLeg.top;
    cycle.rightLeg = *rightLeg.top;
    cycle.leftShin = *leftLeg.bottom;
    cycle.rightShin = *rightLeg.bottom;
    return {model, cycle};
}

}  // namespace engine

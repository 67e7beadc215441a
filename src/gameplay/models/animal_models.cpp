/*
 * Builds an animal from boxes, cones and beams, using a set of measures chosen by kind and a coat
 * shade drawn at random. Heights are added up from the ground at y 0. Torso, head and trimmings
 * are baked into one mesh, while each leg is baked under a group of its own whose origin is the
 * hip, so that turning the group swings the leg.
 */
#include "gameplay/models/animal_models.h"

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vec3;

// Channels are not clamped; the brightest use here, a sheep's fleece, reaches 0.92 * 1.05 * 1.03,
// about 0.995.
Color operator*(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

struct Build {
    float legLength, legWidth;
    Vec3 body, head;  // sizes
    float headRise;   // head's middle above the body's
    Color coat, skin, legs;
};

Build shapeOf(const std::string& kind, SeededRandom& r) {
    if (kind == "cow") {
        // Only a cow draws here, before build draws the shade, so adding or moving a draw changes
        // the animals a seed gives.
        const bool brown = r.chance(0.4f);
        return {0.7f,
                0.18f,
                {0.9f, 0.85f, 1.9f},
                {0.45f, 0.45f, 0.6f},
                0.25f,
                brown ? Color{0.45f, 0.28f, 0.16f} : Color{0.93f, 0.92f, 0.88f},
                {0.12f, 0.10f, 0.09f},
                {0.2f, 0.18f, 0.16f}};
    }
    if (kind == "goat")
        return {0.5f,
                0.1f,
                {0.5f, 0.5f, 1.0f},
                {0.26f, 0.3f, 0.42f},
                0.3f,
                Color{0.62f, 0.55f, 0.45f},
                {0.35f, 0.3f, 0.25f},
                {0.3f, 0.26f, 0.22f}};
    // Any kind other than cow or goat gets these measures.
    return {0.45f,
            0.11f,
            {0.75f, 0.65f, 1.2f},
            {0.3f, 0.32f, 0.38f},
            0.2f,
            {0.92f, 0.90f, 0.84f},
            {0.08f, 0.08f, 0.08f},
            {0.10f, 0.10f, 0.10f}};
}

}  // namespace

AnimalModels::Parts AnimalModels::build(ModelKit& kit, Entity& root, const std::string& kind, SeededRandom& random) {
    const Build b = shapeOf(kind, random);
    const Color coat = b.coat * random.uniform(0.92f, 1.05f);
    Entity& model = kit.group(root, "Model");
    Entity& body = kit.group(model, "Body");  // baked into one shape; the legs swing on their own
    // For a cow 0.7 + 0.85 / 2 = 1.125, which puts the belly at 0.7, on top of the legs, and the
    // back at 1.55.
    const float bodyY = b.legLength + b.body.y / 2;
    kit.part(body, "Body", ModelKit::box(), coat, {0, bodyY, 0}, b.body);
    // The head is sunk 0.08 into the body's length so that no gap shows between them.
    const float headZ = b.body.z / 2 + b.head.z / 2 - 0.08f, headY = bodyY + b.headRise;
    kit.part(body, "Neck", ModelKit::box(), kind == "sheep" ? b.skin : coat, {0, headY - 0.08f, b.body.z / 2 - 0.05f},
             {b.head.x * 0.8f, b.head.y * 0.8f, 0.3f});
    kit.part(body, "Head", ModelKit::box(), b.skin, {0, headY, headZ}, b.head);
    for (float x : {-1.0f, 1.0f})
        kit.part(body, "Ear", ModelKit::box(), b.skin,
                 {x * (b.head.x / 2 + 0.06f), headY + b.head.y * 0.3f, headZ - b.head.z * 0.25f}, {0.14f, 0.06f, 0.1f});
    if (kind == "sheep") {
        // On a body 1.2 long the tufts sit at -0.36, 0 and 0.36; each is 0.45 long, so they
        // overlap.
        for (int i = 0; i < 3; ++i)
            kit.part(body, "Fleece", ModelKit::cone(0.5f, 6), coat * 1.03f,
                     {0, bodyY + b.body.y / 2, b.body.z * (0.3f * static_cast<float>(i - 1))},
                     {b.body.x * 0.8f, 0.16f, 0.45f});
    } else if (kind == "cow") {
        // Separates the coats at any shade: a brown one has at most 0.45 * 1.05 = 0.47 red, a pale
        // one at least 0.93 * 0.92 = 0.86.
        const Color patch = coat.r > 0.8f ? Color{0.14f, 0.12f, 0.11f} : Color{0.93f, 0.92f, 0.88f};
        // Reaches from x -0.442 to 0.478 against the body's 0.45 either way, so it shows on the +x
        // flank alone.
        kit.part(body, "Patch", ModelKit::box(), patch, {b.body.x * 0.02f, bodyY + 0.1f, 0.35f},
                 {b.body.x + 0.02f, 0.45f, 0.6f});
        kit.part(body, "Patch", ModelKit::box(), patch, {0, bodyY + b.body.y / 2 + 0.01f, -0.45f},
                 {0.55f, 0.02f, 0.5f});
        for (float x : {-1.0f, 1.0f})
            kit.beam(body, "Horn", {x * 0.18f, headY + 0.2f, headZ - 0.15f}, {x * 0.38f, headY + 0.38f, headZ - 0.1f},
                     0.07f, {0.9f, 0.86f, 0.75f});
        kit.part(body, "Tail", ModelKit::box(), coat, {0, bodyY, -b.body.z / 2 - 0.05f}, {0.06f, 0.7f, 0.06f});
    } else {
        for (float x : {-1.0f, 1.0f})
            kit.beam(body, "Horn", {x * 0.07f, headY + 0.15f, headZ - 0.1f}, {x * 0.12f, headY + 0.35f, headZ - 0.35f},
                     0.05f, {0.3f, 0.27f, 0.22f});
        kit.part(body, "Beard", ModelKit::box(), {0.85f, 0.83f, 0.78f}, {0, headY - 0.22f, headZ + 0.1f},
                 {0.08f, 0.16f, 0.06f});
    }
    ModelKit::bake(body);
    // For a cow: 0.9 wide, 0.7 + 0.85 = 1.55 high to the back, and 1.9 + 0.6 = 2.5 long.
    Parts parts{&model, {}, {b.body.x, b.legLength + b.body.y, b.body.z + b.head.z}};
    // Insets the legs so their outer faces stay under the body; a cow's hips are at x 0.33 and z
    // 0.72.
    const float hipX = b.body.x / 2 - b.legWidth / 2 - 0.03f, hipZ = b.body.z / 2 - b.legWidth - 0.05f;
    const Vec3 hips[4] = {
        {-hipX, b.legLength, hipZ}, {hipX, b.legLength, hipZ}, {-hipX, b.legLength, -hipZ}, {hipX, b.legLength, -hipZ}};
    for (std::size_t i = 0; i < 4; ++i) {
        Entity& leg = kit.group(model, "Leg", hips[i]);
        // Centred half a leg below the hip, so it reaches from the pivot down to the ground.
        kit.part(leg, "Shank", ModelKit::box(), b.legs, {0, -b.legLength / 2, 0},
                 {b.legWidth, b.legLength, b.legWidth});
        // Destroys the shank but keeps the leg entity, so the pointer stored next stays valid.
        ModelKit::bake(leg);
        parts.legs[i] = &leg;
    }
    return parts;
}

}  // namespace game

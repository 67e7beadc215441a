/*
 * Builds the models of a course's items from ModelKit's unit shapes, each part given by its
 * middle, its size and its turn under a parent. The builders keep no state of their own: they add
 * entities under root and take their paints from the kit they are handed. Arch bakes what it
 * makes, while the others leave their parts as separate entities. Some models are put together
 * from others, as goalGate is from chequer, cloth and ring, and collectible passes its fuel can on
 * to pickUp, so a change to one of these shows in several places.
 */
#include "gameplay/models/course_models.h"

#include <cmath>

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vec3;

const Color kGold{0.95f, 0.74f, 0.15f}, kGoldGlow{0.35f, 0.25f, 0.02f};
const Color kWhite{0.94f, 0.94f, 0.94f}, kBlack{0.08f, 0.08f, 0.09f}, kRed{0.86f, 0.14f, 0.10f};
// kGlow is the arch frame's surface colour; kGlowLight is the light it gives off once baked.
const Color kGlow{1.0f, 0.55f, 0.08f}, kGlowLight{0.55f, 0.25f, 0.02f};

// A banner of squares, alternating two colours, across x.
void chequer(ModelKit& kit, Entity& root, Vec3 middle, float width, float height, int across, int down, Color a,
             Color b) {
    // Both counts must be above zero. The finish arch's 1.2 m banner in 2 rows gives squares 0.6 m
    // high.
    const float w = width / static_cast<float>(across), h = height / static_cast<float>(down);
    // A square's middle lies half a square in from its edge, hence the 0.5. The square at (0, 0)
    // takes colour b, and so does each one whose i + j is even.
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < down; ++j)
            kit.part(root, "Square", ModelKit::box(), (i + j) % 2 ? a : b,
                     middle + Vec3{-width / 2 + w * (static_cast<float>(i) + 0.5f),
                                   -height / 2 + h * (static_cast<float>(j) + 0.5f), 0},
                     {w, h, 0.12f});
}

// The pole hangs down from top, so callers pass the ground of the pole plus its height. The flag
// starts at the pole's axis and runs 1.4 m along +z.
void cloth(ModelKit& kit, Entity& root, Vec3 top, float height, Color color) {
    kit.part(root, "Pole", ModelKit::cone(0.7f, 6), {0.85f, 0.85f, 0.86f}, top - Vec3{0, height / 2, 0},
             {0.1f, height, 0.1f});
    kit.part(root, "Flag", ModelKit::box(), color, top + Vec3{0, -0.5f, 0.7f}, {0.04f, 0.9f, 1.4f});
}

}  // namespace

void CourseModels::arch(ModelKit& kit, Entity& root, float width, bool finish) {
    // The width is measured between the middles of the posts, so the free gap is narrower by a
    // post's thickness.
    const float half = width / 2, height = 5.5f;
    // The frame glows on its own; the rest is lit as usual. Each is baked into one shape.
    Entity& frame = kit.group(root, "Frame");
    for (float x : {-half, half}) {
        kit.part(frame, "Post", ModelKit::cone(0.8f, 8), kGlow, {x, height / 2, 0}, {0.7f, height, 0.7f});
        kit.part(root, "Foot", ModelKit::cone(0.6f, 8), kBlack, {x, 0.2f, 0}, {1.2f, 0.4f, 1.2f});
    }
    // The extra 0.7 m carries the beam to the outer edges of the posts' feet.
    kit.part(frame, "Beam", ModelKit::box(), kGlow, {0, height, 0}, {width + 0.7f, 0.6f, 0.7f});
    // The frame has to be baked before root. Baking root passes over a shape already baked, but
    // would otherwise take in the frame's parts and lose their glow.
    ModelKit::bake(frame, kGlowLight);
    // Either banner ends at 5.1 m, just under the beam's lower edge at 5.2 m. The chequered one
    // hangs down to 3.9 m, the plain one to 4.1 m.
    if (finish)
        chequer(kit, root, {0, height - 1, 0}, width - 1, 1.2f, 12, 2, kBlack, kWhite);
    else
        kit.part(root, "Banner", ModelKit::box(), {0.12f, 0.22f, 0.55f}, {0, height - 0.9f, 0},
                 {width - 1, 1.0f, 0.1f});
    cloth(kit, root, {half, height + 2.2f, 0}, 2.2f, finish ? kWhite : kRed);
    ModelKit::bake(root);
}

// With its middle at 26 m and a height of 40 m, it runs from 6 m to 46 m, above an arch's beam.
// Its half-clear paint also keeps ModelKit::bake from folding it into a solid shape.
void CourseModels::beacon(ModelKit& kit, Entity& root) {
    // See-through, so that it marks the gate from afar without hiding what lies behind it.
    kit.part(root, "Beacon", ModelKit::cone(0.5f, 8), kit.paint({1, 0.55f, 0.08f, 0.5f}, {0.8f, 0.4f, 0.04f}),
             {0, 26, 0}, {1.8f, 40, 1.8f});
}

// Any kind not named here, an empty one included, becomes a crate.
void CourseModels::collectible(ModelKit& kit, Entity& root, const std::string& kind) {
    if (kind == "fuel_can") {
        pickUp(kit, root, kind);
    } else if (kind == "coin") {
        // The drum is tipped about x so that its round sides face along z. The Face disc is
        // smaller but 0.04 m thicker, so it stands 0.02 m proud on both sides.
        kit.part(root, "Coin", ModelKit::cone(1, 16), kit.paint(kGold, kGoldGlow), {}, {1.3f, 0.18f, 1.3f}, {90, 0, 0});
        kit.part(root, "Face", ModelKit::cone(1, 16), kit.paint({1, 0.85f, 0.35f}, kGoldGlow), {}, {0.9f, 0.22f, 0.9f},
                 {90, 0, 0});
    } else if (kind == "star") {
        const auto gold = kit.paint(kGold, {0.45f, 0.32f, 0.03f});
        auto spike = ModelKit::prism("star spike", {{-0.5f, 0}, {0.5f, 0}, {0, 1}});
        // Two stars crossed, so that it reads as a star from every side as it turns.
        for (float yaw : {0.0f, 90.0f}) {
            Entity& star = kit.group(root, "Star", {}, {0, yaw, 0});
            for (int i = 0; i < 5; ++i) {
                // Five arms 72 degrees apart make the full turn about x, so each star lies flat in
                // its group's z-y plane.
                Entity& arm = kit.group(star, "Arm", {}, {static_cast<float>(i) * 72, 0, 0});
                kit.part(arm, "Spike", spike, gold, {0, 0.25f, 0}, {0.3f, 0.6f, 0.5f});
            }
            // Rolled about z, the five-sided drum's axis runs along x, through the star's
            // thickness.
            kit.part(star, "Middle", ModelKit::cone(1, 5), gold, {}, {0.62f, 0.3f, 0.62f}, {0, 0, 90});
        }
    } else {
        const Color wood{0.62f, 0.45f, 0.25f}, frame{0.42f, 0.28f, 0.15f};
        kit.part(root, "Crate", ModelKit::box(), wood, {}, {1.2f, 1.2f, 1.2f});
        // The edging reaches 0.62 m from the middle against the crate's 0.6 m, so it stands out
        // from the faces. It follows the edges along x and z; the four upright ones stay bare.
        for (float y : {-0.55f, 0.55f})
            for (float z : {-0.55f, 0.55f})
                kit.part(root, "Edge", ModelKit::box(), frame, {0, y, z}, {1.26f, 0.14f, 0.14f});
        for (float x : {-0.55f, 0.55f})
            for (float y : {-0.55f, 0.55f})
                kit.part(root, "Edge", ModelKit::box(), frame, {x, y, 0}, {0.14f, 0.14f, 1.26f});
    }
}

void CourseModels::clock(ModelKit& kit, Entity& root) {
    const Vec3 face{90, 0, 0};  // a drum on its side, facing +z
    kit.part(root, "Rim", ModelKit::cone(1, 16), kit.paint({0.15f, 0.45f, 0.9f}, {0.05f, 0.18f, 0.4f}), {},
             {1.7f, 0.3f, 1.7f}, face);
    // The dial is thicker than the rim, 0.18 m against 0.15 m to each side, or the rim would hide
    // it.
    kit.part(root, "Dial", ModelKit::cone(1, 16), kit.paint(kWhite, {0.3f, 0.3f, 0.3f}), {}, {1.4f, 0.36f, 1.4f}, face);
    for (int hour = 0; hour < 12; hour += 3) {
        // 0.5236 radians is 30 degrees, one hour on a dial. Hour 3 gives 90 degrees, which puts
        // its tick at x = 0.55 and y = 0.
        const float a = static_cast<float>(hour) * 0.5236f;
        for (float side : {-1.0f, 1.0f})
            kit.part(root, "Tick", ModelKit::box(), kBlack, {0.55f * std::sin(a), 0.55f * std::cos(a), side * 0.19f},
                     {0.1f, 0.1f, 0.02f});
    }
    // The hands sit in layers over the dial, black at 0.2 m and red at 0.21 m, so that they don't
    // share a surface where they cross. Each is shifted by half its length to start at the centre.
    for (float side : {-1.0f, 1.0f}) {
        kit.part(root, "Hand", ModelKit::box(), kBlack, {0, 0.22f, side * 0.2f}, {0.07f, 0.44f, 0.02f});
        kit.part(root, "Hand", ModelKit::box(), kRed, {0.15f, 0, side * 0.21f}, {0.3f, 0.06f, 0.02f});
    }
    kit.part(root, "Bell", ModelKit::cone(0.4f, 8), kit.paint({0.15f, 0.45f, 0.9f}), {0, 0.95f, 0},
             {0.36f, 0.22f, 0.36f});
}

// The posts stand 0.3 m outside the width asked for: a gate of 4 m has them at 2.3 m either side,
// leaving the whole 4 m free.
void CourseModels::goalGate(ModelKit& kit, Entity& root, float width) {
    const float half = width / 2 + 0.3f, height = 3.2f;
    const auto green = kit.paint({0.15f, 0.75f, 0.3f}, {0.04f, 0.3f, 0.08f});
    for (float x : {-half, half})
        kit.part(root, "Post", ModelKit::cone(0.8f, 8), green, {x, height / 2, 0}, {0.3f, height, 0.3f});
    chequer(kit, root, {0, height - 0.35f, 0}, 2 * half, 0.7f, 8, 2, kBlack, kWhite);
    cloth(kit, root, {0, height + 2.2f, 0}, 2.2f, {0.15f, 0.75f, 0.3f});
    // Adding 0.6 m puts the ring's side edges right under the posts. Width serves as depth too, so
    // the marked ground is square.
    ring(kit, root, width + 0.6f, width + 0.6f, {0.2f, 0.9f, 0.35f, 0.45f});
}

// Any kind but the first three gets the toolbox. The fuel can also serves collectible.
void CourseModels::pickUp(ModelKit& kit, Entity& root, const std::string& kind) {
    if (kind == "key") {
        const auto gold = kit.paint(kGold, kGoldGlow);
        kit.part(root, "Bow", ModelKit::cone(1, 10), gold, {0, 0.35f, 0}, {0.6f, 0.12f, 0.6f}, {90, 0, 0});
        // No hole is cut: a black disc slightly thicker than the bow shows on both its sides.
        kit.part(root, "Hole", ModelKit::cone(1, 10), kBlack, {0, 0.35f, 0}, {0.28f, 0.14f, 0.28f}, {90, 0, 0});
        kit.part(root, "Blade", ModelKit::box(), gold, {0, -0.25f, 0}, {0.12f, 0.9f, 0.1f});
        kit.part(root, "Bit", ModelKit::box(), gold, {0.13f, -0.55f, 0}, {0.22f, 0.1f, 0.1f});
        kit.part(root, "Bit", ModelKit::box(), gold, {0.1f, -0.35f, 0}, {0.16f, 0.1f, 0.1f});
    } else if (kind == "parcel") {
        kit.part(root, "Box", ModelKit::box(), {0.66f, 0.50f, 0.32f}, {}, {0.9f, 0.6f, 0.7f});
        // The two tapes are a little larger than the box and so wrap it. Their tops meet at one
        // height, which doesn't show because they share a colour.
        kit.part(root, "Tape", ModelKit::box(), {0.85f, 0.78f, 0.55f}, {}, {0.92f, 0.62f, 0.14f});
        kit.part(root, "Tape", ModelKit::box(), {0.85f, 0.78f, 0.55f}, {}, {0.14f, 0.62f, 0.72f});
    } else if (kind == "fuel_can") {
        const Color red{0.80f, 0.10f, 0.08f};
        kit.part(root, "Can", ModelKit::box(), red, {}, {0.35f, 0.9f, 0.7f});
        kit.part(root, "Handle", ModelKit::box(), {0.3f, 0.05f, 0.04f}, {0, 0.53f, -0.1f}, {0.12f, 0.14f, 0.4f});
        kit.part(root, "Spout", ModelKit::cone(0.7f, 6), {0.85f, 0.75f, 0.1f}, {0, 0.55f, 0.25f}, {0.14f, 0.2f, 0.14f});
        kit.part(root, "Band", ModelKit::box(), {0.95f, 0.85f, 0.2f}, {0, 0.05f, 0}, {0.37f, 0.12f, 0.72f});
    } else {
        kit.part(root, "Box", ModelKit::box(), {0.78f, 0.12f, 0.1f}, {}, {0.9f, 0.45f, 0.4f});
        kit.part(root, "Lid", ModelKit::box(), {0.62f, 0.08f, 0.06f}, {0, 0.25f, 0}, {0.92f, 0.06f, 0.42f});
        kit.beam(root, "Handle", {-0.25f, 0.28f, 0}, {0.25f, 0.28f, 0}, 0.06f, {0.3f, 0.3f, 0.32f});
        for (float x : {-0.25f, 0.25f})
            kit.part(root, "Grip", ModelKit::box(), {0.3f, 0.3f, 0.32f}, {x, 0.36f, 0}, {0.05f, 0.16f, 0.05f});
    }
}

void CourseModels::marker(ModelKit& kit, Entity& root, const std::string& kind) {
    if (kind == "arrow") {
        const auto yellow = kit.paint({1, 0.85f, 0.1f}, {0.5f, 0.38f, 0.02f});
        auto head = ModelKit::prism("arrow down", {{-0.5f, 1}, {0.5f, 1}, {0, 0}});
        for (float yaw : {0.0f, 90.0f}) {
            Entity& side = kit.group(root, "Side", {}, {0, yaw, 0});
            kit.part(side, "Shaft", ModelKit::box(), yellow, {0, 0.9f, 0}, {0.15f, 1.2f, 0.45f});
            kit.part(side, "Head", head, yellow, {0, -0.4f, 0}, {0.15f, 0.8f, 1.1f});
        }
    } else if (kind == "flag") {
        kit.part(root, "Pole", ModelKit::cone(0.7f, 6), {0.85f, 0.85f, 0.86f}, {0, 3, 0}, {0.12f, 6, 0.12f});
        // The banner hangs from the pole's top, out along +z.
        Entity& banner = kit.group(root, "Banner", {0, 5.3f, 1.05f}, {0, 90, 0});
        chequer(kit, banner, {}, 2.0f, 1.2f, 5, 3, kBlack, kWhite);
    } else if (kind == "cone") {
        kit.part(root, "Base", ModelKit::box(), {0.15f, 0.15f, 0.15f}, {0, 0.03f, 0}, {0.55f, 0.06f, 0.55f});
        kit.part(root, "Cone", ModelKit::cone(0.2f, 10), {1, 0.42f, 0.05f}, {0, 0.4f, 0}, {0.42f, 0.7f, 0.42f});
        // The band must be wider than the cone at its height: 0.28 m at its foot, where the cone
        // has narrowed to about 0.26 m.
        kit.part(root, "Band", ModelKit::cone(0.85f, 10), kWhite, {0, 0.45f, 0}, {0.28f, 0.12f, 0.28f});
    } else if (kind == "light") {
        kit.part(root, "Post", ModelKit::cone(0.7f, 6), {0.3f, 0.3f, 0.32f}, {0, 1.5f, 0}, {0.15f, 3, 0.15f});
        kit.part(root, "Lamp", ModelKit::box(), kit.paint({1, 0.9f, 0.5f}, {0.9f, 0.7f, 0.3f}), {0, 3.1f, 0},
                 {0.35f, 0.35f, 0.35f});
    }
}

void CourseModels::arrow(ModelKit& kit, Entity& root, const std::shared_ptr<engine::Material>& paint) {
    constexpr float kThickness = 0.22f;
    kit.part(root, "Shaft", ModelKit::box(), paint, {0, 0, -0.45f}, {0.5f, kThickness, 1.1f});
    // The head's outline lies in its part's z-y plane; turned about z, it lies flat, one thickness deep.
    auto head = ModelKit::prism("arrow ahead", {{-0.5f, 0.5f}, {0.5f, 0}, {-0.5f, -0.5f}});
    // Size applies before the turn, so 1.3 on y becomes the head's width across x. The head starts
    // at z = 0.05, inside the shaft's end at 0.1, which leaves no gap.
    kit.part(root, "Head", head, paint, {0, 0, 0.5f}, {kThickness, 1.3f, 0.9f}, {0, 0, 90});
}

// Draws from the caller's generator, so adding or dropping a draw here changes what later users of
// it get.
void CourseModels::stone(ModelKit& kit, Entity& root, SeededRandom& random, float size) {
    kit.part(root, "Stone", ModelKit::cone(random.uniform(0.45f, 0.65f), 5 + random.below(3)),
             Color{0.46f, 0.44f, 0.42f}, {}, {size, size * 0.8f, size * 0.9f},
             {random.uniform(-20, 20), random.uniform(0, 360), random.uniform(-20, 20)});
    // Turned over by 180 degrees, this one tapers downwards and closes the stone's underside.
    kit.part(root, "Stone", ModelKit::cone(0.4f, 5), Color{0.42f, 0.41f, 0.40f}, {0, -0.3f * size, 0},
             {size * 0.8f, size * 0.4f, size * 0.7f}, {180, random.uniform(0, 360), 0});
}

void CourseModels::ring(ModelKit& kit, Entity& root, float width, float depth, Color color) {
    const auto paint = kit.paint(color, {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f});
    const float band = 0.35f;
    for (float z : {-depth / 2, depth / 2})
        kit.part(root, "Edge", ModelKit::box(), paint, {0, 0.08f, z}, {width, 0.08f, band});
    // Shortened by one band, these edges just meet the other two instead of overlapping them,
    // where a see-through colour would be laid on twice. A depth of 4 gives 3.65.
    for (float x : {-width / 2, width / 2})
        kit.part(root, "Edge", ModelKit::box(), paint, {x, 0.08f, 0}, {band, 0.08f, depth - band});
}

// The returned pointers do not own their entities. Baking root while the blocker is still bare
// would take in the pivot's whole branch and destroy both.
CourseModels::BarrierParts CourseModels::barrier(ModelKit& kit, Entity& root, float width) {
    const float half = width / 2, height = 1.1f;
    const Color post{0.35f, 0.36f, 0.38f};
    kit.part(root, "Housing", ModelKit::box(), {0.85f, 0.75f, 0.15f}, {-half - 0.3f, 0.6f, 0}, {0.6f, 1.2f, 0.6f});
    kit.part(root, "Rest", ModelKit::box(), post, {half + 0.2f, 0.5f, 0}, {0.2f, 1.0f, 0.2f});
    Entity& pivot = kit.group(root, "Pivot", {-half - 0.3f, height, 0});
    const int stripes = 8;
    // The boom starts 0.3 m from the pivot, at the housing's inner side, and runs past the rest.
    // For a width of 4 it is 4.6 m long, in stripes of 0.575 m.
    const float length = width + 0.6f, piece = length / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i)
        kit.part(pivot, "Stripe", ModelKit::box(), i % 2 ? kWhite : kRed,
                 {0.3f + piece * (static_cast<float>(i) + 0.5f), 0, 0}, {piece, 0.18f, 0.12f});
    kit.part(pivot, "Weight", ModelKit::box(), post, {-0.35f, 0, 0}, {0.5f, 0.35f, 0.3f});
    // Sits at the boom's middle and under the pivot, so what it carries swings with the boom.
    Entity& blocker = kit.group(pivot, "Blocker", {0.3f + length / 2, 0, 0});
    kit.part(root, "Light", ModelKit::box(), kit.paint(kRed, {0.5f, 0.05f, 0.02f}), {-half - 0.3f, 1.3f, 0},
             {0.2f, 0.2f, 0.2f});
    return {&pivot, &blocker};
}

}  // namespace game

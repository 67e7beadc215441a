/*
 * Builds each kind of prop from scaled boxes, cones, cylinders and prisms hung under one root
 * entity. A table leads from the kind's name to its builder, which draws sizes and colours from
 * the site's random sequence and returns a rough solid to collide with, or nothing. The sequence
 * is shared, so adding, dropping or moving a draw changes whatever is built after it. Snow takes
 * no draws, so a snowy prop keeps the shape it would have without snow.
 */
#include "gameplay/models/prop_models.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vec3;
using Build = std::optional<PropSolid> (*)(ModelKit&, Entity&, PropSite&);

// One factor lightens or darkens the whole colour, and red and blue each get up to 5% more or less
// on top, which shifts the hue a little. A spread of 0.18 gives a factor from 0.82 to 1.18. Takes
// three draws.
Color varied(SeededRandom& random, Color c, float spread) {
    const float k = random.uniform(1 - spread, 1 + spread);
    return {c.r * k * random.uniform(0.95f, 1.05f), c.g * k, c.b * k * random.uniform(0.95f, 1.05f), 1};
}

const Color kBark{0.36f, 0.24f, 0.15f};
const Color kWood{0.55f, 0.41f, 0.26f};
const Color kSnow{0.93f, 0.95f, 0.98f};

// A rounded lump of leaves: a frustum widening to `radius` under one narrowing above it.
void blob(ModelKit& kit, Entity& root, Vec3 at, float radius, Color color) {
    // Spans 0.6 radius below `at` up to `at` itself, where it is 1.1 * 1.8 = 1.98 radius wide and
    // so meets the 2 radius foot of the upper frustum almost without a step.
    kit.part(root, "Leaves", ModelKit::cone(1.8f, 6), color, at - Vec3{0, 0.3f * radius, 0},
             {1.1f * radius, 0.6f * radius, 1.1f * radius});
    // The 30 degree turn is half of a six-sided cone's 60 degree facet, so the edges of the two
    // halves don't line up.
    kit.part(root, "Leaves", ModelKit::cone(0.35f, 6), color, at + Vec3{0, 0.45f * radius, 0},
             {2 * radius, 0.9f * radius, 2 * radius}, {0, 30, 0});
}

// The snow lying on top of a lump of leaves.
void snowCap(ModelKit& kit, Entity& root, Vec3 at, float radius) {
    // Reaches from about 0.55 to 0.9 radius above the centre, ending just under the lump's top.
    // Its foot is 1.5 radius wide where the leaves are about 1.2, so it shows all round them; the
    // turn matches the upper frustum's facets.
    kit.part(root, "Snow", ModelKit::cone(0.3f, 6), kSnow, at + Vec3{0, 0.72f * radius, 0},
             {1.5f * radius, 0.35f * radius, 1.5f * radius}, {0, 30, 0});
}

// A roof whose ridge runs along z over a `width` x `length` building, its eaves at `eaves`.
void gableRoof(ModelKit& kit, Entity& root, float width, float length, float eaves, float rise, Color color) {
    // The outline is one unit wide and one high with its foot at 0, so the scale gives the real
    // size and the position is the eaves' height. The quarter turn swaps x and z, which is why
    // length comes first in the scale and width last.
    auto gable = ModelKit::prism("gable", {{-0.5f, 0}, {0.5f, 0}, {0, 1}});
    kit.part(root, "Roof", gable, color, {0, eaves, 0}, {length, rise, width}, {0, 90, 0});
}

// A foundation from the ground's lowest point under the footprint up to the floor, so that nothing floats
// on a slope.
void foundation(ModelKit& kit, Entity& root, PropSite& site, float width, float length, Color color) {
    // Starting at 0 means that ground rising above the origin never lifts the foundation. Only the
    // four corners are sampled, so a dip between them goes unnoticed.
    float low = 0;
    for (float x : {-width / 2, width / 2})
        for (float z : {-length / 2, length / 2}) low = std::min(low, site.ground(x, z));
    // The box runs from 0.4 under the lowest corner to 0.2 above the origin. With a corner at -1
    // the bottom is -1.4, the height 1.6 and the centre -0.6.
    const float bottom = low - 0.4f;
    kit.part(root, "Foundation", ModelKit::box(), color, {0, bottom / 2 + 0.1f, 0},
             {width + 0.3f, 0.2f - bottom, length + 0.3f});
}

// Stacks two or three cones of needles on a trunk, each smaller than the one below. All of them
// share one leaf colour, drawn once before the loop.
std::optional<PropSolid> pine(ModelKit& kit, Entity& root, PropSite& site) {
    SeededRandom& r = site.random;
    const Color leaves = varied(r, {0.13f, 0.30f, 0.14f}, 0.18f);
    kit.part(root, "Trunk", ModelKit::cone(0.7f, 6), varied(r, kBark, 0.1f), {0, 1, 0}, {0.45f, 2, 0.45f});
    const int layers = 2 + r.below(2);
    float y = 1.0f, width = 4.2f, height = 3.2f;
    for (int i = 0; i < layers; ++i) {
        kit.part(root, "Needles", ModelKit::cone(0, 7), leaves, {0, y + height / 2, 0}, {width, height, width},
                 {0, r.uniform(0, 60), 0});
        // Covers the cone's tip from about 0.55 of its height upwards. The needles are about 0.45
        // of their full width there, the same as the snow's foot.
        if (site.snowy)
            kit.part(root, "Snow", ModelKit::cone(0, 7), kSnow, {0, y + height * 0.78f, 0},
                     {width * 0.45f, height * 0.45f, width * 0.45f});
        // Moving up by only half a height makes the cones overlap: the first spans 1.0 to 4.2 and
        // the second starts at 2.6. The step must use the old height, so it comes before the
        // shrinking.
        y += height * 0.5f;
        width *= 0.74f;
        height *= 0.86f;
    }
    // Only a capsule about the trunk is solid, so a car can brush through the needles.
    return PropSolid{{0, 2.5f, 0}, {0.7f, 5, 0.7f}, true};
}

// Sets one large lump of leaves above the trunk and one or two smaller ones around it. About three
// trees in ten get the yellower leaves.
std::optional<PropSolid> tree(ModelKit& kit, Entity& root, PropSite& site) {
    SeededRandom& r = site.random;
    const Color leaves =
        r.chance(0.3f) ? varied(r, {0.36f, 0.47f, 0.14f}, 0.12f) : varied(r, {0.22f, 0.42f, 0.16f}, 0.18f);
    const float trunk = r.uniform(2.4f, 3.4f);
    kit.part(root, "Trunk", ModelKit::cone(0.6f, 6), varied(r, kBark, 0.1f), {0, trunk / 2, 0}, {0.55f, trunk, 0.55f});
    blob(kit, root, {0, trunk + 1.4f, 0}, 2.2f, leaves);
    if (site.snowy) snowCap(kit, root, {0, trunk + 1.4f, 0}, 2.2f);
    const int more = 1 + r.below(2);
    for (int i = 0; i < more; ++i) {
        const float angle = r.uniform(0, 6.28f), size = r.uniform(1.3f, 1.8f);
        // The angle covers a full circle, so the lump lies 1.3 from the trunk's axis in any
        // direction, with its height drawn apart from that.
        const Vec3 at{1.3f * std::cos(angle), trunk + r.uniform(0.6f, 2.2f), 1.3f * std::sin(angle)};
        // Varies the tree's own colour once more by a little, so that neighbouring lumps can be
        // told apart.
        blob(kit, root, at, size, varied(r, leaves, 0.06f));
        if (site.snowy) snowCap(kit, root, at, size);
    }
    // As with the pine, the crown is left out of the solid, which is 0.8 wide and 4 high whatever
    // trunk height was drawn.
    return PropSolid{{0, 2, 0}, {0.8f, 4, 0.8f}, true};
}

std::optional<PropSolid> bush(ModelKit& kit, Entity& root, PropSite& site) {
    SeededRandom& r = site.random;
    const Color leaves = varied(r, {0.22f, 0.40f, 0.15f}, 0.2f);
    const int lumps = 1 + r.below(2);
    for (int i = 0; i < lumps; ++i) {
        const float size = r.uniform(0.6f, 1.0f);
        // A lump reaches 0.6 of its size below its centre, so a centre 0.55 up sinks its foot
        // slightly into the ground.
        blob(kit, root, {r.uniform(-0.7f, 0.7f), size * 0.55f, r.uniform(-0.7f, 0.7f)}, size, varied(r, leaves, 0.06f));
    }
    return std::nullopt;
}

// A faceted stone of about `size` metres, half sunk, leaning a little.
void stone(ModelKit& kit, Entity& root, SeededRandom& r, Vec3 at, float size, Color color) {
    // Five to seven sides, with a top 0.4 to 0.65 as wide as the foot. The centre is 0.3 of the
    // size up and the height 0.6 to 0.9 of it, so before the lean the foot lies level with `at` or
    // up to 0.15 of the size under it.
    kit.part(root, "Stone", ModelKit::cone(r.uniform(0.4f, 0.65f), 5 + r.below(3)), varied(r, color, 0.08f),
             at + Vec3{0, 0.3f * size, 0},
             {size * r.uniform(1.0f, 1.4f), size * r.uniform(0.6f, 0.9f), size * r.uniform(0.8f, 1.1f)},
             {r.uniform(-12, 12), r.uniform(0, 360), r.uniform(-12, 12)});
}

std::optional<PropSolid> rock(ModelKit& kit, Entity& root, PropSite& site) {
    SeededRandom& r = site.random;
    const float size = r.uniform(0.7f, 1.6f);
    stone(kit, root, r, {}, size, {0.50f, 0.49f, 0.47f});
    // Two rocks in five get a companion half as large beside them; the solid below still covers
    // the main stone only.
    if (r.chance(0.4f)) stone(kit, root, r, {size * 0.6f, 0, size * 0.3f}, size * 0.5f, {0.47f, 0.46f, 0.45f});
    // The solid scales with the drawn size but not with the stone's own stretch and lean, so it
    // fits only roughly.
    return PropSolid{{0, 0.3f * size, 0}, {size * 1.1f, size * 0.7f, size * 0.9f}, false};
}

std::optional<PropSolid> boulder(ModelKit& kit, Entity& root, PropSite& site) {
    SeededRandom& r = site.random;
    const float size = r.uniform(2.4f, 3.8f);
    stone(kit, root, r, {}, size, {0.43f, 0.42f, 0.41f});
    // The second stone starts inside the first, 0.45 of its size up and a little off centre, which
    // breaks up the outline.
    stone(kit, root, r, {r.uniform(-0.3f, 0.3f) * size, 0.45f * size, r.uniform(-0.3f, 0.3f) * size}, size * 0.6f,
          {0.46f, 0.45f, 0.43f});
    if (site.snowy)
        kit.part(root, "Snow", ModelKit::cone(0.3f, 6), kSnow, {0, 0.95f * size, 0},
                 {0.8f * size, 0.2f * size, 0.8f * size});
    return PropSolid{{0, 0.45f * size, 0}, {size, 0.9f * size, size * 0.9f}, false};
}

// Sets seven posts 2.5 apart along z, from -7.5 to 7.5, and joins each to the next with two rails.
std::optional<PropSolid> fence(ModelKit& kit, Entity& root, PropSite& site) {
    const float length = 15, step = 2.5f;
    const Color wood = varied(site.random, kWood, 0.1f);
    // The 0.01 of slack keeps the last post if rounding in the sums carries z just past the end.
    for (float z = -length / 2; z <= length / 2 + 0.01f; z += step) {
        const float foot = site.ground(0, z);
        // The post reaches from 0.3 under the ground at its foot to 1.2 above it.
        kit.part(root, "Post", ModelKit::box(), wood, {0, foot + 0.45f, z}, {0.16f, 1.5f, 0.16f});
        // The last post has no neighbour, so its rails would stick out past the end of the fence.
        if (z + step > length / 2 + 0.01f) break;
        // Each rail end takes the ground height of its own post, so rails slope with the ground
        // and meet at the posts.
        const float next = site.ground(0, z + step);
        for (float height : {0.5f, 1.0f})
            kit.beam(root, "Rail", {0.1f, foot + height, z}, {0.1f, next + height, z + step}, 0.09f, wood);
    }
    return PropSolid{{0, 0.6f, 0}, {0.3f, 1.2f, length}, false};
}

// The front with the door faces +z. Door, loft and braces stand slightly proud of the wall at
// different depths, so that no two faces share a plane and flicker.
std::optional<PropSolid> barn(ModelKit& kit, Entity& root, PropSite& site) {
    const float width = 10, length = 14, eaves = 5;
    const Color walls = varied(site.random, {0.60f, 0.16f, 0.12f}, 0.08f), trim{0.92f, 0.90f, 0.86f};
    foundation(kit, root, site, width, length, {0.45f, 0.44f, 0.42f});
    kit.part(root, "Walls", ModelKit::box(), walls, {0, eaves / 2, 0}, {width, eaves, length});
    // The extra width and length make overhangs of 0.4 at the sides and 0.3 at the ends.
    gableRoof(kit, root, width + 0.8f, length + 0.6f, eaves, 3.2f, {0.32f, 0.32f, 0.34f});
    // Closes the triangle between the eaves and the roof at each end. It is a little lower and
    // narrower than the roof, so it stays hidden beneath it.
    auto gable = ModelKit::prism("gable", {{-0.5f, 0}, {0.5f, 0}, {0, 1}});
    for (float z : {-length / 2, length / 2})
        kit.part(root, "Gable", gable, walls, {0, eaves, z}, {0.2f, 3.1f, width - 0.1f}, {0, 90, 0});
    kit.part(root, "Door", ModelKit::box(), {0.35f, 0.12f, 0.09f}, {0, 1.9f, length / 2 + 0.06f}, {4, 3.8f, 0.1f});
    kit.beam(root, "Brace", {-1.9f, 0.1f, length / 2 + 0.13f}, {1.9f, 3.7f, length / 2 + 0.13f}, 0.18f, trim);
    kit.beam(root, "Brace", {1.9f, 0.1f, length / 2 + 0.13f}, {-1.9f, 3.7f, length / 2 + 0.13f}, 0.18f, trim);
    kit.part(root, "Loft", ModelKit::box(), {0.2f, 0.1f, 0.07f}, {0, 5.9f, length / 2 + 0.06f}, {1.6f, 1.3f, 0.1f});
    for (float x : {-width / 2, width / 2})
        kit.part(root, "Corner", ModelKit::box(), trim, {x, eaves / 2, length / 2}, {0.25f, eaves, 0.25f});
    return PropSolid{{0, 4, 0}, {width, 8, length}, false};
}

std::optional<PropSolid> hut(ModelKit& kit, Entity& root, PropSite& site) {
    SeededRandom& r = site.random;
    const float width = 4, length = 5, eaves = 2.6f;
    // Wall and roof are chosen by separate even draws, which gives four combinations before the
    // wall's shade is varied.
    const Color walls = varied(r, r.chance(0.5f) ? kWood : Color{0.78f, 0.74f, 0.64f}, 0.08f);
    const Color roof = r.chance(0.5f) ? Color{0.38f, 0.20f, 0.14f} : Color{0.52f, 0.54f, 0.57f};
    foundation(kit, root, site, width, length, {0.45f, 0.44f, 0.42f});
    kit.part(root, "Walls", ModelKit::box(), walls, {0, eaves / 2, 0}, {width, eaves, length});
    gableRoof(kit, root, width + 0.9f, length + 0.7f, eaves, 1.6f, roof);
    auto gable = ModelKit::prism("gable", {{-0.5f, 0}, {0.5f, 0}, {0, 1}});
    for (float z : {-length / 2, length / 2})
        kit.part(root, "Gable", gable, walls, {0, eaves, z}, {0.15f, 1.55f, width - 0.05f}, {0, 90, 0});
    kit.part(root, "Door", ModelKit::box(), {0.30f, 0.18f, 0.10f}, {0.8f, 1, length / 2 + 0.05f}, {0.9f, 2, 0.08f});
    kit.part(root, "Window", ModelKit::box(), {0.55f, 0.70f, 0.80f}, {-0.9f, 1.5f, length / 2 + 0.05f},
             {0.9f, 0.7f, 0.08f});
    kit.part(root, "Window", ModelKit::box(), {0.55f, 0.70f, 0.80f}, {width / 2 + 0.05f, 1.5f, 0}, {0.08f, 0.7f, 1.2f});
    // Starts at 3.2, under the roof's surface at that spot, and ends at 4.8, which is 0.6 above
    // the ridge at 4.2.
    kit.part(root, "Chimney", ModelKit::box(), {0.45f, 0.40f, 0.38f}, {-1, eaves + 1.4f, -1.2f}, {0.5f, 1.6f, 0.5f});
    return PropSolid{{0, 2, 0}, {width, 4, length}, false};
}

std::optional<PropSolid> tyreStack(ModelKit& kit, Entity& root, PropSite& site) {
    SeededRandom& r = site.random;
    const int stacks = 2 + r.below(2);
    const bool painted = r.chance(0.6f);
    for (int s = 0; s < stacks; ++s) {
        // Centres the row on the origin: two stacks stand at -0.425 and 0.425, three at -0.85, 0
        // and 0.85.
        const float x = (static_cast<float>(s) - static_cast<float>(stacks - 1) / 2) * 0.85f;
        const int tyres = 3 + r.below(2);
        for (int t = 0; t < tyres; ++t) {
            // Adding the stack's index staggers the bands, so a painted tyre has a black one
            // beside it at the same level. Even stacks are painted red, odd ones white.
            const Color color = painted && (t + s) % 2 == 1
                                    ? (s % 2 == 0 ? Color{0.85f, 0.12f, 0.1f} : Color{0.92f, 0.92f, 0.92f})
                                    : Color{0.08f, 0.08f, 0.09f};
            // Each tyre is 0.3 high on a step of 0.31, which leaves a thin gap between them. With
            // ten sides a turn of up to 36 degrees covers every distinct look.
            kit.part(root, "Tyre", ModelKit::cone(1, 10), color,
                     {x, site.ground(x, 0) + 0.16f + 0.31f * static_cast<float>(t), 0}, {0.8f, 0.3f, 0.8f},
                     {0, r.uniform(0, 36), 0});
        }
    }
    const float width = 0.85f * static_cast<float>(stacks);
    return PropSolid{{0, 0.6f, 0}, {width, 1.2f, 0.85f}, false};
}

std::optional<PropSolid> hayBale(ModelKit& kit, Entity& root, PropSite& site) {
    const Color straw = varied(site.random, {0.80f, 0.68f, 0.35f}, 0.08f);
    // The quarter turn about z lays the cylinder on its side with its axis along x. Its radius is
    // 0.75 but its centre only 0.72 up, so it rests slightly sunk.
    kit.part(root, "Bale", ModelKit::cylinder(), straw, {0, 0.72f, 0}, {1.5f, 1.25f, 1.5f}, {0, 0, 90});
    return PropSolid{{0, 0.72f, 0}, {1.25f, 1.45f, 1.45f}, false};
}

// The tiers climb away from +z: the first is 0.75 high at z 3.5, the sixth 4.5 high at z -3.5.
// Each is a solid block from the ground up, so nothing shows beneath the seats.
std::optional<PropSolid> grandstand(ModelKit& kit, Entity& root, PropSite& site) {
    SeededRandom& r = site.random;
    const float width = 30, step = 1.4f, rise = 0.75f;
    const int tiers = 6;
    const Color concrete{0.62f, 0.62f, 0.64f}, seats{0.15f, 0.30f, 0.65f};
    foundation(kit, root, site, width, step * tiers, concrete);
    for (int i = 0; i < tiers; ++i) {
        const float top = rise * static_cast<float>(i + 1),
                    z = step * tiers / 2 - step * (static_cast<float>(i) + 0.5f);
        kit.part(root, "Tier", ModelKit::box(), concrete, {0, top / 2, z}, {width, top, step});
        kit.part(root, "Bench", ModelKit::box(), seats, {0, top + 0.12f, z - 0.2f}, {width - 0.4f, 0.24f, 0.5f});
        for (float x = -width / 2 + 0.8f; x < width / 2 - 0.5f; x += 0.9f) {
            // Each tier has 32 places, about a third of them filled. An empty place takes one draw
            // and a filled one five, so the crowd decides where the sequence stands afterwards.
            if (!r.chance(0.35f)) continue;
            const Color shirt{r.uniform(0.2f, 0.95f), r.uniform(0.15f, 0.9f), r.uniform(0.15f, 0.9f)};
            static const Color kSkins[] = {{0.93f, 0.76f, 0.62f}, {0.72f, 0.52f, 0.38f}, {0.45f, 0.31f, 0.22f}};
            kit.part(root, "Fan", ModelKit::box(), shirt, {x, top + 0.5f, z - 0.15f}, {0.45f, 0.55f, 0.32f});
            kit.part(root, "Head", ModelKit::box(), kSkins[r.below(3)], {x, top + 0.92f, z - 0.15f},
                     {0.24f, 0.26f, 0.24f});
        }
    }
    const float back = -step * tiers / 2, roofY = rise * tiers + 3.2f;
    for (float x : {-width / 2 + 0.3f, 0.0f, width / 2 - 0.3f}) {
        kit.part(root, "Pillar", ModelKit::box(), {0.75f, 0.75f, 0.77f}, {x, roofY / 2, back + 0.2f},
                 {0.3f, roofY, 0.3f});
        // The front pillars are 1 taller than the back ones because the roof tilts up towards the
        // front.
        kit.part(root, "Pillar", ModelKit::box(), {0.75f, 0.75f, 0.77f}, {x, roofY / 2 + 0.5f, -back - 0.2f},
                 {0.2f, roofY + 1, 0.2f});
    }
    kit.part(root, "Roof", ModelKit::box(), {0.85f, 0.85f, 0.87f}, {0, roofY + 0.5f, 0},
             {width + 1, 0.25f, step * tiers + 1.5f}, {-5, 0, 0});
    kit.part(root, "Trim", ModelKit::box(), {0.80f, 0.12f, 0.10f}, {0, roofY + 0.15f, -back + 0.8f},
             {width + 1, 0.5f, 0.1f});
    return PropSolid{{0, 3.5f, 0}, {width, 7, step * tiers}, false};
}

std::optional<PropSolid> flag(ModelKit& kit, Entity& root, PropSite& site) {
    static const Color kCloths[] = {
        {0.85f, 0.12f, 0.10f}, {0.12f, 0.30f, 0.80f}, {0.95f, 0.78f, 0.10f}, {0.10f, 0.60f, 0.25f}};
    kit.part(root, "Pole", ModelKit::cone(0.7f, 6), {0.85f, 0.85f, 0.86f}, {0, 2.6f, 0}, {0.1f, 5.2f, 0.1f});
    // The cloth starts at z 0.05, the pole's surface at its foot, and streams towards +z.
    kit.part(root, "Cloth", ModelKit::box(), kCloths[site.random.below(4)], {0, 4.6f, 0.75f}, {0.03f, 0.9f, 1.4f},
             {0, 0, site.random.uniform(-4, 4)});
    return std::nullopt;
}

std::optional<PropSolid> sign(ModelKit& kit, Entity& root, PropSite& site) {
    const Color post{0.45f, 0.45f, 0.47f},
        board = site.random.chance(0.5f) ? Color{0.95f, 0.75f, 0.15f} : Color{0.12f, 0.45f, 0.22f};
    // The red channel tells the two boards apart: a dark arrow on the yellow one, a light arrow on
    // the green one.
    const Color mark = board.r > 0.5f ? Color{0.1f, 0.1f, 0.1f} : Color{0.95f, 0.95f, 0.95f};
    // Each post runs from the ground under it up to 2.6, so the board stays level. With the ground
    // at -0.4 the post is 3 high and centred at 1.1.
    for (float x : {-0.9f, 0.9f})
        kit.part(root, "Post", ModelKit::box(), post, {x, 1.3f + site.ground(x, 0) / 2, 0},
                 {0.1f, 2.6f - site.ground(x, 0), 0.1f});
    kit.part(root, "Board", ModelKit::box(), board, {0, 2.0f, 0.07f}, {2.4f, 1.1f, 0.06f});
    kit.part(root, "Shaft", ModelKit::box(), mark, {-0.15f, 2.0f, 0.11f}, {1.1f, 0.22f, 0.02f});
    auto head = ModelKit::prism("arrow head", {{-0.5f, -0.5f}, {0.5f, 0}, {-0.5f, 0.5f}});
    kit.part(root, "Head", head, mark, {0.6f, 2.0f, 0.11f}, {0.02f, 0.6f, 0.5f}, {0, 90, 0});
    return PropSolid{{0, 1.3f, 0}, {2.4f, 2.6f, 0.3f}, false};
}

// A new kind needs an entry here, and a branch in tagOf unless "Prop" suits it. The table is made
// on the first call and kept.
const std::map<std::string, Build, std::less<>>& builders() {
    static const std::map<std::string, Build, std::less<>> kBuilders{
        {"pine", pine},
        {"tree", tree},
        {"bush", bush},
        {"rock", rock},
        {"boulder", boulder},
        {"fence", fence},
        {"barn", barn},
        {"hut", hut},
        {"tyre_stack", tyreStack},
        {"hay_bale", hayBale},
        {"grandstand", grandstand},
        {"flag", flag},
        {"sign", sign},
    };
    return kBuilders;
}

}  // namespace

// An unknown kind throws before anything is added to `root`.
std::optional<PropSolid> PropModels::build(ModelKit& kit, Entity& root, const std::string& kind, PropSite& site) {
    auto found = builders().find(kind);
    if (found == builders().end()) throw engine::EngineError("no model for a prop of kind \"" + kind + "\"");
    return found->second(kit, root, site);
}

// Unlike build, this accepts any name: kinds without a branch, such as "sign" or "hay_bale", and
// unknown ones too, get "Prop".
std::string PropModels::tagOf(const std::string& kind) {
    if (kind == "pine" || kind == "tree") return "Tree";
    if (kind == "rock" || kind == "boulder") return "Rock";
    if (kind == "barn" || kind == "hut" || kind == "grandstand") return "Building";
    if (kind == "fence") return "Fence";
    return "Prop";
}

}  // namespace game

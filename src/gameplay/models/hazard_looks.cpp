#include "gameplay/models/hazard_looks.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/height_grid.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vec3;

constexpr float kLift = 0.12f;       // metres the sheet lies above the ground, clear of its triangles
constexpr float kSink = 0.6f;        // metres its corners outside the rim sink, out of sight
constexpr float kSpacing = 0.8f;     // metres between the sheet's points
constexpr float kWaterAbove = 0.5f;  // metres water may stand over a dip in the ground

struct Sheet {
    Color middle, rim;  // colours at the middle and at the rim
    float fill;         // share of the zone the rim encloses
};

Sheet sheetOf(const std::string& kind) {
    if (kind == "water") return {{0.10f, 0.28f, 0.50f}, {0.30f, 0.52f, 0.66f}, 0.9f};
    if (kind == "mud_pit") return {{0.20f, 0.14f, 0.09f}, {0.34f, 0.25f, 0.16f}, 0.92f};
    if (kind == "ravine") return {{0.04f, 0.04f, 0.05f}, {0.30f, 0.28f, 0.26f}, 0.85f};
    if (kind == "cliff") return {{0.18f, 0.17f, 0.17f}, {0.42f, 0.41f, 0.40f}, 0.9f};
    return {{0.55f, 0.42f, 0.30f}, {0.62f, 0.50f, 0.36f}, 0.95f};  // off the track: loose, broken ground
}

Color mixed(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A rounded sheet over the zone that hugs the ground: inside its wobbly rim it lies just above the ground,
// outside it sinks below, so that the rim is all that shows of the square it is made of.
void sheet(Entity& root, const std::string& kind, Vec3 size, const std::function<float(float, float)>& ground,
           SeededRandom& random) {
    const Sheet look = sheetOf(kind);
    const int columns = std::max(3, static_cast<int>(std::ceil(size.x / kSpacing)) + 1);
    const int rows = std::max(3, static_cast<int>(std::ceil(size.z / kSpacing)) + 1);
    const float phase = random.uniform(0, 6.28f), lumpy = random.uniform(0.06f, 0.12f);
    // Water lies level where the ground allows: at the zone's mean height, never far above the ground.
    float level = 0;
    if (kind == "water") {
        for (float fx : {-0.4f, 0.0f, 0.4f})
            for (float fz : {-0.4f, 0.0f, 0.4f}) level += ground(fx * size.x, fz * size.z) / 9;
    }
    std::vector<float> heights;
    std::vector<Color> colors;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const float x = -size.x / 2 + size.x * static_cast<float>(c) / static_cast<float>(columns - 1);
            const float z = -size.z / 2 + size.z * static_cast<float>(r) / static_cast<float>(rows - 1);
            const float angle = std::atan2(z, x);
            const float rim =
                look.fill * (1 + lumpy * std::sin(3 * angle + phase) + 0.5f * lumpy * std::sin(5 * angle - phase));
            const float reach = std::hypot(x / (size.x / 2), z / (size.z / 2)) / rim;  // 1 at the rim
            const float under = ground(x, z);
            float h = under + (reach <= 1 ? kLift : -kSink);
            if (kind == "water" && reach <= 1) h = std::clamp(level, under + kLift, under + kWaterAbove);
            heights.push_back(h);
            const float speck = kind == "mud_pit" && random.chance(0.2f) ? 0.75f : 1.0f;
            const Color c0 = mixed(look.middle, look.rim, std::clamp(reach * reach, 0.0f, 1.0f));
            colors.push_back({c0.r * speck, c0.g * speck, c0.b * speck, 1});
        }
    Entity& e = root.engine().createEntity("Surface", &root.transform());
    auto& renderer = e.addComponent<engine::MeshRenderer>();
    renderer.setMesh(engine::Mesh::terrain(engine::HeightGrid::make(size.x, size.z, columns, rows, std::move(heights)),
                                           std::move(colors)));
    auto material = std::make_shared<engine::Material>("Hazard");
    material->setColor(engine::Material::kMainColor, Color::white());
    // Water and the ravine's depth catch a little light of their own.
    if (kind == "water") material->setColor(engine::Material::kEmissionColor, {0.03f, 0.07f, 0.12f});
    renderer.setMaterial(std::move(material));
    renderer.setCastShadows(false);
}

// Points round the zone's edge, `spacing` metres apart.
template <class Place>
void alongEdge(Vec3 size, float spacing, Place place) {
    const float hx = size.x / 2, hz = size.z / 2;
    for (float x = -hx; x < hx; x += spacing) {
        place(x, -hz);
        place(-x, hz);
    }
    for (float z = -hz; z < hz; z += spacing) {
        place(hx, z);
        place(-hx, -z);
    }
}

}  // namespace

void HazardLooks::build(ModelKit& kit, Entity& root, const std::string& kind, Vec3 size,
                        const std::function<float(float x, float z)>& ground, SeededRandom& random) {
    sheet(root, kind, size, ground, random);
    if (kind == "water") {
        for (int i = 0; i < 10; ++i) {
            const float angle = random.uniform(0, 6.28f), reach = random.uniform(0.85f, 1.0f);
            const float x = std::cos(angle) * size.x / 2 * reach, z = std::sin(angle) * size.z / 2 * reach;
            kit.part(root, "Reed", ModelKit::cone(0.1f, 4), Color{0.35f, 0.48f, 0.18f}, {x, ground(x, z) + 0.5f, z},
                     {0.12f, random.uniform(0.8f, 1.4f), 0.12f});
        }
    } else if (kind == "ravine") {
        alongEdge(size, 2.2f, [&](float x, float z) {
            const float s = random.uniform(0.5f, 1.1f);
            kit.part(root, "Stone", ModelKit::cone(0.5f, 5), Color{0.44f, 0.43f, 0.41f},
                     {x, ground(x, z) + 0.2f * s, z}, {s, 0.6f * s, s}, {0, random.uniform(0, 360), 0});
        });
    } else if (kind == "cliff") {
        int n = 0;
        alongEdge(size, 2.5f, [&](float x, float z) {
            kit.part(root, "Post", ModelKit::box(), (n++ % 2) ? Color{0.9f, 0.9f, 0.9f} : Color{0.85f, 0.12f, 0.1f},
                     {x, ground(x, z) + 0.6f, z}, {0.15f, 1.2f, 0.15f});
        });
    } else if (kind == "off_track") {
        alongEdge(size, 2.5f, [&](float x, float z) {
            kit.part(root, "Cone", ModelKit::cone(0.2f, 8), Color{1, 0.42f, 0.05f}, {x, ground(x, z) + 0.35f, z},
                     {0.45f, 0.7f, 0.45f});
        });
    }
}

}  // namespace game

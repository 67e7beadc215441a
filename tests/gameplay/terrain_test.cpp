// The ground of a world from its recipe: the same seed gives the same ground, each feature shapes the
// ground where the recipe puts it, the track is smooth along and flat across, and the surfaces lie where
// the tyres should feel them.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "gameplay/terrain/terrain_builder.h"
#include "gameplay/terrain/terrain_painter.h"
#include "gameplay/terrain/terrain_shape.h"

namespace {

using engine::GroundLayer;
using engine::GroundSurface;
using game::TerrainShape;
using game::WorldRecipe;

// A small world with one of everything, on rough ground so that the features have something to flatten.
WorldRecipe recipe() {
    // A size of 240 puts the map's edges at -120 and 120 on both axes, and the tests below write
    // their sample points and grid offsets out against those numbers.
    WorldRecipe r;
    r.size = 240;
    r.seed = 77;
    r.noise = {4, 60, 4, 0.5f};
    r.hills = {{{-60, 60}, 30, 20}, {{60, -60}, 25, -6}, {{70, 70}, 45, 90}};
    r.ramps = {{{-60, -20}, {-60, -5}, 6, 2.5f}};
    r.flats = {{{0, 0}, 15}};
    r.track = WorldRecipe::Track{{{-90, -60}, {0, -80}, {90, -20}, {40, 40}, {-40, 20}}, 8, true, "dirt"};
    r.baseSurface = "grass";
    r.patches = {{"mud", {90, -20}, 8}, {"sand", {60, -60}, 10}};
    return r;
}

TEST(TerrainShape, TheSameSeedGivesTheSameGroundAndAnotherSeedOtherGround) {
    WorldRecipe other = recipe();
    other.seed = 78;
    // Two worlds from equal recipes and one that differs only in its seed. The equal pair is
    // compared by final height, the other by the natural ground, which the seed shapes directly.
    const TerrainShape a(recipe()), b(recipe()), c(other);
    float differs = 0;
    for (float x = -110; x < 110; x += 13.7f)
        for (float z = -110; z < 110; z += 11.3f) {
            // Exact equality on purpose: the same seed has to repeat the ground to the bit, with
            // no tolerance to hide a drift.
            ASSERT_EQ(a.heightAt(x, z), b.heightAt(x, z)) << x << ", " << z;
            differs = std::max(differs, std::fabs(a.natural(x, z) - c.natural(x, z)));
        }
    EXPECT_GT(differs, 1) << "the seed moves the bumps";
}

TEST(TerrainShape, HillsRiseAndHollowsSinkWhereTheRecipePutsThem) {
    const TerrainShape shape(recipe());
    // Each height is taken against a point beyond the feature's radius: 40 m from the hill's
    // centre for a radius of 30, 35 m from the hollow's for 25. The wide margins leave room for
    // the noise, which differs between the two points.
    EXPECT_NEAR(shape.natural(-60, 60) - shape.natural(-60, 100), 20, 8) << "hill";
    EXPECT_NEAR(shape.natural(60, -60) - shape.natural(60, -95), -6, 6) << "hollow";
}

TEST(TerrainShape, AFlatIsLevelAcrossItsRadius) {
    const TerrainShape shape(recipe());
    const float middle = shape.heightAt(0, 0);
    // Thirteen directions, 0 to 6 radians, at three distances each. The farthest, 14.5, stays just
    // inside the flat's radius of 15.
    for (float angle = 0; angle < 6.28f; angle += 0.5f)
        for (float d : {5.0f, 10.0f, 14.5f})
            EXPECT_NEAR(shape.heightAt(d * std::cos(angle), d * std::sin(angle)), middle, 0.02f);
}

TEST(TerrainShape, ARampRisesToItsTopAndDropsBehindIt) {
    WorldRecipe without = recipe();
    without.ramps.clear();
    const TerrainShape shape(recipe()), ground(without);
    // Subtracting the same world without its ramp cancels noise, hills and track, leaving the ramp
    // alone. It climbs 2.5 m over the 15 m from z = -20 to z = -5, so at z = -19 it stands 1/15 of
    // 2.5, or 0.17 m, high.
    auto lift = [&](float x, float z) { return shape.heightAt(x, z) - ground.heightAt(x, z); };
    EXPECT_NEAR(lift(-60, -19), 0.17f, 0.05f) << "at its foot";
    EXPECT_NEAR(lift(-60, -12.5f), 1.25f, 0.05f) << "half-way up";
    EXPECT_NEAR(lift(-60, -5.1f), 2.5f, 0.05f) << "at its top";
    EXPECT_FLOAT_EQ(lift(-60, -1), 0) << "back on the ground behind it";
    // Six metres from the ramp's centre line, while its width of 6 reaches only three to either
    // side.
    EXPECT_FLOAT_EQ(lift(-66, -8), 0) << "beside it";
}

TEST(TerrainShape, TheTrackIsFlatAcrossSmoothAlongAndSunkBelowItsProfile) {
    WorldRecipe withoutRamp = recipe();  // which stands on the track
    withoutRamp.ramps.clear();
    const TerrainShape shape(withoutRamp);
    const game::TrackLine& line = *shape.track();
    ASSERT_GT(line.length(), 300);
    const auto& points = line.points();
    // Centre heights in order along the line, for the check of second differences below. A steady
    // climb of 1, 2, 3 gives 3 - 4 + 1 = 0, whereas 0, 0, 0.2 gives 0.2 and fails as a step.
    std::vector<float> centres;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const WorldRecipe::Point p = points[i], q = points[i + 1];
        // The direction from p to q turned a quarter round, at unit length: a piece running (2, 0)
        // gives the normal (0, 1). Neighbouring points must differ, since their distance divides.
        const float len = std::hypot(q.x - p.x, q.z - p.z), nx = -(q.z - p.z) / len, nz = (q.x - p.x) / len;
        const float centre = shape.heightAt(p.x, p.z);
        for (float across : {-3.5f, -2.0f, 2.0f, 3.5f})
            ASSERT_NEAR(shape.heightAt(p.x + nx * across, p.z + nz * across), centre, 0.12f) << "across, at " << i;
        centres.push_back(centre);
    }
    // Along it the grade changes gently from one 2 m piece to the next: no bumps or steps.
    for (std::size_t i = 1; i + 1 < centres.size(); ++i)
        ASSERT_LT(std::fabs(centres[i + 1] - 2 * centres[i] + centres[i - 1]), 0.1f) << "along, at " << i;
    // The track reports the height of its profile, and the ground on its centre line has to lie
    // exactly the sink below that.
    const auto near = shape.trackAt(points[10].x, points[10].z);
    EXPECT_NEAR(shape.heightAt(points[10].x, points[10].z), near.height - TerrainShape::kTrackSink, 1e-3f);
}

TEST(TerrainShape, ABermRisesAlongTheEdgeOfTheMap) {
    const TerrainShape shape(recipe());
    // What the finished ground adds to the natural one. The hills are in both and cancel, so at
    // these points, clear of track and flat, only the berm is left.
    auto lift = [&](float x, float z) { return shape.heightAt(x, z) - shape.natural(x, z); };
    for (float along : {-80.0f, 0.0f, 80.0f}) {
        EXPECT_NEAR(lift(119.8f, along), TerrainShape::kBermHeight, 0.1f);
        EXPECT_NEAR(lift(along, -119.8f), TerrainShape::kBermHeight, 0.1f);
        EXPECT_FLOAT_EQ(lift(120 - TerrainShape::kBermWidth - 1, along), 0) << "none farther in";
    }
}

TEST(TerrainBuilder, TheGridHoldsTheShapesHeightsAndTheCellsFitTheMapSize) {
    // A map of 320 gets 256 cells a side and one of 600 gets 300, so larger maps have coarser
    // cells.
    EXPECT_FLOAT_EQ(game::TerrainBuilder::cellSizeFor(320), 1.25f);
    EXPECT_FLOAT_EQ(game::TerrainBuilder::cellSizeFor(600), 2);
    auto terrain = game::TerrainBuilder::build(recipe());
    const engine::HeightGrid& grid = *terrain->grid;
    // 240 / 1.25 makes 192 cells, and a grid has one more point than cells along each side. Shades
    // and mixes hold one entry for each of these points.
    ASSERT_EQ(grid.columns(), 193);
    ASSERT_EQ(terrain->shades.size(), static_cast<std::size_t>(193 * 193));
    ASSERT_EQ(terrain->mixes.size(), terrain->shades.size());
    // Column c lies at x = -120 + 1.25c, so column 96 is the middle of the map. At the grid's own
    // points the height must equal the shape's exactly; the strides of 17 and 13 only thin out the
    // samples.
    for (int c = 0; c < grid.columns(); c += 17)
        for (int r = 0; r < grid.rows(); r += 13)
            ASSERT_EQ(grid.heightAt(c, r), terrain->shape->heightAt(-120 + static_cast<float>(c) * 1.25f,
                                                                    -120 + static_cast<float>(r) * 1.25f));
    // This point falls between grid points, at column 98.64, hence the tolerance. It is also 7.8 m
    // from the middle of the flat, where the ground is level.
    EXPECT_NEAR(terrain->groundAt(3.3f, -7.1f), terrain->shape->heightAt(3.3f, -7.1f), 0.05f);
}

TEST(TerrainPainter, SurfacesLieWhereTheTyresShouldFeelThem) {
    auto terrain = game::TerrainBuilder::build(recipe());
    struct Case {
        float x, z;
        GroundSurface surface;
        const char* where;
    };
    // Places follow from the recipe: (0, -80) and (90, -20) are corner points of the track, the
    // second also the centre of the mud patch. (70, 48) is 22 m from the middle of the hill that
    // is 90 high, about half-way down its side.
    const Case cases[] = {
        {-100, 90, GroundSurface::Grass, "open ground takes the base surface"},
        {0, -80, GroundSurface::Dirt, "on the track"},
        {90, -20, GroundSurface::Mud, "a patch on the track wins over the track"},
        {60, -60, GroundSurface::Sand, "a patch"},
        {70, 70, GroundSurface::Snow, "high on the big hill"},
        {70, 48, GroundSurface::Rock, "on its steep flank"},
    };
    for (const Case& c : cases) EXPECT_EQ(terrain->surfaceAt(c.x, c.z), c.surface) << c.where;
    // Ties the rock case to its cause: the flank has to be steeper than the painter's limit, not
    // merely happen to be rock.
    EXPECT_GT(terrain->slopeAt(70, 48), game::TerrainPainter::kRockSlope);
}

TEST(TerrainPainter, EachPointIsDrawnWithItsSurfacesLayerAndNoTwoPatchesOfGrassAreShadedAlike) {
    auto terrain = game::TerrainBuilder::build(recipe());
    const engine::HeightGrid& grid = *terrain->grid;
    // The nearest grid point to a map point, in row order. For (0, -80) that is column 96 of row
    // 32, so 32 * 193 + 96 = 6272. Nothing checks the range, so the point must lie on the map.
    auto index = [&](float x, float z) {
        const int c = static_cast<int>(std::lround((x + 120) / 1.25f)),
                  r = static_cast<int>(std::lround((z + 120) / 1.25f));
        return static_cast<std::size_t>(r * grid.columns() + c);
    };
    // The layer with the largest share; on a tie the first one wins. The cast relies on the shares
    // standing in the order of the GroundLayer values.
    auto leading = [&](float x, float z) {
        const auto& shares = terrain->mixes[index(x, z)].shares;
        return static_cast<GroundLayer>(std::max_element(shares.begin(), shares.end()) - shares.begin());
    };
    const struct {
        float x, z;
        GroundLayer layer;
        const char* where;
    } cases[] = {
        {-100, 90, GroundLayer::Grass, "open ground"},
        {0, -80, GroundLayer::Track, "the dirt track, packed, unlike loose dirt"},
        {90, -20, GroundLayer::Mud, "a patch on the track"},
        {60, -60, GroundLayer::Sand, "a patch"},
        {70, 70, GroundLayer::Snow, "high on the big hill"},
        {70, 48, GroundLayer::Rock, "its steep flank"},
    };
    for (const auto& c : cases) EXPECT_EQ(leading(c.x, c.z), c.layer) << c.where;
    // The sum runs in int because its start value is one. It must come to exactly 255, with no
    // allowance for rounding.
    for (const engine::GroundMix& mix : terrain->mixes)
        ASSERT_EQ(std::accumulate(mix.shares.begin(), mix.shares.end(), 0), 255) << "shares make a whole";
    float lowest = 1, highest = 0;
    // Twelve samples, four grid cells apart, on grass 40 m or more from the centre of the nearest
    // hill, so that only the noise makes the shades differ.
    for (float x = -100; x < -40; x += 5) {
        const engine::Color shade = terrain->shades[index(x, 100)].color();
        lowest = std::min(lowest, shade.g);
        highest = std::max(highest, shade.g);
    }
    EXPECT_GT(highest - lowest, 0.04f) << "shaded by noise";
    EXPECT_NEAR((lowest + highest) / 2, 0.8f, 0.12f) << "about the layers' own colour";
}

}  // namespace

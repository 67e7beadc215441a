#pragma once
// The height of a world's ground anywhere on its map, from its recipe: the rolling noise of its seed with
// the hills (and hollows) on it, the flats levelled to the ground at their middles, the track carved in
// smooth and a little lowered along its line, flat across, its banks blended into the ground beside it,
// the ramps standing on top, and a berm rising along the map's edge. A pure function of the recipe.
#include <optional>

#include "gameplay/content/world_recipe.h"
#include "gameplay/terrain/terrain_noise.h"
#include "gameplay/terrain/track_line.h"

namespace game {

class TerrainShape {
public:
    static constexpr float kTrackSink = 0.25f;  // metres the track lies below its banks' feet
    static constexpr float kBermWidth = 14;     // metres in from the map's edge where the berm rises
    static constexpr float kBermHeight = 7;
    static constexpr float kMountain = 30;  // metres: hills higher than this are rugged

    explicit TerrainShape(const WorldRecipe& recipe);

    float heightAt(float x, float z) const;
    // Noise and hills alone.
    float natural(float x, float z) const;
    // The nearest point of the track's line, within reach of the track's banks; out of reach without one.
    TrackLine::Nearest trackAt(float x, float z) const;
    const std::optional<TrackLine>& track() const { return track_; }
    float trackHalfWidth() const { return trackHalfWidth_; }
    const WorldRecipe& recipe() const { return recipe_; }
    const TerrainNoise& noise() const { return noise_; }

private:
    float levelled(float x, float z) const;  // with the flats
    float carved(float x, float z) const;    // with the track
    float ramps(float x, float z) const;
    float berm(float x, float z) const;

    WorldRecipe recipe_;
    TerrainNoise noise_;
    std::vector<float> flatHeights_;
    std::optional<TrackLine> track_;
    float trackHalfWidth_ = 0;
};

}  // namespace game

#pragma once
// A track's centre line: a smooth curve through its points (a loop when closed), walked in short straight
// pieces, with a height profile along it and a quick answer to "how far is the nearest point of the line".
// The answer is exact within `reach` of the line; farther away the line is reported as out of reach.
#include <functional>
#include <limits>
#include <vector>

#include "gameplay/content/world_recipe.h"

namespace game {

class TrackLine {
public:
    struct Nearest {
        float distance = std::numeric_limits<float>::infinity();
        int piece = -1;                // the straight piece it lies on; -1 when out of reach
        float along = 0;               // 0 to 1 along that piece
        float height = 0;              // of the profile there
        WorldRecipe::Point direction;  // of the piece, unit length
    };

    // `reach` metres: how far from the line queries are answered.
    TrackLine(const WorldRecipe::Track& track, float reach);

    const std::vector<WorldRecipe::Point>& points() const { return samples_; }
    float length() const { return length_; }

    Nearest nearest(float x, float z) const;

    // The heights along the line: `ground` under each point, averaged over `smoothing` metres either way
    // so that the track rolls where the ground is rough.
    void setProfile(const std::function<float(float x, float z)>& ground, float smoothing);

private:
    int pieceCount() const { return static_cast<int>(samples_.size()) - 1; }
    int bucketOf(float x, float z) const;
    void fillBuckets();

    std::vector<WorldRecipe::Point> samples_;  // a closed line repeats its first point at the end
    std::vector<float> profile_;
    float length_ = 0;
    bool closed_ = false;
    float reach_;
    // Pieces within reach of each square of a coarse grid over the line's bounds.
    float bucketSize_ = 16;
    float minX_ = 0, minZ_ = 0;
    int bucketColumns_ = 0, bucketRows_ = 0;
    std::vector<std::vector<int>> buckets_;
};

}  // namespace game

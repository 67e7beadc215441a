#pragma once
// The marks one tyre leaves on the ground: strips of points laid down while it slides, each fading out
// over kFadeSeconds of game time, the oldest dropped once kMostPoints are down. Points are in the world,
// so the marks stay where they were made when the vehicle drives on.
#include <deque>

#include "platform/engine/component.h"
#include "platform/engine/vec3.h"

namespace engine {

class TyreMarks : public Component {
public:
    static constexpr double kFadeSeconds = 20;
    static constexpr std::size_t kMostPoints = 400;
    // Closer than this to the last point, a new one waits: short pieces cost triangles and add nothing.
    static constexpr float kShortestPiece = 0.35f;

    struct Point {
        Vec3 left, right;
        float strength;  // 0..1, how dark the mark is when fresh
        double time;     // of the game clock, when it was laid down
        bool starts;     // the first point of a strip
    };

    // Marks the ground under the tyre at `centre`, `across` being half its width along its axle.
    void mark(Vec3 centre, Vec3 across, float strength, double time);
    // The tyre leaves the ground or stops sliding: the next mark starts a new strip.
    void lift() { lifted_ = true; }
    bool lifted() const { return lifted_; }

    // Drops the points that have faded out by `time`.
    void fade(double time);
    const std::deque<Point>& points() const { return points_; }

private:
    std::deque<Point> points_;
    bool lifted_ = true;
};

}  // namespace engine

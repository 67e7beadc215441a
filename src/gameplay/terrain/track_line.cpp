/*
 * Turns a track's points into a dense polyline and answers nearest-point queries on it. The
 * constructor samples a spline, sums the length and files the pieces into a coarse bucket grid;
 * nearest then looks through a single bucket. Heights are zero until setProfile samples the ground
 * and smooths it, so it must run before the height in a Nearest means anything. profile_ stays
 * index for index with samples_, and piece i joins samples i and i + 1.
 */
#include "gameplay/terrain/track_line.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using Point = WorldRecipe::Point;

constexpr float kPieceLength = 2;  // metres between the line's samples

// Passes through p1 at t = 0 and p2 at t = 1, with p0 and p3 only bending it, so neighbouring
// spans join without a gap. On one axis 0, 0, 10, 20 at t = 0.5 gives 4.375.
Point catmullRom(Point p0, Point p1, Point p2, Point p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.z, p1.z, p2.z, p3.z)};
}

float distanceBetween(Point a, Point b) { return std::hypot(b.x - a.x, b.z - a.z); }

}  // namespace

TrackLine::TrackLine(const WorldRecipe::Track& track, float reach) : closed_(track.closed), reach_(reach) {
    const std::vector<Point>& p = track.points;
    const int n = static_cast<int>(p.size());
    if (n == 0) return;
    // A loop wraps, so with four points -1 means 3; an open line repeats its end points as the
    // outer neighbours of the first and last span.
    auto at = [&](int i) {
        if (closed_) return p[static_cast<std::size_t>(((i % n) + n) % n)];
        return p[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    const int spans = closed_ ? n : n - 1;
    samples_.push_back(p.front());
    for (int s = 0; s < spans; ++s) {
        // Counted from the straight distance: 7 m gives ceil(3.5) = 4 steps. Points that coincide
        // still get one piece, of zero length.
        const int steps = std::max(1, static_cast<int>(std::ceil(distanceBetween(at(s), at(s + 1)) / kPieceLength)));
        for (int k = 1; k <= steps; ++k)
            samples_.push_back(
                catmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), static_cast<float>(k) / static_cast<float>(steps)));
    }
    for (int i = 0; i < pieceCount(); ++i)
        length_ += distanceBetween(samples_[static_cast<std::size_t>(i)], samples_[static_cast<std::size_t>(i) + 1]);
    profile_.assign(samples_.size(), 0);
    fillBuckets();
}

// A piece is listed in the squares its bounding box touches once grown by reach_, so a point
// within reach finds it by looking in its own square alone.
void TrackLine::fillBuckets() {
    if (samples_.size() < 2) return;
    float maxX = samples_.front().x, maxZ = samples_.front().z;
    minX_ = maxX;
    minZ_ = maxZ;
    for (const Point& s : samples_) {
        minX_ = std::min(minX_, s.x);
        minZ_ = std::min(minZ_, s.z);
        maxX = std::max(maxX, s.x);
        maxZ = std::max(maxZ, s.z);
    }
    minX_ -= reach_;
    minZ_ -= reach_;
    bucketColumns_ = static_cast<int>((maxX + reach_ - minX_) / bucketSize_) + 1;
    bucketRows_ = static_cast<int>((maxZ + reach_ - minZ_) / bucketSize_) + 1;
    buckets_.assign(static_cast<std::size_t>(bucketColumns_ * bucketRows_), {});
    for (int i = 0; i < pieceCount(); ++i) {
        const Point a = samples_[static_cast<std::size_t>(i)], b = samples_[static_cast<std::size_t>(i) + 1];
        const int c0 = static_cast<int>((std::min(a.x, b.x) - reach_ - minX_) / bucketSize_);
        const int c1 = static_cast<int>((std::max(a.x, b.x) + reach_ - minX_) / bucketSize_);
        const int r0 = static_cast<int>((std::min(a.z, b.z) - reach_ - minZ_) / bucketSize_);
        const int r1 = static_cast<int>((std::max(a.z, b.z) + reach_ - minZ_) / bucketSize_);
        for (int r = std::max(r0, 0); r <= std::min(r1, bucketRows_ - 1); ++r)
            for (int c = std::max(c0, 0); c <= std::min(c1, bucketColumns_ - 1); ++c)
                buckets_[static_cast<std::size_t>(r * bucketColumns_ + c)].push_back(i);
    }
}

int TrackLine::bucketOf(float x, float z) const {
    // This is floor and not a cast, which would turn -0.5 into column 0. With no buckets the
    // counts are 0 and the point is turned away here.
    const float c = std::floor((x - minX_) / bucketSize_), r = std::floor((z - minZ_) / bucketSize_);
    if (c < 0 || r < 0 || c >= static_cast<float>(bucketColumns_) || r >= static_cast<float>(bucketRows_)) return -1;
    return static_cast<int>(r) * bucketColumns_ + static_cast<int>(c);
}

TrackLine::Nearest TrackLine::nearest(float x, float z) const {
    Nearest best;
    const int bucket = bucketOf(x, z);
    if (bucket < 0) return best;
    for (int i : buckets_[static_cast<std::size_t>(bucket)]) {
        const Point a = samples_[static_cast<std::size_t>(i)], b = samples_[static_cast<std::size_t>(i) + 1];
        const float dx = b.x - a.x, dz = b.z - a.z, span = dx * dx + dz * dz;
        const float t = span > 0 ? std::clamp(((x - a.x) * dx + (z - a.z) * dz) / span, 0.0f, 1.0f) : 0.0f;
        const float d = std::hypot(x - (a.x + t * dx), z - (a.z + t * dz));
        if (d < best.distance) {
            const float len = std::sqrt(span);
            best = {d, i, t, 0, len > 0 ? Point{dx / len, dz / len} : Point{0, 1}};
        }
    }
    // The bucket grid extends farther than reach_ in places, so the distance still has to be
    // checked.
    if (best.piece < 0 || best.distance > reach_) return {};
    const auto i = static_cast<std::size_t>(best.piece);
    best.height = profile_[i] + (profile_[i + 1] - profile_[i]) * best.along;
    return best;
}

void TrackLine::setProfile(const std::function<float(float x, float z)>& ground, float smoothing) {
    const std::size_t n = samples_.size();
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i) profile_[i] = ground(samples_[i].x, samples_[i].z);
    // Three box averages in a row make a bell-shaped one, whose grade changes smoothly; on a loop they
    // wrap round (the last sample repeats the first).
    const int half = std::max(1, static_cast<int>(smoothing / kPieceLength / 2));
    // On a loop the last sample is left out of the count, so both copies of the first point get
    // the same average and no step appears at the seam.
    const int loop = closed_ ? static_cast<int>(n) - 1 : 0;
    for (int pass = 0; pass < 3; ++pass) {
        // Read from a copy, so that a pass does not average values it has already smoothed.
        const std::vector<float> raw = profile_;
        for (std::size_t i = 0; i < n; ++i) {
            float sum = 0;
            int count = 0;
            for (int k = -half; k <= half; ++k) {
                int j = static_cast<int>(i) + k;
                if (loop > 0)
                    j = ((j % loop) + loop) % loop;
                else if (j < 0 || j >= static_cast<int>(n))
                    continue;
                sum += raw[static_cast<std::size_t>(j)];
                ++count;
            }
            // Past an open end samples are skipped and the divisor shrinks: with half = 4 the
            // first sample averages five.
            profile_[i] = sum / static_cast<float>(count);
        }
    }
}

}  // namespace game

#include "gameplay/terrain/terrain_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr float kBankMin = 5;          // metres of bank beside the track on level ground
constexpr float kBankPerMetre = 1.6f;  // more bank for each metre the track is cut in or built up
constexpr float kBankMax = 30;
constexpr float kProfileSmoothing = 18;  // metres either way
constexpr float kRampDrop = 2.5f;        // metres over which a ramp's top falls back to the ground
constexpr float kRampTaper = 1.2f;       // metres over which its sides meet the ground

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float distance(WorldRecipe::Point a, float x, float z) { return std::hypot(x - a.x, z - a.z); }

// A flat's blend ring: wide enough that a pad on a slope meets the slope gently.
float flatBlend(float radius) { return std::max(12.0f, radius * 0.6f); }

}  // namespace

TerrainShape::TerrainShape(const WorldRecipe& recipe) : recipe_(recipe), noise_(recipe.seed) {
    for (const WorldRecipe::Flat& flat : recipe_.flats) flatHeights_.push_back(natural(flat.center.x, flat.center.z));
    if (recipe_.track && recipe_.track->points.size() >= 2) {
        trackHalfWidth_ = recipe_.track->width / 2;
        track_.emplace(*recipe_.track, trackHalfWidth_ + kBankMax);
        track_->setProfile([this](float x, float z) { return levelled(x, z); }, kProfileSmoothing);
    }
}

float TerrainShape::natural(float x, float z) const {
    float h = noise_.fractal(x, z, recipe_.noise);
    for (std::size_t i = 0; i < recipe_.hills.size(); ++i) {
        const WorldRecipe::Hill& hill = recipe_.hills[i];
        // The outline wanders with noise, so that no hill is a perfect cone.
        const float salt = 11.7f * static_cast<float>(i + 1), wobble = hill.radius * 0.22f;
        const float wx = x + wobble * noise_.gradient(x / hill.radius + salt, z / hill.radius);
        const float wz = z + wobble * noise_.gradient(x / hill.radius, z / hill.radius - salt);
        const float d = distance(hill.center, wx, wz);
        if (d >= hill.radius) continue;
        const float c = std::cos(std::numbers::pi_v<float> / 2 * d / hill.radius);
        h += hill.height * c * c;
        // Mountains get ridges and gullies down their flanks, fading out at the foot.
        if (hill.height > kMountain) {
            const float ridge = 1 - std::fabs(noise_.gradient(wx / 26 + salt, wz / 26));
            const float gully = 1 - std::fabs(noise_.gradient(wx / 11 - salt, wz / 11));
            h += hill.height * c * (0.16f * (ridge * ridge - 0.5f) + 0.05f * (gully * gully - 0.5f));
        }
    }
    return h;
}

float TerrainShape::levelled(float x, float z) const {
    float h = natural(x, z);
    for (std::size_t i = 0; i < recipe_.flats.size(); ++i) {
        const WorldRecipe::Flat& flat = recipe_.flats[i];
        const float d = distance(flat.center, x, z);
        const float t = 1 - smoothstep(flat.radius, flat.radius + flatBlend(flat.radius), d);
        h += (flatHeights_[i] - h) * t;
    }
    return h;
}

TrackLine::Nearest TerrainShape::trackAt(float x, float z) const {
    return track_ ? track_->nearest(x, z) : TrackLine::Nearest{};
}

float TerrainShape::carved(float x, float z) const {
    const float ground = levelled(x, z);
    const TrackLine::Nearest near = trackAt(x, z);
    if (near.piece < 0) return ground;
    const float road = near.height - kTrackSink;
    // A deep cut or a high fill gets a wider bank, so that its slope stays one a car can climb out of.
    const float bank = std::clamp(kBankMin + kBankPerMetre * std::fabs(ground - road), kBankMin, kBankMax);
    const float t = smoothstep(trackHalfWidth_, trackHalfWidth_ + bank, near.distance);
    return road + (ground - road) * t;
}

float TerrainShape::ramps(float x, float z) const {
    float lift = 0;
    for (const WorldRecipe::Ramp& ramp : recipe_.ramps) {
        const float dx = ramp.to.x - ramp.from.x, dz = ramp.to.z - ramp.from.z;
        const float length = std::hypot(dx, dz);
        if (length <= 0) continue;
        const float ux = dx / length, uz = dz / length;
        const float along = (x - ramp.from.x) * ux + (z - ramp.from.z) * uz;
        const float across = std::fabs(-(x - ramp.from.x) * uz + (z - ramp.from.z) * ux);
        if (along <= 0 || along >= length + kRampDrop || across >= ramp.width / 2 + kRampTaper) continue;
        const float rise = along <= length ? along / length : 1 - (along - length) / kRampDrop;
        const float side = 1 - smoothstep(ramp.width / 2, ramp.width / 2 + kRampTaper, across);
        lift = std::max(lift, ramp.height * rise * side);
    }
    return lift;
}

float TerrainShape::berm(float x, float z) const {
    const float half = recipe_.size / 2;
    const float inside = std::min(half - std::fabs(x), half - std::fabs(z));
    return kBermHeight * (1 - smoothstep(0, kBermWidth, inside));
}

float TerrainShape::heightAt(float x, float z) const { return carved(x, z) + ramps(x, z) + berm(x, z); }

}  // namespace game

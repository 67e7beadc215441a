#pragma once
// How a level set's world is made: a square of terrain whose height is fractal noise from a seed, shaped
// by named features (hills, ramps, flattened pads, a track or road), painted with surfaces, dressed with
// props, and the pose free drive starts at. Map points are [x, z] in metres from the world's centre.
#include <optional>
#include <string>
#include <vector>

#include "gameplay/content/content_pose.h"

namespace game {

struct WorldRecipe {
    struct Point {
        float x = 0, z = 0;
    };
    struct Noise {
        int octaves = 1;
        float wavelength = 100;  // metres, of the first octave
        float amplitude = 0;     // metres, of the first octave
        float persistence = 0.5f;  // each octave's amplitude against the one before; its wavelength halves
    };
    struct Hill {
        Point center;
        float radius = 0;
        float height = 0;  // below zero: a hollow
    };
    struct Ramp {
        Point from, to;  // rising from `from` to its top at `to`
        float width = 0;
        float height = 0;
    };
    struct Flat {
        Point center;
        float radius = 0;
    };
    struct Track {
        std::vector<Point> points;  // a smooth line through them
        float width = 0;
        bool closed = false;  // a loop back to the first point
        std::string surface;
    };
    struct Patch {
        std::string surface;
        Point center;
        float radius = 0;
    };
    struct Prop {
        std::string kind;
        std::string name;          // empty unless something refers to it
        std::vector<Point> at;     // placed by hand, or
        int scatter = 0;           // this many spread at random (from the world's seed) over the area
        Point areaMin, areaMax;
        float yaw = 0;
        float scale = 1;
    };

    std::string name;
    float size = 0;  // metres across
    int seed = 0;
    Noise noise;
    std::vector<Hill> hills;
    std::vector<Ramp> ramps;
    std::vector<Flat> flats;
    std::optional<Track> track;
    std::string baseSurface;
    std::vector<Patch> patches;
    std::vector<Prop> props;
    ContentPose freeMode;
};

}  // namespace game

#pragma once
// The GLSL of the renderer's programs, without the version line (ShaderProgram adds it, with defines).
// Lighting is per vertex and fog per pixel (per vertex on the terrain, whose triangles are small where
// near): on the software renderer every instruction of a pixel shader is paid a million times a frame,
// and a sun over smooth shapes looks the same either way, while fog over a large triangle does not; only
// the sun's shadow is looked up per pixel. For the same reason the mesh and UI programs sample a texture
// only when built with TEXTURED defined.
namespace engine::shaders {

// Fog, the haze before the draw distance and the sun's shadow, shared by the fragment programs of the
// world: it goes before their source, after the defines (SHADOWED: the sun casts a shadow map).
extern const char* const kWorldLighting;
// Lit meshes: one directional light and ambient, emission, a texture, fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// A terrain with ground mixes: the ground palette's colours mixed and lit per vertex, shaded by the vertex
// colours, times the noise-made surface patterns per pixel (one texture read for all of them).
extern const char* const kTerrainVertex;
extern const char* const kTerrainFragment;
// The blob shadows: patches laid on the ground, black with their darkness for alpha.
extern const char* const kBlobVertex;
extern const char* const kBlobFragment;
// Depth only, from the sun, for the shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The sky: a vertical gradient into the horizon's haze behind everything, with the sun's glow, worked out
// at the corners of a grid over the screen so that its pixels cost no more than a flat colour.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// The sun's disc: one round point on the far plane, so only its own few pixels pay for its shape.
extern const char* const kSunVertex;
extern const char* const kSunFragment;
// Rain streaks (lines) and snow or dust flakes (points).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Screen-space quads of the UI, text and ads.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders

#pragma once
// The GLSL of the renderer's programs, without the version line (ShaderProgram adds it, with defines).
// Lighting is per vertex and fog per pixel: on the software renderer every instruction of a pixel shader
// is paid a million times a frame, and a sun over smooth shapes looks the same either way, while fog over
// a large triangle does not. For the same reason the mesh and UI programs sample a texture only when
// built with TEXTURED defined.
namespace engine::shaders {

// Fog, the haze before the draw distance and the sun's shadow, shared by the fragment programs of the
// world: it goes before their source, after the defines (SHADOWED: the sun casts a shadow map).
extern const char* const kWorldLighting;
// Lit meshes: one directional light and ambient, emission, a texture, fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// A terrain with ground mixes: its layers' noise textures tinted by the ground palette, shaded by its
// vertex colours, lit per vertex; BLOBS darkens the ground under the vehicles where there is no shadow map.
extern const char* const kTerrainVertex;
extern const char* const kTerrainFragment;
// Depth only, from the sun, for the shadow map.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// The sky: a vertical gradient into the horizon's haze behind everything, and the sun with its glow.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Rain streaks (lines) and snow or dust flakes (points).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Screen-space quads of the UI, text and ads.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders

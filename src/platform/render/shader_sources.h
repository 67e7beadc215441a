#pragma once
// The GLSL of the renderer's programs, without the version line (ShaderProgram adds it, with defines).
// Lighting is per vertex and fog per pixel: on the software renderer every instruction of a pixel shader
// is paid a million times a frame, and a sun over smooth shapes looks the same either way, while fog over
// a large triangle does not. For the same reason the mesh and UI programs sample a texture only when
// built with TEXTURED defined.
namespace engine::shaders {

// Lit meshes and terrain: one directional light and ambient, emission, a texture, fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky: a vertical gradient behind everything, worked out at the corners of a grid over the screen so
// that its pixels cost no more than a flat colour.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Rain streaks (lines) and snow or dust flakes (points).
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Screen-space quads of the UI, text and ads.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders

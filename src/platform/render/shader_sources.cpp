/*
 * Holds the GLSL of the renderer's programs as vertex and fragment pairs, with one block of fog,
 * haze and shadow functions shared by the mesh and terrain programs. Within a pair, each fragment
 * input must keep the name and type of the vertex output that feeds it. The defines TEXTURED,
 * SHADOWED and VERTEX_STAGE choose which parts are built. Attribute locations are fixed in the
 * text, so the code that sets up the vertex arrays must use the same numbers.
 */
#include "platform/render/shader_sources.h"

namespace engine::shaders {

// Linear fog from 10 to 110 leaves (110 - 60) / 100 = 0.5 of a colour at distance 60; the max
// keeps equal start and end from dividing by zero. Haze is laid over the fogged colour: with both
// at 0.5, a quarter of the colour remains, a quarter is fog and half is haze. The end of uHaze
// must lie beyond its start. In `sunlit`, shadows hold in full from the map's middle to coordinate
// 0.875 and have faded out at 1.
const char* const kWorldLighting = R"(uniform vec3 uCamera;
uniform int uFogMode;   // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
uniform vec2 uHaze;       // start and end of the fade into the horizon's colour before the draw distance
uniform vec3 uHazeColor;
#if defined(SHADOWED) && !defined(VERTEX_STAGE)
uniform sampler2DShadow uShadowMap;
#endif
float visibility(float d) {
    if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.x * d);
    float x = uFogParams.x * d;
    return exp(-x * x);
}
// What fog and haze make of a colour at `world`: colour * x + y, as (y, x).
vec4 fogAt(vec3 world) {
    float d = distance(world, uCamera);
    float fog = uFogMode != 0 ? visibility(d) : 1.0;
    float haze = clamp((uHaze.y - d) / (uHaze.y - uHaze.x), 0.0, 1.0);
    return vec4(uFogColor * (1.0 - fog) * haze + uHazeColor * (1.0 - haze), fog * haze);
}
vec3 fogged(vec3 color, vec3 world) {
    vec4 fog = fogAt(world);
    return color * fog.w + fog.rgb;
}
#ifndef VERTEX_STAGE
// 1 in the sun, 0 in a shadow; shadows fade out towards the edge of the shadowed area.
float sunlit(vec3 shadowCoord) {
#ifdef SHADOWED
    vec2 edge = abs(shadowCoord.xy * 2.0 - 1.0);
    return mix(texture(uShadowMap, shadowCoord), 1.0, smoothstep(0.75, 1.0, max(edge.x, edge.y)));
#else
    return 1.0;
#endif
}
#endif
)";

// Ambient and sunlight leave separately because the fragment stage dims only vLit in a shadow. A
// matrix takes one location per column: iModel has 3 to 6 and iNormalMatrix 7 to 9, so the next
// free one is 10. The normal is normalized since the matrix can change its length. A uFlipV of 1
// turns a v of 0.25 into 0.75, and 0 leaves it.
const char* const kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec3 iEmission;
layout(location = 12) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uFlipV;
out vec3 vBase;  // ambient and emission
out vec3 vLit;   // what the sun adds where it reaches
out float vAlpha;
out vec2 vUv;
out vec3 vWorld;
out vec3 vShadowCoord;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
    vec3 n = normalize(iNormalMatrix * aNormal);
    float lambert = max(dot(n, uToLight), 0.0);
    vec3 albedo = iColor.rgb * aColor.rgb;
    vBase = albedo * uAmbient + iEmission;
    vLit = albedo * uLightColor * lambert;
    vAlpha = iColor.a * aColor.a;
#ifdef SHADOWED
    vShadowCoord = (uShadowMatrix * world).xyz;
#else
    vShadowCoord = vec3(0.5);
#endif
    vUv = vec2(aUv.x, mix(aUv.y, 1.0 - aUv.y, uFlipV));
}
)";

// The texture multiplies the lit colour, emission included, before the fog is mixed in; the other
// way round it would tint the fog as well. Alpha passes the fog unchanged.
const char* const kMeshFragment = R"(in vec3 vBase;
in vec3 vLit;
in float vAlpha;
in vec2 vUv;
in vec3 vWorld;
in vec3 vShadowCoord;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 outColor;
void main() {
    vec4 color = vec4(vBase + vLit * sunlit(vShadowCoord), vAlpha);
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
    outColor = vec4(fogged(color.rgb, vWorld), color.a);
}
)";

// Each of the eight ground weights goes into one of the four pattern shares, so the shares add up
// to the same total as the weights. A change to the order of uLayers needs the same change in the
// sums of vPattern. The patterns are read at world x and z, so they run on without a seam from one
// terrain to its neighbour.
const char* const kTerrainVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 12) in vec4 aColor;
layout(location = 13) in vec4 aGround0;
layout(location = 14) in vec4 aGround1;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uLayers[8];
uniform float uPatternScale;
out vec3 vAmbient;  // the ground's colour in the ambient light
out vec3 vSun;      // what the sun adds where it reaches
out vec4 vPattern;  // the share of each of the four surface patterns
out vec2 vAt;     // where the patterns are read
out vec4 vFog;    // what fog and haze add, and what they leave of the colour
out vec3 vShadowCoord;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vAt = world.xz * uPatternScale;
    // Per vertex on the ground: its triangles are small where near and fogged alike where far.
    vFog = fogAt(world.xyz);
    // The layers' colours are mixed here, once a vertex, not once a pixel; 0.8 is the layers' own shade.
    vec3 albedo = (uLayers[0] * aGround0.x + uLayers[1] * aGround0.y + uLayers[2] * aGround0.z + uLayers[3] * aGround0.w +
                   uLayers[4] * aGround1.x + uLayers[5] * aGround1.y + uLayers[6] * aGround1.z + uLayers[7] * aGround1.w) *
                  aColor.rgb * 2.5;  // twice for the pattern's 0.5, 1.25 for the shade's 0.8
    float lambert = max(dot(normalize(iNormalMatrix * aNormal), uToLight), 0.0);
    vAmbient = albedo * uAmbient;
    vSun = albedo * uLightColor * lambert;
    // Grass; dirt, mud and track; rock and road; sand and snow.
    vPattern = vec4(aGround0.x, aGround0.y + aGround0.z + aGround1.w, aGround0.w + aGround1.z, aGround1.x + aGround1.y);
#ifdef SHADOWED
    vShadowCoord = (uShadowMatrix * world).xyz;
#else
    vShadowCoord = vec3(0.5);
#endif
}
)";

// The four channels of one texel hold the four patterns, and the dot product weighs them: channels
// 0.4 and 0.6 with shares of 0.5 each give 0.5. The pattern is applied before the fog is added, so
// distant fog stays smooth.
const char* const kTerrainFragment = R"(in vec3 vAmbient;
in vec3 vSun;
in vec4 vPattern;
in vec2 vAt;
in vec4 vFog;
in vec3 vShadowCoord;
uniform sampler2D uPatterns;
out vec4 outColor;
void main() {
    float pattern = dot(texture(uPatterns, vAt), vPattern);
    outColor = vec4((vAmbient + vSun * sunlit(vShadowCoord)) * pattern * vFog.w + vFog.rgb, 1.0);
}
)";

// The positions are in world space already, so there is no model matrix; the fourth component
// carries the darkness.
const char* const kBlobVertex = R"(layout(location = 0) in vec4 aPositionDark;
uniform mat4 uViewProjection;
out float vDark;
void main() {
    gl_Position = uViewProjection * vec4(aPositionDark.xyz, 1.0);
    vDark = aPositionDark.w;
}
)";

// With ordinary alpha blending, a darkness of 0.3 leaves 70 percent of the ground's colour.
const char* const kBlobFragment = R"(in float vDark;
out vec4 outColor;
void main() {
    outColor = vec4(0.0, 0.0, 0.0, vDark);
}
)";

// ShadowPass feeds iModel by number through its kModelAttribute, so the two must change together.
const char* const kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

// The body is empty because the depth is written without any output from the shader.
const char* const kDepthFragment = R"(void main() {
}
)";

const char* const kSkyVertex = R"(uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform ivec2 uCells;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;  // its strength included
out vec3 vColor;
const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % uCells.x, cell / uCells.x) + kCorners[gl_VertexID % 6];
    vec2 corner = vec2(at) / vec2(uCells) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - uCamera);
    vec3 color = d.y >= 0.0 ? mix(uHorizon, uZenith, 1.0 - exp(-d.y * 4.0)) : mix(uHorizon, uGround, min(-d.y * 4.0, 1.0));
    float toward = max(dot(d, uToSun), 0.0);
    vColor = color + uSunColor * (0.4 * exp2(30.0 * (toward - 1.0)) + 0.15 * exp2(5.0 * (toward - 1.0)));
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(in vec3 vColor;
out vec4 outColor;
void main() {
    outColor = vec4(vColor, 1.0);
}
)";

// The point is set out from the camera, so moving does not shift the disc in the sky. Taking w for
// z gives a depth of 1 after the division. With the sun behind the camera w is negative and the
// point is clipped. The size counts only while GL_PROGRAM_POINT_SIZE is enabled.
const char* const kSunVertex = R"(uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uToSun;
uniform float uSize;  // pixels across
void main() {
    vec4 at = uViewProjection * vec4(uCamera + uToSun * 1000.0, 1.0);
    gl_Position = at.xyww;  // on the far plane, behind everything drawn
    gl_PointSize = uSize;
}
)";

// The point's square is mapped to -1..1, so r is 0 in the middle and 1 at the rim. The disc is
// solid up to 0.7, then fades, and the square's corners are fully transparent.
const char* const kSunFragment = R"(uniform vec3 uSunColor;
out vec4 outColor;
void main() {
    float r = length(gl_PointCoord * 2.0 - 1.0);
    outColor = vec4(uSunColor, 1.0 - smoothstep(0.7, 1.0, r));
}
)";

// A uPointSize of 200 gives 20 pixels at 10 units. The least distance of 0.1 avoids a division by
// zero at the camera, and the lower limit of 1 keeps far flakes visible.
const char* const kParticleVertex = R"(layout(location = 0) in vec4 aPositionAlpha;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform float uPointSize;  // pixels at one world unit away
uniform float uMaxPointSize;
out float vAlpha;
void main() {
    gl_Position = uViewProjection * vec4(aPositionAlpha.xyz, 1.0);
    gl_PointSize = clamp(uPointSize / max(distance(aPositionAlpha.xyz, uCamera), 0.1), 1.0, uMaxPointSize);
    vAlpha = aPositionAlpha.w;
}
)";

const char* const kParticleFragment = R"(in float vAlpha;
uniform vec4 uColor;
uniform int uRound;  // 0 a line, 1 a flake with a crisp edge, 2 a soft cloud
out vec4 outColor;
void main() {
    float edge = 1.0;
    float reach = length(gl_PointCoord * 2.0 - 1.0);
    if (uRound == 1) edge = clamp(2.0 - 2.0 * reach, 0.0, 1.0);
    if (uRound == 2) edge = pow(clamp(1.0 - reach, 0.0, 1.0), 2.0);
    outColor = vec4(uColor.rgb, uColor.a * vAlpha * edge);
}
)";

const char* const kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// The texture is multiplied by the vertex colour, so white shows it unchanged.
const char* const kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 outColor;
void main() {
#ifdef TEXTURED
    outColor = texture(uTexture, vUv) * vColor;
#else
    outColor = vColor;
#endif
}
)";

}  // namespace engine::shaders

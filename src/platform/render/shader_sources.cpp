#include "platform/render/shader_sources.h"

namespace engine::shaders {

const char* const kWorldLighting = R"(uniform vec3 uCamera;
uniform int uFogMode;   // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
uniform vec2 uHaze;       // start and end of the fade into the horizon's colour before the draw distance
uniform vec3 uHazeColor;
#ifdef SHADOWED
uniform sampler2DShadow uShadowMap;
#endif
float visibility(float d) {
    if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.x * d);
    float x = uFogParams.x * d;
    return exp(-x * x);
}
vec3 fogged(vec3 color, vec3 world) {
    float d = distance(world, uCamera);
    if (uFogMode != 0) color = mix(uFogColor, color, visibility(d));
    return mix(uHazeColor, color, clamp((uHaze.y - d) / (uHaze.y - uHaze.x), 0.0, 1.0));
}
// 1 in the sun, 0 in a shadow; shadows fade out towards the edge of the shadowed area.
float sunlit(vec3 shadowCoord) {
#ifdef SHADOWED
    vec2 edge = abs(shadowCoord.xy * 2.0 - 1.0);
    return mix(texture(uShadowMap, shadowCoord), 1.0, smoothstep(0.75, 1.0, max(edge.x, edge.y)));
#else
    return 1.0;
#endif
}
)";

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
out vec3 vShade;
out float vLambert;
out vec4 vGround0;
out vec4 vGround1;
out vec3 vWorld;
out vec3 vShadowCoord;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
    vLambert = max(dot(normalize(iNormalMatrix * aNormal), uToLight), 0.0);
    vShade = aColor.rgb * 1.25;  // 0.8 is the layers' own colour
    vGround0 = aGround0;
    vGround1 = aGround1;
#ifdef SHADOWED
    vShadowCoord = (uShadowMatrix * world).xyz;
#else
    vShadowCoord = vec3(0.5);
#endif
}
)";

const char* const kTerrainFragment = R"(in vec3 vShade;
in float vLambert;
in vec4 vGround0;
in vec4 vGround1;
in vec3 vWorld;
in vec3 vShadowCoord;
uniform sampler2D uGround0;
uniform sampler2D uGround1;
uniform vec3 uLayers[8];
uniform float uGroundScale;
uniform vec3 uAmbient;
uniform vec3 uLightColor;
#ifdef BLOBS
uniform int uBlobCount;
uniform vec4 uBlobPlace[4];  // centre, and the height under which the blob fades
uniform vec4 uBlobShape[4];  // cos and sin of the turn, one over the half sizes
#endif
out vec4 outColor;
void main() {
    vec2 at = vWorld.xz * uGroundScale;
    vec4 a = texture(uGround0, at) * vGround0;
    vec4 b = texture(uGround1, at) * vGround1;
    vec3 albedo = 2.0 * (uLayers[0] * a.x + uLayers[1] * a.y + uLayers[2] * a.z + uLayers[3] * a.w +
                         uLayers[4] * b.x + uLayers[5] * b.y + uLayers[6] * b.z + uLayers[7] * b.w);
    float sun = sunlit(vShadowCoord);
    float ambient = 1.0;
#ifdef BLOBS
    for (int i = 0; i < uBlobCount; ++i) {
        vec2 d = vWorld.xz - uBlobPlace[i].xz;
        vec2 local = vec2(dot(d, uBlobShape[i].xy), dot(d, vec2(-uBlobShape[i].y, uBlobShape[i].x))) * uBlobShape[i].zw;
        float lift = clamp(1.0 - (uBlobPlace[i].y - vWorld.y) / uBlobPlace[i].w, 0.0, 1.0);
        float dark = (1.0 - smoothstep(0.45, 1.0, length(local))) * lift;
        sun *= 1.0 - dark;
        ambient *= 1.0 - 0.45 * dark;
    }
#endif
    vec3 color = albedo * vShade * (uAmbient * ambient + uLightColor * (vLambert * sun));
    outColor = vec4(fogged(color, vWorld), 1.0);
}
)";

const char* const kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (iModel * vec4(aPosition, 1.0));
}
)";

const char* const kDepthFragment = R"(void main() {
}
)";

const char* const kSkyVertex = R"(uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform ivec2 uCells;
out vec3 vDirection;
const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % uCells.x, cell / uCells.x) + kCorners[gl_VertexID % 6];
    vec2 corner = vec2(at) / vec2(uCells) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    // Points on the far plane lie on a flat screen, so their directions may be interpolated and normalised later.
    vDirection = far.xyz / far.w - uCamera;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;  // its strength included
out vec4 outColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 color = d.y >= 0.0 ? mix(uHorizon, uZenith, 1.0 - exp(-d.y * 4.0)) : mix(uHorizon, uGround, min(-d.y * 4.0, 1.0));
    float toward = max(dot(d, uToSun), 0.0);
    float glow = 0.45 * exp2(40.0 * (toward - 1.0)) + 0.18 * exp2(6.0 * (toward - 1.0));
    float disc = smoothstep(0.99955, 0.9998, toward);
    outColor = vec4(color + uSunColor * (glow + 1.5 * disc), 1.0);
}
)";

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

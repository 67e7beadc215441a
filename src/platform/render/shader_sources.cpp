#include "platform/render/shader_sources.h"

namespace engine::shaders {

const char* const kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec3 iEmission;
layout(location = 12) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uFlipV;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
    vec3 n = normalize(iNormalMatrix * aNormal);
    float lambert = max(dot(n, uToLight), 0.0);
    vColor = vec4(iColor.rgb * aColor.rgb * (uAmbient + uLightColor * lambert) + iEmission, iColor.a * aColor.a);
    vUv = vec2(aUv.x, mix(aUv.y, 1.0 - aUv.y, uFlipV));
}
)";

const char* const kMeshFragment = R"(in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform vec3 uCamera;
uniform int uFogMode;   // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;  // density, start, end
out vec4 outColor;
float visibility(float d) {
    if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    if (uFogMode == 2) return exp(-uFogParams.x * d);
    float x = uFogParams.x * d;
    return exp(-x * x);
}
void main() {
#ifdef TEXTURED
    vec4 color = texture(uTexture, vUv) * vColor;
#else
    vec4 color = vColor;
#endif
    if (uFogMode != 0) color.rgb = mix(uFogColor, color.rgb, visibility(distance(vWorld, uCamera)));
    outColor = color;
}
)";

const char* const kSkyVertex = R"(uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform ivec2 uCells;
out vec3 vColor;
const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 at = ivec2(cell % uCells.x, cell / uCells.x) + kCorners[gl_VertexID % 6];
    vec2 corner = vec2(at) / vec2(uCells) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    float up = normalize(far.xyz / far.w - uCamera).y;
    vColor = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uGround, min(-up * 4.0, 1.0));
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(in vec3 vColor;
out vec4 outColor;
void main() {
    outColor = vec4(vColor, 1.0);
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

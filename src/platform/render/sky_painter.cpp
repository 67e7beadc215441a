/*
 * Works out the colours of a camera's background and draws them behind whatever is already on
 * screen. lookOf() turns the skybox material, the fog and the sun light into a Look without
 * touching OpenGL, and paint() hands that Look to a grid shader, then to paintSun() if there is a
 * sun colour. Neither draw reads a vertex buffer. The painter needs a current OpenGL context
 * throughout its life.
 */
#include "platform/render/sky_painter.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/camera_view.h"
#include "platform/render/glm_conversions.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader_sources.h"

namespace engine {

namespace {

// Fine enough that the gradient's bend at the horizon and the sun's glow show no corners, coarse enough to
// stay cheap: the software renderer pays dearly for every triangle that spans many of its tiles.
constexpr int kColumns = 16, kRows = 12;
// The sun's disc, as a share of the viewport's height.
constexpr float kSunSize = 0.045f;

// The null test has to come first, since hasColor() is called through the pointer.
glm::vec4 colorOr(const Material* material, std::string_view property, glm::vec4 fallback) {
    return material && material->hasColor(property) ? toGlm(material->getColor(property)) : fallback;
}

}  // namespace

SkyPainter::SkyPainter()
    : program_("sky", shaders::kSkyVertex, shaders::kSkyFragment), sun_("sun", shaders::kSunVertex, shaders::kSunFragment) {
    glGenVertexArrays(1, &vertexArray_);
}

SkyPainter::~SkyPainter() { glDeleteVertexArrays(1, &vertexArray_); }

SkyPainter::Look SkyPainter::lookOf(const Material* skybox, const RenderSettings& settings, const Light* sun) {
    const glm::vec3 tint = glm::vec3(colorOr(skybox, Material::kTint, glm::vec4(0.5f))) * 2.0f;
    const glm::vec3 zenith = glm::vec3(colorOr(skybox, Material::kMainColor, {0.55f, 0.7f, 0.9f, 1}));
    // Without a haze colour the zenith moves 45% of the way to white: a red of 0.55 becomes 0.55 +
    // 0.45 * 0.45 = 0.7525.
    glm::vec3 horizon = glm::vec3(colorOr(skybox, Material::kHazeColor, glm::vec4(glm::mix(zenith, glm::vec3(1), 0.45f), 1)));
    if (settings.fog) horizon = glm::vec3(toGlm(settings.fogColor));
    const glm::vec4 sunColor = colorOr(skybox, Material::kSunColor, {1, 0.95f, 0.85f, 1});
    Look look;
    look.zenith = glm::clamp(zenith * tint, 0.0f, 1.0f);
    look.horizon = glm::clamp(horizon * tint, 0.0f, 1.0f);
    // Taken from the horizon after tint and clamp, so fog and haze darken along with it.
    look.ground = look.horizon * 0.55f;
    // Fog hides the sun's disc and most of its glow.
    look.sun = glm::vec3(sunColor) * sunColor.a * tint * (settings.fog ? 0.25f : 1.0f);
    // A light shines along its forward axis, so the way to the sun is the opposite one.
    look.toSun = sun ? glm::normalize(-toGlm(sun->transform().forward())) : glm::vec3(0, -1, 0);
    // Black is the signal by which paint() skips the disc.
    if (!sun) look.sun = glm::vec3(0);
    return look;
}

void SkyPainter::paint(const Look& look, const CameraView& view) const {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    program_.set("uInverseViewProjection", glm::inverse(view.viewProjection));
    program_.set("uCamera", view.position);
    program_.set("uZenith", look.zenith);
    program_.set("uHorizon", look.horizon);
    program_.set("uGround", look.ground);
    program_.set("uToSun", look.toSun);
    program_.set("uSunColor", look.sun);
    program_.set("uCells", glm::ivec2(kColumns, kRows));
    glBindVertexArray(vertexArray_);
    // Six vertices for each of 16 * 12 cells make 1152.
    glDrawArrays(GL_TRIANGLES, 0, 6 * kColumns * kRows);
    if (look.sun != glm::vec3(0)) paintSun(look, view);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Relies on paint() for the bound vertex array and for the depth test with writes off, so it must
// run before paint() restores them.
void SkyPainter::paintSun(const Look& look, const CameraView& view) const {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glEnable(GL_BLEND);
    glEnable(GL_PROGRAM_POINT_SIZE);
    sun_.use();
    sun_.set("uViewProjection", view.viewProjection);
    sun_.set("uCamera", view.position);
    sun_.set("uToSun", look.toSun);
    sun_.set("uSunColor", glm::clamp(look.zenith + look.sun * 1.5f, 0.0f, 1.0f));
    // A viewport 1080 pixels high gives a 48.6 pixel disc; one 60 high would give 2.7, so the
    // floor of 3 applies.
    sun_.set("uSize", std::max(3.0f, kSunSize * static_cast<float>(viewport[3])));
    glDrawArrays(GL_POINTS, 0, 1);
    glDisable(GL_PROGRAM_POINT_SIZE);
    glDisable(GL_BLEND);
}

}  // namespace engine

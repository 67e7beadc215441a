#include "platform/render/sky_painter.h"

#include <epoxy/gl.h>

#include "platform/render/camera_view.h"
#include "platform/render/glm_conversions.h"
#include "platform/render/material.h"
#include "platform/render/shader_sources.h"

namespace engine {

namespace {

// Fine enough that the gradient's bend at the horizon shows no corners, coarse enough to stay cheap: the
// software renderer pays dearly for every triangle that spans many of its tiles.
constexpr int kColumns = 4, kRows = 8;

glm::vec3 colorOr(const Material& material, std::string_view property, glm::vec3 fallback) {
    return material.hasColor(property) ? glm::vec3(toGlm(material.getColor(property))) : fallback;
}

}  // namespace

SkyPainter::SkyPainter() : program_("sky", shaders::kSkyVertex, shaders::kSkyFragment) { glGenVertexArrays(1, &vertexArray_); }

SkyPainter::~SkyPainter() { glDeleteVertexArrays(1, &vertexArray_); }

void SkyPainter::paint(const Material& skybox, const CameraView& view) const {
    glm::vec3 tint = colorOr(skybox, Material::kTint, glm::vec3(0.5f)) * 2.0f;
    glm::vec3 zenith = colorOr(skybox, Material::kMainColor, glm::vec3(0.55f, 0.7f, 0.9f)) * tint;
    glm::vec3 horizon = glm::mix(zenith, glm::vec3(1), 0.45f);
    glm::vec3 ground = zenith * 0.35f;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    program_.set("uInverseViewProjection", glm::inverse(view.viewProjection));
    program_.set("uCamera", view.position);
    program_.set("uZenith", glm::clamp(zenith, 0.0f, 1.0f));
    program_.set("uHorizon", glm::clamp(horizon, 0.0f, 1.0f));
    program_.set("uGround", glm::clamp(ground, 0.0f, 1.0f));
    program_.set("uCells", glm::ivec2(kColumns, kRows));
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 6 * kColumns * kRows);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine

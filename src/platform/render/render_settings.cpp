/*
 * Builds a new sky material for each settings object constructed; copies share it by pointer.
 */
#include "platform/render/render_settings.h"

namespace engine {

RenderSettings::RenderSettings() : skybox(std::make_shared<Material>("Default Skybox")) {
    skybox->setColor(Material::kMainColor, {0.55f, 0.7f, 0.9f, 1});
    skybox->setColor(Material::kTint, {0.5f, 0.5f, 0.5f, 1});
}

}  // namespace engine

/*
 * On being enabled, instantiates the template once per listed marker, taking the marker's position
 * and rotation but not its scale; an empty list plants nothing.
 */
#include "gameplay/weather/tree_setting.h"

#include "platform/engine/engine.h"
#include "platform/engine/entity_template_codec.h"
#include "platform/engine/inspector.h"

namespace game {

void TreeSetting::onEnable() {
    for (const engine::Ref<engine::Entity>& marker : TreesTransform.items()) {
        log().info("trees");
        const engine::Transform& at = marker->transform();
        engine().instantiate(ModelTemplate, at.position(), at.rotation());
    }
}

void TreeSetting::describe(engine::Inspector& in) {
    in.field("TreesTransform", TreesTransform);
    in.readOnly("ModelTemplate", ModelTemplate);
}

}  // namespace game

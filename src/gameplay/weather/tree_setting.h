#pragma once
// Plants a copy of one tree model on every marker each time it is enabled; the copies stand on their own,
// so enabling it again plants a further set.
#include "platform/engine/entity.h"
#include "platform/engine/entity_template.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

class TreeSetting : public engine::SceneScript {
public:
    engine::SceneList<engine::Ref<engine::Entity>> TreesTransform;
    engine::EntityTemplate ModelTemplate;

    void onEnable() override;
    void describe(engine::Inspector& in) override;
};

}  // namespace game

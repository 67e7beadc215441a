#pragma once
// A checkpoint link that also brings out a set of stones when the vehicle passes it; as the last link of
// its chain it completes the level a second later. It fires once.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

class StonesScript : public engine::SceneScript {
public:
    engine::SceneList<engine::Ref<engine::Entity>> stones;
    engine::Ref<engine::Entity> nextCP;  // none on the last link
    bool flag = false;                   // armed

    void onStart() override;
    void onTriggerEnter(const engine::TriggerEvent& event) override;
    void describe(engine::Inspector& in) override;

    void gameComplete();
};

}  // namespace game

#pragma once
// Switches a vehicle between its alternative sets of parts: exactly one set shows.
#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"

namespace game {

class JeepAssetsImplementation : public engine::SceneScript {
public:
    engine::SceneList<engine::Ref<engine::Entity>> JeepAssets;

    void describe(engine::Inspector& in) override;
    void AssetShow(int n);

private:
    int assetNum = 0;
};

}  // namespace game

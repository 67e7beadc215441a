/*
 * Shows one set of parts and hides the others.
 */
#include "menus/garage/jeep_assets_implementation.h"

#include "platform/engine/inspector.h"

namespace game {

void JeepAssetsImplementation::describe(engine::Inspector& in) {
    in.field("JeepAssets", JeepAssets);
    in.readOnly("assetNum", assetNum);
    in.op("AssetShow", &JeepAssetsImplementation::AssetShow);
}

// An n outside the list matches no entry, so all sets are hidden.
void JeepAssetsImplementation::AssetShow(int n) {
    for (int i = 0; i < JeepAssets.size(); ++i) JeepAssets[i]->setActive(i == n);
}

}  // namespace game

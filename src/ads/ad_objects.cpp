/*
 * Builds the boot scene's ad entities in code and hands each network client its own part of the
 * build settings. The facade comes first and receives a pointer to its notice dialog, which is
 * built as its child and so shares its lifetime.
 */
#include "ads/ad_objects.h"

#include "ads/admob_ads.h"
#include "ads/ads_handler.h"
#include "ads/rewards_script.h"
#include "ads/velmo_ads.h"
#include "frame/build_settings.h"
#include "platform/engine/entity.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// Above every scene's own interface, since it announces an ad that is about to cover the screen.
constexpr int kDialogSortOrder = 100;

// Builds a dimming layer with a panel and a label nested in it. Switching the root off last hides
// the whole branch, so activating that one entity later shows all of it.
engine::Entity& placeAppOpenDialog(engine::Scene& scene, engine::Entity& facade) {
    engine::Entity& dialog = scene.createEntity("AppopenAdDialog", &facade.transform());
    dialog.addComponent<engine::Canvas>(kDialogSortOrder);
    dialog.addComponent<engine::Image>(engine::Color{0, 0, 0, 0.6f});
    engine::Entity& panel = scene.createEntity("Panel", &dialog.transform());
    panel.addComponent<engine::RectLayout>(engine::RectPlacement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 260}});
    panel.addComponent<engine::Image>(engine::Color{0.16f, 0.13f, 0.1f, 1});
    engine::Entity& label = scene.createEntity("Label", &panel.transform());
    label.addComponent<engine::Text>("Your ad starts in a moment", 56);
    dialog.setActive(false);
    return dialog;
}

}  // namespace

// The clients are configured as soon as they are added: AdmobAds reads its settings in onStart, so
// they must be in place by then.
void placeAdObjects(engine::Scene& scene, const BuildSettings& settings) {
    engine::Entity& facade = scene.createEntity("AdsHandler");
    facade.addComponent<AdsHandler>().AppopenAdDialog = &placeAppOpenDialog(scene, facade);
    scene.createEntity("RewardsScript").addComponent<RewardsScript>();
    scene.createEntity("AdmobAds").addComponent<AdmobAds>().configure(settings.primaryAds);
    scene.createEntity("VelmoAds").addComponent<VelmoAds>().configure(settings.secondaryAds);
}

}  // namespace game

#pragma once
// The long-lived ad objects as the boot scene places them, their fields filled from the build settings.
namespace engine {
class Scene;
}

namespace game {

struct BuildSettings;

// Entities "AdsHandler" (with its inactive child "AppopenAdDialog"), "RewardsScript", "AdmobAds" and
// "VelmoAds"; each script keeps its entity alive across scene loads once created.
void placeAdObjects(engine::Scene& scene, const BuildSettings& settings);

}  // namespace game

#pragma once
// The garage's interface over the hall, on the menus' kit: a screen that owns the keyboard and gamepad
// focus (starting on the select button) with a top bar (back, title, coin balance, the video for
// coins), the arrows that browse (also Left and Right, or the d-pad), a card naming the vehicle on show
// with its figures and ratings, the lock badge, the select button (child 0 the coin mark shown with a
// price, child 1 the price or "Select") and the viewpoint buttons; then the purchase and
// not-enough-coins dialogs (inactive, each its own focus) and the black cover. Buttons are bound by name
// to the garage, the camera rig and the click sound. Placements are on the 1920x1080 reference, with
// the top band left to the banner ad.
#include <string>
#include <vector>

#include "platform/engine/entity.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class Carselection;
class GarageCameraMovement;
class GarageClickSound;

class GarageScreen {
public:
    struct Parts {
        engine::Ref<engine::Entity> canvas;
        engine::Ref<engine::Text> totalCoins;
        engine::Ref<engine::Entity> coinsButton;
        engine::Ref<engine::Entity> selectButton;
        engine::Ref<engine::Entity> lockIcon;
        engine::Ref<engine::Entity> areYouSureDialog;
        engine::Ref<engine::Entity> notEnoughCoinsDialog;
        engine::Ref<engine::Entity> blackOut;
        engine::Ref<engine::Text> vehicleName;
        engine::Ref<engine::Text> vehicleDetails;
        std::vector<engine::Ref<engine::Image>> ratingBars;
        engine::Ref<engine::Text> question;
        engine::Ref<engine::Text> shortfall;
        std::vector<engine::Ref<engine::Button>> screenButtons;  // all but the dialogs'
    };

    static const std::vector<std::string>& ratingNames();
    static Parts build(engine::Scene& scene, Carselection& garage, GarageCameraMovement& views, GarageClickSound& click);
};

}  // namespace game

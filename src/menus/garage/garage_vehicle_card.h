#pragma once
// What the garage tells about the vehicle on show: its name, a line of figures and three rating bars,
// and the sums its two dialogs ask about (the price, the coins still missing).
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class Carselection;

class GarageVehicleCard : public engine::SceneScript {
public:
    engine::Ref<Carselection> garage;
    engine::Ref<engine::Text> nameLabel;
    engine::Ref<engine::Text> detailLabel;
    engine::SceneList<std::string> details;  // one line per vehicle
    engine::SceneList<engine::Ref<engine::Image>> ratingBars;
    engine::SceneList<float> ratings;  // 0..1, ratingBars.size() per vehicle, vehicle after vehicle
    engine::Ref<engine::Text> questionLabel;
    engine::Ref<engine::Text> shortfallLabel;

    void onUpdate() override;
    void describe(engine::Inspector& in) override;

private:
    void showVehicle(int index);
};

}  // namespace game

#pragma once
// A row of buttons of which one is the current choice (a weather, a world, a control scheme): the chosen
// one wears the accent colour. It starts from the stored value and follows each click.
#include <string>

#include "platform/engine/ref.h"
#include "platform/engine/scene_list.h"
#include "platform/engine/scene_script.h"
#include "platform/ui/button.h"

namespace game {

class ChoiceRow : public engine::SceneScript {
public:
    // Button i stands for the value i.
    engine::SceneList<engine::Ref<engine::Button>> choices;
    std::string prefKey;
    int defaultValue = 0;

    void onStart() override;
    void describe(engine::Inspector& in) override;

    // Lights the button of `value`; a value with no button lights none.
    void mark(int value);
    // Makes each button light itself when clicked; called once the buttons are in place.
    void follow();
};

}  // namespace game

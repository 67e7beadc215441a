#pragma once
// A horizontal slider between minValue (left) and maxValue (right). Its value always lies in that range
// (rounded when wholeNumbers), and onValueChanged hears each change. The optional fill and handle
// rectangles are moved to follow the value, so the renderer draws the slider from its children.
#include "platform/engine/ref.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

class Slider : public Selectable {
public:
    explicit Slider(float minValue = 0, float maxValue = 1, float value = 0, bool wholeNumbers = false);

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // The value is kept inside the new range (and heard of if that moves it). min above max slides backwards.
    void setRange(float minValue, float maxValue);
    void setWholeNumbers(bool wholeNumbers);

    float value() const { return value_; }
    // Clamped and rounded as the slider requires; onValueChanged runs only if the value changed. Not a
    // number is an error.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void summarize(nlohmann::json& summary) const override;

    Ref<RectLayout> fillRect;    // spans from the left edge to the value
    Ref<RectLayout> handleRect;  // centred on the value

    UiEvent<float> onValueChanged;

private:
    float constrained(float value) const;
    void updateVisuals();

    float min_, max_;
    bool wholeNumbers_;
    float value_;
};

}  // namespace engine

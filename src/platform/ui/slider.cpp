/*
 * Holds a value inside a range and keeps the fill and handle layouts in step with it. Every later
 * change goes through setValueWithoutNotify(), which constrains the value and then moves the
 * visuals; setValue() adds the notification.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/engine_error.h"

namespace engine {

namespace {

float number(float value, const char* what) {
    if (std::isnan(value)) throw EngineError(std::string("a Slider was given a ") + what + " that is not a number");
    return value;
}

}  // namespace

// value_ must be initialised last, since constrained() reads the other three members.
Slider::Slider(float minValue, float maxValue, float value, bool wholeNumbers)
    : min_(number(minValue, "minimum")),
      max_(number(maxValue, "maximum")),
      wholeNumbers_(wholeNumbers),
      value_(constrained(value)) {}

float Slider::constrained(float value) const {
    number(value, "value");
    if (wholeNumbers_) value = std::round(value);
    // std::clamp needs its limits in order, so a reversed range such as 10 to 0 is sorted here.
    return std::clamp(value, std::min(min_, max_), std::max(min_, max_));
}

void Slider::setRange(float minValue, float maxValue) {
    // Both limits are checked before either is stored, so a NaN leaves the old range intact.
    number(minValue, "minimum");
    number(maxValue, "maximum");
    min_ = minValue;
    max_ = maxValue;
    setValue(value_);  // also moves the fill and handle, which follow the range even when the value stays
}

void Slider::setWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    setValue(value_);
}

void Slider::setValue(float value) {
    float old = value_;
    setValueWithoutNotify(value);
    // Compares the constrained value, so pushing past a limit already reached notifies nobody.
    if (value_ != old) onValueChanged.invoke(*this, "onValueChanged", value_);
}

void Slider::setValueWithoutNotify(float value) {
    value_ = constrained(value);
    updateVisuals();
}

// A reversed range works too: 7.5 in 10 to 0 gives -2.5 / -10 = 0.25. An empty range gives 0
// instead of dividing by zero.
float Slider::normalizedValue() const { return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_); }

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (RectLayout* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (RectLayout* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::summarize(nlohmann::json& summary) const {
    Selectable::summarize(summary);
    summary["value"] = value_;
}

}  // namespace engine

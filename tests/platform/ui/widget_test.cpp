/*
 * Checks the values that widgets keep and show: the part of an image its fill leaves visible, the
 * range and notifications of a slider, and the JSON summaries of entities. Values are set directly
 * on the components, without pointer events. Out-of-range numbers are clamped, whereas NaN throws
 * and leaves the earlier value in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/entity_paths.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

using engine::json;
using engine::Rect;
using engine::RectLayout;

class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, ImageFillIsClampedAndCutsTheDrawnRectFromItsOrigin) {
    auto& image = element("Bar", {}, {400, 20}).addComponent<engine::Image>();
    // Passed straight to visibleRect(), so the result does not depend on where the element is laid
    // out.
    const Rect full{100, 50, 400, 20};
    struct Case {
        engine::FillMethod method;
        engine::FillOrigin origin;
        float amount;
        Rect visible;
    };
    // From the right, a quarter of 400 is 100 wide and starts at 100 + 400 - 100 = 400. With
    // method None the amount has no effect, and -3 and 7 act as 0 and 1.
    const std::vector<Case> cases{
        {engine::FillMethod::None, engine::FillOrigin::Left, 0.25f, full},
        {engine::FillMethod::Horizontal, engine::FillOrigin::Left, 0.25f, {100, 50, 100, 20}},
        {engine::FillMethod::Horizontal, engine::FillOrigin::Right, 0.25f, {400, 50, 100, 20}},
        {engine::FillMethod::Horizontal, engine::FillOrigin::Left, -3, {100, 50, 0, 20}},
        {engine::FillMethod::Horizontal, engine::FillOrigin::Right, 7, full},
    };
    for (const auto& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.setFillAmount(c.amount);
        EXPECT_EQ(image.visibleRect(full), c.visible) << "fill " << c.amount;
    }
    EXPECT_THROW(image.setFillAmount(NAN), engine::EngineError);
    // Still the 7 of the last case, clamped to 1.
    EXPECT_EQ(image.fillAmount(), 1);
}

TEST_F(WidgetTest, SliderKeepsItsValueInRangeAndReportsOnlyChanges) {
    engine::Entity& e = element("Volume", {}, {400, 40});
    engine::Entity& fill = element("Fill", {}, {0, 0}, &e);
    // Range 0 to 10, starting at 3, in whole numbers.
    auto& slider = e.addComponent<engine::Slider>(0.0f, 10.0f, 3.0f, true);
    slider.fillRect = fill.getComponent<RectLayout>();
    slider.onValueChanged.add(script, "SetVolume");

    slider.setValue(7.6f);   // rounded
    slider.setValue(8.2f);   // rounds to the same value: no call
    slider.setValue(50);     // clamped
    slider.setRange(0, 5);   // the range moves the value
    slider.setValueWithoutNotify(1);
    // 7.6 becomes 8, 50 becomes 10, and the range ending at 5 pulls 10 down to 5 and reports it.
    // The final 1 is set silently, so three calls remain.
    EXPECT_EQ(script.calls, json::parse(R"([["SetVolume", 8], ["SetVolume", 10], ["SetVolume", 5]])"));
    // The fill follows the silent change as well: 1 in a range of 0 to 5 is a fifth of the width.
    EXPECT_FLOAT_EQ(fill.getComponent<RectLayout>()->anchorMax.x, 0.2f);

    EXPECT_THROW(slider.setValue(NAN), engine::EngineError);
    EXPECT_THROW(slider.setRange(0, NAN), engine::EngineError);
    // Both refused calls left the value and the range as they were.
    EXPECT_EQ(slider.value(), 1);
    EXPECT_EQ(slider.maxValue(), 5);
}

TEST_F(WidgetTest, SummariesShowWhatTheDriverChecks) {
    engine::Entity& label = element("Music", {}, {10, 10});
    label.addComponent<engine::Text>("Music", 40);
    auto& image = label.addComponent<engine::Image>(engine::Color{1, 0, 0, 0.5f}, "checkbox");
    image.setFillAmount(0.5f);
    engine::Entity& toggle = element("MusicToggle", {}, {10, 10});
    toggle.addComponent<engine::Toggle>(true).interactable = false;
    engine::Entity& slider = element("Volume", {}, {10, 10});
    slider.addComponent<engine::Slider>(0.0f, 1.0f, 0.25f);

    json text = engine::EntityPaths::summarize(label);
    EXPECT_EQ(text["text"], "Music");
    // 0.5 and 0.25 are exact as floats, so they compare equal to the double literals.
    EXPECT_EQ(text["fill"], 0.5);
    EXPECT_EQ(text["color"], json::parse("[1, 0, 0, 0.5]"));
    EXPECT_EQ(text["sprite"], "checkbox");
    json switched = engine::EntityPaths::summarize(toggle);
    EXPECT_EQ(switched["isOn"], true);
    EXPECT_EQ(switched["interactable"], false);
    EXPECT_EQ(engine::EntityPaths::summarize(slider)["value"], 0.25);
}

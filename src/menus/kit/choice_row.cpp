/*
 * Repaints the whole row for one value: at the start from the preference, later from the listeners
 * that follow() adds. Those listeners only change colours; nothing here writes the preference.
 */
#include "menus/kit/choice_row.h"

#include "menus/kit/menu_style.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

void ChoiceRow::onStart() { mark(engine().services().get<engine::PrefsStore>().getInt(prefKey, defaultValue)); }

void ChoiceRow::mark(int value) {
    for (int i = 0; i < choices.size(); ++i) {
        engine::Button& button = *choices[i];
        const bool chosen = i == value;
        button.entity().requireComponent<engine::Image>().color = chosen ? menu::style::kAccent : menu::style::kPlain;
        // Only direct children that carry a Text change colour, so a button's bottom edge, which
        // is an Image, keeps its own.
        for (engine::Transform* child : button.transform().children())
            if (auto* text = child->entity().getComponent<engine::Text>())
                text->color = chosen ? menu::style::kDarkText : menu::style::kText;
    }
}

void ChoiceRow::follow() {
    // Each listener tests this reference before use, so a click that comes after the row is gone
    // does nothing.
    engine::Ref<ChoiceRow> self(this);
    for (int i = 0; i < choices.size(); ++i)
        choices[i]->onClick.addListener([self, i] {
            if (self) self->mark(i);
        });
}

void ChoiceRow::describe(engine::Inspector& in) {
    in.field("choices", choices);
    in.field("prefKey", prefKey);
    in.field("defaultValue", defaultValue);
    in.op("mark", &ChoiceRow::mark);
}

}  // namespace game

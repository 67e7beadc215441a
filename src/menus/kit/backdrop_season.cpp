#include "menus/kit/backdrop_season.h"

#include <string>

#include "frame/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/prefs/prefs_store.h"

namespace game {

int BackdropSeason::stored() const {
    return PrefKeys::SelectedSeason.get(engine().services().get<engine::PrefsStore>());
}

void BackdropSeason::onStart() { dressedFor_ = stored(); }

void BackdropSeason::onUpdate() {
    const int now = stored();
    if (now == dressedFor_) return;
    dressedFor_ = now;
    // The old world leaves at the end of this frame; the new one dresses itself on its first.
    engine::Transform* parent = world->transform().parent();
    const std::string name = world->name();
    engine().destroy(*world);
    engine::Entity& fresh = engine().createEntity(name, parent);
    build(fresh);
    world = fresh;
}

void BackdropSeason::describe(engine::Inspector& in) {
    in.field("world", world);
    in.readOnly("season", dressedFor_);
}

}  // namespace game

/*
 * Turns a listener's caught exception into one error line that names the component type, event and
 * entity path.
 */
#include "platform/ui/ui_event.h"

#include "platform/engine/engine.h"
#include "platform/engine/entity_paths.h"

namespace engine {

void reportUiListenerFault(const Component& owner, std::string_view event, std::exception_ptr error) {
    std::string reason = "unknown error";
    try {
        // An exception_ptr can be read only by rethrowing it; anything but a std::exception keeps
        // the default reason.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    owner.entity().engine().log().error(std::string(owner.typeName()) + "." + std::string(event) + " listener on '" +
                                        EntityPaths::pathOf(owner.entity()) + "' failed: " + reason);
}

}  // namespace engine

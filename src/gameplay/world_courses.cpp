/*
 * Activates each listed course entity on creation and shows the list to the inspector.
 */
#include "gameplay/world_courses.h"

#include "platform/engine/inspector.h"

namespace game {

void WorldCourses::onCreate() {
    for (engine::Ref<engine::Entity>& course : courses) course->setActive(true);
}

void WorldCourses::describe(engine::Inspector& in) { in.field("courses", courses); }

}  // namespace game

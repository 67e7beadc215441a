#pragma once
// Checks of the numbers scripts hand to components (a volume, a radius, a field of view): a value the
// component cannot take raises an EngineError naming the component, its entity, the rule and the value.
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/engine/entity.h"
#include "platform/engine/vec3.h"

namespace engine {

inline std::string describeValue(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

inline std::string describeValue(Vec3 value) {
    return "[" + describeValue(value.x) + ", " + describeValue(value.y) + ", " + describeValue(value.z) + "]";
}

inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Raises "<Type> on '<entity>': <rule>, got <value>" unless `ok`.
template <class T>
void checkValue(const Component& component, bool ok, std::string_view rule, T value) {
    if (ok) return;
    throw EngineError(std::string(component.typeName()) + " on '" + component.entity().name() + "': " +
                      std::string(rule) + ", got " + describeValue(value));
}

}  // namespace engine

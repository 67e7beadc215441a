/*
 * Combines a widget's own interactable flag with its entity's active state; the summary reports
 * the flag alone.
 */
#include "platform/ui/selectable.h"

#include <nlohmann/json.hpp>

#include "platform/engine/entity.h"

namespace engine {

bool Selectable::isInteractable() const { return interactable && entity().activeInHierarchy(); }

void Selectable::summarize(nlohmann::json& summary) const { summary["interactable"] = interactable; }

}  // namespace engine

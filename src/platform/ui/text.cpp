/*
 * Reports a text component in a summary by its string alone.
 */
#include "platform/ui/text.h"

#include <nlohmann/json.hpp>

namespace engine {

void Text::summarize(nlohmann::json& summary) const { summary["text"] = text; }

}  // namespace engine

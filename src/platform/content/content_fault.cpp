/*
 * Puts a content fault into words and throws it as a ContentError.
 */
#include "platform/content/content_fault.h"

#include <algorithm>

#include "platform/content/content_error.h"

namespace engine {

std::string ContentFault::message() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    if (line > 0 && column > 0) out += ":" + std::to_string(column);
    if (!path.empty()) out += ": " + path;
    return out + ": " + why;
}

void ContentFault::raise() const { throw ContentError(message()); }

void ContentFault::raiseFirst(const std::vector<ContentFault>& faults) {
    auto first = std::min_element(faults.begin(), faults.end(),
                                  [](const ContentFault& a, const ContentFault& b) { return a.line < b.line; });
    if (first != faults.end()) first->raise();
}

}  // namespace engine

#pragma once
// A stored entity with its children and scripts: `build` fills a fresh root entity each time the template
// is instantiated, so that references between the parts of a copy point into that copy.
#include <functional>
#include <string>

namespace engine {

class Entity;

struct EntityTemplate {
    std::string name;
    std::function<void(Entity& root)> build;
};

}  // namespace engine

/*
 * Turns entities into slash-separated paths and back, and gathers one entity's state into a JSON
 * summary. Writing a path climbs from the entity to its root, one step per level; reading one
 * starts at a scene's roots and goes down, settling on one entity per step before its children are
 * considered. The summary reuses the path writer for the entity and for its direct children.
 */
#include "platform/engine/entity_paths.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/json_codec.h"

namespace engine {

namespace {

// A root has no parent transform, so its siblings are the scene's roots. The list includes the
// entity itself, which stepOf needs to find its place.
const std::vector<Entity*> siblingsOf(const Entity& entity) {
    std::vector<Entity*> out;
    if (Transform* parent = entity.transform().parent()) {
        for (Transform* c : parent->children()) out.push_back(&c->entity());
    } else {
        out = entity.scene().roots();
    }
    return out;
}

// The index counts same-named siblings only: under children Gate, Checkpoint, Checkpoint, the last
// one becomes "Checkpoint[1]" and the first stays "Gate". The loop runs to the end because a later
// sibling may still make the index necessary.
std::string stepOf(const Entity& entity) {
    int index = 0, sameName = 0;
    for (Entity* sibling : siblingsOf(entity)) {
        if (sibling->name() != entity.name()) continue;
        if (sibling == &entity) index = sameName;
        ++sameName;
    }
    return sameName > 1 ? entity.name() + "[" + std::to_string(index) + "]" : entity.name();
}

struct Step {
    std::string_view name;
    std::optional<int> index;
};

// "Checkpoint[2]" gives the name "Checkpoint" and index 2. An empty result means malformed text,
// such as "A]" or "A[x]". The name is a view into `text`, not a copy.
std::optional<Step> parseStep(std::string_view text) {
    Step step{text, std::nullopt};
    if (!text.empty() && text.back() == ']') {
        auto open = text.rfind('[');
        if (open == std::string_view::npos) return std::nullopt;
        int index = -1;
        auto digits = text.substr(open + 1, text.size() - open - 2);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // from_chars stops at the first character it can't use, so the end check refuses "[2x]".
        // It also reads a minus sign, hence the test for negatives.
        if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return std::nullopt;
        step = {text.substr(0, open), index};
    }
    return step;
}

Entity* pick(const std::vector<Entity*>& candidates, const Step& step) {
    int seen = 0;
    for (Entity* e : candidates) {
        if (e->destroyed() || e->name() != step.name) continue;
        if (!step.index || *step.index == seen) return e;
        ++seen;
    }
    return nullptr;
}

// Nothing is retried: with two roots named A, "A/B" looks only under the first, while "A[1]/B"
// reaches the second.
Entity* findInScene(const Scene& scene, std::string_view path) {
    std::vector<Entity*> candidates = scene.roots();
    Entity* at = nullptr;
    while (true) {
        auto slash = path.find('/');
        auto step = parseStep(path.substr(0, slash));
        if (!step) return nullptr;
        at = pick(candidates, *step);
        if (!at || slash == std::string_view::npos) return at;
        path = path.substr(slash + 1);
        candidates.clear();
        for (Transform* c : at->transform().children()) candidates.push_back(&c->entity());
    }
}

}  // namespace

std::string EntityPaths::pathOf(const Entity& entity) {
    std::string path = stepOf(entity);
    for (Transform* p = entity.transform().parent(); p; p = p->parent()) path = stepOf(p->entity()) + "/" + path;
    return path;
}

Entity* EntityPaths::find(Engine& engine, std::string_view path, std::string_view scene) {
    for (Scene* s : engine.loadedScenes()) {
        if (!scene.empty() && s->name() != scene) continue;
        if (Entity* found = findInScene(*s, path)) return found;
    }
    return nullptr;
}

nlohmann::json EntityPaths::summarize(const Entity& entity) {
    nlohmann::json children = nlohmann::json::array(), childPaths = nlohmann::json::array(),
                   components = nlohmann::json::array();
    for (Transform* c : entity.transform().children()) {
        children.push_back(c->entity().name());
        childPaths.push_back(pathOf(c->entity()));
    }
    for (auto& c : entity.components())
        if (!c->destroyed()) components.push_back(std::string(c->typeName()));
    nlohmann::json summary{
        {"path", pathOf(entity)},
        {"scene", entity.scene().name()},
        {"name", entity.name()},
        {"tag", entity.tag()},
        {"active", entity.activeSelf()},
        {"activeInHierarchy", entity.activeInHierarchy()},
        {"position", JsonCodec<Vec3>::toJson(entity.transform().position())},
        {"euler", JsonCodec<Vec3>::toJson(entity.transform().eulerAngles())},
        {"children", children},
        {"childPaths", childPaths},
        {"components", components},
    };
    // Runs last, so each live component is handed a summary that already holds the common keys.
    for (auto& c : entity.components())
        if (!c->destroyed()) c->summarize(summary);
    return summary;
}

}  // namespace engine

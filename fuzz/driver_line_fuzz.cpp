// The automation driver's input as any script may send it: the bytes are cut into lines by the driver's
// line reader (with a small limit, so that over-long lines come up), each line is parsed as a command, and
// every field is read the ways the commands read fields: as typed values, as script values and as entity
// paths. A refusal must be a DriverError or a JsonValueError; nothing else may escape, crash or trip a
// sanitizer, and a path that finds an entity must be that entity's own path or one that finds it again.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/driver_request.h"
#include "app/driver/line_reader.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity_paths.h"
#include "platform/engine/json_codec.h"

namespace {

using nlohmann::json;

constexpr std::size_t kLimit = 256;

void require(bool holds) {
    if (!holds) std::abort();
}

// A few entities with the shapes paths must tell apart: nesting, siblings that share a name, an inactive
// branch and the persistent scene.
engine::Engine& world() {
    static engine::Engine engine;
    static const bool built = [] {
        engine::Entity& canvas = engine.createEntity("Canvas");
        engine::Entity& panel = engine.createEntity("PausePanel", &canvas.transform());
        engine.createEntity("ResumeButton", &panel.transform());
        panel.setActive(false);
        engine::Entity& course = engine.createEntity("Course");
        for (int i = 0; i < 3; ++i) engine.createEntity("Checkpoint", &course.transform());
        engine.dontDestroyOnLoad(engine.createEntity("Music"));
        engine.log().setEnabled(false);
        return true;
    }();
    (void)built;
    return engine;
}

template <class Read>
void readOrRefuse(Read read) {
    try {
        read();
    } catch (const app::DriverError&) {
    } catch (const engine::JsonValueError&) {
    }
}

void readAsPath(const std::string& path) {
    engine::Engine& engine = world();
    engine::Entity* found = engine::EntityPaths::find(engine, path);
    if (!found) return;
    require(engine::EntityPaths::find(engine, engine::EntityPaths::pathOf(*found)) == found);
    (void)engine::EntityPaths::summarize(*found);
}

template <class T>
void readAs(const json& value) {
    readOrRefuse([&] { (void)engine::JsonCodec<T>::fromJson(value); });
}

// The reads a command would make of a value of this kind, and one of another kind, which must be refused.
void readField(const app::DriverRequest& request, const std::string& field, const json& value) {
    switch (value.type()) {
        case json::value_t::string:
            readOrRefuse([&] { (void)request.optionalString(field); });
            readOrRefuse([&] { (void)request.number(field, -1e6, 1e6); });
            readAs<std::string>(value);
            readAsPath(value.get<std::string>());
            break;
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            readOrRefuse([&] { (void)request.optionalNumber(field, 0, 1); });
            readOrRefuse([&] { (void)request.integer(field, 0, 1'000'000); });
            readOrRefuse([&] { (void)request.optionalInteger(field, LLONG_MIN, LLONG_MAX); });
            readOrRefuse([&] { (void)request.boolean(field); });
            readAs<int>(value);
            readAs<float>(value);
            break;
        case json::value_t::boolean:
            readOrRefuse([&] { (void)request.boolean(field); });
            readOrRefuse([&] { (void)request.integer(field, 0, 1); });
            readAs<bool>(value);
            break;
        case json::value_t::array:
            readOrRefuse([&] { (void)request.string(field); });
            readAs<engine::Vec3>(value);
            readAs<engine::Color>(value);
            readAs<engine::Quat>(value);
            readAs<std::vector<int>>(value);
            readAs<std::vector<std::string>>(value);
            break;
        default:
            readOrRefuse([&] { (void)request.string(field); });
            readAs<double>(value);
            readAs<engine::Vec3>(value);
            break;
    }
}

void readCommand(const std::string& line) {
    json body;
    try {
        body = app::DriverRequest::parse(line);
    } catch (const app::DriverError&) {
        return;
    }
    // Every value the driver parsed it can write back as one reply line.
    require(body.dump(-1, ' ', false, json::error_handler_t::replace).find('\n') == std::string::npos);
    (void)engine::describeJson(body);
    if (!body.is_object() || !body.contains("cmd") || !body["cmd"].is_string()) return;
    const app::DriverRequest request(body);
    for (const auto& [field, value] : body.items()) readField(request, field, value);
    readOrRefuse([&] { (void)request.oneOf({"path", "tag"}); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::LineReader reader(in, kLimit);
    while (auto line = reader.next()) {
        require(line->text.size() <= kLimit && line->text.find('\n') == std::string::npos);
        require(!line->tooLong || line->text.empty());
        if (!line->tooLong) readCommand(line->text);
    }
    return 0;
}

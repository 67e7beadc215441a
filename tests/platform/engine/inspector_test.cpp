// Fields and operations by name, their JSON forms, and entity paths, as tools reach scripts.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "platform/engine/entity_paths.h"
#include "platform/engine/inspector.h"
#include "platform/engine/scene_list.h"

using engine::Entity;
using engine::EntityPaths;
using engine::Inspector;
using engine::JsonValueError;
using nlohmann::json;

namespace {

// Reaches JSON as its number, so the order counts: Front is 0, Rear 1 and All 2.
enum class Mode { Front, Rear, All };

class Garage : public engine::SceneScript {
public:
    // Static, so a value written through one Garage outlives it and is still there for later tests
    // in the same process. The other members start afresh with each fixture.
    static inline int opened = 0;
    int price = 500;
    float speed = 1.5f;
    bool locked = true;
    std::string title = "Garage";
    Mode mode = Mode::Rear;
    engine::Vec3 spawn{1, 2, 3};
    engine::Color tint{1, 0, 0, 1};
    engine::SceneList<int> prices{100, 200};
    engine::Ref<Entity> door;
    // Left out of describe, so the tests read it directly to see what Buy received.
    std::string lastBought;

    void Buy(std::string name, int count) { lastBought = name + " x" + std::to_string(count); }
    int Total() const { return price * 2; }

    // Each field is bound to the member itself, so a set through the inspector lands in this
    // object and a get sees its current value. For operations, the member function's signature
    // decides which arguments are accepted.
    void describe(Inspector& in) override {
        in.field("opened", opened);
        in.field("price", price);
        in.field("speed", speed);
        in.field("locked", locked);
        in.field("title", title);
        in.field("mode", mode);
        in.field("spawn", spawn);
        in.field("tint", tint);
        in.field("prices", prices);
        in.field("door", door);
        in.op("Buy", &Garage::Buy);
        in.op("Total", &Garage::Total);
    }
};

class InspectorTest : public EngineFixture {
protected:
    // The body runs after the member initialisers below, so garage and inspector both exist by the
    // time the fields are registered.
    InspectorTest() {
        garage.describe(inspector);
    }
    // The lookup result is dereferenced unchecked, so `field` must be a name registered in
    // describe.
    void set(const char* field, const json& value) { inspector.findField(field)->set(value); }
    json get(const char* field) { return inspector.findField(field)->get(); }

    // Must stay declared before inspector, which is built from it. The engine it needs belongs to
    // the base class and is therefore already constructed.
    Garage& garage = engine.createEntity("Garage").addComponent<Garage>();
    Inspector inspector{garage};
};

TEST_F(InspectorTest, FieldsRoundTripThroughJson) {
    set("price", 750);
    set("speed", 2);
    set("locked", false);
    set("title", "Shed");
    set("mode", 2);
    set("spawn", json::array({4, 5, 6}));
    set("tint", json::array({0, 1, 0, 0.5}));
    set("prices", json::array({7}));
    set("opened", 3);
    EXPECT_EQ(get("price"), 750);
    // The integer 2 was stored in a float; nlohmann compares numbers by value, so 2 and 2.0 would
    // both match.
    EXPECT_EQ(get("speed"), 2.0);
    EXPECT_EQ(get("locked"), false);
    EXPECT_EQ(get("title"), "Shed");
    // Checked on the member, to show that the number 2 became the third enumerator.
    EXPECT_EQ(garage.mode, Mode::All);
    EXPECT_EQ(get("spawn"), json::parse("[4.0,5.0,6.0]"));
    EXPECT_EQ(get("tint"), json::parse("[0.0,1.0,0.0,0.5]"));
    EXPECT_EQ(get("prices"), json::parse("[7]"));
    EXPECT_EQ(Garage::opened, 3);
    EXPECT_EQ(get("door"), nullptr);
}

TEST_F(InspectorTest, MistypedValuesAreRefusedAndChangeNothing) {
    struct Case {
        const char* field;
        json value;
        const char* message;
    };
    // 3e9 is a whole number but exceeds the int maximum of 2147483647, hence "out of range"
    // instead of "expected an integer". The twenty-digit value is parsed from text because it fits
    // no built-in integer type. 1e300 fits a double but not a float.
    const Case cases[] = {
        {"price", "500", "expected an integer"},
        {"price", 1.5, "expected an integer"},
        {"price", 3e9, "out of range"},
        {"price", json::parse("99999999999999999999"), "out of range"},
        {"speed", "fast", "expected a number"},
        {"speed", 1e300, "out of range"},
        {"locked", 1, "expected true or false"},
        {"title", nullptr, "expected a string"},
        {"spawn", json::array({1, 2}), "expected [x,y,z]"},
        {"prices", json::array({1, "two"}), "item 1: expected an integer"},
        {"door", "No/Such/Entity", "no entity at path 'No/Such/Entity'"},
    };
    for (const Case& c : cases) {
        json before = get(c.field);
        try {
            set(c.field, c.value);
            ADD_FAILURE() << c.field << " took " << c.value;
        } catch (const JsonValueError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.field;
        }
        // For "prices" the first item is valid and the second is not, so this also shows that a
        // list is not left half replaced.
        EXPECT_EQ(get(c.field), before) << c.field;
    }
}

TEST_F(InspectorTest, OperationsTakeCheckedArgumentsAndReturnValues) {
    inspector.findOperation("Buy")->call(json::array({"Jeep", 2}));
    EXPECT_EQ(garage.lastBought, "Jeep x2");
    EXPECT_EQ(inspector.findOperation("Total")->call(json::array()), 1000);
    // One argument too few, then the right count with the types swapped: both are refused with the
    // same exception as a mistyped field.
    EXPECT_THROW(inspector.findOperation("Buy")->call(json::array({"Jeep"})), JsonValueError);
    EXPECT_THROW(inspector.findOperation("Buy")->call(json::array({2, "Jeep"})), JsonValueError);
    EXPECT_EQ(inspector.findOperation("Missing"), nullptr);
}

TEST_F(InspectorTest, ReferencesShowAsEntitySummariesAndAreSetByPath) {
    Entity& course = engine.createEntity("Course");
    engine.createEntity("Checkpoint", &course.transform());
    // Shares its name with the sibling created just before. Indexes count from 0 among siblings of
    // the same name, so this one is Checkpoint[1].
    Entity& second = engine.createEntity("Checkpoint", &course.transform());
    second.transform().setLocalPosition({0, 0, 5});
    set("door", "Course/Checkpoint[1]");
    EXPECT_EQ(garage.door.get(), &second);
    json summary = get("door");
    EXPECT_EQ(summary["path"], "Course/Checkpoint[1]");
    EXPECT_EQ(summary["position"], json::parse("[0.0,0.0,5.0]"));
    EXPECT_EQ(summary["components"], json::array({"Transform"}));
    // No frame is stepped in between: the reference reads as null at once, just like a door that
    // was never set.
    engine.destroyNow(second);
    EXPECT_EQ(get("door"), nullptr);
}

TEST_F(InspectorTest, PathsFindEntitiesInEveryLoadedSceneActiveOrNot) {
    Entity& canvas = engine.createEntity("Canvas");
    Entity& panel = engine.createEntity("PausePanel", &canvas.transform());
    Entity& button = engine.createEntity("ResumeButton", &panel.transform());
    // Deactivates the panel above the button, so finding the button below shows that the search
    // passes through inactive parents.
    panel.setActive(false);
    Entity& kept = engine.createEntity("Music");
    engine.dontDestroyOnLoad(kept);
    EXPECT_EQ(EntityPaths::find(engine, "Canvas/PausePanel/ResumeButton"), &button);
    EXPECT_EQ(EntityPaths::find(engine, "Music"), &kept);
    EXPECT_EQ(EntityPaths::find(engine, "Music", "DontDestroyOnLoad"), &kept);
    // A scene name limits the search to that scene, and Canvas was never moved into it.
    EXPECT_EQ(EntityPaths::find(engine, "Canvas", "DontDestroyOnLoad"), nullptr);
    // In turn: an empty path, an empty last step, an index past the only PausePanel, an index that
    // is no number, a negative one, and an unknown name. Each gives null, not an exception.
    for (const char* bad : {"", "Canvas/", "Canvas/PausePanel[1]", "Canvas[x]", "Canvas[-1]", "Nope"})
        EXPECT_EQ(EntityPaths::find(engine, bad), nullptr) << bad;
    // An entity with no namesake beside it gets no index, unlike Checkpoint[1] above.
    EXPECT_EQ(EntityPaths::pathOf(button), "Canvas/PausePanel/ResumeButton");
}

}  // namespace

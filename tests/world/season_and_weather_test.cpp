// The world's dressing from the stored choices: season materials, snowfall and trees; the sky of the world
// with the weather's effects, fog and sky colour; trees copied onto their markers.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/weather/environment_setting.h"
#include "gameplay/weather/tree_setting.h"
#include "gameplay/weather/weather_light.h"
#include "gameplay/weather/weather_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/prefs/memory_prefs_store.h"
#include "platform/render/ground_cover.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using engine::Color;
using engine::Entity;
using engine::Material;

// Checks how the stored season and weather choices dress a scene, how trees are planted on markers
// and how a weather effect dims the light. A test writes its choices to the in-memory store,
// builds the component with season() or weather(), runs a frame so the component acts, then reads
// materials, active flags, render settings and logged lines. Materials start white and drawn
// entities start as "Plain", so any change shows. The scene pointer follows the scene last built,
// and whatever was built for an earlier scene must be built again after a load.
std::shared_ptr<Material> material(const std::string& name) {
    auto made = std::make_shared<Material>(name);
    made->setColor(Material::kMainColor, Color::white());
    made->setColor(Material::kTint, Color::white());
    return made;
}

class WorldDressingTest : public ::testing::Test {
protected:
    WorldDressingTest() {
        engine.services().provide<engine::PrefsStore>(prefs);
        // Info lines go to trace and all other levels to errors, so a check that errors is empty
        // rules out warnings too.
        engine.log().addSink([this](const engine::LogLine& line) {
            (line.level == engine::LogLevel::Info ? trace : errors).push_back(line.text);
        });
        // Both builders leave the scene empty and only note it; the tests fill it through the
        // scene pointer, which is null until the boot.
        engine.scenes().add("World", [this](engine::Scene& s) { scene = &s; });
        engine.scenes().add("Later", [this](engine::Scene& s) { scene = &s; });
        engine.scenes().boot("World");
    }

    // Makes a box that wears "Plain", the name a test reads back when the dressing never reached
    // it.
    Entity& drawn(const std::string& name) {
        Entity& e = scene->createEntity(name);
        auto& renderer = e.addComponent<engine::MeshRenderer>();
        renderer.setMesh(engine::Mesh::box());
        renderer.setMaterial(material("Plain"));
        return e;
    }
    static std::string materialOf(const Entity& e) { return e.requireComponent<engine::MeshRenderer>().material().name(); }

    // Fills in the winter and the desert set alike, so the stored season alone decides which one
    // is worn. The fields are set after the component is added, so this has to be done before the
    // next frame.
    game::EnvironmentSetting& season() {
        Entity& root = scene->createEntity("Environment");
        auto& s = root.addComponent<game::EnvironmentSetting>();
        s.ground = drawn("Ground");
        s.road = drawn("Road");
        s.garageGround = drawn("GarageGround");
        s.trees = scene->createEntity("Trees");
        s.snowParticles = scene->createEntity("Snow");
        // Hidden at the start, so a winter scene has to switch the snowfall on.
        s.snowParticles->setActive(false);
        for (const char* name : {"Rock0", "Rock1"}) s.rocks.push_back(drawn(name));
        s.houses.push_back(drawn("House0"));
        s.groundSnowMaterial = material("GroundSnow");
        s.roadSnowMaterial = material("RoadSnow");
        s.rockSnowMaterial = material("RockSnow");
        s.houseSnowMaterial = material("HouseSnow");
        s.garageGroundSnowMaterial = material("GarageSnow");
        s.groundDesertMaterial = material("GroundDesert");
        s.roadDesertMaterial = material("RoadDesert");
        s.rockDesertMaterial = material("RockDesert");
        s.houseDesertMaterial = material("HouseDesert");
        s.garageGroundDesertMaterial = material("GarageDesert");
        return s;
    }

    // The order of the skies matters: the stored EnvironmentType is an index into this list, from
    // 0 for BigSky to 2 for TerrainSky.
    game::WeatherSettings& weather() {
        auto& w = scene->createEntity("Weather").addComponent<game::WeatherSettings>();
        w.RainingParticles = scene->createEntity("Rain");
        w.Duststrom = scene->createEntity("Dust");
        for (const char* name : {"BigSky", "TrackSky", "TerrainSky"}) w.skybox.push_back(sky(name));
        return w;
    }
    // Makes a sky on first use and hands back the same object afterwards, so a test can look at
    // the very material the component was given and see whether it was coloured.
    std::shared_ptr<Material> sky(const std::string& name) {
        auto found = skies.find(name);
        if (found == skies.end()) found = skies.emplace(name, material(name)).first;
        return found->second;
    }
    // Looked up through the current scene on each call, since every scene has its own settings; do
    // not hold the result across a load.
    engine::RenderSettings& settings() { return scene->settings<engine::RenderSettings>(); }

    void frame() { engine.step(1.0 / 60); }
    // A new copy of the scene, for the next case of a table.
    void restart() {
        engine.loadScene("World");
        // The frame runs before the lists are cleared, so lines logged during the change of scene
        // do not count for the next case.
        frame();
        errors.clear();
        trace.clear();
    }

    engine::MemoryPrefsStore prefs;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    std::map<std::string, std::shared_ptr<Material>> skies;
    std::vector<std::string> errors;  // and warnings
    std::vector<std::string> trace;   // the plain lines
};

TEST_F(WorldDressingTest, WithNoSeasonStoredWinterDressesEverythingAndShowsSnowAndTrees) {
    auto& s = season();
    // Switched off beforehand, so the check below proves that winter turns the trees on.
    s.trees->setActive(false);
    frame();
    EXPECT_TRUE(s.snowParticles->activeInHierarchy());
    EXPECT_TRUE(s.trees->activeInHierarchy());
    EXPECT_EQ(materialOf(*s.ground), "GroundSnow");
    EXPECT_EQ(materialOf(*s.road), "RoadSnow");
    EXPECT_EQ(materialOf(*s.rocks[0]), "RockSnow");
    EXPECT_EQ(materialOf(*s.rocks[1]), "RockSnow");
    EXPECT_EQ(materialOf(*s.houses[0]), "HouseSnow");
    EXPECT_EQ(materialOf(*s.garageGround), "GarageSnow");
    EXPECT_TRUE(scene->settings<engine::GroundCover>().snow) << "what the wheels throw up is snow";
}

TEST_F(WorldDressingTest, AnySeasonButZeroIsTheDesertAndRemovesTheSnowfallForGood) {
    // 2 and -1 are tried as well as 1 to show that the test is for zero, not for one known desert
    // number.
    for (int stored : {1, 2, -1}) {
        prefs.setInt("SelectedSeason", stored);
        auto& s = season();
        // A separate reference to the snowfall; it reads as false once the entity is destroyed,
        // which a hidden one would not.
        engine::Ref<Entity> snow = s.snowParticles;
        frame();
        EXPECT_FALSE(snow) << stored << ": destroyed at the end of its first frame, not merely hidden";
        EXPECT_FALSE(s.trees->activeSelf()) << stored;
        EXPECT_EQ(materialOf(*s.ground), "GroundDesert");
        EXPECT_EQ(materialOf(*s.road), "RoadDesert");
        EXPECT_EQ(materialOf(*s.rocks[1]), "RockDesert");
        EXPECT_EQ(materialOf(*s.houses[0]), "HouseDesert");
        EXPECT_EQ(materialOf(*s.garageGround), "GarageDesert");
        EXPECT_FALSE(scene->settings<engine::GroundCover>().snow) << stored;
        // The component and its entities belong to the scene left behind here, so the next pass
        // builds its own.
        restart();
    }
}

TEST_F(WorldDressingTest, AHouseWithoutARendererStopsTheDressingThereAndTheStepsBeforeItStay) {
    auto& s = season();
    // The bare house comes second in the list, after House0, so the fault strikes partway through
    // the houses.
    s.houses.push_back(scene->createEntity("Bare"));
    // An empty rock list is no fault: the single error counted below is the bare house.
    s.rocks.items().clear();
    frame();
    EXPECT_EQ(materialOf(*s.houses[0]), "HouseSnow");
    // The garage ground keeps its first material because its turn comes after the houses.
    EXPECT_EQ(materialOf(*s.garageGround), "Plain");
    EXPECT_TRUE(s.snowParticles->activeInHierarchy());
    EXPECT_EQ(errors.size(), 1u);
}

// One row: the stored weather number, the effects and sky colours expected from it, and the
// complete list of plain lines in the order they are logged.
struct WeatherCase {
    int weather;
    bool rain, dust, fog;
    Color tint, main;
    std::vector<std::string> log;
};

TEST_F(WorldDressingTest, EachWeatherSetsItsEffectsFogAndSkyColourAndLogsItsNumber) {
    // White is what material() sets, so white in a row means the weather left that colour alone.
    const Color untouched = Color::white();
    const std::vector<WeatherCase> cases{
        {0, false, true, false, game::WeatherSettings::kClearTint, untouched, {"0", "TrackSky"}},
        {1, true, false, false, game::WeatherSettings::kDarkSky, untouched, {"1", "Weather val"}},
        {2, false, false, true, untouched, game::WeatherSettings::kDarkSky, {"2"}},
        {3, false, false, true, untouched, untouched, {"3"}},
        {-4, false, false, true, untouched, untouched, {"-4"}},
    };
    for (const WeatherCase& c : cases) {
        // Each row gets newly made skies, so no colour can carry over from the row before.
        skies.clear();
        // Index 1 of the sky list, which is why each row expects TrackSky.
        prefs.setInt("EnvironmentType", 1);
        prefs.setInt("WeatherType", c.weather);
        // Fog starts as the opposite of what is expected, so the weather has to write it in both
        // directions; leaving it alone would fail the row.
        settings().fog = !c.fog;
        auto& w = weather();
        // Rain starts on for the same reason: the rows without rain need it switched off.
        w.RainingParticles->setActive(true);
        frame();
        ASSERT_TRUE(settings().skybox) << c.weather;
        EXPECT_EQ(settings().skybox->name(), "TrackSky") << c.weather;
        EXPECT_EQ(w.RainingParticles->activeSelf(), c.rain) << c.weather;
        EXPECT_EQ(w.Duststrom->activeSelf(), c.dust) << c.weather;
        EXPECT_EQ(settings().fog, c.fog) << c.weather;
        EXPECT_EQ(settings().skybox->getColor(Material::kTint), c.tint) << c.weather;
        EXPECT_EQ(settings().skybox->getColor(Material::kMainColor), c.main) << c.weather;
        // The whole list is compared, so an extra line fails as well. The number comes first, and
        // only weathers 0 and 1 add a second line.
        EXPECT_EQ(trace, c.log) << c.weather;
        EXPECT_THAT(errors, IsEmpty()) << c.weather;
        restart();
    }
}

TEST_F(WorldDressingTest, AFreshInstallGetsTheFirstSkyAndTheDustStorm) {
    auto& w = weather();
    frame();
    // Nothing is stored here, so both choices fall back to 0: the first sky in the list and the
    // weather with dust.
    EXPECT_EQ(settings().skybox->name(), "BigSky");
    EXPECT_TRUE(w.Duststrom->activeSelf());
    EXPECT_FALSE(w.RainingParticles->activeSelf());
    EXPECT_FALSE(settings().fog);
    EXPECT_THAT(trace, ElementsAre("0", "BigSky"));
}

TEST_F(WorldDressingTest, ASkyIndexOutsideTheListLeavesTheSkyAndTheWeatherAloneWithOneFault) {
    const auto before = settings().skybox;
    // The list holds three skies, 0 to 2, so 3 is the first index outside it.
    prefs.setInt("EnvironmentType", 3);
    // Weather 1 would bring rain, so rain being off below shows that the stored weather was not
    // applied.
    prefs.setInt("WeatherType", 1);
    auto& w = weather();
    frame();
    EXPECT_EQ(settings().skybox, before);
    EXPECT_FALSE(w.RainingParticles->activeSelf()) << "the weather comes after the sky, so it never runs";
    EXPECT_FALSE(w.Duststrom->activeSelf());
    ASSERT_EQ(errors.size(), 1u);
}

TEST_F(WorldDressingTest, EachScenesSkyComesFromItsOwnWeatherAndTheWorldsSkiesStayAsMade) {
    // These three weathers each colour the sky. With no EnvironmentType stored they all use
    // BigSky, the one object that has to stay white throughout.
    for (int stored : {0, 1, 2}) {
        prefs.setInt("WeatherType", stored);
        weather();
        frame();
        EXPECT_EQ(sky("BigSky")->getColor(Material::kTint), Color::white()) << stored << " colours the scene's copy";
        EXPECT_EQ(sky("BigSky")->getColor(Material::kMainColor), Color::white()) << stored;
        // Leaving for another scene drops the coloured copy, and the next pass starts again from
        // the shared sky.
        engine.loadScene("Later");
        frame();
    }
    // Weather 3 sets no colour of its own, so a tint left by one of the three scenes before would
    // show here.
    prefs.setInt("WeatherType", 3);
    weather();
    frame();
    EXPECT_EQ(settings().skybox->getColor(Material::kTint), Color::white()) << "no grey left over from the fog";
    EXPECT_EQ(settings().skybox->getColor(Material::kMainColor), Color::white());
}

TEST_F(WorldDressingTest, EveryEnablingPlantsATreeOnEachMarkerInOrderAndNoMarkersPlantNone) {
    std::vector<std::string> planted;
    auto& t = scene->createEntity("Trees").addComponent<game::TreeSetting>();
    // A first frame with neither markers nor a template has to pass without a fault.
    frame();
    EXPECT_THAT(errors, IsEmpty());
    t.ModelTemplate = {"Fir", [&planted](Entity& tree) { planted.push_back(tree.name()); }};
    for (float x : {3.0f, 9.0f}) {
        Entity& marker = scene->createEntity("Marker");
        marker.transform().setPosition({x, 1, 2});
        marker.transform().setEulerAngles({0, 90, 0});
        t.TreesTransform.push_back(marker);
    }
    // Switching on plants at once, with no frame in between. Two enablings over two markers give
    // four trees, and one "trees" line is logged for each.
    t.entity().setActive(false);
    t.entity().setActive(true);
    t.entity().setActive(false);
    t.entity().setActive(true);
    EXPECT_THAT(trace, ElementsAre("trees", "trees", "trees", "trees"));
    EXPECT_THAT(errors, IsEmpty());
    std::vector<Entity*> firs;
    for (Entity* e : scene->entities())
        if (e->name() == "Fir") firs.push_back(e);
    // All four remain, so the second enabling adds to the first planting rather than replacing it.
    ASSERT_EQ(firs.size(), 4u);
    // The second tree stands on the second marker and takes its turn as well as its place.
    EXPECT_EQ(firs[1]->transform().position(), (engine::Vec3{9, 1, 2}));
    EXPECT_NEAR(firs[1]->transform().eulerAngles().y, 90, 1e-3);
    // Trees are planted at the top of the scene, so switching the planter off does not hide them
    // with it.
    EXPECT_EQ(firs[1]->transform().parent(), nullptr);
}

TEST_F(WorldDressingTest, AWeatherDimsTheLightWhileItsEffectShowsAndGivesItBackWhenHidden) {
    settings().ambientLight = {0.4f, 0.4f, 0.4f, 1};
    Entity& sunEntity = scene->createEntity("Sun");
    auto& sun = sunEntity.addComponent<engine::Light>();
    sun.setIntensity(1.2f);
    Entity& rain = scene->createEntity("Rain");
    // Switched off before the component is added, so the light is not touched until its fields are
    // set and the effect is shown.
    rain.setActive(false);
    auto& light = rain.addComponent<game::WeatherLight>();
    light.sun = sunEntity;
    light.ambient = {0.5f, 0.5f, 1, 1};
    light.sunStrength = 0.5f;
    EXPECT_EQ(settings().ambientLight, (Color{0.4f, 0.4f, 0.4f, 1})) << "hidden, it changes nothing";
    rain.setActive(true);
    // Each channel is multiplied by the weather's own: 0.4 x 0.5 is 0.2 for red and green, and 0.4
    // x 1 leaves blue at 0.4. The sun goes the same way, 1.2 x 0.5 = 0.6.
    EXPECT_EQ(settings().ambientLight, (Color{0.2f, 0.2f, 0.4f, 1}));
    EXPECT_FLOAT_EQ(sun.intensity(), 0.6f);
    rain.setActive(false);
    // Hiding the effect has to bring back the exact ambient colour from before, so that repeated
    // showers do not darken the scene step by step.
    EXPECT_EQ(settings().ambientLight, (Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_FLOAT_EQ(sun.intensity(), 1.2f);
}

}  // namespace

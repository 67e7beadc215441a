// Each shipped world drawn on the software renderer at 1280x720 the way a player first sees a level: the
// active gate stands out from behind the start, and the picture has sky above and ground below. Set
// MUDTRACK_WORLD_PICTURES to a folder to keep a picture of each world (docs/world_<n>.png come from here).
#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

#include "gameplay/course/course_builder.h"
#include "gameplay/world_builder.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"
#include "shipped_worlds.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

class WorldPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window.emplace(engine::Window::create({"world pictures", kWidth, kHeight, false}));
            renderer.emplace(*window);
        } catch (const std::exception& error) {
            GTEST_SKIP() << "no OpenGL context on this machine: " << error.what();
        }
        ui.setScreenSize({kWidth, kHeight});
        engine.services().provide(ui);
        engine.log().addSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) problems.push_back(line.text);
        });
    }

    // The world of `set` with the course of `level` out, as the level starts.
    void stage(int set, int level) {
        const auto& levels = shippedLevels();
        engine.instantiate(game::WorldBuilder::environment(levels.sets[set], levels.levels, shippedTerrain(set)));
        game::WorldBuilder::atmosphere(engine.activeScene().settings<engine::RenderSettings>(), set);
        engine::Entity& courses = engine.createEntity("Courses");
        game::CourseBuilder::build(courses, "Level", levels.sets[set].levels[level], levels.levels[level],
                                   *shippedTerrain(set), {})
            .setActive(true);
    }

    // A camera `up` metres over the ground at a map point, looking at another one `height` over its ground.
    void look(engine::Vec3 from, float up, engine::Vec3 at, float height) {
        const game::WorldTerrain& terrain = *shippedTerrain(set);
        engine::Entity& eye = engine.createEntity("Camera");
        eye.addComponent<engine::Camera>();
        eye.transform().setPosition({from.x, terrain.groundAt(from.x, from.z) + up, from.z});
        eye.transform().lookAt({at.x, terrain.groundAt(at.x, at.z) + height, at.z});
    }

    engine::FramePixels picture(const std::string& name) {
        for (int i = 0; i < 3; ++i) engine.step(1.0 / 30);
        renderer->draw(engine, ui);
        engine::FramePixels shot = renderer->capture();
        if (const char* folder = std::getenv("MUDTRACK_WORLD_PICTURES")) {
            // Colours rounded to 64 steps, which the eye hardly misses and which keep the files small.
            engine::FramePixels kept = shot;
            for (std::uint8_t& byte : kept.rgba) byte = static_cast<std::uint8_t>(byte & 0xFC);
            kept.writePng(std::string(folder) + "/" + name + ".png");
        }
        return shot;
    }

    static void expectSkyAndGround(const engine::FramePixels& shot) {
        const engine::Color sky = shot.at(10, 10), ground = shot.at(kWidth / 2, kHeight - 10);
        EXPECT_GT(sky.b, sky.g) << "sky above";
        EXPECT_LT(ground.b, ground.g) << "ground below";
    }

    static int glowing(const engine::FramePixels& shot) {
        int count = 0;
        for (int y = 0; y < kHeight; y += 2)
            for (int x = 0; x < kWidth; x += 2) {
                const engine::Color c = shot.at(x, y);
                if (c.r > 0.85f && c.g > 0.35f && c.g < 0.8f && c.b < 0.3f) ++count;
            }
        return count;
    }

    int set = 0;
    engine::Engine engine;
    engine::UiSystem ui{engine};
    std::optional<engine::Window> window;
    std::optional<engine::Renderer> renderer;
    std::vector<std::string> problems;
};

TEST_F(WorldPicturesTest, FromBehindEachFirstLevelsStartTheGateToDriveForStandsOut) {
    for (set = 0; set < 3; ++set) {
        SCOPED_TRACE(testing::Message() << "set " << set);
        engine.shutdown();
        stage(set, 0);
        const game::LevelCourse& course = shippedLevels().sets[set].levels[0];
        const engine::Vec3 start = course.start.position, gate = course.chain.front().pose.position;
        const engine::Vec3 back = start + (start - gate).normalized() * 10;
        look(back, 3, gate, 3);
        const engine::FramePixels shot = picture("first_gate_" + std::to_string(set));
        EXPECT_GT(glowing(shot), 150) << "the arch and its beacon";
        expectSkyAndGround(shot);
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

// One picture of each world for the documents, each a view a player would want to drive into. The courses
// stand here without a level controller, which their collectibles look for in vain.
TEST_F(WorldPicturesTest, EachWorldHasAPictureForTheDocuments) {
    struct Postcard {
        int set, level;
        engine::Vec3 from;
        float up;
        engine::Vec3 at;
        float height;
    };
    const Postcard postcards[] = {
        {0, 4, {-5, 0, -25}, 6, {47, 0, 36}, 2},      // the first gate of seven over open country
        {1, 2, {-20, 0, -110}, 5, {66, 0, -103}, 1},  // the track by the grandstand, mud on the bend
        {2, 8, {150, 0, 20}, 5, {166, 0, 49}, 2},     // a star on the mountain road below a snowy peak
    };
    for (const Postcard& p : postcards) {
        SCOPED_TRACE(testing::Message() << "set " << p.set);
        set = p.set;
        engine.shutdown();
        stage(p.set, p.level);
        look(p.from, p.up, p.at, p.height);
        expectSkyAndGround(picture("world_" + std::to_string(p.set)));
    }
}

}  // namespace

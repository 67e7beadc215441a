// Materials are shared assets: what one script changes, every renderer holding the material shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/json_codec.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace {

using namespace engine;
using testing::HasSubstr;

TEST(Material, AChangeShowsOnEveryRendererSharingIt) {
    Engine engine;
    auto mud = std::make_shared<Material>("Mud");
    mud->setColor(Material::kMainColor, {0.4f, 0.3f, 0.2f, 1});
    auto& left = engine.createEntity("Left").addComponent<MeshRenderer>();
    auto& right = engine.createEntity("Right").addComponent<MeshRenderer>();
    left.setMaterial(mud);
    right.setMaterial(mud);

    // The change goes through the left renderer to the one Mud object, so it needs no second call
    // for the right. Reading it back by name also shows that the main colour constant stands for
    // _Color.
    left.material().setColor(Material::kMainColor, Color::white());
    EXPECT_EQ(right.material().getColor("_Color"), Color::white());

    // To recolour a single renderer, copy the material, change the copy and set it on that
    // renderer. The copy starts with the shared colours but is no longer tied to them.
    auto own = std::make_shared<Material>(right.material());
    own->setColor("_Color", Color::black());
    right.setMaterial(own);
    EXPECT_EQ(left.material().getColor("_Color"), Color::white());
}

TEST(Material, AMissingColourNamesTheMaterialAndTheProperty) {
    Material sky("Night Sky");
    sky.setColor("_Color", Color::black());
    try {
        sky.getColor("_Tint");
        ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
        EXPECT_STREQ(e.what(), "material 'Night Sky' has no colour property '_Tint'");
    }
    // The failed read must not have added the property as a side effect.
    EXPECT_FALSE(sky.hasColor("_Tint"));
}

TEST(MeshRenderer, SummaryShowsTheFirstMaterialAndItsColours) {
    Engine engine;
    Entity& rock = engine.createEntity("Rock");
    auto& renderer = rock.addComponent<MeshRenderer>();
    // A renderer without materials gives a null entry and no error.
    EXPECT_TRUE(summarizeEntity(rock)["material"].is_null());

    auto stone = std::make_shared<Material>("Stone");
    stone->setColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    stone->setColor("_EmissionColor", {0, 0, 0, 1});
    renderer.setMaterials({stone, std::make_shared<Material>("Moss")});
    // Moss, the second material, is left out. The emission colour is listed although it is black,
    // and 0.5 has an exact float value, so the JSON numbers compare equal.
    EXPECT_EQ(summarizeEntity(rock)["material"],
              (json{{"name", "Stone"},
                    {"colors", {{"_Color", {0.5, 0.5, 0.5, 1.0}}, {"_EmissionColor", {0.0, 0.0, 0.0, 1.0}}}}}));
}

TEST(MeshRenderer, AnEmptyMaterialSlotIsRefusedAndTheOldListKept) {
    Engine engine;
    auto& renderer = engine.createEntity("Rock").addComponent<MeshRenderer>();
    renderer.setMaterial(std::make_shared<Material>("Stone"));
    try {
        // The whole list is checked before it replaces the old one. The valid Moss in slot 0 must
        // therefore not take Stone's place when slot 1, counted from 0, turns out to be empty.
        renderer.setMaterials({std::make_shared<Material>("Moss"), nullptr});
        ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
        EXPECT_THAT(e.what(), HasSubstr("MeshRenderer on 'Rock': material 1 of the list is empty"));
    }
    EXPECT_EQ(renderer.material().name(), "Stone");
}

TEST(RenderSettings, EachSceneHasItsOwnTintableSky) {
    Engine engine;
    auto& settings = engine.activeScene().settings<RenderSettings>();
    ASSERT_TRUE(settings.skybox);
    settings.skybox->setColor("_Tint", Color::black());
    EXPECT_TRUE(settings.skybox->hasColor("_Color"));
    // Blackening the active scene's tint leaves the persistent scene at the default grey of 0.5,
    // so the two skies cannot share one material.
    EXPECT_EQ(engine.scenes().persistentScene().settings<RenderSettings>().skybox->getColor("_Tint"),
              (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace

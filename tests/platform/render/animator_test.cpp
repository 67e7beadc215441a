// Animator parameters as scripts set them and the animation layer will read them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/json_codec.h"
#include "platform/render/animator.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

// The component belongs to the entity, and both references last as long as the engine, which is
// declared first.
class AnimatorTest : public testing::Test {
protected:
    Engine engine;
    Entity& door = engine.createEntity("Door");
    Animator& animator = door.addComponent<Animator>();
};

TEST_F(AnimatorTest, TriggersKeepTheOrderTheyWereFirstSetIn) {
    animator.setTrigger("Open");
    animator.setTrigger("Shake");
    // Setting a pending trigger again neither adds a second one nor moves it back, so Open stays
    // ahead of Close.
    animator.setTrigger("Open");
    animator.setTrigger("Close");
    animator.resetTrigger("Shake");
    EXPECT_THAT(animator.triggers(), ElementsAre("Open", "Close"));

    // Consuming hands over the pending triggers and empties the list in one call, so each is acted
    // on once. Reading them with triggers leaves them in place.
    EXPECT_THAT(animator.consumeTriggers(), ElementsAre("Open", "Close"));
    EXPECT_THAT(animator.triggers(), IsEmpty());
    animator.setTrigger("Shake");
    EXPECT_THAT(animator.consumeTriggers(), ElementsAre("Shake"));
}

TEST_F(AnimatorTest, BoolsReadFalseUntilSet) {
    EXPECT_FALSE(animator.getBool("Drive"));
    animator.setBool("Drive", true);
    EXPECT_TRUE(animator.getBool("Drive"));
    // An empty name is refused with an error.
    EXPECT_THROW(animator.setBool("", true), EngineError);
}

TEST_F(AnimatorTest, SummaryShowsBoolsAndTriggersInOrder) {
    animator.setBool("Drive", true);
    animator.setBool("Brake", false);
    animator.setTrigger("Open");
    animator.setTrigger("Close");
    // Brake was set to false and is still listed, so the summary tells a bool that was set from
    // one never mentioned. The triggers form an array, where order counts in the comparison.
    EXPECT_EQ(summarizeEntity(door)["animator"],
              (json{{"bools", {{"Brake", false}, {"Drive", true}}}, {"triggers", {"Open", "Close"}}}));
}

}  // namespace

#include <gtest/gtest.h>
#include "platform/engine/engine.h"
TEST(Smoke, Builds) { engine::Engine e; e.step(0.1); }

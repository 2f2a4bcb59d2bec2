#include <gtest/gtest.h>

#include "engine/core/Engine.h"

TEST(Smoke, Builds) {
  eng::Engine e;
  auto* go = e.activeScene().CreateGameObject("a");
  EXPECT_EQ(go->name, "a");
}

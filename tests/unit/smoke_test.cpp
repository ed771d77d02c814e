// The game object starts as the rest of the game expects.
#include <gtest/gtest.h>

#include "support/test_support.h"

TEST(GameObject, ConstructorSetsItsFieldsAndResetsTheSharedValues) {
  vt::ResetGameState();
  g_posY = 3.0f;
  g_pitch = 7.0f;
  MazeGame game(25.0f, 1024, 768, 16);
  EXPECT_TRUE(game.fullscreen);
  EXPECT_EQ(game.maxSpeed, 10);
  EXPECT_EQ(game.speed, 0);
  EXPECT_FLOAT_EQ(game.timeScale, 25.0f);
  EXPECT_EQ(g_posY, 0.0f);
  EXPECT_EQ(g_pitch, 0.0f);
  EXPECT_TRUE(g_active);
}

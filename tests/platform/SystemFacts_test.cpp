#include "platform/SystemFacts.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

// The drivers are named while SDL runs them and not otherwise; the tests run SDL's headless
// video driver.
TEST(SystemFactsTest, NamesTheRunningVideoDriverAndTheLibrary) {
  const char* wanted = std::getenv("SDL_VIDEODRIVER");
  ASSERT_NE(wanted, nullptr);
  EXPECT_EQ(GetSystemFacts().videoDriver, "");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_EQ(GetSystemFacts().videoDriver, wanted);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_EQ(GetSystemFacts().videoDriver, "");
  EXPECT_EQ(GetSystemFacts().sdlVersion.rfind("2.", 0), 0u);
  EXPECT_FALSE(GetSystemFacts().kernel.empty());
}

} // namespace
} // namespace platform

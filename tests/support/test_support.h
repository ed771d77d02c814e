// Shared helpers of the test suites: a fresh game state, scratch folders with
// a world in them, and a GL context when one is wanted.
#ifndef VELLAMOR_TESTS_TEST_SUPPORT_H
#define VELLAMOR_TESTS_TEST_SUPPORT_H

#include <string>

#include "app/maze_game.h"
#include "core/test_controls.h"

namespace vt {

// Puts every global of the game back to its process-start value, deletes
// g_game if set, and resets the port (no-display mode on).
void ResetGameState();

// A new empty folder under the build tree, one per process and name.
std::string MakeScratchDir(const std::string& name);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Changes the working directory for the lifetime of the object.
class ScopedChdir {
 public:
  explicit ScopedChdir(const std::string& dir);
  ~ScopedChdir();
 private:
  std::string previous_;
};

}  // namespace vt

#endif  // VELLAMOR_TESTS_TEST_SUPPORT_H

// A progress line on stderr for work that takes a while: shown only on a
// terminal and only once the work has run for about a second, so quick runs
// and redirected output stay as they were.
#ifndef VELLAMOR_TOOLS_PROGRESS_H
#define VELLAMOR_TOOLS_PROGRESS_H

#include <chrono>
#include <cstdint>
#include <string>

class Progress {
 public:
  // `command` names the tool command, as in "check".
  explicit Progress(const char* command);
  ~Progress();

  // The current step, as in "loading world.txt", and how far it is: `done`
  // of `total` (a total of 0 shows no count).
  void Step(const char* what, int64_t done = 0, int64_t total = 0);

  // Clears the line, if one is shown.
  void Clear();

 private:
  std::string command_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastShown_;
  bool terminal_;
  bool shown_ = false;
  unsigned calls_ = 0;
  const char* what_ = nullptr;
};

#endif  // VELLAMOR_TOOLS_PROGRESS_H

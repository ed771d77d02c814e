// Progress lines, written over each other with a carriage return and no more
// than a few times a second.
#include "tools/commands/progress.h"

#include <cstdio>

#include "tools/host/tool_host.h"

namespace {

const auto kQuiet = std::chrono::seconds(1);            // no line before this
const auto kInterval = std::chrono::milliseconds(200);  // between lines

}  // namespace

Progress::Progress(const char* command)
    : command_(command), start_(std::chrono::steady_clock::now()), lastShown_(start_),
      terminal_(toolhost::StderrIsTerminal()) {}

Progress::~Progress() { Clear(); }

void Progress::Step(const char* what, int64_t done, int64_t total) {
  if (!terminal_) return;
  // The clock is asked only now and then, as steps may come once per
  // triangle, and whenever the step changes.
  if ((++calls_ & 1023u) != 1 && what == what_) return;
  what_ = what;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < kQuiet || (shown_ && now - lastShown_ < kInterval)) return;
  lastShown_ = now;
  shown_ = true;
  const long seconds = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(now - start_).count());
  if (total > 0) {
    std::fprintf(stderr, "\r\033[Kvellamor-tool %s: %s, %lld of %lld (%d%%), %ld s", command_.c_str(), what,
                 static_cast<long long>(done), static_cast<long long>(total),
                 static_cast<int>(done * 100 / total), seconds);
  } else {
    std::fprintf(stderr, "\r\033[Kvellamor-tool %s: %s, %ld s", command_.c_str(), what, seconds);
  }
  std::fflush(stderr);
}

void Progress::Clear() {
  if (!shown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  shown_ = false;
}

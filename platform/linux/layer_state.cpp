// State every service shares: forced failures, the call log, handle values
// and the reset of the whole port.
#include <map>
#include <string>
#include <vector>

#include "backend.h"
#include "test_controls.h"

namespace vl {
namespace {

std::map<std::string, int> g_failures;  // name -> remaining count, -1 forever

// A headless run, such as a long replay, peeks and reads the cursor every pass, so
// the log keeps only the most recent calls; tests see far fewer than this.
constexpr size_t kCallLogKeep = 50000;
std::vector<std::string> g_callLog;

uintptr_t g_nextHandle = 0x1000;

}  // namespace

namespace internal {

bool ShouldFail(const char* name) {
  auto it = g_failures.find(name);
  if (it == g_failures.end()) return false;
  if (it->second > 0 && --it->second == 0) g_failures.erase(it);
  return true;
}

void LogCall(const char* name) {
  // Only tests read the log, and they run without a display: the game itself
  // records nothing on its per-frame path.
  if (!ActiveBackend().keepsCallLog) return;
  if (g_callLog.size() >= 2 * kCallLogKeep) {
    g_callLog.erase(g_callLog.begin(), g_callLog.end() - kCallLogKeep);
  }
  g_callLog.emplace_back(name);
}

uintptr_t NewHandleValue() {
  g_nextHandle += 0x10;
  return g_nextHandle;
}

}  // namespace internal

void FailCall(const std::string& name, int times) {
  if (times == 0) {
    g_failures.erase(name);
    return;
  }
  g_failures[name] = times < 0 ? -1 : times;
}

void ClearFailures() { g_failures.clear(); }

const std::vector<std::string>& CallLog() { return g_callLog; }
void ClearCallLog() { g_callLog.clear(); }

void ResetLayer() {
  // Contexts before windows: a context may still be current on a window.
  internal::ResetGl();
  internal::ResetFonts();
  internal::ResetWindows();
  internal::ResetDisplay();
  internal::ResetQueue();
  internal::ResetInput();
  internal::ResetClocks();
  internal::ResetMessageBoxes();
  internal::ResetSound();
  internal::ResetBackends();
  g_failures.clear();
  g_callLog.clear();
}

}  // namespace vl

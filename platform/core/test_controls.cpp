// The test controls: the seam's watcher (call log, forced failures, scripted
// box answers, the box log) and the read-backs over the services' own state.
// Linked only into test programs; it starts watching the seam as it loads.
#include "test_controls.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>

#include "backend.h"
#include "platform_internal.h"

namespace vl {
namespace {

std::map<CallId, int> g_failures;  // remaining count, -1 forever

// A headless run, such as a long replay, peeks and reads the cursor every pass, so
// the log keeps only the most recent calls; tests see far fewer than this.
constexpr size_t kCallLogKeep = 50000;
std::vector<LoggedCall> g_callLog;

std::deque<int> g_scripted;
std::vector<MessageBoxRecord> g_boxLog;

void Entered(CallId id, const std::string& arguments) {
  // Only tests read the log, and they run without a display: a test that
  // opens real windows records nothing on its per-frame path.
  if (!internal::ActiveBackend().keepsCallLog) return;
  if (g_callLog.size() >= 2 * kCallLogKeep) {
    g_callLog.erase(g_callLog.begin(), g_callLog.end() - kCallLogKeep);
  }
  g_callLog.emplace_back(id, arguments);
}

bool Fails(CallId id) {
  auto it = g_failures.find(id);
  if (it == g_failures.end()) return false;
  if (it->second > 0 && --it->second == 0) g_failures.erase(it);
  return true;
}

bool AnswerBox(HWND owner, const char* text, const char* caption, UINT type, int* answer) {
  g_boxLog.push_back({owner, text, caption, type, internal::DisplayChanged()});
  if (g_scripted.empty()) return false;
  *answer = g_scripted.front();
  g_scripted.pop_front();
  return true;
}

const internal::SeamWatch kWatch = {Entered, Fails, AnswerBox};

// Any test program that uses a control links this file, and so watches from
// its first call on.
[[maybe_unused]] const bool g_watching = (internal::WatchSeam(&kWatch), true);

}  // namespace

void ResetPlatform() {
  internal::ResetServices();
  g_scripted.clear();
  g_boxLog.clear();
  g_failures.clear();
  g_callLog.clear();
}

void ScriptMessageBoxAnswers(const std::vector<int>& answers) {
  g_scripted.insert(g_scripted.end(), answers.begin(), answers.end());
}

const std::vector<MessageBoxRecord>& MessageBoxLog() { return g_boxLog; }
void ClearMessageBoxLog() { g_boxLog.clear(); }

void FailCall(CallId call, int times) {
  if (!CallCanFail(call)) {
    std::fprintf(stderr, "FailCall: %s is never failed on request\n", CallName(call));
    std::abort();
  }
  if (times == 0) {
    g_failures.erase(call);
    return;
  }
  g_failures[call] = times < 0 ? -1 : times;
}

void ClearFailures() { g_failures.clear(); }

void PostMessage(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  internal::PostToQueue(wnd, msg, wParam, lParam);
}

void SetFakeClock(uint32_t milliseconds) { internal::HoldClock(milliseconds); }

void AdvanceFakeClock(uint32_t milliseconds) {
  // Advancing the real clock starts a fake one from where it stands.
  internal::HoldClock(internal::NowMilliseconds() + milliseconds);
}

void UseRealClock() { internal::ResetClocks(); }

void SetAvailableModes(const std::vector<DisplayMode>& modes) {
  std::vector<internal::ModeChoice> choices;
  for (const DisplayMode& m : modes) choices.push_back({m.width, m.height, m.bits, -1});
  internal::SetHeadlessModes(choices);
}

DisplayState CurrentDisplay() {
  if (internal::DisplayChanged()) {
    internal::ModeChoice m = internal::ChangedMode();
    return {true, {m.width, m.height, m.bits}};
  }
  internal::ModeChoice m = internal::ActiveBackend().DesktopMode();
  return {false, {m.width, m.height, m.bits}};
}

WindowInfo GetWindowInfo(HWND wnd) {
  WindowInfo info{};
  const internal::WindowRecord* w = internal::FindWindow(wnd);
  if (w == nullptr) return info;
  info.exists = true;
  info.className = w->className;
  info.title = internal::TitleOf(wnd);
  info.style = w->style;
  info.exStyle = w->exStyle;
  info.x = w->x;
  info.y = w->y;
  info.outerWidth = w->outerWidth;
  info.outerHeight = w->outerHeight;
  info.clientWidth = w->clientWidth;
  info.clientHeight = w->clientHeight;
  info.visible = w->visible;
  info.fullscreen = w->fullscreen;
  w->backend->DrawableSize(*w, &info.clientWidth, &info.clientHeight, &info.visible);
  return info;
}

int LiveWindowCount() { return internal::WindowCount(); }
int LiveDeviceContextCount() { return internal::DcCount(); }
int LiveGlContextCount() { return internal::GlContextCount(); }
bool IsClassRegistered(const std::string& name) { return internal::ClassRegistered(name); }
std::string WindowTitle(HWND wnd) { return internal::TitleOf(wnd); }
int CursorCounter() { return internal::CursorCount(); }

SoundRequest LastSoundRequest() {
  internal::SoundCall call = internal::LastSoundCall();
  return {call.made, call.name, call.resolved, call.flags, call.playing};
}

const std::vector<LoggedCall>& CallLog() { return g_callLog; }
void ClearCallLog() { g_callLog.clear(); }

}  // namespace vl

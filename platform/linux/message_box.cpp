// Modal message boxes. Answers come from the test script first, then from
// stderr mode, then from the backend's box (the one the port draws, or none
// without a display); a box that cannot be shown is printed instead, with
// the answer a dismissed box would give.
#include <cstdio>
#include <deque>

#include "backend.h"
#include "test_controls.h"

namespace vl {
namespace {

std::deque<int> g_scripted;
std::vector<MessageBoxRecord> g_boxLog;
bool g_toStderr = false;

bool IsYesNo(UINT type) { return (type & MB_TYPEMASK) == MB_YESNO; }

int DefaultAnswer(UINT type) { return IsYesNo(type) ? IDNO : IDOK; }

int PrintBox(const char* text, const char* caption, UINT type) {
  std::fprintf(stderr, "%s: %s\n", caption, text);
  std::fflush(stderr);
  return DefaultAnswer(type);
}

}  // namespace

namespace internal {

void ResetMessageBoxes() {
  g_scripted.clear();
  g_boxLog.clear();
}

}  // namespace internal

void ScriptMessageBoxAnswers(const std::vector<int>& answers) {
  g_scripted.insert(g_scripted.end(), answers.begin(), answers.end());
}

const std::vector<MessageBoxRecord>& MessageBoxLog() { return g_boxLog; }
void ClearMessageBoxLog() { g_boxLog.clear(); }
void SetMessageBoxesToStderr(bool toStderr) { g_toStderr = toStderr; }

}  // namespace vl

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  vl::internal::LogCall("MessageBoxA");
  const char* shownText = text != nullptr ? text : "";
  const char* shownCaption = caption != nullptr ? caption : "Error";
  vl::g_boxLog.push_back({owner, shownText, shownCaption, type, vl::internal::DisplayChanged()});

  if (!vl::g_scripted.empty()) {
    int answer = vl::g_scripted.front();
    vl::g_scripted.pop_front();
    return answer;
  }
  if (vl::g_toStderr) return vl::PrintBox(shownText, shownCaption, type);
  int answer = vl::internal::ActiveBackend().ShowBox(owner, shownText, shownCaption, type);
  return answer >= 0 ? answer : vl::PrintBox(shownText, shownCaption, type);
}

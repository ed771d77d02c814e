// Modal message boxes: a test's scripted answer first, then printed in
// stderr mode, else the backend's box (the one the platform draws, or none
// without a display); a box that cannot be shown is printed instead, with
// the answer a dismissed box would give.
#include <cstdio>

#include "backend.h"
#include "platform_calls.h"

namespace vl {
namespace {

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

const char* BoxText(const char* text) { return text != nullptr ? text : ""; }
const char* BoxCaption(const char* caption) { return caption != nullptr ? caption : "Error"; }

void SetBoxesToStderr(bool toStderr) { g_toStderr = toStderr; }

}  // namespace internal
}  // namespace vl

namespace vl {
namespace platform {

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const char* shownText = vl::internal::BoxText(text);
  const char* shownCaption = vl::internal::BoxCaption(caption);
  int scripted = 0;
  const vl::internal::SeamWatch* watch = vl::internal::SeamWatcher();
  if (watch != nullptr && watch->answerBox(owner, shownText, shownCaption, type, &scripted)) {
    return scripted;
  }
  if (vl::g_toStderr) return vl::PrintBox(shownText, shownCaption, type);
  int answer = vl::internal::ActiveBackend().ShowBox(owner, shownText, shownCaption, type);
  return answer >= 0 ? answer : vl::PrintBox(shownText, shownCaption, type);
}

}  // namespace platform
}  // namespace vl

// The one seam between the game and the platform: every Windows call the
// game makes enters here, generated from the list in platform_calls.h. A test
// build watches the calls (log, forced failures); what ships watches nothing.
#include "platform_calls.h"
#include "platform_internal.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace vl {
namespace internal {
namespace {

const SeamWatch* g_watch = nullptr;

void Enter(CallId id) {
  if (g_watch != nullptr) g_watch->entered(id, std::string());
}

std::string Joined() { return std::string(); }
template <typename First, typename... Rest>
std::string Joined(First first, Rest... rest) {
  std::string more = Joined(rest...);
  return std::to_string(first) + (more.empty() ? "" : ", " + more);
}

// Entering(id)(arguments...): an extension call's entry, its arguments only
// spelled out while watched.
struct Entering {
  CallId id;
  template <typename... Arguments>
  void operator()(Arguments... arguments) const {
    if (g_watch != nullptr) g_watch->entered(id, Joined(arguments...));
  }
};

bool Fails(CallId id) { return g_watch != nullptr && g_watch->fails(id); }

}  // namespace

void WatchSeam(const SeamWatch* watch) { g_watch = watch; }
const SeamWatch* SeamWatcher() { return g_watch; }

}  // namespace internal

const char* CallName(CallId id) {
  switch (id) {
#define VL_NAME(returns, name, parameters, arguments) \
  case CallId::name:                                  \
    return #name;
#define VL_FAILING_NAME(returns, name, parameters, arguments, when, failed) \
  VL_NAME(returns, name, parameters, arguments)
#define VL_NO_NAME(returns, name, parameters, arguments)
    VL_PLATFORM_CALLS(VL_NAME, VL_FAILING_NAME, VL_NO_NAME, VL_FAILING_NAME)
#undef VL_NAME
#undef VL_FAILING_NAME
#undef VL_NO_NAME
  }
  return "?";
}

bool CallCanFail(CallId id) {
  switch (id) {
#define VL_NEVER(returns, name, parameters, arguments) \
  case CallId::name:                                   \
    return false;
#define VL_CAN(returns, name, parameters, arguments, when, failed) \
  case CallId::name:                                               \
    return true;
#define VL_NO_CASE(returns, name, parameters, arguments)
    VL_PLATFORM_CALLS(VL_NEVER, VL_CAN, VL_NO_CASE, VL_CAN)
#undef VL_NEVER
#undef VL_CAN
#undef VL_NO_CASE
  }
  return false;
}

}  // namespace vl

// ------------------------------------------------------------ the calls
// Each is checked against win32_api.h's declaration: a mismatch would
// otherwise define an overload and leave the game's call unresolved.
#define VL_FORWARD(returns, name, parameters, arguments)                                 \
  static_assert(std::is_same<decltype(&::name), returns(*) parameters>::value, #name); \
  returns name parameters {                                                            \
    vl::internal::Enter(vl::CallId::name);                                             \
    return vl::platform::name arguments;                                               \
  }
#define VL_FORWARD_FAILING(returns, name, parameters, arguments, when, failed)           \
  static_assert(std::is_same<decltype(&::name), returns(*) parameters>::value, #name); \
  returns name parameters {                                                            \
    vl::internal::Enter(vl::CallId::name);                                             \
    if ((when) && vl::internal::Fails(vl::CallId::name)) return failed;                \
    return vl::platform::name arguments;                                               \
  }
#define VL_FORWARD_QUERY(returns, name, parameters, arguments)                           \
  static_assert(std::is_same<decltype(&::name), returns(*) parameters>::value, #name); \
  returns name parameters { return vl::platform::name arguments; }

// Extensions are no global names: the seam's own entries, found by name.
#define VL_FORWARD_EXTENSION(returns, name, parameters, arguments, when, failed) \
  returns WINAPI Seam_##name parameters {                                      \
    vl::internal::Entering{vl::CallId::name} arguments;                        \
    if ((when) && vl::internal::Fails(vl::CallId::name)) return failed;        \
    return vl::platform::name arguments;                                       \
  }
// Rows of the other kinds, skipped.
#define VL_SKIP_FOUR(returns, name, parameters, arguments)
#define VL_SKIP_SIX(returns, name, parameters, arguments, when, failed)

VL_PLATFORM_CALLS(VL_FORWARD, VL_FORWARD_FAILING, VL_FORWARD_QUERY, VL_SKIP_SIX)

namespace {
VL_PLATFORM_CALLS(VL_SKIP_FOUR, VL_SKIP_SIX, VL_SKIP_FOUR, VL_FORWARD_EXTENSION)
}  // namespace

PROC vl::internal::ExtensionEntry(const char* name) {
  // Through void(*)(void), the one cast between function types that says on
  // its face that the caller restores the real type.
#define VL_ENTRY(returns, call, parameters, arguments, when, failed) \
  if (std::strcmp(name, #call) == 0) {                                 \
    return reinterpret_cast<PROC>(reinterpret_cast<void (*)(void)>(&Seam_##call)); \
  }
  VL_PLATFORM_CALLS(VL_SKIP_FOUR, VL_SKIP_SIX, VL_SKIP_FOUR, VL_ENTRY)
#undef VL_ENTRY
  return nullptr;
}

#undef VL_FORWARD
#undef VL_FORWARD_FAILING
#undef VL_FORWARD_QUERY
#undef VL_FORWARD_EXTENSION
#undef VL_SKIP_FOUR
#undef VL_SKIP_SIX

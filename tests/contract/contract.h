// The small test framework of the port's behaviour suite. The same cases
// build against the Linux port and against Windows itself, where GoogleTest
// is not part of the build, so the suite brings its own few macros.
#ifndef VELLAMOR_TESTS_CONTRACT_CONTRACT_H
#define VELLAMOR_TESTS_CONTRACT_CONTRACT_H

#include <string>
#include <type_traits>

namespace contract {

using CaseFunction = void (*)();
// A case given `notOnLinux` (why) runs only in the Windows build.
int Register(const char* name, CaseFunction run, const char* notOnLinux = nullptr);
void Fail(const char* file, int line, const std::string& what);

// Names the row of a table being checked, so a failure says which one.
class Row {
 public:
  explicit Row(const std::string& name);
  ~Row();

 private:
  std::string previous_;
};

template <typename T>
std::string Show(const T& value) {
  if constexpr (std::is_pointer_v<T>) {
    return value == nullptr ? std::string("null") : std::string("non-null");
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(value));
  } else {
    return std::string(value);
  }
}

}  // namespace contract

#define CONTRACT_CASE(name)                                                              \
  static void name();                                                                    \
  [[maybe_unused]] static const int name##_registered = contract::Register(#name, name); \
  static void name()

#ifdef _WIN32
#define CONTRACT_CASE_NOT_ON_LINUX(name, why) CONTRACT_CASE(name)
#else
#define CONTRACT_CASE_NOT_ON_LINUX(name, why)                                                 \
  static void name();                                                                         \
  [[maybe_unused]] static const int name##_registered = contract::Register(#name, name, why); \
  static void name()
#endif

#define EXPECT_TRUE(condition)                                                    \
  do {                                                                            \
    if (!(condition)) contract::Fail(__FILE__, __LINE__, "expected " #condition); \
  } while (0)

#define EXPECT_EQ(actual, expected)                                                  \
  do {                                                                               \
    const auto contract_actual = (actual);                                           \
    const auto contract_expected = (expected);                                       \
    if (!(contract_actual == contract_expected)) {                                   \
      contract::Fail(__FILE__, __LINE__,                                             \
                     std::string(#actual " is ") + contract::Show(contract_actual) + \
                         ", expected " + contract::Show(contract_expected));         \
    }                                                                                \
  } while (0)

// Ends the case at once when a step everything after it needs has failed.
#define ASSERT_TRUE(condition)                                    \
  do {                                                            \
    if (!(condition)) {                                           \
      contract::Fail(__FILE__, __LINE__, "expected " #condition); \
      return;                                                     \
    }                                                             \
  } while (0)

#endif  // VELLAMOR_TESTS_CONTRACT_CONTRACT_H

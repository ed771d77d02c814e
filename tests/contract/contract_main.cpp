// Runs the behaviour cases in order and reports each; the exit status is
// the number of failed cases (capped), so a test command sees any failure.
// An argument keeps only the cases whose names contain it.
#include <cstdio>
#include <cstring>
#include <vector>

#include "contract.h"

namespace contract {
namespace {

struct Case {
  const char* name;
  CaseFunction run;
  const char* notOnLinux;
};

std::vector<Case>& Cases() {
  static std::vector<Case> cases;
  return cases;
}

std::string g_row;
int g_failures = 0;

}  // namespace

int Register(const char* name, CaseFunction run, const char* notOnLinux) {
  Cases().push_back({name, run, notOnLinux});
  return 0;
}

void Fail(const char* file, int line, const std::string& what) {
  ++g_failures;
  const char* base = std::strrchr(file, '/');
  std::printf("  %s:%d: %s%s%s\n", base != nullptr ? base + 1 : file, line, what.c_str(),
              g_row.empty() ? "" : " [", g_row.empty() ? "" : (g_row + "]").c_str());
  std::fflush(stdout);
}

Row::Row(const std::string& name) : previous_(g_row) { g_row = name; }
Row::~Row() { g_row = previous_; }

}  // namespace contract

int main(int argc, char** argv) {
  const char* filter = argc > 1 ? argv[1] : "";
  int failed = 0;
  int ran = 0;
  for (const contract::Case& c : contract::Cases()) {
    if (std::strstr(c.name, filter) == nullptr) continue;
    if (c.notOnLinux != nullptr) {
      std::printf("[ skip ] %s: %s\n", c.name, c.notOnLinux);
      continue;
    }
    std::printf("[ run  ] %s\n", c.name);
    std::fflush(stdout);
    const int before = contract::g_failures;
    c.run();
    ++ran;
    const bool ok = contract::g_failures == before;
    if (!ok) ++failed;
    std::printf("[ %s ] %s\n", ok ? " ok " : "FAIL", c.name);
    std::fflush(stdout);
  }
  std::printf("%d of %d cases passed\n", ran - failed, ran);
  if (ran == 0) return 1;
  return failed > 100 ? 100 : failed;
}

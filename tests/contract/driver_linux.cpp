// The driver on Linux: keys go in through the X server's test extension
// (xdotool), as a user's would, and reach SDL and the port from there; page
// faults arrive as SIGSEGV.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "driver.h"

extern char** environ;

namespace contract {
namespace {

// xdotool's names for the keys the cases press.
std::string KeyName(int vk) {
  if (vk >= 'A' && vk <= 'Z') return std::string(1, static_cast<char>(vk - 'A' + 'a'));
  switch (vk) {
    case VK_RETURN:
      return "Return";
    case VK_ESCAPE:
      return "Escape";
    case VK_TAB:
      return "Tab";
    case VK_SPACE:
      return "space";
    case VK_LEFT:
      return "Left";
    case VK_RIGHT:
      return "Right";
    case VK_UP:
      return "Up";
    case VK_DOWN:
      return "Down";
    case VK_F10:
      return "F10";
    default:
      break;
  }
  std::fprintf(stderr, "driver: no key name for %d\n", vk);
  std::abort();
}

// The environment as the program started. Should anything in the process
// change its own while a case's second thread starts xdotool, reading
// `environ` during such a change could see a half-made list.
char** StartingEnvironment() {
  static std::vector<std::string>* copies = [] {
    auto* list = new std::vector<std::string>();
    for (char** e = environ; *e != nullptr; ++e) list->push_back(*e);
    return list;
  }();
  static std::vector<char*>* pointers = [] {
    auto* list = new std::vector<char*>();
    for (std::string& e : *copies) list->push_back(e.data());
    list->push_back(nullptr);
    return list;
  }();
  return pointers->data();
}
[[maybe_unused]] char** const g_environmentTaken = StartingEnvironment();

// Runs xdotool with `args`; its standard output, and whether it succeeded.
// The output goes through a file, not a pipe: a process the port forks while
// xdotool runs would hold a pipe's write end and keep its reader waiting.
bool Xdotool(const std::vector<std::string>& args, std::string* output = nullptr) {
  char path[] = "/tmp/contract-xdotool-XXXXXX";
  const int fd = mkostemp(path, O_CLOEXEC);
  if (fd < 0) return false;
  unlink(path);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
  std::vector<std::string> copies = args;
  copies.insert(copies.begin(), "xdotool");
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  const int spawned =
      posix_spawnp(&child, "xdotool", &actions, nullptr, argv.data(), StartingEnvironment());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned == 0) waitpid(child, &status, 0);
  std::string text;
  char buffer[256];
  ssize_t n;
  lseek(fd, 0, SEEK_SET);
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(fd);
  if (output != nullptr) *output = text;
  return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string VisibleWindowTitled(const char* title) {
  std::string ids;
  if (!Xdotool({"search", "--onlyvisible", "--name", std::string("^") + title + "$"}, &ids))
    return "";
  return ids.substr(0, ids.find('\n'));
}

volatile char* g_faultPage = nullptr;
volatile int g_faults = 0;

void OnFault(int, siginfo_t* info, void*) {
  volatile char* at = static_cast<volatile char*>(info->si_addr);
  if (g_faultPage == nullptr || at < g_faultPage || at >= g_faultPage + PageSize()) {
    // Not the page under test: fault again with the default action.
    signal(SIGSEGV, SIG_DFL);
    return;
  }
  ++g_faults;
  if (VirtualAlloc(const_cast<char*>(g_faultPage), PageSize(), MEM_COMMIT, PAGE_READWRITE) ==
      nullptr) {
    static const char message[] = "driver: the faulting page cannot be committed\n";
    write(STDERR_FILENO, message, sizeof message - 1);
    _exit(3);
  }
}

}  // namespace

void KeyDown(int vk) { Xdotool({"keydown", KeyName(vk)}); }
void KeyUp(int vk) { Xdotool({"keyup", KeyName(vk)}); }
void PressKey(int vk) { Xdotool({"key", KeyName(vk)}); }

bool FocusWindowTitled(const char* title, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    std::string id = VisibleWindowTitled(title);
    if (!id.empty() && Xdotool({"windowfocus", "--sync", id})) return true;
    SleepMs(50);
  }
  return false;
}

bool WindowTitledExists(const char* title) { return !VisibleWindowTitled(title).empty(); }

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool UnderWine() { return false; }

int FaultsWhileTouching(volatile char* page, void (*touch)(volatile char* page)) {
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  g_faultPage = page;
  g_faults = 0;
  sigaction(SIGSEGV, &action, &previous);
  touch(page);
  sigaction(SIGSEGV, &previous, nullptr);
  g_faultPage = nullptr;
  return g_faults;
}

SIZE_T PageSize() { return static_cast<SIZE_T>(sysconf(_SC_PAGESIZE)); }

}  // namespace contract

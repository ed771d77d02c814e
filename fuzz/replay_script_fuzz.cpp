// Fuzz target: any bytes as a replay script. Whatever it accepts must be
// lines a replay can run as they are; whatever it refuses must say where.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_fault.h"
#include "tools/reading/replay_script.h"

namespace {

[[noreturn]] void Fault(const char* what, int line) { vf::Fault("%s (line %d)", what, line); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptLine> lines;
  std::string error;
  if (!ParseReplayScript(text, &lines, &error)) {
    if (error.empty() || !std::isdigit(static_cast<unsigned char>(error[0])) ||
        error.find(": ") == std::string::npos) {
      Fault("refused without saying where", 0);
    }
    return 0;
  }
  int previous = 0;
  for (const ScriptLine& line : lines) {
    if (line.number <= previous) Fault("lines out of order", line.number);
    if (line.count < 1 || line.count > 100000000) Fault("frame count out of range", line.number);
    if (line.dx < -1000000 || line.dx > 1000000 || line.dy < -1000000 || line.dy > 1000000) {
      Fault("mouse offset out of range", line.number);
    }
    previous = line.number;
  }
  return 0;
}

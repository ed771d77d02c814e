// How a fuzz target reports a broken promise: the text goes where the
// sanitizer's reports go (stderr itself is closed during fuzz runs, to keep
// the game's own messages out of the log), then the process aborts.
#ifndef VELLAMOR_FUZZ_FUZZ_FAULT_H
#define VELLAMOR_FUZZ_FUZZ_FAULT_H

namespace vf {

[[noreturn]] void Fault(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vf

#endif  // VELLAMOR_FUZZ_FUZZ_FAULT_H

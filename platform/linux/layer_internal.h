// What the port's service files share with each other; not part of the
// interface the game or the tests see.
#ifndef VELLAMOR_PLATFORM_LINUX_LAYER_INTERNAL_H
#define VELLAMOR_PLATFORM_LINUX_LAYER_INTERNAL_H

namespace vl {
namespace internal {

// True when a test asked this call to fail (consumes one forced failure).
bool ShouldFail(const char* name);
// Appends the call to the log tests read back.
void LogCall(const char* name);

// Each service forgets its state when the layer is reset.
void ResetSound();
void ResetFonts();

}  // namespace internal
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_LINUX_LAYER_INTERNAL_H

// Sanitized builds only: Mesa's software renderer is loaded once for the
// whole process and never unloaded. Unloaded with each last GL context, it
// leaves its one-off allocations to the leak checker with no module to name.
#include <dlfcn.h>

namespace {

__attribute__((constructor)) void KeepRendererLoaded() {
  // Failing is harmless: then the driver comes and goes as usual.
  dlopen(VELLAMOR_MESA_SWRAST, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

}  // namespace

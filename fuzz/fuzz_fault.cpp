// Reporting faults found by the fuzz targets.
#include "fuzz_fault.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace vf {

void Fault(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  __sanitizer_report_error_summary(text);
  std::abort();
}

}  // namespace vf

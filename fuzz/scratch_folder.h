// A private scratch folder for a fuzz target's files, removed when the
// process exits normally.
#ifndef VELLAMOR_FUZZ_SCRATCH_FOLDER_H
#define VELLAMOR_FUZZ_SCRATCH_FOLDER_H

#include <string>

namespace vf {

// A new folder under $TMPDIR (or /tmp); aborts when none can be made.
std::string MakeScratchFolder(const char* name);

// Writes `size` bytes to `path`, replacing it; aborts on failure.
void WriteWholeFile(const std::string& path, const unsigned char* bytes, size_t size);

}  // namespace vf

#endif  // VELLAMOR_FUZZ_SCRATCH_FOLDER_H

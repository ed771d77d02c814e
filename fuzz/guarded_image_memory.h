// Picture memory with guard bytes after every block, for targets whose
// buffers are written by libraries built without sanitizers: a write past a
// block's end changes its guard, which is checked when the block is freed.
#ifndef VELLAMOR_FUZZ_GUARDED_IMAGE_MEMORY_H
#define VELLAMOR_FUZZ_GUARDED_IMAGE_MEMORY_H

#include <cstddef>

namespace vf {

// Installs the guarded allocator as the decoders' image allocator and a
// sanitizer free hook that checks each guarded block as it is freed.
void InstallGuardedImageMemory();

// The size the decoder asked for when `block` was allocated, or 0 when it is
// not a live guarded block.
size_t GuardedBlockSize(const void* block);

// Aborts with a message when a live block's guard has been written.
void CheckGuard(const void* block);

}  // namespace vf

#endif  // VELLAMOR_FUZZ_GUARDED_IMAGE_MEMORY_H

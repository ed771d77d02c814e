// The one allocator for decoded pictures and the decoders' work buffers.
// Everything it returns is released with free(), as the texture registry does.
// Tests swap it out to reach the out-of-memory paths.
#ifndef VELLAMOR_WORLD_IMAGE_ALLOC_H
#define VELLAMOR_WORLD_IMAGE_ALLOC_H

#include <cstddef>

typedef void* (*ImageAllocator)(size_t size);

// malloc unless a test installed something else.
void* AllocImageMemory(size_t size);

// Installs `allocator` (null restores malloc) and returns the previous one.
ImageAllocator SetImageAllocator(ImageAllocator allocator);

#endif  // VELLAMOR_WORLD_IMAGE_ALLOC_H

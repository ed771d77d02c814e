// Allocation of decoded pictures.
#include "world/image_alloc.h"

#include <cstdlib>

// Routes picture allocations through one shared, replaceable pointer, where null stands for
// malloc.
static ImageAllocator s_allocator = nullptr;

void* AllocImageMemory(size_t size) {
  return s_allocator != nullptr ? s_allocator(size) : std::malloc(size);
}

ImageAllocator SetImageAllocator(ImageAllocator allocator) {
  // Reports the null default as malloc itself, so the result can be called directly or passed back
  // to restore it.
  ImageAllocator previous = s_allocator != nullptr ? s_allocator : std::malloc;
  s_allocator = allocator;
  return previous;
}

// Guarded picture memory: blocks come from malloc with a patterned tail, so
// the decoders free them with plain free() as always; the sanitizer's free
// hook sees every free and checks the tail of the blocks handed out here.
#include "guarded_image_memory.h"

#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_fault.h"
#include "world/image_alloc.h"

namespace vf {
namespace {

// Longer than any plausible overrun of a row end (a few pixels of a few
// components); libjpeg writes whole rows.
const size_t kGuardBytes = 64;

// A decode has at most a handful of live blocks; a fixed table needs no
// allocation inside the free hook.
const int kMaxBlocks = 64;
struct Block {
  const void* start;
  size_t size;  // bytes asked for, guard excluded
};
Block s_blocks[kMaxBlocks];

unsigned char GuardByte(size_t i) { return static_cast<unsigned char>(i * 131 + 7); }

int FindBlock(const void* start) {
  if (start == nullptr) return -1;
  for (int i = 0; i < kMaxBlocks; ++i) {
    if (s_blocks[i].start == start) return i;
  }
  return -1;
}

void CheckSlot(int slot) {
  const unsigned char* tail = static_cast<const unsigned char*>(s_blocks[slot].start) + s_blocks[slot].size;
  for (size_t i = 0; i < kGuardBytes; ++i) {
    if (tail[i] != GuardByte(i)) {
      Fault("image block of %zu bytes written %zu bytes past its end", s_blocks[slot].size, i + 1);
    }
  }
}

void* GuardedAlloc(size_t size) {
  if (size > SIZE_MAX - kGuardBytes) return nullptr;
  unsigned char* block = static_cast<unsigned char*>(std::malloc(size + kGuardBytes));
  if (block == nullptr) return nullptr;
  for (int i = 0; i < kMaxBlocks; ++i) {
    if (s_blocks[i].start == nullptr) {
      s_blocks[i] = {block, size};
      for (size_t g = 0; g < kGuardBytes; ++g) block[size + g] = GuardByte(g);
      return block;
    }
  }
  Fault("more than %d guarded image blocks alive at once", kMaxBlocks);
}

void OnMalloc(const volatile void*, size_t) {}

void OnFree(const volatile void* pointer) {
  const int slot = FindBlock(const_cast<const void*>(pointer));
  if (slot < 0) return;
  CheckSlot(slot);
  s_blocks[slot] = {nullptr, 0};
}

}  // namespace

void InstallGuardedImageMemory() {
  SetImageAllocator(GuardedAlloc);
  if (__sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) == 0) {
    Fault("cannot install the sanitizer's free hook");
  }
}

size_t GuardedBlockSize(const void* block) {
  const int slot = FindBlock(block);
  return slot < 0 ? 0 : s_blocks[slot].size;
}

void CheckGuard(const void* block) {
  const int slot = FindBlock(block);
  if (slot >= 0) CheckSlot(slot);
}

}  // namespace vf

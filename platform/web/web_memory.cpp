// VirtualAlloc and VirtualFree for the web backend: wasm memory has no pages
// to protect, so a reservation is a zeroed block at once.
// Implements: MEM_RESERVE, MEM_COMMIT (alone reserving too), commits inside
// a reservation keeping their contents, MEM_RELEASE of the whole block.
// Approximates: PAGE_NOACCESS is accepted but nothing faults; a reservation
// costs its memory at once, so one larger than kMaxReservation is refused
// (the triangle store then asks for half, as it does on any failure).
// Leaves out: MEM_DECOMMIT and page-level protection changes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>

#include "core/memory_calls.h"
#include "platform_calls.h"

namespace {

const SIZE_T kMaxReservation = SIZE_T(64) << 20;  // bytes
const SIZE_T kAlignment = SIZE_T(64) << 10;       // Windows' allocation granularity

std::map<char*, SIZE_T>& Blocks() {
  static std::map<char*, SIZE_T>* blocks = new std::map<char*, SIZE_T>();
  return *blocks;
}

bool InsideBlock(char* address, SIZE_T size) {
  auto it = Blocks().upper_bound(address);
  if (it == Blocks().begin()) return false;
  --it;
  return address >= it->first && size <= it->second &&
         static_cast<SIZE_T>(address - it->first) <= it->second - size;
}

}  // namespace

namespace vl {
namespace platform {

LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect) {
  switch (memory::ClassifyVirtualAlloc(address, size, allocationType, protect)) {
    case memory::AllocRequest::Refused:
      return nullptr;
    case memory::AllocRequest::CommitInside:
      return InsideBlock(static_cast<char*>(address), size) ? address : nullptr;
    case memory::AllocRequest::NewBlock:
      break;
  }
  if (size > kMaxReservation) return nullptr;
  const SIZE_T rounded = (size + kAlignment - 1) / kAlignment * kAlignment;
  char* block = static_cast<char*>(std::aligned_alloc(kAlignment, rounded));
  if (block == nullptr) return nullptr;
  std::memset(block, 0, rounded);
  Blocks()[block] = rounded;
  return block;
}

BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType) {
  if (!memory::IsWholeRelease(address, size, freeType)) return FALSE;
  auto it = Blocks().find(static_cast<char*>(address));
  if (it == Blocks().end()) return FALSE;
  std::free(it->first);
  Blocks().erase(it);
  return TRUE;
}

}  // namespace platform
}  // namespace vl

// VirtualAlloc and VirtualFree over anonymous mappings: reserving address
// space (PROT_NONE), committing pages of a reservation (mprotect), releasing
// it whole. Mappings are laid on whole 2 MiB pages the kernel can back with
// huge pages: the first write to each 4 KiB page of a fresh mapping costs a
// fault, and for a world store those faults cost more than reading the file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <map>

#include "core/memory_calls.h"
#include "core/platform_internal.h"
#include "win32_api.h"

namespace {

const SIZE_T kHugePage = SIZE_T(2) << 20;

struct Mapping {
  char* base;       // the mapping's own start, for munmap
  SIZE_T length;    // bytes, the trailing guard page included
  char* usableEnd;  // end of the pages a commit may touch
};

// Keyed by the address VirtualAlloc returned: Windows frees a whole
// reservation from that address alone, munmap needs start and length.
std::map<char*, Mapping>& Mappings() {
  static std::map<char*, Mapping>* mappings = new std::map<char*, Mapping>();
  return *mappings;
}

SIZE_T PageBytes() { return static_cast<SIZE_T>(sysconf(_SC_PAGESIZE)); }

// `size` bytes rounded up to whole huge pages, mapped inaccessible and
// aligned on their size, followed by one more page; null when out of space.
char* MapAligned(SIZE_T size, SIZE_T* region) {
  const SIZE_T page = PageBytes();
  *region = (size + kHugePage - 1) / kHugePage * kHugePage;
  if (*region < size || *region > SIZE_MAX - 2 * kHugePage) return nullptr;
  // Mapped with room to spare, then trimmed to the aligned run.
  const SIZE_T spare = *region + kHugePage + page;
  char* raw = static_cast<char*>(
      mmap(nullptr, spare, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
  if (raw == MAP_FAILED) return nullptr;
  char* base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw) + kHugePage - 1) /
                                       kHugePage * kHugePage);
  char* end = base + *region + page;
  if (base > raw) munmap(raw, static_cast<SIZE_T>(base - raw));
  if (raw + spare > end) munmap(end, static_cast<SIZE_T>(raw + spare - end));
#ifdef MADV_HUGEPAGE
  madvise(base, *region, MADV_HUGEPAGE);
#endif
  return base;
}

// The reservation holding [address, address + size), or null.
const Mapping* ReservationOf(char* address, SIZE_T size) {
  auto it = Mappings().upper_bound(address);
  if (it == Mappings().begin()) return nullptr;
  --it;
  const Mapping& mapping = it->second;
  if (address < it->first || address >= mapping.usableEnd ||
      size > static_cast<SIZE_T>(mapping.usableEnd - address)) {
    return nullptr;
  }
  return &mapping;
}

// MEM_COMMIT into an existing reservation: the pages that hold the range
// become accessible (or stay so) with their contents kept, as on Windows.
LPVOID CommitRange(char* address, SIZE_T size, DWORD protect) {
  if (size == 0 || ReservationOf(address, size) == nullptr) return nullptr;
  const SIZE_T page = PageBytes();
  char* first = reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(address) / page * page);
  char* last = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(address + size) + page - 1) /
                                       page * page);
  const int access = protect == PAGE_READWRITE ? PROT_READ | PROT_WRITE : PROT_NONE;
  if (mprotect(first, static_cast<SIZE_T>(last - first), access) != 0) return nullptr;
  return first;
}

}  // namespace

namespace vl {
namespace platform {

LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect) {
  switch (memory::ClassifyVirtualAlloc(address, size, allocationType, protect)) {
    case memory::AllocRequest::Refused:
      return nullptr;
    case memory::AllocRequest::CommitInside:
      return CommitRange(static_cast<char*>(address), size, protect);
    case memory::AllocRequest::NewBlock:
      break;
  }
  SIZE_T region = 0;
  char* base = MapAligned(size, &region);
  if (base == nullptr) return nullptr;
  if (allocationType == MEM_RESERVE) {
    // Only the pages that hold `size` bytes may be committed, as on Windows;
    // the rest of the huge-page rounding stays inaccessible.
    const SIZE_T page = PageBytes();
    Mappings()[base] = Mapping{base, region + page, base + (size + page - 1) / page * page};
    return base;
  }
  // Reserved and committed at once: the block ends against the inaccessible
  // page, so a write past its end faults at once instead of landing in the
  // rounding slack (blocks keep the 64-byte alignment of anything sized in
  // whole cache lines).
  char* block = base + (region - size) / 64 * 64;
  if (protect == PAGE_READWRITE && mprotect(base, region, PROT_READ | PROT_WRITE) != 0) {
    munmap(base, region + PageBytes());
    return nullptr;
  }
  Mappings()[block] = Mapping{base, region + PageBytes(), base + region};
  return block;
}

BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType) {
  if (!memory::IsWholeRelease(address, size, freeType)) return FALSE;
  auto it = Mappings().find(static_cast<char*>(address));
  if (it == Mappings().end()) return FALSE;
  munmap(it->second.base, it->second.length);
  Mappings().erase(it);
  return TRUE;
}

}  // namespace platform
}  // namespace vl

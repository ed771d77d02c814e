// VirtualAlloc and VirtualFree over anonymous mappings backed by transparent
// huge pages. The first write to each 4 KiB page of a fresh mapping costs a
// page fault, and for a world store those faults cost more than reading the
// world file; whole 2 MiB pages cost one fault each.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <map>

#include "layer_internal.h"
#include "win32_api.h"

namespace {

const SIZE_T kHugePage = SIZE_T(2) << 20;

struct Mapping {
  char* base;
  SIZE_T length;
};

// Windows frees a whole reservation from its address alone; munmap needs
// the mapping's own start and length.
std::map<void*, Mapping>& Mappings() {
  static std::map<void*, Mapping>* mappings = new std::map<void*, Mapping>();
  return *mappings;
}

}  // namespace

LPVOID VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType, DWORD protect) {
  vl::internal::LogCall("VirtualAlloc");
  if (vl::internal::ShouldFail("VirtualAlloc")) return nullptr;
  // Only what the game asks for: fresh read-write pages, reserved and
  // committed at once, anywhere.
  if (address != nullptr || size == 0 || (allocationType & MEM_COMMIT) == 0 ||
      protect != PAGE_READWRITE) {
    return nullptr;
  }
  const SIZE_T page = static_cast<SIZE_T>(sysconf(_SC_PAGESIZE));
  const SIZE_T region = (size + kHugePage - 1) / kHugePage * kHugePage;
  if (region < size || region > SIZE_MAX - 2 * kHugePage) return nullptr;
  // Mapped with room to spare, then trimmed to a run of whole huge pages
  // aligned on their size, which is what the kernel can back with them.
  const SIZE_T spare = region + kHugePage + page;
  char* raw = static_cast<char*>(
      mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  if (raw == MAP_FAILED) return nullptr;
  char* base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(raw) + kHugePage - 1) /
                                       kHugePage * kHugePage);
  char* end = base + region + page;
  if (base > raw) munmap(raw, static_cast<SIZE_T>(base - raw));
  if (raw + spare > end) munmap(end, static_cast<SIZE_T>(raw + spare - end));
#ifdef MADV_HUGEPAGE
  madvise(base, region, MADV_HUGEPAGE);
#endif
  // The block ends against an inaccessible page, so a write past its end
  // faults at once instead of landing in the rounding slack (blocks keep the
  // 64-byte alignment of anything sized in whole cache lines).
  mprotect(base + region, page, PROT_NONE);
  char* block = base + (region - size) / 64 * 64;
  Mappings()[block] = Mapping{base, region + page};
  return block;
}

BOOL VirtualFree(LPVOID address, SIZE_T size, DWORD freeType) {
  vl::internal::LogCall("VirtualFree");
  if (address == nullptr || size != 0 || freeType != MEM_RELEASE) return FALSE;
  auto it = Mappings().find(address);
  if (it == Mappings().end()) return FALSE;
  munmap(it->second.base, it->second.length);
  Mappings().erase(it);
  return TRUE;
}

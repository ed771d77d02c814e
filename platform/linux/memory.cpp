// VirtualAlloc and VirtualFree over anonymous mappings. A large block asks
// for transparent huge pages: the first write to each 4 KiB page of a fresh
// mapping costs a page fault, and for a world store of tens of megabytes
// those faults cost more than reading the world file.
#include <sys/mman.h>
#include <unistd.h>

#include <map>

#include "layer_internal.h"
#include "win32_api.h"

namespace {

const SIZE_T kHugePage = SIZE_T(2) << 20;

struct Mapping {
  void* base;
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
  const SIZE_T pages = (size + page - 1) / page * page;
  if (pages < size || pages + page < pages) return nullptr;
  char* base = static_cast<char*>(
      mmap(nullptr, pages + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  if (base == MAP_FAILED) return nullptr;
  // The block ends against an inaccessible page, so a write past its end
  // faults at once instead of landing in the rounding slack (blocks keep the
  // 64-byte alignment of anything sized in whole cache lines).
  mprotect(base + pages, page, PROT_NONE);
#ifdef MADV_HUGEPAGE
  if (size >= kHugePage) madvise(base, pages, MADV_HUGEPAGE);
#endif
  char* block = base + (pages - size) / 64 * 64;
  Mappings()[block] = Mapping{base, pages + page};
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

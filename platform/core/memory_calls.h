// Windows' rules for the VirtualAlloc and VirtualFree calls the port takes,
// with no OS call: which requests are refused, which commit inside a block
// already reserved, and which make a new block. Each OS family's memory file
// does the rest.
#ifndef VELLAMOR_PLATFORM_MEMORY_CALLS_H
#define VELLAMOR_PLATFORM_MEMORY_CALLS_H

#include "win32_api.h"

namespace vl {
namespace memory {

enum class AllocRequest {
  Refused,       // null for the caller
  CommitInside,  // MEM_COMMIT at an address: pages of a reservation
  NewBlock,      // no address: MEM_RESERVE, MEM_COMMIT or both
};

// PAGE_READWRITE and PAGE_NOACCESS only; with no address, MEM_COMMIT alone
// reserves too, as on Windows. Inline: the OS families' memory files link
// before the core.
inline AllocRequest ClassifyVirtualAlloc(LPVOID address, SIZE_T size, DWORD allocationType,
                                         DWORD protect) {
  if (size == 0 || (protect != PAGE_READWRITE && protect != PAGE_NOACCESS)) return AllocRequest::Refused;
  if (allocationType == MEM_COMMIT && address != nullptr) return AllocRequest::CommitInside;
  if (address != nullptr || allocationType == 0 || (allocationType & ~(MEM_COMMIT | MEM_RESERVE)) != 0) {
    return AllocRequest::Refused;
  }
  return AllocRequest::NewBlock;
}

// MEM_RELEASE of a whole block by its address, with size 0: the only
// VirtualFree the port takes.
inline bool IsWholeRelease(LPVOID address, SIZE_T size, DWORD freeType) {
  return address != nullptr && size == 0 && freeType == MEM_RELEASE;
}

}  // namespace memory
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_MEMORY_CALLS_H

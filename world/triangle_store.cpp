// Reserving, committing and releasing the triangle store with VirtualAlloc,
// the same calls on Windows and in the Linux port.
#include "world/triangle_store.h"

#include "win32_api.h"

namespace {

// Windows' allocation granularity, a whole number of pages on every system:
// the block's end lies on it, so the guard page starts right after the last
// triangle whatever the page size.
const size_t kGranule = size_t(64) << 10;

// Committed in steps of one large page, so a big world costs few calls and
// the port can back each step with one huge page.
const size_t kCommitStep = size_t(2) << 20;

size_t RoundUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// Bytes from the reservation's start to the block's end.
size_t BlockEnd(const TriangleStore& store) {
  return RoundUp(sizeof(Triangle) * static_cast<size_t>(store.capacity), kGranule);
}

bool TryReserve(TriangleStore* store, int32_t capacity) {
  const size_t bytes = sizeof(Triangle) * static_cast<size_t>(capacity);
  const size_t end = RoundUp(bytes, kGranule);
  char* reservation = static_cast<char*>(VirtualAlloc(NULL, end + kGranule, MEM_RESERVE, PAGE_NOACCESS));
  if (reservation == nullptr) return false;
  // The page after the last triangle is committed inaccessible, so a write
  // past the block faults at once.
  if (VirtualAlloc(reservation + end, 1, MEM_COMMIT, PAGE_NOACCESS) == nullptr) {
    VirtualFree(reservation, 0, MEM_RELEASE);
    return false;
  }
  store->reservation = reservation;
  store->triangles = reinterpret_cast<Triangle*>(reservation + (end - bytes));
  store->capacity = capacity;
  store->committedBytes = 0;
  return true;
}

}  // namespace

bool ReserveStore(TriangleStore* store, int32_t capacity) {
  ReleaseStore(store);
  for (; capacity > 0; capacity /= 2) {
    if (TryReserve(store, capacity)) return true;
  }
  return false;
}

bool CommitStore(TriangleStore* store, int32_t count) {
  if (count < 0 || count > store->capacity) return false;
  const size_t end = BlockEnd(*store);
  const size_t needed = end - sizeof(Triangle) * static_cast<size_t>(store->capacity - count);
  if (needed <= store->committedBytes) return true;
  size_t step = RoundUp(needed, kCommitStep);
  if (step > end) step = end;
  if (VirtualAlloc(store->reservation + store->committedBytes, step - store->committedBytes, MEM_COMMIT,
                   PAGE_READWRITE) == nullptr) {
    return false;
  }
  store->committedBytes = step;
  return true;
}

void ReleaseStore(TriangleStore* store) {
  if (store->reservation != nullptr) VirtualFree(store->reservation, 0, MEM_RELEASE);
  *store = TriangleStore();
}

// VirtualAlloc and VirtualFree as the triangle store uses them: a range
// reserved whole, committed in pieces as it fills, zero until written, with
// every page not committed faulting, and released from its base alone.
#include <cstdint>

#include "contract.h"
#include "driver.h"
#include "win32_api.h"

namespace {

void Write(volatile char* page) { page[0] = 42; }

bool AllZero(const volatile char* p, SIZE_T n) {
  for (SIZE_T i = 0; i < n; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

bool PageAligned(const void* p) {
  return reinterpret_cast<uintptr_t>(p) % contract::PageSize() == 0;
}

}  // namespace

CONTRACT_CASE(ReserveAndCommitAtOnceGivesZeroedWritablePages) {
  const SIZE_T size = 3 * contract::PageSize() + 100;
  volatile char* block = static_cast<volatile char*>(
      VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_TRUE(block != nullptr);
  EXPECT_TRUE(AllZero(block, size));
  block[0] = 1;
  block[size - 1] = 2;
  EXPECT_EQ(block[0] + block[size - 1], 3);
  EXPECT_EQ(VirtualFree(const_cast<char*>(block), 0, MEM_RELEASE), BOOL(TRUE));
}

// A reserved page faults until it is committed; committing a piece inside
// the range gives back that piece's first page, zeroed; committing it again
// keeps what was written; the page after a committed piece still faults.
CONTRACT_CASE(ReservedPagesFaultUntilCommitted) {
  const SIZE_T page = contract::PageSize();
  char* base = static_cast<char*>(VirtualAlloc(nullptr, 16 * page, MEM_RESERVE, PAGE_READWRITE));
  ASSERT_TRUE(base != nullptr);
  EXPECT_TRUE(PageAligned(base));

  char* piece = static_cast<char*>(
      VirtualAlloc(base + 3 * page + 10, 2 * page - 10, MEM_COMMIT, PAGE_READWRITE));
  EXPECT_TRUE(piece == base + 3 * page);
  ASSERT_TRUE(piece != nullptr);
  EXPECT_TRUE(AllZero(piece, 2 * page));
  piece[0] = 7;
  piece[2 * page - 1] = 8;
  EXPECT_TRUE(VirtualAlloc(piece, page, MEM_COMMIT, PAGE_READWRITE) == piece);
  EXPECT_EQ(piece[0] + piece[2 * page - 1], 15);

  // The guard after the committed piece, and a page before it.
  EXPECT_EQ(contract::FaultsWhileTouching(piece + 2 * page, Write), 1);
  EXPECT_EQ(contract::FaultsWhileTouching(base, Write), 1);
  // Committed by the fault above: no second fault.
  EXPECT_EQ(contract::FaultsWhileTouching(base, Write), 0);
  EXPECT_EQ(base[0], 42);
  EXPECT_EQ(VirtualFree(base, 0, MEM_RELEASE), BOOL(TRUE));
}

// Commits outside any reservation, or running past its end, are refused.
CONTRACT_CASE(CommitsOutsideTheReservationAreRefused) {
  const SIZE_T page = contract::PageSize();
  char* base = static_cast<char*>(VirtualAlloc(nullptr, 4 * page, MEM_RESERVE, PAGE_READWRITE));
  ASSERT_TRUE(base != nullptr);
  EXPECT_TRUE(VirtualAlloc(base + 3 * page, 2 * page, MEM_COMMIT, PAGE_READWRITE) == nullptr);
  EXPECT_EQ(VirtualFree(base, 0, MEM_RELEASE), BOOL(TRUE));
  EXPECT_TRUE(VirtualAlloc(base, page, MEM_COMMIT, PAGE_READWRITE) == nullptr);
  EXPECT_TRUE(VirtualAlloc(nullptr, 0, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE) == nullptr);
}

// A block is released whole, from its base, with size 0, and only once.
CONTRACT_CASE(ABlockIsReleasedWholeFromItsBaseOnce) {
  const SIZE_T page = contract::PageSize();
  char* base =
      static_cast<char*>(VirtualAlloc(nullptr, 4 * page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  ASSERT_TRUE(base != nullptr);
  EXPECT_EQ(VirtualFree(base + page, 0, MEM_RELEASE), BOOL(FALSE));
  EXPECT_EQ(VirtualFree(base, page, MEM_RELEASE), BOOL(FALSE));
  EXPECT_EQ(VirtualFree(base, 0, MEM_RELEASE), BOOL(TRUE));
  EXPECT_EQ(VirtualFree(base, 0, MEM_RELEASE), BOOL(FALSE));
}

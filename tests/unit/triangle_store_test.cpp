// The triangle store: one block reserved up front, writable only as far as
// it has been committed, ending against an inaccessible page.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/test_controls.h"
#include "world/triangle_store.h"

namespace {

// Commits `count` triangles, writes them, and leaves the store to the test.
void FillFirst(TriangleStore* store, int32_t count) {
  ASSERT_TRUE(CommitStore(store, count));
  for (int32_t i = 0; i < count; ++i) store->triangles[i].texture = i;
}

TEST(TriangleStore, CommittedTrianglesAreZeroAndWritableUpToTheCapacity) {
  const int32_t capacities[] = {1, 1000, 32768, 40000, 1000000};
  for (int32_t capacity : capacities) {
    SCOPED_TRACE(capacity);
    TriangleStore store;
    ASSERT_TRUE(ReserveStore(&store, capacity));
    EXPECT_EQ(store.capacity, capacity);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(store.triangles) % 64, 0u);
    // Committed in several steps, each keeping what the last one held.
    int32_t previous = 0;
    for (int32_t count : {1, capacity / 2, capacity}) {
      if (count <= previous) continue;
      previous = count;
      ASSERT_TRUE(CommitStore(&store, count));
      EXPECT_EQ(store.triangles[count - 1].texture, 0);
      EXPECT_EQ(store.triangles[count - 1].vertex[2].v, 0.0f);
      store.triangles[count - 1].texture = count;
    }
    EXPECT_EQ(store.triangles[0].texture, 1);
    EXPECT_EQ(store.triangles[capacity - 1].texture, capacity);
    EXPECT_FALSE(CommitStore(&store, capacity + 1));
    EXPECT_FALSE(CommitStore(&store, -1));
    ReleaseStore(&store);
    EXPECT_EQ(store.triangles, nullptr);
    EXPECT_EQ(store.capacity, 0);
  }
}

// Past the block, and beyond what was committed, every write faults: the
// pages a world does not use are never handed out.
TEST(TriangleStore, WritesPastTheBlockOrTheCommittedTrianglesFault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TriangleStore store;
        ReserveStore(&store, 1000);
        FillFirst(&store, 1000);
        reinterpret_cast<volatile char*>(store.triangles + 1000)[0] = 1;
      },
      "");
  EXPECT_DEATH(
      {
        TriangleStore store;
        ReserveStore(&store, 1000000);
        FillFirst(&store, 10);
        store.triangles[500000].texture = 1;
      },
      "");
}

TEST(TriangleStore, RefusedReservationsShrinkUntilOneIsGranted) {
  vl::ResetPlatform();
  TriangleStore store;
  vl::FailCall(vl::CallId::VirtualAlloc, 2);
  ASSERT_TRUE(ReserveStore(&store, 1000));
  EXPECT_EQ(store.capacity, 250);
  FillFirst(&store, 250);
  EXPECT_FALSE(CommitStore(&store, 251));

  // Every reservation refused: an empty store, nothing to commit into.
  vl::FailCall(vl::CallId::VirtualAlloc);
  EXPECT_FALSE(ReserveStore(&store, 1000));
  EXPECT_EQ(store.triangles, nullptr);
  EXPECT_EQ(store.capacity, 0);
  EXPECT_FALSE(CommitStore(&store, 1));
  EXPECT_TRUE(CommitStore(&store, 0));
  vl::ResetPlatform();
}

}  // namespace

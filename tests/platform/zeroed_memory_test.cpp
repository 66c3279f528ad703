/*
 * Checks arrays whose elements begin as zero bytes, and the page-mapping functions meant for large
 * blocks. Sizes are chosen around the switch from ordinary to mapped memory, and contents are
 * compared with a plain vector. Clearing must bring zeros back without changing the size or
 * disturbing a copy.
 */
#include "platform/zeroed_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Record {
  uint16_t picture = 0;
  int32_t object = 0;
};

}  // namespace

TEST(ZeroedMemoryTest, ArraysStartZeroAndClearBackToZero) {
  // Sizes below, at and above the size from which blocks are mapped.
  for (size_t count : {size_t{1}, size_t{7}, kZeroedMappedFrom / 2 - 1, kZeroedMappedFrom / 2,
                       kZeroedMappedFrom / 2 + 3, size_t{300000}}) {
    // Elements take two bytes, so the threshold in bytes is halved to get a count of elements.
    ZeroedArray<uint16_t> a(count);
    ASSERT_EQ(a.size(), count);
    ASSERT_NE(a.data(), nullptr);
    EXPECT_TRUE(AllZeroBytes(a.data(), count * 2)) << count;
    std::vector<uint16_t> want(count, 0);
    // First, middle and last element are set; with a count of 1 the three are the same one. The
    // cast wraps for large counts, but the values used stay nonzero: 300000 becomes 37856.
    for (size_t i : {size_t{0}, count / 2, count - 1}) a[i] = want[i] = static_cast<uint16_t>(i + 1);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), want.begin(), want.end())) << count;
    // Copied before Clear, so the last comparison proves that the copy has memory of its own.
    const ZeroedArray<uint16_t> copy = a;
    a.Clear();
    EXPECT_EQ(a.size(), count);
    EXPECT_TRUE(AllZeroBytes(a.data(), count * 2)) << count;
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), want.begin(), want.end())) << count;
  }
}

TEST(ZeroedMemoryTest, EmptyMovedAndAssignedArrays) {
  ZeroedArray<Record> empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.begin(), empty.end());
  // Clearing an array without elements has to be allowed.
  empty.Clear();

  ZeroedArray<Record> a(50000);
  a[49999].object = -5;
  ZeroedArray<Record> b = std::move(a);
  // A moved-from array is required to be empty here, not merely valid.
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(b.size(), 50000u);
  EXPECT_EQ(b[49999].object, -5);
  EXPECT_EQ(b[0].picture, 0);
  // Assignment replaces the elements; the old block is freed.
  b = ZeroedArray<Record>(3);
  EXPECT_EQ(b.size(), 3u);
  EXPECT_EQ(b[2].object, 0);
  // Zero bytes are what a value-made record holds.
  alignas(Record) unsigned char made[sizeof(Record)] = {};
  // Building a Record over zeroed bytes must leave them zero. If a member got a nonzero default,
  // zeroed memory would no longer equal a properly made Record, and this check would fail.
  new (made) Record{};
  EXPECT_TRUE(AllZeroBytes(made, sizeof made));
}

TEST(ZeroedMemoryTest, MappedBlocksStartZeroAndClearBackToZero) {
  // The mapped form directly, as sanitizer builds do not take it themselves.
  for (size_t bytes : {size_t{1}, size_t{4096}, size_t{4097}, size_t{70000}}) {
    auto* p = static_cast<unsigned char*>(zeroed_memory::Map(bytes));
    // A mapped block starts on a page boundary whatever size was asked for, even for 1 byte or
    // 4097.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % kZeroedPageBytes, 0u) << bytes;
    EXPECT_TRUE(AllZeroBytes(p, bytes)) << bytes;
    p[0] = 9;
    // For a size of 1 this is the same byte as p[0], which then ends up as 8.
    p[bytes - 1] = 8;
    EXPECT_FALSE(AllZeroBytes(p, bytes)) << bytes;
    zeroed_memory::ClearMapped(p, bytes);
    EXPECT_TRUE(AllZeroBytes(p, bytes)) << bytes;
    // Clearing must leave the block writable, not just readable as zeros.
    p[bytes / 2] = 7;
    EXPECT_EQ(p[bytes / 2], 7) << bytes;
    // Unmap is given the same size as Map.
    zeroed_memory::Unmap(p, bytes);
  }
}

TEST(ZeroedMemoryTest, AllZeroBytesLooksAtEveryByte) {
  // A length of 37 is no multiple of 8, so a scan that works in words also has a tail to get
  // right.
  std::vector<unsigned char> bytes(37, 0);
  EXPECT_TRUE(AllZeroBytes(bytes.data(), 0));
  EXPECT_TRUE(AllZeroBytes(bytes.data(), bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = 0x80;
    EXPECT_FALSE(AllZeroBytes(bytes.data(), bytes.size())) << i;
    // The range stops just before the byte that was set, so it must still count as zero; for i = 0
    // it is empty.
    EXPECT_EQ(AllZeroBytes(bytes.data(), i), true) << i;
    bytes[i] = 0;
  }
}

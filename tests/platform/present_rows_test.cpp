/*
 * Checks that each form of the row update this processor can run gives the same copied row, 32-bit
 * pixels and changed span as the plain form. The form is picked through the global PresentRows,
 * which Update sets before a call and PathReset puts back when a test ends. The colour test first
 * checks ConvertRowTo32 against a formula, then uses its output as the reference for every form.
 */
#include "platform/present_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kW = kPresentRowPixels;

// A destructor also runs when a failed ASSERT leaves the test early, so later tests don't inherit
// a forced form.
struct PathReset {
  ~PathReset() { PresentRows = BestPresentRows(); }
};

// The forms this processor runs.
std::vector<PresentRowPath> Paths() {
  // Relies on the enum running from Plain through Sse2 to Avx2, so a better form implies the
  // lesser ones.
  std::vector<PresentRowPath> paths = {PresentRowPath::Plain};
  if (BestPresentRows() >= PresentRowPath::Sse2) paths.push_back(PresentRowPath::Sse2);
  if (BestPresentRows() >= PresentRowPath::Avx2) paths.push_back(PresentRowPath::Avx2);
  return paths;
}

struct RowResult {
  std::vector<uint16_t> shown;
  std::vector<uint32_t> out;
  int first = 0, last = 0;
  bool operator==(const RowResult&) const = default;
};

RowResult Update(PresentRowPath path, const std::vector<uint16_t>& src, std::vector<uint16_t> shown, bool convert) {
  PresentRows = path;
  // The filler value makes pixels that the update left alone visible in the comparison, so forms
  // must agree on what they skip as well. shown is the caller's copy, taken by value.
  RowResult r{std::move(shown), std::vector<uint32_t>(kW, 0x12345678u)};
  const PresentSpan span = UpdatePresentRow(src.data(), r.shown.data(), convert ? r.out.data() : nullptr);
  // Empty spans are reduced to 0, 0, so forms need not agree on the numbers inside an empty span.
  r.first = span.Empty() ? 0 : span.first;
  r.last = span.Empty() ? 0 : span.last;
  return r;
}

}  // namespace

TEST(PresentRowsTest, EveryFormWritesTheChangedGroupsAlike) {
  PathReset reset;
  // The fixed seed repeats the same rows in every run, so a failing round can be reproduced.
  std::mt19937 random(7);
  const auto any = [&] { return static_cast<uint16_t>(random()); };
  std::vector<uint16_t> base(kW);
  for (auto& p : base) p = any();
  struct Case {
    std::string name;
    std::vector<int> changed;  // columns that differ; -1: every column
  } cases[] = {
      {"same row", {}},
      {"first pixel", {0}},
      {"last pixel", {kW - 1}},
      {"both ends of a group", {16, 31}},
      {"groups apart", {5, 200, 201, 640}},
      {"every pixel", {-1}},
  };
  for (const auto& c : cases) {
    std::vector<uint16_t> src = base;
    for (int x : c.changed) {
      if (x < 0) {
        for (auto& p : src) p = static_cast<uint16_t>(p ^ 0x8001);
      } else {
        // Adding 1 changes the pixel for any value, as 65535 wraps to 0.
        src[x] = static_cast<uint16_t>(src[x] + 1);
      }
    }
    for (bool convert : {true, false}) {
      const RowResult plain = Update(PresentRowPath::Plain, src, base, convert);
      EXPECT_EQ(plain.shown, src) << c.name;
      for (PresentRowPath path : Paths())
        EXPECT_EQ(Update(path, src, base, convert), plain) << c.name << " form " << static_cast<int>(path);
    }
  }
  // Random rows with random changes, the spans and rows compared whole.
  for (int round = 0; round < 200; ++round) {
    std::vector<uint16_t> shown(kW), src(kW);
    for (int x = 0; x < kW; ++x) {
      shown[x] = any();
      // About one column in eight is drawn anew, which mixes changed and unchanged stretches.
      src[x] = random() % 8 == 0 ? any() : shown[x];
    }
    const RowResult plain = Update(PresentRowPath::Plain, src, shown, true);
    for (PresentRowPath path : Paths()) EXPECT_EQ(Update(path, src, shown, true), plain) << round;
  }
}

TEST(PresentRowsTest, ColoursAreWidenedWithTheirTopBitsRepeated) {
  // Every colour, through the groups and through the plain conversion.
  PathReset reset;
  std::vector<uint16_t> all(65536);
  for (int i = 0; i < 65536; ++i) all[i] = static_cast<uint16_t>(i);
  std::vector<uint32_t> out(65536);
  ConvertRowTo32(all.data(), out.data(), 65536);
  // 65535 is 255 * 257, so this step samples 256 colours, black and white included.
  for (int i = 0; i < 65536; i += 257) {
    const uint32_t r = i >> 11, g = (i >> 5) & 63, b = i & 31;
    // For i = 0x8080, r is 16, g is 4 and b is 0. Red becomes 128 | 4 = 0x84 and green 16 | 0 =
    // 0x10, giving 0xFF841000. Repeating the top bits lets full 31 or 63 reach 255.
    ASSERT_EQ(out[i], 0xFF000000u | (r << 19 | r >> 2 << 16) | (g << 10 | g >> 4 << 8) | (b << 3 | b >> 2)) << i;
  }
  for (PresentRowPath path : Paths()) {
    PresentRows = path;
    for (int start = 0; start < 65536; start += kW) {
      std::vector<uint16_t> src(kW), shown(kW);
      for (int x = 0; x < kW; ++x) {
        src[x] = static_cast<uint16_t>(start + x);
        // The complement differs from src in every pixel, so no group is skipped as unchanged.
        shown[x] = static_cast<uint16_t>(~src[x]);
      }
      std::vector<uint32_t> row(kW);
      UpdatePresentRow(src.data(), shown.data(), row.data());
      for (int x = 0; x < kW && start + x < 65536; ++x)
        ASSERT_EQ(row[x], out[start + x]) << start + x << " form " << static_cast<int>(path);
    }
  }
}

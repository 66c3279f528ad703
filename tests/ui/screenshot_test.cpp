// The screenshot file: its free number, the 24-bit picture of the frame with
// the parity marks in the lowest colour bits, and the game master's folder
// name made safe.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "support/temp_dir.h"
#include "ui/screenshot.h"

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& p) { std::ofstream(p) << "taken"; }

TEST(ScreenshotFile, TheFirstFreeNumberFromTenThousandAndOne) {
  TempDir dir;
  EXPECT_EQ(FreeScreenshotNumber(dir.path(), "bmp"), 10001);
  Touch(dir.path() / "bmp10001.bmp");
  Touch(dir.path() / "bmp10003.bmp");
  EXPECT_EQ(FreeScreenshotNumber(dir.path(), "bmp"), 10002) << "a gap is used";
  Touch(dir.path() / "bmp10002.bmp");
  EXPECT_EQ(FreeScreenshotNumber(dir.path(), "bmp"), 10004);
  // Another prefix (a game master's battle folder) counts its own files.
  EXPECT_EQ(FreeScreenshotNumber(dir.path(), "12-15-x-7_"), 10001);
  // A companion record alone does not take the number.
  Touch(dir.path() / "bmp10004.psf");
  EXPECT_EQ(FreeScreenshotNumber(dir.path(), "bmp"), 10004);
}

uint32_t Le(const std::string& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

// A 3x2 frame: the file is bottom-up with rows padded to 4 bytes, each
// colour widened from RGB565 and its lowest bit set on the pixels whose
// x + y is odd.
TEST(ScreenshotFile, TheBitmapHoldsTheFrameBottomUpWithItsMarks) {
  TempDir dir;
  Surface frame(3, 2);
  const uint16_t pixels[2][3] = {{0xF800, 0x07E0, 0x001F}, {0xFFFF, 0x0000, 0x8410}};
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) frame.SetPixel(x, y, pixels[y][x]);
  const fs::path file = dir.path() / "bmp10001.bmp";
  ASSERT_TRUE(WriteScreenshotBmp(frame, file));
  std::ifstream in(file, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const uint32_t rowBytes = 12;  // 9 bytes padded to 12
  ASSERT_EQ(b.size(), 54u + 2 * rowBytes);
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(Le(b, 2, 4), b.size());
  EXPECT_EQ(Le(b, 10, 4), 54u);
  EXPECT_EQ(Le(b, 18, 4), 3u);
  EXPECT_EQ(Le(b, 22, 4), 2u);
  EXPECT_EQ(Le(b, 28, 2), 24u);
  EXPECT_EQ(Le(b, 30, 4), 0u) << "uncompressed";
  // Expected blue, green, red of each pixel before the mark.
  const uint8_t colours[2][3][3] = {{{0, 0, 255}, {0, 255, 0}, {255, 0, 0}},
                                    {{255, 255, 255}, {0, 0, 0}, {132, 130, 132}}};
  for (int32_t y = 0; y < 2; ++y) {
    const size_t row = 54 + static_cast<size_t>(1 - y) * rowBytes;  // bottom-up
    for (int32_t x = 0; x < 3; ++x) {
      const uint8_t bit = static_cast<uint8_t>((x + y) & 1);
      for (int c = 0; c < 3; ++c) {
        const auto got = static_cast<uint8_t>(b[row + static_cast<size_t>(x * 3 + c)]);
        EXPECT_EQ(got, static_cast<uint8_t>((colours[y][x][c] & 0xFE) | bit)) << x << "," << y << " byte " << c;
      }
      const size_t at = row + static_cast<size_t>(x * 3);
      EXPECT_TRUE(ScreenshotMarked(x, y, static_cast<uint8_t>(b[at]), static_cast<uint8_t>(b[at + 1]),
                                   static_cast<uint8_t>(b[at + 2])));
    }
    EXPECT_EQ(b.substr(row + 9, 3), std::string(3, '\0')) << "row padding";
  }
  // A folder that does not exist cannot take the file.
  EXPECT_FALSE(WriteScreenshotBmp(frame, dir.path() / "missing" / "bmp10001.bmp"));
}

TEST(ScreenshotFile, TheGameMastersFolderNameKeepsOnlySafeCharacters) {
  const struct {
    std::string text, name;
  } cases[] = {
      {"12-15-PXQ_PKServer-77", "12-15-PXQ_PKServer-77"},
      {"1-2-../../etc-3", "1-2-etc-3"},
      {"3-4-a b/c\\d:e-5", "3-4-abcde-5"},
      {"5-6-\xd6\xf7\xb7\xfe-9", "5-6--9"},  // a server name in GBK
      {"..", "shots"},
      {"", "shots"},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeFolderName(c.text), c.name) << c.text;
}

}  // namespace

/*
 * Checks the opening of JPEG pictures from memory or from an archive and the decoding of
 * rectangles into rows padded to four bytes. The pictures are encoded on the spot, with a flat
 * left half and a flat right half, so the expected colour of a pixel follows from its column.
 * Opening reads the header and sets Opened, Width, Height and Channels; DecodeRect then fills the
 * caller's buffer. The buffers are often prefilled with 0xCC, which tells bytes written as black
 * from bytes left alone.
 */
#include "res/ijl_jpgtobmp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mrg_writer.h"
#include "pictures.h"
#include "platform/errors.h"
#include "platform/show_message.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"

namespace {

using databuilder::EncodeJpeg;

// A w x h picture: the left half one flat colour, the right half another.
constexpr uint8_t kLeft[3] = {200, 40, 10};   // blue, green, red
// Each channel differs from kLeft by at least 140, so the small tolerance in Near cannot take one
// half for the other.
constexpr uint8_t kRight[3] = {20, 180, 240};

// Rows are packed without padding. With three components a pixel takes the colour of its half;
// with another count, all its bytes are 50 on the left and 210 on the right.
std::vector<uint8_t> TwoHalves(int w, int h, int components = 3) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * components);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = px.data() + (static_cast<size_t>(y) * w + x) * components;
      const uint8_t* c = x < w / 2 ? kLeft : kRight;
      for (int i = 0; i < components; ++i) p[i] = components == 3 ? c[i] : (x < w / 2 ? 50 : 210);
    }
  }
  return px;
}

std::vector<uint8_t> Jpeg(int w, int h, int components = 3, bool progressive = false) {
  return EncodeJpeg(w, h, components, TwoHalves(w, h, components), 95, progressive);
}

// JPEG is lossy, so each byte may differ by up to 4 from the colour that was encoded.
bool Near(const uint8_t* got, const uint8_t* want, int n) {
  for (int i = 0; i < n; ++i) {
    if (std::abs(got[i] - want[i]) > 4) return false;
  }
  return true;
}

// A progressive JPEG whose second scan names a component the frame lacks:
// the header reads, the decoding fails.
std::vector<uint8_t> BrokenInSecondScan() {
  std::vector<uint8_t> j = Jpeg(32, 32, 3, true);
  int seen = 0;
  // FF DA opens a scan header: two length bytes follow at i + 2, the component count at i + 4 and
  // the first selector at i + 5. The loop bound keeps that last byte inside the vector.
  for (size_t i = 0; i + 5 < j.size(); ++i) {
    if (j[i] == 0xFF && j[i + 1] == 0xDA && ++seen == 2) {
      j[i + 5] = 0x77;  // first component selector of the scan
      return j;
    }
  }
  ADD_FAILURE() << "no second scan";
  return j;
}

TEST(JpgToBmpTest, FullScreenPictureGivesUnpaddedRows) {
  TIJL_JpgToBmp jpg;
  const auto bytes = Jpeg(800, 600);
  jpg.OpenBytes(bytes.data(), bytes.size());
  ASSERT_TRUE(jpg.Opened);
  EXPECT_EQ(jpg.Width, 800);
  EXPECT_EQ(jpg.Height, 600);
  EXPECT_EQ(jpg.Channels, 3);
  // 800 pixels of 3 bytes make 2400, already a multiple of four, so no padding is added and pixel
  // (x, y) starts at y * 2400 + x * 3.
  EXPECT_EQ(jpg.RowBytes(800), 2400u);
  std::vector<uint8_t> out(600 * 2400);
  jpg.DecodeRect(out.data(), out.size(), 0, 0, 800, 600);
  EXPECT_TRUE(Near(&out[0], kLeft, 3));
  EXPECT_TRUE(Near(&out[599 * 2400 + 799 * 3], kRight, 3));
  EXPECT_TRUE(Near(&out[300 * 2400 + 390 * 3], kLeft, 3));
  EXPECT_TRUE(Near(&out[300 * 2400 + 410 * 3], kRight, 3));
}

TEST(JpgToBmpTest, RowsArePaddedToFourBytes) {
  struct Case {
    int channels;
    int width;
    size_t rowBytes;
  } cases[] = {{3, 1, 4}, {3, 2, 8}, {3, 4, 12}, {1, 1, 4}, {1, 3, 4}, {1, 5, 8}};
  for (const auto& c : cases) {
    TIJL_JpgToBmp jpg;
    const auto bytes = Jpeg(64, 16, c.channels);
    jpg.OpenBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(jpg.Opened);
    EXPECT_EQ(jpg.Channels, c.channels);
    // The byte count of a row is rounded up to a multiple of four: 2 pixels of 3 bytes give 6,
    // stored as 8, and 5 grey pixels are stored as 8 too. The ASSERT matters because the buffer
    // below is sized from the expected value.
    ASSERT_EQ(jpg.RowBytes(c.width), c.rowBytes);
    std::vector<uint8_t> out(c.rowBytes * 2, 0xCC);
    // The right and bottom edges are exclusive, so 3 to 5 means two rows. Column 40 lies right of
    // the middle at 32, which puts every decoded pixel in the right half.
    jpg.DecodeRect(out.data(), out.size(), 40, 3, 40 + c.width, 5);
    for (int row = 0; row < 2; ++row) {
      const uint8_t* r = out.data() + row * c.rowBytes;
      if (c.channels == 3) {
        EXPECT_TRUE(Near(r, kRight, 3));
      } else {
        EXPECT_NEAR(r[0], 210, 4);
      }
      for (size_t i = static_cast<size_t>(c.width) * c.channels; i < c.rowBytes; ++i) {
        EXPECT_EQ(r[i], 0) << "padding of width " << c.width;
      }
    }
  }
}

TEST(JpgToBmpTest, RectanglesReachingOutsideThePictureAreBlackThere) {
  TIJL_JpgToBmp jpg;
  const auto bytes = Jpeg(16, 16);
  jpg.OpenBytes(bytes.data(), bytes.size());
  std::vector<uint8_t> out(12 * 2, 0xCC);
  // The rectangle is 4 by 2 with 12 bytes a row. Only columns 14 and 15 of row 15 are inside the
  // picture, which is bytes 0 to 5; the rest of the first row and the whole second row must be
  // written as zero.
  jpg.DecodeRect(out.data(), out.size(), 14, 15, 18, 17);
  EXPECT_TRUE(Near(&out[0], kRight, 3));
  EXPECT_TRUE(Near(&out[3], kRight, 3));
  for (int i = 6; i < 24; ++i) EXPECT_EQ(out[i], 0) << i;
}

TEST(JpgToBmpTest, OpeningASecondPictureReplacesTheFirst) {
  TIJL_JpgToBmp jpg;
  const auto a = Jpeg(64, 32);
  const auto b = Jpeg(16, 48, 1);
  jpg.OpenBytes(a.data(), a.size());
  std::vector<uint8_t> out(12);
  // Decoding from the first picture before the second is opened shows that a decoder already in
  // use can be reopened.
  jpg.DecodeRect(out.data(), out.size(), 0, 0, 4, 1);
  jpg.OpenBytes(b.data(), b.size());
  EXPECT_TRUE(jpg.Opened);
  EXPECT_EQ(jpg.Width, 16);
  EXPECT_EQ(jpg.Height, 48);
  EXPECT_EQ(jpg.Channels, 1);
  // Four grey pixels need 4 bytes; a buffer larger than the rectangle needs is accepted.
  jpg.DecodeRect(out.data(), out.size(), 12, 40, 16, 41);
  EXPECT_NEAR(out[0], 210, 4);
}

TEST(JpgToBmpTest, PicturesThatDoNotOpenLeaveTheBuffer) {
  std::vector<uint8_t> cmyk(16 * 16 * 4, 100);
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"four channels", EncodeJpeg(16, 16, 4, cmyk)},
      {"not a JPEG", std::vector<uint8_t>(100, 0x42)},
      {"empty", {}},
      {"cut in the header", [] { auto j = Jpeg(16, 16); j.resize(20); return j; }()},
  };
  for (const auto& c : cases) {
    TIJL_JpgToBmp jpg;
    const auto good = Jpeg(16, 16);
    jpg.OpenBytes(good.data(), good.size());
    // A good picture is opened first, so the failed open must also close what was open before.
    jpg.OpenBytes(c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(jpg.Opened) << c.name;
    std::vector<uint8_t> out(12 * 2, 0xCC);
    jpg.DecodeRect(out.data(), out.size(), 0, 0, 4, 2);
    EXPECT_EQ(out, std::vector<uint8_t>(24, 0xCC)) << c.name;
  }
}

TEST(JpgToBmpTest, ADecodingErrorIsShownClosesAndLeavesBlack) {
  std::vector<std::string> shown;
  ScopedMessageSink sink([&](const std::string& text) { shown.push_back(text); });
  TIJL_JpgToBmp jpg;
  const auto bytes = BrokenInSecondScan();
  jpg.OpenBytes(bytes.data(), bytes.size());
  // Opening succeeds because the damage lies behind the header; it comes to light in DecodeRect.
  ASSERT_TRUE(jpg.Opened);
  std::vector<uint8_t> out(12, 0xCC);
  jpg.DecodeRect(out.data(), out.size(), 0, 0, 4, 1);
  EXPECT_FALSE(jpg.Opened);
  // A failure during decoding blackens the rectangle, whereas a decoder that is already closed
  // leaves the buffer as it was, as the second call below shows.
  EXPECT_EQ(out, std::vector<uint8_t>(12, 0));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].back(), ')');
  EXPECT_NE(shown[0].find("(-"), std::string::npos);
  // Nothing more until the next successful open.
  out.assign(12, 0xCC);
  jpg.DecodeRect(out.data(), out.size(), 0, 0, 4, 1);
  EXPECT_EQ(out, std::vector<uint8_t>(12, 0xCC));
  EXPECT_EQ(shown.size(), 1u);
  const auto good = Jpeg(16, 16);
  jpg.OpenBytes(good.data(), good.size());
  jpg.DecodeRect(out.data(), out.size(), 0, 0, 4, 1);
  EXPECT_TRUE(Near(out.data(), kLeft, 3));
}

TEST(JpgToBmpTest, BadRectanglesAndShortBuffersAreRefused) {
  TIJL_JpgToBmp jpg;
  const auto bytes = Jpeg(16, 16);
  jpg.OpenBytes(bytes.data(), bytes.size());
  std::vector<uint8_t> out(8, 0xCC);
  EXPECT_THROW(jpg.DecodeRect(out.data(), out.size(), 4, 0, 3, 1), RangeError);
  EXPECT_THROW(jpg.DecodeRect(out.data(), out.size(), 0, 2, 1, 1), RangeError);
  // Three pixels need a row of 12 bytes and the buffer has 8. The two calls before it have a right
  // edge left of the left one and a bottom edge above the top one.
  EXPECT_THROW(jpg.DecodeRect(out.data(), out.size(), 0, 0, 3, 1), RangeError);
  EXPECT_EQ(out, std::vector<uint8_t>(8, 0xCC));
  jpg.DecodeRect(out.data(), out.size(), 2, 2, 2, 2);  // empty: nothing to write
  EXPECT_TRUE(jpg.Opened);
}

TEST(JpgToBmpTest, ErrorTextIsTheLibraryTextWithTheCodeInBrackets) {
  const std::string t = TIJL_JpgToBmp::ErrorText(-5);
  EXPECT_GT(t.size(), 4u);
  EXPECT_EQ(t.substr(t.size() - 4), "(-5)");
  // No space may stand between the library's text and the bracket.
  EXPECT_NE(t[t.size() - 5], ' ');
}

TEST(JpgToBmpTest, OpensArchiveEntries) {
  TempDir dir;
  const std::string saved = DataDir;
  // DataDir is global and is where the archive is looked up by its bare name, so it is redirected
  // for this test and put back at the end.
  DataDir = dir.path().string() + "/";
  databuilder::MrgWriter w;
  w.Add("screen", Jpeg(32, 16));
  w.Write(dir.path() / "pic.mrg");
  {
    Tgk_MrgFile mrg("pic.mrg");
    TIJL_JpgToBmp jpg;
    jpg.OpenMrgEntry(mrg.IndexOf("screen"), mrg);
    EXPECT_TRUE(jpg.Opened);
    EXPECT_EQ(jpg.Width, 32);
    // The archive has a single entry, so index 7 does not exist; the failed open closes the
    // picture opened just before.
    jpg.OpenMrgEntry(7, mrg);
    EXPECT_FALSE(jpg.Opened);
  }
  DataDir = saved;
}

}  // namespace

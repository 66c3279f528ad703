// Cases for pictures (decoding, in-memory pictures, pixel kernels), the
// picture caches, the small resource lists and the sound player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "items.h"
#include "mrg_writer.h"
#include "pictures.h"
#include "platform/errors.h"
#include "platform/surface.h"
#include "res/blit_kernels.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_dxsuritemdb.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/hover_slot.h"
#include "res/ijl_jpgtobmp.h"
#include "res/item_table.h"
#include "support/temp_dir.h"

namespace {

// ---- JPEG decoder ----------------------------------------------------------

// A decoder left closed by a file it cannot read leaves the caller's buffer as
// it was, so the caller keeps showing what the buffer held.
TEST(PictureDecodeCases, ClosedDecoderLeavesTheBufferUntouched) {
  std::vector<uint8_t> notJpeg(64, 0x42);
  TIJL_JpgToBmp jpg;
  jpg.OpenBytes(notJpeg.data(), notJpeg.size());
  ASSERT_FALSE(jpg.Opened);
  std::vector<uint8_t> out(12 * 2, 0xCC);
  jpg.DecodeRect(out.data(), out.size(), 0, 0, 4, 2);
  EXPECT_EQ(out, std::vector<uint8_t>(24, 0xCC));
}

// ---- in-memory pictures ----------------------------------------------------

// A checkered draw clipped at the target's top-left edge still writes exactly
// the target pixels with an even coordinate sum, from the matching source pixel.
TEST(PictureCheckerCases, ClippedCheckerKeepsTheTargetParity) {
  Tgk_PlainPic src;
  src.SetSize(4, 4);
  for (int i = 0; i < 16; ++i) src.Pixels[i] = static_cast<uint16_t>(0x100 + i);
  const int positions[][2] = {{-1, 0}, {0, -1}, {-1, -2}, {-3, -3}, {1, -1}};
  for (const auto& p : positions) {
    Tgk_PlainPic target;
    target.SetSize(5, 5);
    for (int i = 0; i < 25; ++i) target.Pixels[i] = 0xEEEE;
    target.DrawChecker(p[0], p[1], src);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 5; ++x) {
        const int sx = x - p[0], sy = y - p[1];
        const bool inside = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
        const uint16_t want = inside && (x + y) % 2 == 0 ? src.Pixels[sy * 4 + sx] : 0xEEEE;
        EXPECT_EQ(target.Pixels[y * 5 + x], want) << "at " << p[0] << "," << p[1] << ": " << x << "," << y;
      }
    }
  }
}

// ---- pixel kernels ---------------------------------------------------------

uint16_t OneBlit(uint16_t s, uint16_t t, const std::function<void(const uint16_t*, uint16_t*)>& k) {
  uint16_t src[4] = {s, 0, 0, 0};
  uint16_t dst[4] = {t, 0xABCD, 0xABCD, 0xABCD};
  k(src, dst);
  EXPECT_EQ(dst[1], 0xABCD);
  return dst[0];
}

TEST(PixelKernelCases, BlendRoundingFollowsTheFormulas) {
  const Rect r{0, 0, 1, 1};
  auto alpha = [&](uint16_t a) {
    return [=](const uint16_t* s, uint16_t* d) { BlitAlpha(s, d, r, 0, 0, a, 0x0001, 8, 8); };
  };
  auto bright = [&](uint16_t f) {
    return [=](const uint16_t* s, uint16_t* d) { BlitBright(s, d, r, 0, 0, f, 0x0001, 8, 8); };
  };
  struct Case {
    std::string name;
    std::function<void(const uint16_t*, uint16_t*)> kernel;
    uint16_t src, dst, want;
  } cases[] = {
      // T + floor((S + 64 - T) * a / 256) - floor(a / 4) per channel.
      {"alpha 100 black over white", alpha(100), 0x0000, 0xFFFF, 0x94D2},
      {"alpha 100 white over black", alpha(100), 0xFFFF, 0x0000, 0x630C},
      {"alpha 128 white over black", alpha(128), 0xFFFF, 0x0000, 0x7BEF},
      // floor(S * f / 64) per channel.
      {"bright 50 of white", bright(50), 0xFFFF, 0x0000, 0xC638},
      {"bright 96 of 0x0841", bright(96), 0x0841, 0x0000, 0x0861},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OneBlit(c.src, c.dst, c.kernel), c.want) << c.name;
  }
}

// The light spot doubles within 16 bits: values from 0x4000 up wrap and a
// wrapped (negative) spot never wins over the map.
TEST(PixelKernelCases, LightSpotDoublingWraps) {
  const Rect r{0, 0, 1, 1};
  struct Case {
    std::string name;
    int16_t src, dst, want;
  } cases[] = {
      {"100 over 150 gives 200", 100, 150, 200},
      {"0x4000 wraps to -32768 and loses", 0x4000, 0, 0},
      {"0x4001 wraps to -32766 and beats -32767", 0x4001, -32767, -32766},
      {"0x3FFF doubles to 32766", 0x3FFF, 0, 32766},
  };
  for (const auto& c : cases) {
    int16_t src[4] = {c.src, 0, 0, 0};
    int16_t dst[4] = {c.dst, 7, 7, 7};
    MergeLightSpot(src, dst, r, 0, 0, 8, 8);
    EXPECT_EQ(dst[0], c.want) << c.name;
    EXPECT_EQ(dst[1], 7) << c.name;
  }
}

TEST(PixelKernelCases, LightPassScalesByLightOver64) {
  struct Case {
    std::string name;
    bool to555;
    uint16_t frame;
    int16_t light;
    uint16_t ambient;
    uint16_t want;
  } cases[] = {
      {"565 light 50 of white", false, 0xFFFF, 50, 0, 0xC638},
      {"565 light 50 plus ambient", false, 0xFFFF, 50, 0x0841, 0xCE79},
      // Green: floor(63 * 50 / 128) + (3 >> 1) = 25.
      {"555 green light 50 with ambient", true, 0x07E0, 50, 0x0060, 25 << 5},
      {"555 red light 50", true, 0xF800, 50, 0, 24 << 10},
  };
  std::vector<uint16_t> frame(800);
  std::vector<int16_t> light(800);
  for (const auto& c : cases) {
    std::fill(frame.begin(), frame.end(), c.frame);
    std::fill(light.begin(), light.end(), c.light);
    std::vector<uint16_t> target(800, 0xBEEF);
    if (c.to555) {
      ApplyLightMap555(frame.data(), target.data(), light.data(), c.ambient, 1, 1600);
    } else {
      ApplyLightMap565(frame.data(), target.data(), light.data(), c.ambient, 1, 1600);
    }
    EXPECT_EQ(target[0], c.want) << c.name;
    EXPECT_EQ(target[799], c.want) << c.name;
  }
}

// ---- interface picture cache ------------------------------------------

// Writes archives under a temporary data folder; gamePath uses backslashes.
class PictureFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDataDir_ = DataDir;
    savedPool_ = MenuPicPoolSize;
    DataDir = dir_.path().string() + "/";
    MenuPicPoolSize = 1000;
  }
  void TearDown() override {
    DataDir = savedDataDir_;
    MenuPicPoolSize = savedPool_;
  }
  void Write(std::string gamePath, const databuilder::MrgWriter& w) {
    for (char& c : gamePath) {
      if (c == '\\') c = '/';
    }
    const auto p = dir_.path() / gamePath;
    std::filesystem::create_directories(p.parent_path());
    w.Write(p);
  }
  static std::vector<uint8_t> Flat(int w, int h, uint16_t color) {
    return databuilder::MenuPicEntry(w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, color));
  }

  TempDir dir_;

 private:
  std::string savedDataDir_;
  int32_t savedPool_ = 0;
};

// The fifth portrait form is looked up by its own names in every archive;
// the name the other forms would use plays no part.
TEST_F(PictureFolder, FifthPortraitFormNames) {
  auto name = [](int style, int piece) -> std::string {
    static const char* const firstFour[2][4] = {{"hbd40", "hgd4001", "hbd50", "hbd5001"},
                                               {"hgd6", "hgd6001", "hgd7", "hgd7001"}};
    if (piece <= 4) return firstFour[style][piece - 1];
    return std::string(style == 0 ? "Nhb0" : "Nhg0") + std::to_string(piece);
  };
  databuilder::MrgWriter menu, menu5;
  menu.Add("hgd3", Flat(1, 1, 1));  // what kinds 0..3 would call piece 3 of style 1
  for (int style = 0; style < 2; ++style) {
    for (int piece = 1; piece <= 16; ++piece) {
      if (style == 1 && piece == 3) continue;  // "hgd7" is nowhere
      menu5.Add(name(style, piece), Flat(1, 1, 2));
    }
  }
  Write("pic\\menu.mrg", menu);
  Write("pic\\menu5.mrg", menu5);
  Tgk_CachePicDB c(DataDir + "pic\\menu.mrg");
  for (int style = 0; style < 2; ++style) {
    for (int piece = 1; piece <= 16; ++piece) {
      const int32_t want = c.IndexOfPic(name(style, piece));
      if (!(style == 1 && piece == 3)) {
        EXPECT_GE(want, 1) << name(style, piece);
      }
      EXPECT_EQ(c.GetFramePicId(style, 4, piece), want) << style << "," << piece;
    }
  }
  EXPECT_EQ(c.GetFramePicId(1, 4, 3), -1);
}

// The software stretch reads source column left + i * sw / dw, dropping the
// remainder, also when it shrinks.
TEST_F(PictureFolder, SoftwareStretchShrinksByIntegerQuotient) {
  databuilder::MrgWriter menu;
  menu.Add("row", databuilder::MenuPicEntry(4, 1, {1, 2, 3, 4}));
  Write("pic\\menu.mrg", menu);
  Tgk_CachePicDB c(DataDir + "pic\\menu.mrg");
  c.SurfaceBudget = 0;
  c.DirectMode = true;
  struct Case {
    std::string name;
    Rect source;
    int destWidth;
    std::vector<uint16_t> want;
  } cases[] = {
      {"4 to 2", Rect{0, 0, 4, 1}, 2, {1, 3}},
      {"3 to 2", Rect{0, 0, 3, 1}, 2, {1, 2}},
      {"4 to 3", Rect{0, 0, 4, 1}, 3, {1, 2, 3}},
      {"from column 1, 3 to 2", Rect{1, 0, 4, 1}, 2, {2, 3}},
  };
  for (const auto& k : cases) {
    Surface s(4, 1);
    s.Fill(9);
    c.StretchPic(0, s, Rect{0, 0, k.destWidth, 1}, k.source, false);
    std::vector<uint16_t> got;
    for (int x = 0; x < k.destWidth; ++x) got.push_back(s.Pixel(x, 0));
    EXPECT_EQ(got, k.want) << k.name;
    EXPECT_EQ(s.Pixel(k.destWidth, 0), 9) << k.name;
  }
}

// An idle screen surface is freed with the idle pictures when a new surface
// passes the budget, and a new screen surface frees idle picture surfaces.
TEST_F(PictureFolder, ScreenAndPictureSurfacesFreeEachOtherWhenIdle) {
  databuilder::MrgWriter menu, screens;
  menu.Add("pic", Flat(10, 10, 5));  // 200 bytes
  screens.Add("screen", databuilder::EncodeJpeg(800, 600, 3, std::vector<uint8_t>(800 * 600 * 3, 90)));
  Write("pic\\menu.mrg", menu);
  Write("pic\\newinfo.mrg", screens);
  Surface back(800, 600);
  {
    // Screen first, idle after two upkeeps; the picture then passes the budget.
    Tgk_CachePicDB c(DataDir + "pic\\menu.mrg");
    c.SurfaceBudget = 960100;
    c.DrawScreen(0, back);
    ASSERT_NE(c.ScreenSurface, nullptr);
    c.AgePictures();
    c.AgePictures();
    EXPECT_EQ(c.ScreenUse, 0);
    ASSERT_NE(c.ScreenSurface, nullptr);
    c.DrawPic(0, back, 0, 0, false);
    EXPECT_EQ(c.ScreenSurface, nullptr);
    EXPECT_EQ(c.SurfaceBytes, 200);
    ASSERT_NE(c.LoadedOf(0), nullptr);
    EXPECT_NE(c.LoadedOf(0)->Surf, nullptr);
  }
  {
    // Picture first, idle after two upkeeps; the screen then passes the budget.
    Tgk_CachePicDB c(DataDir + "pic\\menu.mrg");
    c.SurfaceBudget = 960000;
    c.DrawPic(0, back, 0, 0, false);
    c.AgePictures();
    c.AgePictures();
    c.DrawScreen(0, back);
    ASSERT_NE(c.LoadedOf(0), nullptr);
    EXPECT_EQ(c.LoadedOf(0)->Surf, nullptr);
    EXPECT_EQ(c.SurfaceBytes, 960000);
  }
}

// ---- item picture cache ---------------------------------------------------

// Once every slot is full, each new item takes the slot after the one filled
// last, in both rings.
TEST_F(PictureFolder, ItemRingsReplaceAfterTheLastFilledSlot) {
  std::vector<ItemRecord> items;
  databuilder::MrgWriter main;
  for (uint16_t id = 1; id <= 110; ++id) {
    ItemRecord r;
    r.SetId(id);
    r.SetName("item" + std::to_string(id));
    r.SetPictureNumber(id);
    r.SetPictureName("n" + std::to_string(id));
    items.push_back(r);
    char icon[16];
    std::snprintf(icon, sizeof icon, "bm%05u", id);
    main.Add(icon, databuilder::PlainPicEntry(36, 36, std::vector<uint16_t>(36 * 36, id)));
    main.Add("n" + std::to_string(id), databuilder::PlainPicEntry(36, 36, std::vector<uint16_t>(36 * 36, id)));
  }
  LoadItemTableFrom({databuilder::BuildItem3File(items), std::nullopt, std::nullopt});
  Write("pic\\items.mrg", main);
  CreateFramePictures();
  Surface back(800, 600);
  CreateItemIcons(1, back);
  Tgk_DXSurItemDB& db = *ItemIcons;
  ASSERT_EQ(db.IconSlots(), 100);
  ASSERT_EQ(db.NamedSlots(), 40);
  for (uint16_t id = 1; id <= 101; ++id) db.DrawIcon(0, 0, id, true);  // 101 -> slot 0
  db.DrawIcon(0, 0, 1, true);                                          // 1 again -> slot 1
  db.DrawIcon(0, 0, 102, true);
  EXPECT_EQ(db.IconSlotItem(0), 101);
  EXPECT_EQ(db.IconSlotItem(1), 1);
  EXPECT_EQ(db.IconSlotItem(2), 102);
  EXPECT_EQ(db.IconSlotItem(3), 4);
  EXPECT_EQ(db.FindIconSlot(2), -1);
  for (uint16_t id = 1; id <= 42; ++id) db.DrawNamedIcon(0, 0, 0, 0, id);  // 41, 42 -> slots 0, 1
  EXPECT_EQ(db.FindNamedSlot(41), 0);
  EXPECT_EQ(db.FindNamedSlot(42), 1);
  EXPECT_EQ(db.FindNamedSlot(3), 2);
  EXPECT_EQ(db.FindNamedSlot(1), -1);
  EXPECT_EQ(db.NamedIconLoads, 42);
  FreeItemIcons();
  FreeFramePictures();
  LoadItemTableFrom({std::nullopt, std::nullopt, std::nullopt});
}

}  // namespace

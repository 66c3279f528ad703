/*
 * Tests the picture cache Tgk_CachePicDB end to end, on small archives written to a temporary
 * folder for each test. The fixture points the global data folder, log, pool size and display
 * format at test values, and Make writes the queued entries and builds the cache. Tests then draw
 * pictures, age their use counts and compact the pool, and check pixels, pool addresses and
 * surface bytes. Most drawing tests run once through surfaces and once straight from the pool,
 * since both ways must give matching results. The last tests cover the start-up pictures and the
 * global cache object.
 */
#include "res/gk_cachepicdb.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <climits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "mrg_writer.h"
#include "pictures.h"
#include "platform/errors.h"
#include "res/drag_icon.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "support/temp_dir.h"

using databuilder::EncodeJpeg;
using databuilder::MenuPicEntry;
using databuilder::MrgWriter;
using databuilder::PalettePicEntry;
using databuilder::PlainPicEntry;

namespace {

// Far larger than any picture used here, so clipping it to the picture leaves the whole picture.
constexpr Rect kWholeRect{0, 0, 1 << 24, 1 << 24};

// Archive positions in id order, as the cache numbers them.
enum Arc { kMenu = 0, kMenu2 = 1, kMenu3 = 2, kMenu6 = 5, kMenu7 = 6, kKCom = 12, kSmap = 14 };

// A w x h picture of one colour.
std::vector<uint8_t> Flat(int w, int h, uint16_t color) {
  return MenuPicEntry(w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, color));
}

// A w x h picture whose pixel (x, y) is 0x100 + y * 16 + x.
std::vector<uint8_t> Counting(int w, int h) {
  // Values are unique only up to a width of 16: in a wider picture (16, 0) and (0, 1) both hold
  // 0x110.
  std::vector<uint16_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = static_cast<uint16_t>(0x100 + y * 16 + x);
  }
  return MenuPicEntry(w, h, px);
}

// Makes a full 800 x 600 screen of one colour. The bytes go in as blue, green, red, so Jpeg(0, 0,
// 255) is red.
std::vector<uint8_t> Jpeg(uint8_t b, uint8_t g, uint8_t r) {
  std::vector<uint8_t> px(800 * 600 * 3);
  for (size_t i = 0; i < px.size(); i += 3) {
    px[i] = b;
    px[i + 1] = g;
    px[i + 2] = r;
  }
  return EncodeJpeg(800, 600, 3, px);
}

// A data folder of picture archives written on demand, a cache on it, and an
// error log to read back.
class CachePicTest : public ::testing::Test {
 protected:
  // Swaps the globals that the cache reads for test values and remembers the old ones for
  // TearDown. Tests that need another pool size or display format set it before they call Make.
  void SetUp() override {
    savedDataDir_ = DataDir;
    savedPool_ = MenuPicPoolSize;
    saved555_ = DisplayIs555;
    DataDir = dir_.path().string() + "/";
    // Static, so that it counts over all tests in the process and each log gets its own file name.
    static int run = 0;
    log_.SetFileName((dir_.path() / ("ErrorLog" + std::to_string(++run))).string(), "log");
    log_.Open();
    savedLog_ = ErrorLog;
    ErrorLog = &log_;
    // Counted in 16-bit pixels, so the pool has 2000 bytes.
    MenuPicPoolSize = 1000;
    DisplayIs555 = 0;
  }
  // The cache is destroyed first, while the log and the other globals still have the values it
  // worked with. ErrorLog must be put back here because log_ is a member and dies with the
  // fixture.
  void TearDown() override {
    cache_.reset();
    FreeDragIconSurface();
    ErrorLog = savedLog_;
    DataDir = savedDataDir_;
    MenuPicPoolSize = savedPool_;
    DisplayIs555 = saved555_;
  }

  // Only queues the entry in memory; nothing reaches the disk before Make.
  void Add(int archive, const std::string& name, std::vector<uint8_t> bytes) {
    pics_[archive].Add(name, std::move(bytes));
  }
  // Turns the backslashes of a game path into slashes and creates the folders it needs, so
  // "pic\\mask.mrg" ends up as mask.mrg in the folder pic.
  void Write(const std::string& gamePath, const MrgWriter& w) {
    std::filesystem::path p = dir_.path();
    std::string rel = gamePath;
    for (char& c : rel) {
      if (c == '\\') c = '/';
    }
    p /= rel;
    std::filesystem::create_directories(p.parent_path());
    w.Write(p);
  }
  // Writes the archives that got entries (the rest stay missing) and makes
  // the cache.
  Tgk_CachePicDB& Make(int32_t budget = 5242880, bool direct = false) {
    for (auto& [a, w] : pics_) Write(PicArchiveNames[a], w);
    if (screens_.size() > 0) Write("pic\\newinfo.mrg", screens_);
    if (screens2_.size() > 0) Write("newinfo2.mrg", screens2_);
    // The new cache is built before the old one is destroyed. After a second Make, a reference
    // returned by the first dangles, so tests must take the new one.
    cache_ = std::make_unique<Tgk_CachePicDB>(DataDir + "pic\\menu.mrg");
    // Budget and mode are plain members set after construction; they must be in place before the
    // first draw, which may make a surface.
    cache_->SurfaceBudget = budget;
    cache_->DirectMode = direct;
    return *cache_;
  }
  std::string LogText() {
    std::ifstream in(log_.FileName(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    // Steps on by one character after each hit, so overlapping matches count too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  // Declared first and so destroyed last: the folder outlives the cache and the log, which have
  // files in it.
  TempDir dir_;
  // Keyed by archive number. A key without entries still gives a file, while a missing key gives
  // none.
  std::map<int, MrgWriter> pics_;
  MrgWriter screens_;
  MrgWriter screens2_;
  std::unique_ptr<Tgk_CachePicDB> cache_;
  TFileLog log_;

 private:
  std::string savedDataDir_;
  int32_t savedPool_ = 0;
  uint8_t saved555_ = 0;
  TFileLog* savedLog_ = nullptr;
};

// ---- ids and names

TEST_F(CachePicTest, IdsRunOverTheArchivesInOrderAndLookUpsPreferMenu7) {
  // The ids come out as a 0, b 1, c 2, both 3 and six 4 in menu6, both 5 in menu7, both 6 in the
  // palette archive and map 7. "B" in the table below shows that lookups ignore case.
  Add(kMenu, "a", Flat(1, 1, 1));
  Add(kMenu, "b", Flat(1, 1, 1));
  pics_[kMenu2];  // an archive without entries
  Add(kMenu3, "c", Flat(1, 1, 1));
  Add(kMenu6, "both", Flat(1, 1, 6));
  Add(kMenu6, "six", Flat(1, 1, 6));
  Add(kMenu7, "both", Flat(1, 1, 7));
  Add(kSmap, "map", Flat(1, 1, 1));
  Add(kKCom, "both", PalettePicEntry(1, 1, 0, 0, {0, 5}, {1}));
  auto& c = Make();
  EXPECT_EQ(c.ArchiveBase(kMenu2), 2);
  EXPECT_EQ(c.ArchiveBase(kMenu3), 2);  // an empty archive gives the next the same base
  EXPECT_EQ(c.ArchiveBase(kMenu6), 3);
  EXPECT_EQ(c.ArchiveBase(kMenu7), 5);
  EXPECT_EQ(c.PicTotal(), 8);
  const struct {
    const char* name;
    int32_t id;
  } cases[] = {
      {"a", 0}, {"B", 1}, {"c", 2}, {"six", 4},
      {"both", 5},  // menu7 wins over menu6 and over the palette archive
      {"map", 7}, {"none", -1}, {"", -1},
  };
  for (const auto& k : cases) EXPECT_EQ(c.IndexOfPic(k.name), k.id) << k.name;
}

TEST_F(CachePicTest, MoreThan4500PicturesFailCreation) {
  // Entries without bytes are enough, since creation has to count the pictures but not to decode
  // them.
  for (int i = 0; i < 4500; ++i) Add(kMenu, "p" + std::to_string(i), {});
  Make();
  EXPECT_EQ(cache_->PicTotal(), 4500);
  cache_.reset();
  // The extra picture goes into another archive, which shows that the limit applies to the total
  // and not to a single archive.
  Add(kSmap, "one more", {});
  EXPECT_THROW(Make(), RangeError);
}

TEST_F(CachePicTest, ScreensAreFoundInBothArchives) {
  // The ids follow name order and not the order of adding, so login is 0 and title is 1. The
  // second archive continues the numbering at 2.
  screens_.Add("title", Jpeg(0, 0, 0));
  screens_.Add("login", Jpeg(0, 0, 0));
  screens2_.Add("extra", Jpeg(0, 0, 0));
  auto& c = Make();
  EXPECT_EQ(c.FindScreen("login"), 0);
  EXPECT_EQ(c.FindScreen("title"), 1);
  EXPECT_EQ(c.FindScreen("extra"), 2);
  EXPECT_EQ(c.FindScreen("nowhere"), -1);  // not an id of the first archive
}

TEST_F(CachePicTest, SecondScreenArchiveLiesInPicUnderTheSharedLayout) {
  const std::filesystem::path shared = dir_.path() / "share";
  std::filesystem::create_directories(shared / "pic");
  MrgWriter w;
  w.Add("extra", Jpeg(0, 0, 0));
  w.Write(shared / "pic" / "newinfo2.mrg");
  w.Write(shared / "newinfo2.mrg");  // the root copy must not be the one read
  // Overwrites the root copy with an archive that has a different name in it, so the two lookups
  // below reveal which of the files was read.
  MrgWriter other;
  other.Add("rootonly", Jpeg(0, 0, 0));
  other.Write(shared / "newinfo2.mrg");
  DataDir = shared.string() + "/";
  Tgk_CachePicDB c(DataDir + "pic\\menu.mrg");
  // The first screen archive does not exist in this folder, so the numbering of the second starts
  // at 0.
  EXPECT_EQ(c.FindScreen("extra"), 0);
  EXPECT_EQ(c.FindScreen("rootonly"), -1);
}

TEST_F(CachePicTest, PortraitTable) {
  Add(kMenu, "hbd001", Flat(1, 1, 1));   // id 0
  Add(kMenu, "hgd20", Flat(1, 1, 1));    // id 1
  Add(kMenu, "hgd4001", Flat(1, 1, 1));  // id 2
  Add(kMenu2, "hbd10", Flat(1, 1, 1));   // id 3
  Add(kMenu2, "Nhg016", Flat(1, 1, 1));  // id 4
  Add(kMenu3, "hbd302", Flat(1, 1, 1));  // id 5: kinds 0..3 look only in menu and menu2
  Add(kMenu3, "hgd6", Flat(1, 1, 1));    // id 6: kind 4 looks everywhere
  auto& c = Make();
  const struct {
    // Style, kind and number of a portrait, then the id expected. For kind 1 the numbers 6 and 16
    // share the picture "hbd10", while 5 finds none. Kind 3 finds nothing because "hbd302" lies
    // only in menu3.
    int s, k, n;
    int32_t id;
  } cases[] = {
      {0, 0, 1, 0}, {0, 0, 2, -1}, {0, 1, 6, 3}, {0, 1, 16, 3}, {0, 1, 5, -1}, {0, 3, 2, -1},
      {0, 4, 2, 2},  // "hgd4001" for style 0
      {1, 4, 1, 6}, {1, 4, 16, 4}, {0, 4, 16, -1},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(c.GetFramePicId(k.s, k.k, k.n), k.id) << k.s << "," << k.k << "," << k.n;
  }
  // For style 1 and kind 2, all numbers from 6 to 16 lead to the one picture "hgd20".
  for (int n = 6; n <= 16; ++n) EXPECT_EQ(c.GetFramePicId(1, 2, n), 1) << n;
  // Each row breaks one limit by a single step: style 0 to 1, kind 0 to 4, number 1 to 16.
  const int bad[][3] = {{-1, 0, 1}, {2, 0, 1}, {0, -1, 1}, {0, 5, 1}, {0, 0, 0}, {0, 0, 17}};
  for (const auto& b : bad) EXPECT_THROW(c.GetFramePicId(b[0], b[1], b[2]), RangeError);
}

// ---- pool

TEST_F(CachePicTest, ExactFitDoesNotCompactOneByteMoreDoes) {
  MenuPicPoolSize = 50;  // 100 bytes
  Add(kMenu, "a", Flat(5, 5, 1));  // 50 bytes
  Add(kMenu, "b", Flat(5, 5, 2));  // 50 bytes
  Add(kMenu, "c", Flat(1, 1, 3));  // 2 bytes
  auto& c = Make();
  Surface s(10, 10);
  c.DrawPic(0, s, 0, 0, false);
  for (int i = 0; i < 3; ++i) c.AgePictures();  // a at -1
  c.DrawPic(1, s, 0, 0, false);                 // exactly the free tail
  // Both pictures fit in the 100 bytes, so a stays loaded although its count is -1: that count
  // permits dropping but does not cause it.
  EXPECT_EQ(c.LoadedCount(), 2);
  EXPECT_EQ(c.PoolUsed(), 100);
  EXPECT_NE(c.Place(0).PoolAddress, PicPlace::kNone);
  c.DrawPic(2, s, 0, 0, false);  // two bytes more: a is dropped
  EXPECT_EQ(c.Place(0).PoolAddress, PicPlace::kNone);
  EXPECT_EQ(c.LoadedCount(), 2);
  // With a gone, b slides from address 50 to 0 and c follows at 50, which makes 50 + 2 bytes in
  // use.
  EXPECT_EQ(c.PoolUsed(), 52);
  EXPECT_EQ(c.Place(1).PoolAddress, 0u);
  EXPECT_EQ(c.Place(2).PoolAddress, 50u);
}

TEST_F(CachePicTest, CompactionDropsOnlyMinusOneAndMovesTheRest) {
  MenuPicPoolSize = 1000;
  // The widths all differ, so a wrong offset after the move would show up in the addresses or in
  // the pixels.
  const int sizes[] = {3, 2, 4, 1, 5};
  for (int i = 0; i < 5; ++i) Add(kMenu, "p" + std::to_string(i), Counting(sizes[i], 2));
  auto& c = Make();
  Surface s(10, 10);
  // All loaded, then aged to -1; p1 and p3 drawn again: p1 at 0, p3 at 2.
  for (int id = 0; id < 5; ++id) c.DrawPic(id, s, 0, 0, false);
  // A first draw sets the count to 2, so three agings bring it to -1.
  for (int i = 0; i < 3; ++i) c.AgePictures();
  c.DrawPic(1, s, 0, 0, false);
  c.DrawPic(3, s, 0, 0, false);
  c.AgePictures();
  c.AgePictures();
  c.DrawPic(3, s, 0, 0, false);
  const int32_t before = c.PoolUsed();
  c.CompactPool();
  // Each picture has two rows of 2-byte pixels, so it takes width * 4 bytes. Of the 60 bytes
  // loaded, p0, p2 and p4 give back 48, which leaves p1 at address 0 and p3 at address 8.
  EXPECT_EQ(c.PoolUsed(), before - (3 + 4 + 5) * 4);
  EXPECT_EQ(c.LoadedCount(), 2);
  // The kept pictures keep their order and point at their moved pixels.
  const int32_t kept[] = {1, 3};
  uint32_t address = 0;
  for (int i = 0; i < 2; ++i) {
    const int32_t id = kept[i];
    EXPECT_EQ(c.Place(id).LoadedIndex, i);
    EXPECT_EQ(c.Loaded(i).PicId, id);
    EXPECT_EQ(c.Place(id).PoolAddress, address);
    // Reads the pixels through the picture's record, so this fails if the bytes moved but the
    // stored address did not, or the other way round.
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < sizes[id]; ++x) EXPECT_EQ(c.GetPixelAt(id, x, y), 0x100 + y * 16 + x);
    }
    address += static_cast<uint32_t>(c.Place(id).ByteCount);
  }
  EXPECT_EQ(static_cast<uint32_t>(c.PoolUsed()), address);
  EXPECT_EQ(c.Loaded(0).UseCount, 0);  // 0 is kept
  // A second compaction finds nothing to drop.
  c.CompactPool();
  EXPECT_EQ(static_cast<uint32_t>(c.PoolUsed()), address);
  EXPECT_EQ(c.LoadedCount(), 2);
}

TEST_F(CachePicTest, APictureThatDoesNotFitIsLoggedOnceAndTriedAgain) {
  MenuPicPoolSize = 10;  // 20 bytes
  Add(kMenu, "big", Flat(4, 3, 0x1234));   // 24 bytes: never fits
  Add(kMenu, "mid", Flat(3, 3, 0x2222));   // 18 bytes
  Add(kMenu, "next", Flat(2, 2, 0x3333));  // 8 bytes
  auto& c = Make();
  Surface s(10, 10);
  c.DrawPic(0, s, 0, 0, false);
  c.DrawPic(0, s, 0, 0, false);
  EXPECT_EQ(c.LoadedCount(), 0);
  EXPECT_EQ(s.Pixel(0, 0), 0);
  c.DrawPic(1, s, 0, 0, false);
  c.DrawPic(2, s, 5, 5, false);  // mid is in use: nothing can be dropped
  EXPECT_EQ(c.LoadedCount(), 1);
  EXPECT_EQ(s.Pixel(5, 5), 0);
  // Brings mid to -1, so that the next draw can compact it away and find room for 8 bytes.
  for (int i = 0; i < 3; ++i) c.AgePictures();
  c.DrawPic(2, s, 5, 5, false);  // the next try succeeds
  EXPECT_EQ(s.Pixel(5, 5), 0x3333);
  const std::string log = LogText();
  // Picture 0 failed twice but is logged once. The space after the number keeps ids that merely
  // begin with the same digit from matching.
  EXPECT_EQ(Count(log, "picture 0 "), 1) << log;
  EXPECT_EQ(Count(log, "picture 2 "), 1) << log;
}

TEST_F(CachePicTest, BadRecordsDrawNothing) {
  Add(kMenu, "good", Flat(2, 2, 5));
  // The last argument is the byte count stated in the record. Here it says 4 where 2 x 2 pixels
  // need 8; the next record states 8 but carries only 6; the third has negative sides whose
  // product is positive, so its size looks right; the last is cut off inside the header.
  Add(kMenu, "wrong count", MenuPicEntry(2, 2, {1, 2, 3, 4}, 4));
  Add(kMenu, "too short", MenuPicEntry(2, 2, {1, 2, 3}, 8));
  Add(kMenu, "negative", MenuPicEntry(-2, -2, {}, 8));
  Add(kMenu, "header", {1, 0, 0});
  auto& c = Make();
  Surface s(4, 4);
  for (int id = 0; id < 5; ++id) {
    // Ids follow the order in the archive and not the order of adding, so the good picture is
    // found by name.
    const std::string name = c.IndexOfPic("good") == id ? "good" : "bad";
    c.DrawPic(id, s, 0, 0, false);
    EXPECT_EQ(s.Pixel(0, 0) != 0, name == "good") << id;
    // Clears the surface so that the good picture's pixels cannot be taken for those of a bad
    // record.
    s.Fill(0);
  }
  EXPECT_EQ(c.LoadedCount(), 1);
}

TEST_F(CachePicTest, APictureWithoutRowsDrawsNothingWhateverItsWidth) {
  // A record may be as wide as it likes when it has no rows: no surface for
  // it, and nothing drawn.
  Add(kMenu, "flat", MenuPicEntry(1073741824, 0, {}, 0));
  // The width of the picture is 2 to the 30th. One row would be 2 to the 31st bytes, past the
  // range of int32_t, while width times height is 0 and agrees with the stated count.
  auto& c = Make();
  c.DirectMode = false;
  Surface s(4, 4);
  const int32_t id = c.IndexOfPic("flat");
  c.DrawPic(id, s, 0, 0, false);
  c.DrawPicRect(id, s, 1, 1, Rect{0, 0, 3, 3}, true);
  EXPECT_EQ(s.Pixel(0, 0), 0);
  EXPECT_EQ(c.SurfaceBytes, 0);
}

TEST_F(CachePicTest, PalettePicturesAreTheSameThroughEitherDraw) {
  // The pixel bytes are indexes into the list of three colours, so 0, 1, 2 become 0, 0x1111,
  // 0x2222.
  Add(kKCom, "pal", PalettePicEntry(3, 2, 7, 9, {0, 0x1111, 0x2222}, {0, 1, 2, 2, 1, 0}));
  auto& c = Make();
  const int32_t id = c.IndexOfPic("pal");
  ASSERT_GE(id, 0);
  Tgk_PlainPic pic;
  pic.SetSize(3, 2);
  c.DrawPicToPic(id, pic, 0, 0, false);
  // A fresh cache makes the second draw load the record anew instead of using pixels left in the
  // pool. From here on c dangles, so the draw goes through cache_; the id stays valid because the
  // archives are the same.
  Make();
  Surface s(3, 2);
  cache_->DrawPic(id, s, 0, 0, false);
  const uint16_t expect[] = {0, 0x1111, 0x2222, 0x2222, 0x1111, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(pic.Pixels[i], expect[i]) << i;
    EXPECT_EQ(s.Pixel(i % 3, i / 3), expect[i]) << i;
  }
}

// ---- use counts

TEST_F(CachePicTest, UseCounts) {
  Add(kMenu, "a", Flat(1, 1, 1));
  auto& c = Make();
  Surface s(2, 2);
  c.DrawPic(0, s, 0, 0, true);
  EXPECT_EQ(c.LoadedOf(0)->UseCount, 2);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    c.AgePictures();
    seen.push_back(c.LoadedOf(0)->UseCount);
  }
  // Aging stops at -1 and does not count further down.
  EXPECT_EQ(seen, (std::vector<int>{1, 0, -1, -1}));
  c.DrawPic(0, s, 0, 0, true);  // at -1 a draw sets 2
  EXPECT_EQ(c.LoadedOf(0)->UseCount, 2);
  c.AgePictures();
  c.AgePictures();
  c.DrawPicRect(0, s, 0, 0, Rect{0, 0, 1, 1}, true);  // at 0 too
  EXPECT_EQ(c.LoadedOf(0)->UseCount, 2);
  // Three draws per frame gain two per frame.
  for (int frame = 0; frame < 3; ++frame) {
    for (int k = 0; k < 3; ++k) c.DrawPic(0, s, 0, 0, true);
    c.AgePictures();
  }
  // While the count is above 0, each draw adds 1 and each aging takes 1. Starting from 2, a frame
  // goes 3, 4, 5 and back to 4, so three frames end at 8.
  EXPECT_EQ(c.LoadedOf(0)->UseCount, 2 + 3 * 2);
}

// ---- drawing

TEST_F(CachePicTest, TransparentDrawsSkipOnlyZero) {
  Add(kMenu, "p", MenuPicEntry(3, 1, {0, 0x0841, 0x0020}));
  // A budget of 0 in direct mode leaves no room for a surface, so drawing reads the pool; the
  // large budget gives the picture a surface. A new cache for each turn keeps a surface converted
  // for one display format out of the next turn.
  for (bool direct : {false, true}) {
    for (uint8_t is555 : {0, 1}) {
      DisplayIs555 = is555;
      auto& c = Make(direct ? 0 : 5242880, direct);
      Surface s(3, 1);
      s.Fill(0x7777);
      c.DrawPic(0, s, 0, 0, true);
      const std::string where = std::string(direct ? "direct" : "surface") + (is555 ? " 555" : "");
      EXPECT_EQ(s.Pixel(0, 0), 0x7777) << where;
      // RGB565 0x0841 has red 1, green 2 and blue 1. RGB555 has one green bit less, so green
      // becomes 1 and the pixel 0x0421.
      EXPECT_EQ(s.Pixel(1, 0), is555 ? 0x0421 : 0x0841) << where;
      // 0x0020 turns into 0 on an RGB555 display and is skipped too.
      EXPECT_EQ(s.Pixel(2, 0), is555 ? 0x7777 : 0x0020) << where;
      EXPECT_EQ(c.GetPixelAt(0, 2, 0), 0x0020) << where;  // reads stay RGB565
      s.Fill(0x7777);
      c.StretchPic(0, s, Rect{0, 0, 3, 1}, Rect{0, 0, 3, 1}, true);
      // The software stretch tests the RGB565 value, so it writes the 0.
      EXPECT_EQ(s.Pixel(2, 0), is555 ? (direct ? 0 : 0x7777) : 0x0020) << where;
    }
  }
}

TEST_F(CachePicTest, RectanglesAndClipping) {
  Add(kMenu, "p", Counting(4, 3));
  // Source column sx lands on x + sx - src.left. In the second case column -1 would land on 2,
  // which stays 0, and column 0 lands on 3 with 0x100. With the target at -2, column 2 is the
  // first one visible, 0x102.
  const struct {
    const char* what;
    int x, y;
    Rect src;
    int probeX, probeY;
    uint16_t expect;
  } cases[] = {
      {"inside", 1, 1, Rect{1, 1, 3, 3}, 1, 1, 0x111},
      {"source past the left edge", 2, 0, Rect{-1, 0, 2, 1}, 2, 0, 0},
      {"source past the left edge, first real pixel", 2, 0, Rect{-1, 0, 2, 1}, 3, 0, 0x100},
      {"target left of the surface", -2, 0, Rect{0, 0, 4, 1}, 0, 0, 0x102},
      {"target below the surface", 0, 5, Rect{0, 0, 4, 3}, 0, 4, 0},
  };
  for (bool direct : {false, true}) {
    auto& c = Make(direct ? 0 : 5242880, direct);
    for (const auto& k : cases) {
      Surface s(6, 6);
      c.DrawPicRect(0, s, k.x, k.y, k.src, false);
      EXPECT_EQ(s.Pixel(k.probeX, k.probeY), k.expect) << k.what << (direct ? " direct" : "");
      Tgk_PlainPic pic;
      pic.SetSize(6, 6);
      // Sets a known background, because the cases that draw nothing at the probe expect 0 there.
      std::fill_n(pic.Pixels, 36, 0);
      c.DrawPicRectToPic(0, pic, k.x, k.y, k.src, false);
      EXPECT_EQ(pic.Pixels[k.probeY * 6 + k.probeX], k.expect) << k.what << " to picture";
    }
  }
}

TEST_F(CachePicTest, StretchRepeatsPixelsAndClips) {
  Add(kMenu, "p", MenuPicEntry(2, 2, {1, 2, 3, 4}));
  for (bool direct : {false, true}) {
    auto& c = Make(direct ? 0 : 5242880, direct);
    Surface s(6, 6);
    c.StretchPic(0, s, Rect{1, 1, 5, 5}, Rect{0, 0, 2, 2}, false);
    // The 2 x 2 picture fills a 4 x 4 square, so each source pixel becomes a block of 2 x 2.
    const uint16_t expect[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) EXPECT_EQ(s.Pixel(1 + x, 1 + y), expect[y][x]) << x << "," << y;
    }
    // One target lies past the lower right corner, one has no width and one ends left of the
    // surface; none of them may change a pixel.
    const Rect nothing[] = {Rect{7, 7, 9, 9}, Rect{1, 1, 1, 5}, Rect{-5, 0, -1, 4}};
    for (const Rect& d : nothing) {
      s.Fill(9);
      c.StretchPic(0, s, d, Rect{0, 0, 2, 2}, false);
      for (int i = 0; i < 36; ++i) ASSERT_EQ(s.Pixel(i % 6, i / 6), 9) << d.left;
    }
  }
  // Rectangles spanning the int range neither overflow nor draw outside.
  for (bool direct : {false, true}) {
    auto& c = Make(direct ? 0 : 5242880, direct);
    Surface s(6, 6);
    // The width of this target is 4294967295, which no 32-bit int can hold. These two calls
    // compare no pixels; they pass by returning normally.
    c.StretchPic(0, s, Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                 Rect{INT32_MIN, 0, INT32_MAX, 2}, false);
    c.StretchPic(0, s, Rect{0, 0, 6, 6}, Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, true);
  }
  // Destination pixels that map outside the picture stay as they are.
  auto& c = Make(0, true);
  Surface s(4, 1);
  s.Fill(9);
  // The source rectangle is 4 wide but the picture only 2, so columns 2 and 3 have no source pixel
  // and keep the 9.
  c.StretchPic(0, s, Rect{0, 0, 4, 1}, Rect{0, 0, 4, 1}, false);
  EXPECT_EQ(s.Pixel(1, 0), 2);
  EXPECT_EQ(s.Pixel(2, 0), 9);
}

TEST_F(CachePicTest, NegativeIdsDrawNothingAndTooLargeOnesThrow) {
  Add(kMenu, "p", Flat(2, 2, 5));
  auto& c = Make();
  // SetDragIcon, one of the operations below, draws to this global surface; TearDown frees it.
  CreateDragIconSurface();
  Surface s(4, 4);
  Tgk_PlainPic pic;
  pic.SetSize(4, 4);
  std::fill_n(pic.Pixels, 16, 0);
  const Rect r{0, 0, 2, 2};
  // One entry for each operation that takes a picture id, so a new operation can be held to the
  // same rule by adding a line. The last two check their result for -1; for 4500 the exception
  // leaves before the comparison.
  const std::vector<std::function<void(int32_t)>> ops = {
      [&](int32_t id) { c.DrawPic(id, s, 0, 0, false); },
      [&](int32_t id) { c.DrawPicRect(id, s, 0, 0, r, false); },
      [&](int32_t id) { c.StretchPic(id, s, r, r, false); },
      [&](int32_t id) { c.DrawPicToPic(id, pic, 0, 0, false); },
      [&](int32_t id) { c.DrawPicRectToPic(id, pic, 0, 0, r, false); },
      [&](int32_t id) { c.SetDragIcon(id); },
      [&](int32_t id) { EXPECT_FALSE(c.IsOpaqueAt(id, 0, 0)); },
      [&](int32_t id) { EXPECT_EQ(c.GetPixelAt(id, 0, 0), 0); },
  };
  for (size_t i = 0; i < ops.size(); ++i) {
    EXPECT_NO_THROW(ops[i](-1)) << i;
    // A full cache has ids 0 to 4499, so 4500 is the first that can never exist. An id in that
    // range without a picture, such as 1 here, must not throw.
    EXPECT_THROW(ops[i](4500), RangeError) << i;
  }
  EXPECT_EQ(c.LoadedCount(), 0);
  EXPECT_EQ(s.Pixel(0, 0), 0);
  EXPECT_EQ(pic.Pixels[0], 0);
  // Ids past the last picture name nothing.
  c.DrawPic(c.PicTotal(), s, 0, 0, false);
  EXPECT_EQ(c.LoadedCount(), 0);
}

TEST_F(CachePicTest, PixelReads) {
  Add(kMenu, "p", MenuPicEntry(2, 2, {0, 7, 8, 9}));
  auto& c = Make();
  // Reading does not load a picture, so even a pixel with a colour reads as transparent until the
  // first draw.
  EXPECT_FALSE(c.IsOpaqueAt(0, 1, 0));  // not loaded yet
  Surface s(2, 2);
  c.DrawPic(0, s, 0, 0, true);
  // The three points inside are followed by one point just outside each edge.
  const struct {
    int x, y;
    bool opaque;
    uint16_t pixel;
  } cases[] = {{0, 0, false, 0}, {1, 0, true, 7}, {1, 1, true, 9}, {2, 0, false, 0},
               {0, 2, false, 0}, {-1, 0, false, 0}, {0, -1, false, 0}};
  for (const auto& k : cases) {
    EXPECT_EQ(c.IsOpaqueAt(0, k.x, k.y), k.opaque) << k.x << "," << k.y;
    EXPECT_EQ(c.GetPixelAt(0, k.x, k.y), k.pixel) << k.x << "," << k.y;
  }
  EXPECT_EQ(c.LoadedOf(0)->UseCount, 2);  // reads count no use
}

TEST_F(CachePicTest, PictureSizesWithoutLoading) {
  Add(kMenu, "p", Flat(7, 3, 1));
  // The record states 6 bytes where 2 x 2 pixels need 8, so its size is reported as 0 x 0, the
  // same as for a name that is not found.
  Add(kMenu, "q", MenuPicEntry(2, 2, {1, 2, 3, 4}, 6));
  Add(kKCom, "pal", PalettePicEntry(5, 4, 0, 0, {0, 1}, std::vector<uint8_t>(20, 1)));
  auto& c = Make();
  const struct {
    std::string name;
    int32_t w, h;
  } cases[] = {{"p", 7, 3}, {"q", 0, 0}, {"pal", 5, 4}, {"none", 0, 0}};
  for (const auto& k : cases) {
    const int32_t id = c.IndexOfPic(k.name);
    EXPECT_EQ(c.PicWidth(id), k.w) << k.name;
    EXPECT_EQ(c.PicHeight(id), k.h) << k.name;
  }
  // The sizes came from the records alone. After the draw below, the width of the loaded picture
  // must still be the same.
  EXPECT_EQ(c.LoadedCount(), 0);
  Surface s(8, 8);
  c.DrawPic(0, s, 0, 0, false);
  EXPECT_EQ(c.PicWidth(0), 7);
  EXPECT_THROW(c.PicWidth(4500), RangeError);
}

TEST_F(CachePicTest, DragIconTakesTheTopLeftSquareOpaque) {
  // The picture takes 40 * 40 * 2 = 3200 bytes, more than the fixture's 2000-byte pool but less
  // than these 8000.
  MenuPicPoolSize = 4000;
  Add(kMenu, "p", Counting(40, 40));
  auto& c = Make();
  CreateDragIconSurface();
  DragIconSurface->Fill(0x5555);
  c.SetDragIcon(0);
  EXPECT_EQ(DragIconSurface->Pixel(0, 0), 0x100);
  // Column 36 keeps the fill colour, so only columns 0 to 35 are taken from the 40-pixel-wide
  // picture.
  EXPECT_EQ(DragIconSurface->Pixel(36, 0), 0x5555);
  Surface back(100, 100);
  DrawDragIcon(back, 10, 20);
  EXPECT_EQ(back.Pixel(10, 20), 0x100);
  // 10 + 36 = 46 is the first column right of the icon; the rest of the icon surface is not drawn.
  EXPECT_EQ(back.Pixel(46, 20), 0);
}

// ---- surfaces and budget

TEST_F(CachePicTest, BudgetByClass) {
  Add(kMenu, "a", Flat(10, 10, 1));  // 200 bytes
  Add(kMenu, "b", Flat(10, 10, 2));
  Surface s(20, 20);
  // Class 1 shape: over budget with nothing idle, the surface is still made.
  auto& c = Make(300, false);
  c.DrawPic(0, s, 0, 0, false);
  c.DrawPic(1, s, 10, 10, false);
  // Picture a was drawn in this frame too, so its count is above 0 and its surface cannot be given
  // up to make room.
  EXPECT_NE(c.LoadedOf(1)->Surf, nullptr);
  EXPECT_EQ(c.SurfaceBytes, 400);
  // Class 0 shape: no surface, drawn from the pool clipped at the edges.
  auto& d = Make(300, true);
  Surface t(20, 20);
  d.DrawPic(0, t, 0, 0, false);
  d.DrawPic(1, t, 15, -5, false);
  EXPECT_NE(d.LoadedOf(0)->Surf, nullptr);
  EXPECT_EQ(d.LoadedOf(1)->Surf, nullptr);
  EXPECT_EQ(d.SurfaceBytes, 200);
  // Picture b would cover x 15 to 24 and y -5 to 4; on the 20 x 20 surface x 15 to 19 and y 0 to 4
  // remain. (19, 4) is the last pixel inside, (19, 5) and (14, 0) lie just outside, and the last
  // two belong to a.
  const struct {
    int x, y;
    uint16_t v;
  } probes[] = {{15, 0, 2}, {19, 4, 2}, {19, 5, 0}, {14, 0, 0}, {9, 9, 1}, {0, 0, 1}};
  for (const auto& p : probes) EXPECT_EQ(t.Pixel(p.x, p.y), p.v) << p.x << "," << p.y;
}

TEST_F(CachePicTest, IdleSurfacesAreFreedWhenTheBudgetIsExceeded) {
  Add(kMenu, "a", Flat(10, 10, 1));
  Add(kMenu, "b", Flat(10, 10, 2));
  Surface s(20, 20);
  auto& c = Make(300, false);
  c.DrawPic(0, s, 0, 0, false);
  c.AgePictures();
  c.AgePictures();  // a idle at 0
  c.DrawPic(1, s, 0, 0, false);
  // A surface can be freed at count 0, while the pool pixels go only at -1. The record of a is
  // therefore still there and just its surface is gone.
  EXPECT_EQ(c.LoadedOf(0)->Surf, nullptr);
  EXPECT_EQ(c.SurfaceBytes, 200);
  c.DrawPic(0, s, 0, 0, false);  // a makes a new one from the pool
  EXPECT_EQ(s.Pixel(0, 0), 1);
}

TEST_F(CachePicTest, SurfacesHoldConvertedPixelsOnRgb555) {
  Add(kMenu, "p", MenuPicEntry(1, 1, {0xFFFF}));
  DisplayIs555 = 1;
  auto& c = Make();
  Surface s(1, 1);
  c.DrawPic(0, s, 0, 0, false);
  EXPECT_EQ(c.LoadedOf(0)->Surf->Pixel(0, 0), 0x7FFF);
  EXPECT_EQ(s.Pixel(0, 0), 0x7FFF);
  // Only the surface holds RGB555; the pool keeps the archive's RGB565 value, and pixel reads come
  // from there.
  EXPECT_EQ(c.GetPixelAt(0, 0, 0), 0xFFFF);
}

TEST_F(CachePicTest, CompactionFreesTheSurfacesOfDroppedPictures) {
  MenuPicPoolSize = 100;
  Add(kMenu, "a", Flat(10, 10, 1));
  Add(kMenu, "b", Flat(5, 1, 2));
  auto& c = Make();
  Surface s(10, 10);
  c.DrawPic(0, s, 0, 0, false);
  for (int i = 0; i < 3; ++i) c.AgePictures();
  // Picture a fills all 200 bytes of the pool, so these 10 bytes force a compaction. The 10
  // surface bytes counted below are those of b alone.
  c.DrawPic(1, s, 0, 0, false);
  EXPECT_EQ(c.LoadedOf(0), nullptr);
  EXPECT_EQ(c.SurfaceBytes, 10);
}

// A keyed draw's cover holds only pixels that the draw writes whatever lay
// under them (drawn onto two different backgrounds they come out equal),
// and, for a draw the screen does not cut, every run of at least the
// shortest kept length that it writes: through the picture's surface and
// straight from the pool, on RGB565 and RGB555 (where 0x0020 is skipped
// too), for placements cut by every edge and for parts of the picture.
TEST_F(CachePicTest, AKeyedCoverHoldsExactlyTheLongRunsTheKeyedDrawWrites) {
  // 90 x 12: holes of one pixel, of 0x0020, a short run between holes, a
  // transparent row, an opaque row.
  std::vector<uint16_t> px(90 * 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 90; ++x) {
      // The values run from 2113 to 17627, so none is 0 by itself or wraps round; the holes are
      // just those set in the lines below.
      uint16_t v = static_cast<uint16_t>(0x0841 + x * 37 + y * 1111);
      if (v == 0x1111 || v == 0x2222 || v == 0) v = 0x0843;
      if (y == 3) v = 0;
      if ((y == 1 && (x == 40 || x == 70)) || (y == 5 && x % 20 == 0)) v = 0;
      // On RGB565 this is an ordinary colour and row 7 is one run of 90 pixels. On RGB555 it
      // becomes 0 and splits the row into runs of 10, 49 and 29.
      if (y == 7 && (x == 10 || x == 60)) v = 0x0020;
      if (y == 9 && (x == 30 || x == 45)) v = 0;  // a run of 14 between them
      px[static_cast<size_t>(y) * 90 + x] = v;
    }
  MenuPicPoolSize = 100000;
  Add(kMenu, "p", MenuPicEntry(90, 12, px));
  const struct {
    const char* what;
    int x, y;
    Rect src;
    bool cut;
  } places[] = {
      {"inside", 100, 200, kWholeRect, false},
      {"a part", 300, 10, Rect{5, 2, 80, 11}, false},
      {"a part reaching past the picture", 300, 10, Rect{-20, -3, 200, 40}, false},
      {"cut by the left and top edges", -50, -4, kWholeRect, true},
      {"cut by the right and bottom edges", 760, 594, kWholeRect, true},
      {"off the screen", 900, 100, kWholeRect, true},
  };
  for (bool direct : {false, true})
    for (uint8_t is555 : {0, 1}) {
      DisplayIs555 = is555;
      auto& c = Make(direct ? 0 : 5242880, direct);
      Surface a(800, 600), b(800, 600);
      ScreenCover cover;
      c.AddKeyedCover(0, 0, 0, kWholeRect, cover);
      EXPECT_TRUE(cover.Empty()) << "a picture not loaded covers nothing";
      c.DrawPic(0, a, 0, 0, true);
      for (const auto& k : places) {
        const std::string where = std::string(k.what) + (direct ? ", direct" : "") + (is555 ? ", 555" : "");
        // A pixel that the draw writes is equal on both surfaces afterwards; one that it skips
        // still differs, 0x1111 against 0x2222. This finds the written pixels without repeating
        // the rules of the draw.
        a.Fill(0x1111);
        b.Fill(0x2222);
        c.DrawPicRect(0, a, k.x, k.y, k.src, true);
        c.DrawPicRect(0, b, k.x, k.y, k.src, true);
        cover.Clear();
        c.AddKeyedCover(0, k.x, k.y, k.src, cover);
        int64_t stray = 0, longRuns = 0;
        for (int y = 0; y < 600; ++y) {
          int run = 0;
          // Goes one step past the last column, where written is false, so that a run reaching the
          // right edge is closed and counted.
          for (int x = 0; x <= 800; ++x) {
            const bool written = x < 800 && a.Pixel(x, y) == b.Pixel(x, y);
            if (x < 800 && cover.Covers(x, y) && !written) ++stray;
            if (written) {
              ++run;
            } else {
              if (run >= OpaqueRuns::kMinRun) longRuns += run;
              run = 0;
            }
          }
        }
        EXPECT_EQ(stray, 0) << where;
        // An empty cover would have no stray pixels either, so the area must also match the runs
        // counted above. Cut placements are left out because their cover may hold less than the
        // draw writes.
        if (!k.cut) {
          EXPECT_EQ(cover.Area(), longRuns) << where;
          EXPECT_GT(cover.Area(), 0) << where;
        }
      }
    }
}

// The cover of a record's picture is its own: a record that another picture
// takes after a compaction does not keep the runs of the one before.
TEST_F(CachePicTest, AReusedRecordCoversWhatItsNewPictureDraws) {
  MenuPicPoolSize = 100000;
  Add(kMenu, "p0", Flat(100, 2, 7));
  Add(kMenu, "p1", MenuPicEntry(100, 2, [] {
        std::vector<uint16_t> px(200, 9);
        // The picture is 100 wide, so indexes 50 and 150 are column 50 of the first and of the
        // second row.
        px[50] = px[150] = 0;
        return px;
      }()));
  auto& c = Make();
  Surface s(800, 600);
  ScreenCover cover;
  c.DrawPic(0, s, 0, 0, true);
  c.AddKeyedCover(0, 0, 0, kWholeRect, cover);
  EXPECT_EQ(cover.Area(), 200);
  // Three agings put p0 at -1, so the compaction drops it and its record becomes free.
  for (int i = 0; i < 3; ++i) c.AgePictures();
  c.CompactPool();
  ASSERT_EQ(c.LoadedOf(0), nullptr);
  c.DrawPic(1, s, 0, 0, true);
  // The test means something only if p1 really got the record that p0 had.
  ASSERT_EQ(c.Place(1).LoadedIndex, 0);
  cover.Clear();
  c.AddKeyedCover(1, 0, 0, kWholeRect, cover);
  // Each row has a run of 50 and one of 49 pixels beside the hole. Runs left over from p0 would
  // give 200.
  EXPECT_EQ(cover.Area(), 2 * 99);
  EXPECT_FALSE(cover.Covers(50, 0));
  EXPECT_FALSE(cover.Covers(50, 1));
}

// ---- screens

TEST_F(CachePicTest, ScreensDecodeOnceAndTheirSurfaceIsFreedAtMinusOne) {
  screens_.Add("red", Jpeg(0, 0, 255));
  screens_.Add("blue", Jpeg(255, 0, 0));
  auto& c = Make();
  Surface back(800, 600);
  const int32_t red = c.FindScreen("red");
  c.DrawScreen(red, back);
  c.DrawScreen(red, back);
  EXPECT_EQ(c.ScreenDecodes, 1);
  // The upper five bits are red, at most 31; the margin allows for JPEG loss.
  EXPECT_GE(back.Pixel(400, 300) >> 11, 29);
  // 800 * 600 pixels of 2 bytes. The screen surface is counted together with the picture surfaces.
  EXPECT_EQ(c.SurfaceBytes, 960000);
  // The second draw raised the count to 3, so three agings reach 0, where the surface is still
  // kept, and the fourth reaches -1.
  for (int i = 0; i < 3; ++i) c.AgePictures();
  EXPECT_NE(c.ScreenSurface, nullptr);
  c.AgePictures();
  EXPECT_EQ(c.ScreenUse, -1);
  EXPECT_EQ(c.ScreenSurface, nullptr);
  EXPECT_EQ(c.SurfaceBytes, 0);
  back.Fill(0);
  c.DrawScreen(red, back);  // a new surface, no new decode
  // The decoded pixels outlive the surface, so redrawing the same screen costs a copy and not a
  // decode. Only a different screen, such as blue below, decodes again.
  EXPECT_EQ(c.ScreenDecodes, 1);
  EXPECT_NE(c.ScreenSurface, nullptr);
  EXPECT_GE(back.Pixel(0, 0) >> 11, 29);
  c.DrawScreen(c.FindScreen("blue"), back);
  EXPECT_EQ(c.ScreenDecodes, 2);
  EXPECT_GE(back.Pixel(0, 0) & 0x1F, 29);
  c.DrawScreen(-1, back);
  EXPECT_EQ(c.ScreenDecodes, 2);
}

TEST_F(CachePicTest, DirectModeCopiesTheScreenAtEveryCall) {
  screens_.Add("red", Jpeg(0, 0, 255));
  auto& c = Make(430080, true);
  Surface back(800, 600);
  c.DrawScreen(0, back);
  // Wipes the target, so the check at the end passes only if the second call copied the pixels
  // again.
  back.Fill(0);
  c.DrawScreen(0, back);
  EXPECT_EQ(c.ScreenDecodes, 1);
  EXPECT_EQ(c.ScreenSurface, nullptr);
  EXPECT_GE(back.Pixel(799, 599) >> 11, 29);
}

// ---- start-up pictures

TEST_F(CachePicTest, MaskAndSkeletonPictures) {
  MrgWriter masks;
  for (int i = 0; i < 8; ++i) {
    // The first pixel of each mask is its number, which shows how the eight entries fill the
    // table: entry 2 * i + j goes to LightMaskPics[i][j], so [3][0] holds 6.
    masks.Add("m" + std::to_string(i), PlainPicEntry(2, 1, {static_cast<uint16_t>(i), 9}));
  }
  Write("pic\\mask.mrg", masks);
  std::vector<uint16_t> palette(256);
  // Each colour equals its index, so the expected pixels can be worked out from the index pattern
  // below.
  for (int i = 0; i < 256; ++i) palette[i] = static_cast<uint16_t>(i);
  std::vector<uint8_t> idx(640 * 72);
  for (int y = 0; y < 72; ++y) {
    for (int x = 0; x < 640; ++x) idx[y * 640 + x] = static_cast<uint8_t>((y * 3 + x) & 0xFF);
  }
  MrgWriter fight;
  fight.Add("bone", PalettePicEntry(640, 72, 0, 0, palette, idx));
  Write("FightPic\\FightPic.mrg", fight);
  EXPECT_TRUE(LoadMaskPictures());
  EXPECT_EQ(LightMaskPics[0][1]->Pixels[0], 1);
  EXPECT_EQ(LightMaskPics[3][0]->Pixels[0], 6);
  EXPECT_EQ(BonePic->Width, 640);
  EXPECT_EQ(BonePicSmall->Width, 480);
  auto small = [](int x, int y) { return BonePicSmall->Pixels[y * 480 + x]; };
  auto big = [](int x, int y) { return BonePic->Pixels[y * 640 + x]; };
  // The small picture is scaled to three quarters by taking source position n * 4 / 3, rounded
  // down: row 53 takes row 70, column 3 takes column 4 and column 479 takes column 638.
  EXPECT_EQ(small(0, 53), big(0, 70));
  EXPECT_EQ(small(3, 0), big(4, 0));
  EXPECT_EQ(small(479, 53), big(638, 70));
  FreeMaskPictures();
  EXPECT_EQ(BonePic, nullptr);
  std::filesystem::remove(dir_.path() / "pic" / "mask.mrg");
  EXPECT_FALSE(LoadMaskPictures());
  // After a failed load the table still holds picture objects, of width 0, so code can look at
  // them without a null check, and they are freed as usual.
  EXPECT_EQ(LightMaskPics[0][0]->Width, 0);
  FreeMaskPictures();
}

TEST(CachePicClassesTest, PoolSizeAndBudgetByClass) {
  // Counted in 16-bit pixels, so the pool takes twice as many bytes. Classes 2 and 3 share the
  // largest size.
  const int32_t pools[] = {1000000, 2000000, 4000000, 4000000};
  for (uint8_t k = 0; k < 4; ++k) EXPECT_EQ(MenuPicPoolSizeFor(k), pools[k]);
  const SurfaceBudgetSetting budgets[] = {{430080, true}, {1572864, false}, {5242880, false}};
  for (uint8_t k = 0; k < 3; ++k) {
    EXPECT_EQ(SurfaceBudgetFor(k).budget, budgets[k].budget);
    EXPECT_EQ(SurfaceBudgetFor(k).directMode, budgets[k].directMode);
  }
}

}  // namespace

namespace {

TEST_F(CachePicTest, TheSurfaceHandlerSizesTheCacheByClass) {
  Add(kMenu, "p", Flat(1, 1, 1));
  // Called to write the archive to disk. The fixture's cache is then dropped, because this test
  // looks at the global one.
  Make();
  cache_.reset();
  const struct {
    uint8_t memoryClass, videoClass;
    int32_t poolBytes, budget;
    bool direct;
  } cases[] = {{0, 0, 2000000, 430080, true}, {1, 1, 4000000, 1572864, false},
               {3, 2, 8000000, 5242880, false}};
  for (const auto& k : cases) {
    // Called three times with no free in between, so each call has to replace the cache of the
    // turn before.
    CreateMenuPicCache(k.memoryClass, k.videoClass);
    ASSERT_NE(MenuPicCache, nullptr);
    // The pool in bytes is twice the pixel count for the class: 1000000 pixels for class 0 give
    // 2000000.
    EXPECT_EQ(MenuPicCache->PoolBytes(), k.poolBytes);
    EXPECT_EQ(MenuPicCache->SurfaceBudget, k.budget);
    EXPECT_EQ(MenuPicCache->DirectMode, k.direct);
    // Finding the picture shows that the global cache opened the archives in the test's own data
    // folder.
    EXPECT_EQ(MenuPicCache->IndexOfPic("p"), 0);
  }
  FreeMenuPicCache();
  EXPECT_EQ(MenuPicCache, nullptr);
}

}  // namespace

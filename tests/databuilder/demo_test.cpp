// The demo data folder: the files the client's start-up reads, the splash
// and login pictures, and the sparse data packs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>

#include "demo.h"
#include "games/lotto/lottery_windows.h"
#include "demo_game_screen.h"
#include "demo_games.h"
#include "event_files.h"
#include "demo_items.h"
#include "res/const_texts.h"
#include "widget_pictures.h"
#include "platform/code_page.h"
#include "platform/jpeg_decoder.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "support/demo_folder.h"
#include "support/temp_dir.h"
#include "world/gk_scenectrl.h"

namespace fs = std::filesystem;

namespace {
// The shared demo folder, for the cases that only read it.
std::filesystem::path SmallDemo() { return SharedDemoFolder(kDemoPack1Size, kDemoPack2Size); }
}  // namespace

TEST(DemoData, HoldsWhatTheClientStartsOn) {
  TempDir dir;
  databuilder::DemoOptions options;
  options.pack1Size = 36000000;
  options.pack2Size = 30000000;
  databuilder::WriteDemoData(dir.path(), options);
  const fs::path& d = dir.path();
  for (const char* file : {"font/kordu1.jpc", "font/kordu2.jpc", "font/kordu1.twn", "font/kordu2.twn",
                           "dat/FontAr.dat", "dat/FontAr_BIG5.dat", "dat/Effect.dat", "dat/DayLoginItem.dat", "dat/Vexa.dat",
                           "dat/Vexa_Note.DAT", "dat/dthing.tbl",
                           "dat/DirtyWord.Dat", "dat/Item3.dat", "pic/menu.mrg", "pic/items.mrg",
                           "Sound/Sounds.mrg", "version/QZVLVer.ini", "GameSetting.ini", "server.ini",
                           "backpic.jpg", "backpic_gat.jpg"}) {
    EXPECT_TRUE(fs::is_regular_file(d / file)) << file;
  }
  EXPECT_FALSE(fs::exists(d / "Dat")) << "one table folder";
  // The data packs have the sizes the check asks for and take no room.
  EXPECT_EQ(fs::file_size(d / "role" / "npc31.mrg"), 36000000u);
  EXPECT_EQ(fs::file_size(d / "role" / "npc32.mrg"), 30000000u);
  // Windowed, 16-bit byte 0.
  std::ifstream other(d / "Other.dat", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), std::string(2, '\0'));
  // The splash picture under both names, an 800x600 JPEG.
  const std::string savedDataDir = DataDir;
  DataDir = d.string() + "/";
  Tgk_MrgFile screens("pic\\newinfo.mrg");
  DataDir = savedDataDir;
  for (const char* name : {"ver001", "ver001s"}) {
    const int32_t index = screens.IndexOf(name);
    ASSERT_GE(index, 0) << name;
    const auto bytes = screens.ReadEntryBytes(index);
    JpegDecoder jpeg;
    ASSERT_TRUE(jpeg.Open(bytes.data(), bytes.size())) << name;
    EXPECT_EQ(jpeg.Width(), 800);
    EXPECT_EQ(jpeg.Height(), 600);
  }
  EXPECT_NE(databuilder::DemoLoginBackgroundJpeg(false), databuilder::DemoLoginBackgroundJpeg(true));
  // Every demo item has the item pop-up's big picture (a black well before).
  DataDir = d.string() + "/";
  Tgk_MrgFile items("pic\\add2.mrg");
  DataDir = savedDataDir;
  for (const auto& r : databuilder::DemoItemRecords()) {
    char name[16];
    std::snprintf(name, sizeof name, "jg%05u", static_cast<unsigned>(r.PictureNumber()));
    const int32_t index = items.IndexOf(name);
    ASSERT_GE(index, 0) << name;
    const auto bytes = items.ReadEntryBytes(index);
    JpegDecoder jpeg;
    ASSERT_TRUE(jpeg.Open(bytes.data(), bytes.size())) << name;
    EXPECT_EQ(jpeg.Width(), 120);
    EXPECT_EQ(jpeg.Height(), 120);
  }
}

// The demo role's start map has its world offset; the demo ground map keeps
// the row the program knows.
TEST(DemoData, GivesTheDemoMapsTheirWorldOffsets) {
  const fs::path demo = SmallDemo();
  const std::string savedDataDir = DataDir;
  DataDir = demo.string() + "/";
  const auto r = Tgk_SceneCtrl::LoadWorldOffsets();
  DataDir = savedDataDir;
  EXPECT_TRUE(r.Found);
  EXPECT_EQ(r.Skipped, 0);
  Tgk_SceneCtrl scene;
  for (uint16_t map : {uint16_t{1000}, uint16_t{1305}}) {
    scene.MapNumber = map;
    scene.WorldOffsetX = scene.WorldOffsetY = -1;
    scene.LookUpWorldOffset();
    EXPECT_GE(scene.WorldOffsetX, 0) << map;
    EXPECT_EQ(scene.WorldOffsetY, map == 1000 ? 0 : 2400) << map;
  }
  Tgk_SceneCtrl::ResetWorldOffsets();
}

// The demo map is named through the map-name rows and the world texts, and
// the game screen's pictures carry their words in the demo glyphs.
TEST(DemoData, NamesTheDemoMapAndLabelsTheGameScreen) {
  const fs::path demo = SmallDemo();
  const std::string savedDataDir = DataDir;
  DataDir = demo.string() + "/";
  const auto rows = Tgk_SceneCtrl::LoadMapNameRows();
  const auto texts = LoadWorldTexts();
  DataDir = savedDataDir;
  EXPECT_TRUE(rows.Found);
  EXPECT_EQ(rows.Skipped, 0);
  EXPECT_EQ(texts.Skipped, 0);
  EXPECT_EQ(Tgk_SceneCtrl::MapName(1305), "演武村");
  EXPECT_EQ(Tgk_SceneCtrl::MapName(1000), "演武村");
  // Every map a door or a service of the demo sets the player on shows a
  // name on the band: the districts, the lantern square, the housing
  // district, the altar and the home (its entry and the side label).
  for (int32_t map : {2000, 3000, 4000, 5000, 6000, 2808, 21000, 9606})
    EXPECT_FALSE(Tgk_SceneCtrl::MapName(map).empty()) << map;
  EXPECT_EQ(Tgk_SceneCtrl::MapName(23001), std::string(databuilder::kDemoHomeName) + "1加");
  EXPECT_EQ(ConditionNames[2], "内伤");
  Tgk_SceneCtrl::MapNameRows.clear();

  // A side button before and after its label: the words add pixels in every
  // frame, and nothing is painted outside the picture.
  std::vector<databuilder::NamedPicture> pics = databuilder::GameStageButtonPictures();
  const auto before = pics;
  databuilder::AddGameScreenPictures(pics, "");
  for (size_t i = 0; i < before.size(); ++i) {
    const bool labelled = before[i].name >= "xq031" && before[i].name <= "xq040";
    EXPECT_EQ(pics[i].pixels != before[i].pixels, labelled) << before[i].name;
    if (!labelled) continue;
    for (int32_t f = 0; f < pics[i].width / 44; ++f) {
      int changed = 0;
      for (int32_t y = 0; y < pics[i].height; ++y)
        for (int32_t x = f * 44; x < f * 44 + 44; ++x)
          changed += pics[i].pixels[static_cast<size_t>(y) * pics[i].width + x] !=
                     before[i].pixels[static_cast<size_t>(y) * pics[i].width + x];
      EXPECT_GT(changed, 20) << before[i].name << " frame " << f;
    }
  }
  for (const char* name : {"add015", "scr004", "scr009", "xq001", "xq029", "xq048", "xq058"}) {
    EXPECT_TRUE(std::any_of(pics.begin(), pics.end(), [name](const auto& p) { return p.name == name; })) << name;
  }
}

// The widget archive holds what the hero battle's display and the contest
// windows draw with: a missing name leaves its window without background
// or its buttons unseen.
TEST(DemoData, HoldsTheHeroDisplaysAndContestWindowsPictures) {
  const fs::path demo = SmallDemo();
  const std::string savedDataDir = DataDir;
  DataDir = demo.string() + "/";
  Tgk_MrgFile menu("pic\\menu.mrg");
  DataDir = savedDataDir;
  std::vector<std::string> names = {"VexaGroup", "Vexa49", "Vexa112", "seaf75", "child02"};
  for (int i = 1; i <= 5; ++i) names.push_back("war19_0" + std::to_string(i));
  for (int i = 1; i <= 11; ++i) names.push_back("Vexa_J" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) names.push_back("cser_" + std::to_string(i));
  for (int i = 1; i <= 48; ++i) names.push_back("Vexa" + std::to_string(i));
  for (const std::string& name : names) EXPECT_GE(menu.IndexOf(name), 0) << name;
}

namespace {

// The relative luminance of an RGB565 colour and the contrast of two such
// colours, as screen readability is commonly judged: 4.5 is the least for
// small text.
double Luminance(uint16_t c) {
  const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double r = ((c >> 11) & 31) / 31.0, g = ((c >> 5) & 63) / 63.0, b = (c & 31) / 31.0;
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Contrast(uint16_t a, uint16_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A picture of the small demo's pic\\menu.mrg by name; false when missing.
bool LoadMenuPicture(const char* name, Tgk_PlainPic& picture) {
  const fs::path demo = SmallDemo();
  const std::string savedDataDir = DataDir;
  DataDir = demo.string() + "/";
  Tgk_MrgFile menu("pic\\menu.mrg");
  DataDir = savedDataDir;
  const int32_t index = menu.IndexOf(name);
  if (index < 0) return false;
  picture.LoadFromMrg(menu, index);
  return true;
}

}  // namespace

// One panel picture ("get003", names compare without case) stands under the
// composing window, the option lists of stored items and of tool groups,
// the bank's list and the job lists: every text each of them writes on it
// reads on every pixel where it is written (rectangles in the picture's own
// coordinates).
TEST(DemoData, EveryTextOnTheSharedListPanelReads) {
  Tgk_PlainPic panel;
  ASSERT_TRUE(LoadMenuPicture("get003", panel));
  Tgk_PlainPic sameName;
  ASSERT_TRUE(LoadMenuPicture("Get003", sameName)) << "the composing window's name finds the same picture";
  ASSERT_EQ(sameName.Width, panel.Width);
  ASSERT_EQ(sameName.Height, panel.Height);
  EXPECT_TRUE(std::equal(panel.Pixels, panel.Pixels + panel.Width * panel.Height, sameName.Pixels));
  ASSERT_EQ(panel.Width, 411);
  ASSERT_EQ(panel.Height, 368);
  const struct {
    const char* what;
    uint16_t colour;
    int32_t x0, y0, x1, y1;
  } texts[] = {
      {"the composing window's products", 0xF800, 50, 54, 220, 306},
      {"the composing window's requirements", 0xFFFF, 190, 164, 380, 306},
      {"the option lists' rows", 0xFFFF, 45, 60, 360, 320},
      {"the tool groups' tools", 0x07FF, 220, 120, 370, 260},
      {"the option lists' yellow title", 0xFE04, 30, 18, 380, 40},
      {"the storage list's teal caption", 0x0575, 23, 18, 300, 40},
      {"the storage list's orange box name", 0xFC00, 23, 23, 200, 40},
      {"the storage list's green count", 0x07E0, 240, 333, 390, 351},
  };
  for (const auto& t : texts) {
    double worst = 100;
    for (int32_t y = t.y0; y < t.y1; ++y)
      for (int32_t x = t.x0; x < t.x1; ++x)
        worst = std::min(worst, Contrast(t.colour, panel.Pixels[static_cast<size_t>(y) * panel.Width + x]));
    EXPECT_GE(worst, 4.5) << t.what;
  }
}

// Texts the windows write on sheets of their own read on every pixel of
// the sheet they lie on (rectangles in the picture's coordinates): the
// safe-trade window's red money and its number boxes, the hundred-pocket
// bag's "剩余空间" (written on the copies of its strip (270, 125)-(487,
// 150)), the imp window's name on its plate and its stage in the frame,
// the martial-art records and the crew invitation on their shared sheet,
// the dark titles and rows of the small chooser sheet (the ship choice's
// title stood on a dark band of little squares).
// The prize chooser ash005 is drawn whole by the slot machine's chooser and
// in two parts by the lotto's prize exchange (columns 0..400 at 0, columns
// 300..550 at 400): only a plain sheet inside its rim shows each column's
// lines on the same ground in both.
TEST(DemoData, ThePrizeChooserSheetIsPlainInsideItsRim) {
  Tgk_PlainPic sheet;
  ASSERT_TRUE(LoadMenuPicture("ash005", sheet));
  ASSERT_EQ(sheet.Width, 600);
  const uint16_t ground = sheet.Pixels[static_cast<size_t>(10) * sheet.Width + 10];
  int32_t other = 0;
  for (int32_t y = 10; y < sheet.Height - 10; ++y)
    for (int32_t x = 10; x < sheet.Width - 10; ++x)
      if (sheet.Pixels[static_cast<size_t>(y) * sheet.Width + x] != ground) ++other;
  EXPECT_EQ(other, 0);
}

TEST(DemoData, TheWindowsTextsReadOnTheirOwnSheets) {
  const struct {
    const char* picture;
    const char* what;
    uint16_t colour;
    int32_t x0, y0, x1, y1;
  } texts[] = {
      {"frm005s", "the trade's own money", 0xF800, 162, 341, 250, 357},
      {"frm005s", "the trade's own offered money", 0xF800, 305, 335, 365, 351},
      {"frm005s", "the trade's partner money", 0xF800, 415, 335, 495, 351},
      {"NumBx", "the trade's points and coins", 0xF800, 1, 4, 60, 20},
      {"cwugon3", "the bag's free places", 0x0841, 330, 125, 470, 150},
      {"sghost03", "the imp's name on its plate", 0x0841, 47, 10, 127, 30},
      {"sghost02", "the imp's stage", 0x0841, 40, 133, 120, 153},
      {"ash001", "the art records' title", 0x001F, 55, 15, 255, 39},
      {"ash001", "the art records' rows", 0x0015, 15, 47, 224, 280},
      {"ash001", "the crew invitation's names", 0x001F, 25, 80, 250, 245},
      {"cwugon29", "the light window's seven sound rows", 0x001F, 5, 22, 133, 158},
      {"lottery1", "the ball exchange's headers", 0x07E0, 35, 63, 290, 79},
      {"lottery1", "the ball exchange's words, counts and allocations", 0x001F, 65, 87, 285, 329},
      {"lottery1", "the ball exchange's prizes", 0x07E0, 305, 53, 446, 433},
      {"lottery1", "the ball exchange's page number", 0xFFFF, 247, 340, 263, 356},
      {"ash002", "the choosers' and questions' dark titles and rows", 0x001F, 18, 20, 236, 220},
      {"ash002", "the ship choice's column heads", 0x0015, 50, 50, 230, 66},
      // The lotto's number-tab labels are white plates with their letters
      // cut out (their own colours): the letters are the sheet under them.
      {"lote06", "the lotto's cut-out labels of the number tabs", 0xFFFF, 15, 75, 117, 176},
      {"lote06", "the lotto's cut-out 全部", 0xFFFF, 20, 300, 52, 315},
      {"market01", "the holy beast's red city, name and level", 0xF800, 280, 70, 480, 154},
      {"home12", "the selling stall's blue title", 0x001F, 256, 20, 328, 44},
      {"home12", "the buyer's own money and its label", 0x0015, 98, 362, 258, 378},
      {"home19", "the buyer's purchase total and its label", 0x0015, 24, 20, 194, 36},
      // The list sheet's rows start at its top: the timetable's lines from
      // 10 down, the name and friend lists' from 22.
      {"qel001", "the list sheet's dark blue rows", 0x001F, 5, 10, 133, 190},
  };
  for (const auto& t : texts) {
    Tgk_PlainPic sheet;
    ASSERT_TRUE(LoadMenuPicture(t.picture, sheet)) << t.picture;
    ASSERT_LE(t.x1, sheet.Width) << t.picture;
    ASSERT_LE(t.y1, sheet.Height) << t.picture;
    double worst = 100;
    int32_t wx = 0, wy = 0;
    for (int32_t y = t.y0; y < t.y1; ++y)
      for (int32_t x = t.x0; x < t.x1; ++x) {
        const double c = Contrast(t.colour, sheet.Pixels[static_cast<size_t>(y) * sheet.Width + x]);
        if (c < worst) worst = c, wx = x, wy = y;
      }
    EXPECT_GE(worst, 4.5) << t.what << " at " << wx << "," << wy << " of " << sheet.Width << " x " << sheet.Height;
  }
}

// The list frame "teach07" lies under the teaching, offer and study
// windows' lists and headings: only its rim is drawn, so no word of its own
// stands over their rows (it showed "武馆教头" over 罗汉拳).
TEST(DemoData, TheListFrameIsSeeThroughInsideItsRim) {
  Tgk_PlainPic frame;
  ASSERT_TRUE(LoadMenuPicture("teach07", frame));
  ASSERT_GE(frame.Width, 290) << "it spans a list, its levels and its scroll bar";
  ASSERT_GE(frame.Height, 190) << "it spans the heading and the seven rows";
  // (The archive's picture keeps a few stray pixels along the rim's inner
  // edge; a panel under the rows fills all of it.)
  int32_t drawn = 0;
  for (int32_t y = 4; y < frame.Height - 4; ++y)
    for (int32_t x = 4; x < frame.Width - 4; ++x) drawn += frame.Pixels[static_cast<size_t>(y) * frame.Width + x] != 0;
  EXPECT_LT(drawn, (frame.Width - 8) * (frame.Height - 8) / 100);
}

// The small list sheet "ivt006" stands under the composing kind chooser's
// unfolded list (red rows from 15 pixels down, 20 in) and the whisper
// target list (dark rows from 12 down, 8 in): both read on every pixel of
// their rows. Red letters reach no more than about 3.6 against any light
// sheet, and a dark one would hide the whisper list's dark rows.
TEST(DemoData, EveryTextOnTheSmallListSheetReads) {
  Tgk_PlainPic sheet;
  ASSERT_TRUE(LoadMenuPicture("ivt006", sheet));
  ASSERT_EQ(sheet.Width, 98);
  ASSERT_EQ(sheet.Height, 100);
  const struct {
    const char* what;
    uint16_t colour;
    double least;
    int32_t x0, y0, x1, y1;
  } texts[] = {
      {"the kind list's red rows", 0xF800, 3.0, 20, 15, 84, 97},
      {"the whisper list's dark rows", 0x0841, 4.5, 8, 12, 94, 97},
  };
  for (const auto& t : texts) {
    double worst = 100;
    for (int32_t y = t.y0; y < t.y1; ++y)
      for (int32_t x = t.x0; x < t.x1; ++x)
        worst = std::min(worst, Contrast(t.colour, sheet.Pixels[static_cast<size_t>(y) * sheet.Width + x]));
    EXPECT_GE(worst, t.least) << t.what;
  }
}

// The sea headquarters editor's window "seaedit": its white stock rows,
// its yellow mode line and its dark blue coordinates under the mouse each
// read where they are written.
TEST(DemoData, EveryTextOfTheSeaHeadquartersEditorWindowReads) {
  Tgk_PlainPic window;
  ASSERT_TRUE(LoadMenuPicture("seaedit", window));
  ASSERT_EQ(window.Width, 260);
  ASSERT_EQ(window.Height, 350);
  const struct {
    const char* what;
    uint16_t colour;
    int32_t x0, y0, x1, y1;
  } texts[] = {
      {"the stock rows", 0xFFFF, 40, 45, 200, 270},
      {"the mode line", 0xFFE0, 136, 25, 200, 40},
      {"the coordinates", 21, 40, 280, 200, 295},
  };
  for (const auto& t : texts) {
    double worst = 100;
    for (int32_t y = t.y0; y < t.y1; ++y)
      for (int32_t x = t.x0; x < t.x1; ++x)
        worst = std::min(worst, Contrast(t.colour, window.Pixels[static_cast<size_t>(y) * window.Width + x]));
    EXPECT_GE(worst, 4.5) << t.what;
  }
}

// The dock's and the shipyard's menus: the shipyard writes its rows in dark
// blue (0x001F), the dock in cyan (0x07FF), from 135 pixels down, three or
// four rows; each reads on its sheet.
TEST(DemoData, TheDockAndShipyardMenuRowsRead) {
  const struct {
    const char* sheet;
    uint16_t colour;
    int32_t rows, pitch;
  } menus[] = {{"seaf01", 0x001F, 3, 63}, {"seaf06", 0x07FF, 4, 47}};
  for (const auto& m : menus) {
    Tgk_PlainPic panel;
    ASSERT_TRUE(LoadMenuPicture(m.sheet, panel)) << m.sheet;
    double worst = 100;
    for (int32_t y = 135; y < 135 + (m.rows - 1) * m.pitch + 18; ++y)
      for (int32_t x = 60; x < 275; ++x)
        worst = std::min(worst, Contrast(m.colour, panel.Pixels[static_cast<size_t>(y) * panel.Width + x]));
    EXPECT_GE(worst, 4.5) << m.sheet;
  }
}

// A question of the demo's people goes only by its answers (Esc folds the
// control bar): each one offers, among the six rows its window has, its
// own answer that leads to no event, its way out ("离开"); one whose choices
// fill the rows turns to the rest with "更多". No text number stands for
// two texts.
TEST(DemoData, EveryQuestionOfTheVillagePackHasAWayOut) {
  const databuilder::DemoVillage village = databuilder::DemoVillageEvents();
  const databuilder::EventPackSpec& pack = village.Pack;
  std::map<int32_t, std::string> texts;
  for (const auto& [id, text] : databuilder::DemoVillageTexts(village))
    if (!texts.emplace(id, text).second && texts[id] != text)
      ADD_FAILURE() << "text " << id << " is both " << CodePage::GbkToUtf8(texts[id]) << " and "
                    << CodePage::GbkToUtf8(text);
  int questions = 0;
  for (size_t i = 0; i < pack.Effects.size(); ++i) {
    const TTev_Effect& e = pack.Effects[i];
    if (e.Type != 9 || e.Pairs.empty()) continue;
    ++questions;
    const std::string what = "effect " + std::to_string(i) + " (text " + std::to_string(e.Code) +
                             "): " + CodePage::GbkToUtf8(texts[e.Code]);
    EXPECT_LE(e.Pairs.size(), 6u) << what;
    const auto leaving = std::find_if(e.Pairs.begin(), e.Pairs.end(), [](const auto& p) { return p.second < 0; });
    EXPECT_NE(leaving, e.Pairs.end()) << what;
    for (const auto& [text, event] : e.Pairs) EXPECT_EQ(texts.count(text), 1u) << what << ": answer text " << text;
  }
  EXPECT_GT(questions, 5);
  // The games keeper's first question: his three games, the puzzle games,
  // 更多 (the catching and the action games) and 离开.
  const auto& keeper = pack.Effects[static_cast<size_t>(pack.Events[databuilder::kDemoGamesKeeperEvent].Effects[0])];
  std::vector<std::string> words;
  for (const auto& [text, event] : keeper.Pairs) words.push_back(texts[text]);
  EXPECT_EQ(words, (std::vector<std::string>{"喝酒", "拍灯", "捉蜜蜂", "益智游戏", "更多", "离开"}));
}

// The lottery's prize list names every prize in words a player reads: the
// demo's texts file replaces the built-in names that are placeholders.
TEST(DemoData, TheLotteryPrizesAreNamedInChinese) {
  std::ifstream in(SmallDemo() / "dat" / "lottery.txt", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LotteryTexts texts;
  ASSERT_GT(texts.Read(file), 0);
  for (const std::string& prize : texts.Prizes) {
    // Letters only as the "x" of a count (《腊八粥x3》).
    std::string letters;
    for (size_t i = 0; i < prize.size(); ++i) {
      const auto c = static_cast<unsigned char>(prize[i]);
      if (c >= 0x80) {
        ++i;
        continue;
      }
      if (std::isalpha(c) != 0 && !(c == 'x' && i + 1 < prize.size() && std::isdigit(static_cast<unsigned char>(prize[i + 1])) != 0))
        letters += static_cast<char>(c);
    }
    EXPECT_TRUE(letters.empty()) << CodePage::GbkToUtf8(prize);
  }
}

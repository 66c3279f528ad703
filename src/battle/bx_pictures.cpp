/*
 * Loads the battle's named pictures and random table, and draws picture cells, read-out texts and
 * gauges. A load opens the archives, points ActivePictureSources at a search order, builds a
 * TMyImage per name and then closes the archives again. Each image takes its pixels from the first
 * archive in that order that yields its name. Drawing sets the image's cell rectangle and copies
 * it to FramePic; an image without pixels draws nothing. The picture sets own their images, and
 * lookups hand out borrowed pointers.
 */
#include "battle/bx_pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/rules/rules_common.h"
#include "chars/gk_man.h"
#include "platform/data_path.h"
#include "platform/errors.h"
#include "platform/show_message.h"
#include "res/filelog.h"
#include "res/gk_cachepicdb.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "text/gk_tpu_chin.h"
#include "world/map/groundhandle.h"
#include "world/map/vrn_scenehandle.h"

// Points at a local of the running load and is null outside of one. An image built in mode 1 at
// another time therefore gets no pixels.
BattlePictureSources* ActivePictureSources = nullptr;

// The position in this list is the archive's slot, which LookupOrder and LoadMonsterPictures
// address by number. Reordering the names changes which archive wins a search.
const std::array<const char*, 10> kBattleArchiveFiles = {
    "FightPic\\FightPic.mrg", "FightPic\\FightP2.mrg", "FightPic\\Chip2g.mrg", "FightPic\\Fight3t.mrg",
    "FightPic\\FightP3.mrg",  "FightPic\\FightM.mrg",  "Pic\\Tenth.mrg",       "Pic\\FightN.mrg",
    "Pic\\Twelve.mrg",        "Pic\\FightO.mrg"};

const std::array<const char*, 9> kMonsterPictureNames = {"Dinosaur", "Taco",   "Taco1", "Taco2", "Taco3",
                                                          "Lizard",   "Wood",   "Smoke", "Fire"};

// The list is built once, at the first call. LoadBattlePictures loads exactly these names, so a
// name removed here also leaves its place in Indexed null.
const std::vector<std::string>& BattlePictureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"Chip2",  "Table2",  "bone",     "Obj0",  "092",     "048",    "110",
                                  "TalkWin2", "arrow1", "aBone",   "Table4", "217",    "Chip2g", "Table5a",
                                  "Table6a", "Tiger",   "Bk916",   "Beast1", "Bar1",   "Table7", "003",
                                  "Table8", "Table9",   "LifeBtn1", "Life05", "Life06", "Life07", "Table10",
                                  "KBut28", "cwugon29", "Status9", "t00923"};
    for (int k = 1; k <= 6; ++k) n.push_back("nBArt" + std::to_string(k));
    for (int k = 1; k <= 2; ++k) n.push_back("Twelve" + std::to_string(k));
    for (int k = 21; k <= 25; ++k) n.push_back("Twelve" + std::to_string(k));
    n.push_back("Table30s");
    for (int k = 13; k <= 20; ++k) n.push_back("Twelve" + std::to_string(k));
    n.push_back("Twelve12");
    n.push_back("m9_004");
    return n;
  }();
  return names;
}

// Null means the name was not loaded. An image that is found can still have a null Picture, so
// callers that touch the pixels check both. The set keeps ownership.
TMyImage* BattlePictureSet::Get(std::string_view name) const {
  const auto it = ByName.find(std::string(name));
  return it == ByName.end() ? nullptr : it->second.get();
}

void BattlePictureSet::Clear() {
  // Indexed holds plain pointers to images owned by ByName, so both must be emptied together or
  // the pointers would dangle.
  Indexed.fill(nullptr);
  ByName.clear();
}

// A result of 0 means no tint, and DrawCell then draws nothing. It handles its modes 0 and 11
// before asking here.
uint16_t BattleTintOfMode(int32_t mode) {
  switch (mode) {
    case 1:
    case 8: return 0x5000;
    case 2: return 0x0640;
    case 3: return 0x0014;
    case 4: return 0x5640;
    case 5: return 0x5014;
    case 6: return 0x194A;
    case 7: return 0x5294;
    case 9: return 0x0C80;
    default: return 0;
  }
}

namespace {

bool ReadPictureFrom(Tgk_MrgFile& archive, int32_t index, TMyImage& image) {
  // The picture is read into a local and handed over on success only. After a GameError the image
  // is unchanged, and the constructor can try the next archive.
  auto picture = std::make_unique<Tgk_Mem8bit>();
  try {
    archive.Seek(index, 0);
    picture->LoadFromMrg(archive, index);
  } catch (const GameError& e) {
    WriteErrorLog("battle picture " + image.Name + ": " + e.what());
    return false;
  }
  image.Picture = std::move(picture);
  image.Source = archive.FilePath().filename().string();
  return true;
}

}  // namespace

TMyImage::TMyImage(const std::string& name, int32_t mode) : Name(name) {
  PicId = MenuPicCache != nullptr ? MenuPicCache->IndexOfPic(name) : -1;
  // Any mode but 1 makes the image a ground opened by name, with no cell picture, so the archives
  // are not searched.
  if (mode != 1) {
    Background = std::make_unique<TGroundHandle>();
    Background->Open(name);
    return;
  }
  if (ActivePictureSources == nullptr) return;
  for (Tgk_MrgFile* archive : ActivePictureSources->Order) {
    if (archive == nullptr) continue;
    const int32_t index = archive->IndexOf(name);
    if (index < 0 || index >= archive->EntryCount()) continue;
    // An entry that is present but cannot be read does not end the search; a later archive may
    // hold the same name.
    if (ReadPictureFrom(*archive, index, *this)) return;
  }
  // When no archive yields the name, entry 0 of the fallback archive takes its place. Picture
  // stays null only if the fallback is missing, empty or unreadable.
  Tgk_MrgFile* fallback = ActivePictureSources->Fallback;
  if (fallback != nullptr && fallback->EntryCount() > 0) ReadPictureFrom(*fallback, 0, *this);
}

TMyImage::~TMyImage() = default;

void TMyImage::SetCell(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                       int32_t cellHeight) {
  Row = row;
  Column = column;
  OriginX = originX;
  OriginY = originY;
  CellWidth = cellWidth;
  CellHeight = cellHeight;
  ComputeRect();
}

void TMyImage::ComputeRect() {
  // Row and column count in whole cells from the origin. Row 2, column 3 with origin (5, 0) and
  // cells of 48 x 40 gives left 149, top 80, right 197, bottom 120.
  CellRect.left = Column * CellWidth + OriginX;
  CellRect.top = Row * CellHeight + OriginY;
  CellRect.right = CellRect.left + CellWidth;
  CellRect.bottom = CellRect.top + CellHeight;
}

void TMyImage::DrawCell(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                        int32_t cellHeight, int32_t x, int32_t y, bool transparent, int32_t mode) {
  // In fights of kind 28, column 9 of any picture is left out. The return comes before SetCell, so
  // the image keeps its previous cell; DrawCellAlpha and DrawCellAdd have no such exception.
  if (CurrentFight != nullptr && CurrentFight->BattleKind == 28 && column == 9) return;
  SetCell(row, column, originX, originY, cellWidth, cellHeight);
  // An empty picture draws nothing (a name no archive held).
  if (Picture == nullptr || Picture->Pixels == nullptr || FramePic == nullptr) return;
  // Both settings stay on the picture after the draw, so each drawing method sets them anew
  // instead of relying on the last caller.
  Picture->SetTransparent(transparent ? 1 : 0);
  Picture->SetColorKey(0);
  // Mode 0 copies, mode 11 adds, and the rest depend on BattleTintOfMode. A mode unknown there,
  // such as 10, draws nothing although the cell has been set.
  if (mode == 0) {
    FramePic->DrawRect(x, y, *Picture, CellRect, 1);
  } else if (mode == 11) {
    FramePic->DrawAddRect(x, y, *Picture, CellRect, 1);
  } else if (const uint16_t tint = BattleTintOfMode(mode); tint != 0) {
    FramePic->DrawTintedRect(x, y, *Picture, CellRect, tint);
  }
}

void TMyImage::DrawCellAlpha(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                             int32_t cellHeight, int32_t x, int32_t y, int32_t level) {
  SetCell(row, column, originX, originY, cellWidth, cellHeight);
  if (Picture == nullptr || Picture->Pixels == nullptr || FramePic == nullptr) return;
  Picture->SetTransparent(1);
  Picture->SetColorKey(0);
  // Clamping must come before the narrowing cast: a level of -1 would otherwise become 65535.
  FramePic->DrawAlphaRect(x, y, *Picture, static_cast<uint16_t>(std::clamp(level, 0, 256)), CellRect, 1);
}

// Like DrawCell in mode 11 with transparency on, but without the exception for fights of kind 28.
void TMyImage::DrawCellAdd(int32_t row, int32_t column, int32_t originX, int32_t originY, int32_t cellWidth,
                           int32_t cellHeight, int32_t x, int32_t y) {
  SetCell(row, column, originX, originY, cellWidth, cellHeight);
  if (Picture == nullptr || Picture->Pixels == nullptr || FramePic == nullptr) return;
  Picture->SetTransparent(1);
  Picture->SetColorKey(0);
  FramePic->DrawAddRect(x, y, *Picture, CellRect, 1);
}

void TMyImage::DrawWhole(int32_t x, int32_t y) {
  // Checked here because the picture's size is read before DrawCell makes its own check.
  if (Picture == nullptr) return;
  DrawCell(0, 0, 0, 0, Picture->Width, Picture->Height, x, y, true, 0);
}

void DrawHudText(int32_t kind, int32_t x, int32_t y, std::string_view text, int32_t lineHeight, int32_t colour) {
  // A colour that does not fit 16 bits suppresses the text altogether.
  if (GameFont == nullptr || colour < 0 || colour > 65535) return;
  Surface* back = Tgk_Man::OverlaySurface;
  // Kinds 1, 4 and 5 write into the frame, 2 and 3 onto the overlay surface; each is skipped when
  // its target is null. Kind 3 passes 0xF800 as background, which sets off the highlighted
  // sub-menu item, and kind 4 ignores the colour and writes in 0xFFFF.
  switch (kind) {
    case 1:
      if (FramePic != nullptr) GameFont->DrawTextToPic(x, y, 0, colour, 0, 468, lineHeight, text, *FramePic, true);
      break;
    case 2:
      if (back != nullptr) GameFont->DrawText(x, y, 0, colour, 0, 448, lineHeight, text, *back, true);
      break;
    case 3:
      if (back != nullptr) GameFont->DrawText(x, y, 0, colour, 0xF800, 468, lineHeight, text, *back, true);
      break;
    case 4:
      if (FramePic != nullptr) GameFont->DrawBigTextToPic(x, y, 0, 0xFFFF, 0, 468, lineHeight, text, *FramePic, true);
      break;
    case 5:
      if (FramePic != nullptr) GameFont->DrawBigTextToPic(x, y, 0, colour, 0, 600, lineHeight, text, *FramePic, true);
      break;
    default:
      break;
  }
}

int32_t GaugeLength(int32_t maximum, int32_t value) {
  if (value < 0) value = 0;
  // The step is the value per pixel, rounded and at least 1, so a maximum of 0 cannot divide by
  // zero. Rounding makes the full length approximate: with a maximum of 1000 the step is 29 and a
  // full value gives 34, while with 50 the step is 1 and a value of 35 already fills the 35
  // pixels.
  const int32_t step = std::max<int32_t>(1, static_cast<int32_t>(std::lround(maximum / 35.0)));
  return std::min(35, value / step);
}

void DrawGauge(int32_t maximum, int32_t kind, int32_t x, int32_t y, int32_t value) {
  if (BattleScreen == nullptr) return;
  const int32_t n = GaugeLength(maximum, value);
  if (kind == 0 || kind == 1) {
    // Both kinds cut a strip 3 pixels high and n wide from Chip2. Kind 1 uses the strip 4 pixels
    // lower in the picture and lands 4 pixels lower on the screen, so the two gauges stack.
    if (TMyImage* chip = BattleScreen->Pictures.Get("Chip2"))
      chip->DrawCell(0, 0, 799, kind == 0 ? 11 : 15, n, 3, x - 18, y - (kind == 0 ? 116 : 112), true, 0);
    return;
  }
  TMyImage* bar = BattleScreen->Pictures.Get("Bar1");
  if (bar == nullptr) return;
  // The frame goes first and the fill over it, 5 pixels in and 2 down. The fill is n + 1 wide, so
  // an empty gauge still shows one pixel.
  bar->DrawCell(0, 0, 0, 9, 46, 10, x - 22, y - 115, true, 0);
  bar->DrawCell(0, 0, 5, 0, n + 1, 6, x - 17, y - 113, true, 0);
}

// ---- the battle screen's loads ----

void TBX::LoadRandomTable() {
  // Cleared first, so every early return below leaves it false; only a complete table sets it.
  RandomTableLoaded = false;
  // The battle folder when set, else the program's data folder.
  const std::filesystem::path root = DataDir.empty() ? std::filesystem::path(::DataDir) : std::filesystem::path(DataDir);
  const std::optional<std::filesystem::path> found = DataPath::Find(root, "FightDat\\RandomTab.Dat");
  const std::filesystem::path path = found ? *found : std::filesystem::path();
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    // Every client of a fight must draw from the same table: a missing
    // table is an error, not a silent zero table.
    WriteErrorLog("RandomTab.Dat missing: battle draws are all zero");
    return;
  }
  // Whole 256-byte records only; bytes beyond the table are not read.
  std::array<uint8_t, 65536> bytes{};
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Reaching the end of a short file does not count as bad; that case goes on and is reported
  // below by its length.
  if (in.bad()) {
    ShowMessage("RandomTab.Dat Error");
    return;
  }
  // Integer division drops an unfinished record: 700 bytes read give 512 bytes copied.
  const size_t whole = static_cast<size_t>(in.gcount()) / 256 * 256;
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(whole), RandomTab.begin());
  // The battle rules draw from the same diagonal.
  for (size_t i = 0; i < 256; ++i) battle_rules::SharedRandomTable[i] = RandomTab[i * 257];
  // The rules' table has already been filled from the diagonal (bytes 0, 257, 514 up to 65535), so
  // a short file changes it too and merely leaves the loaded flag false.
  if (whole < RandomTab.size()) {
    WriteErrorLog("RandomTab.Dat short (" + std::to_string(in.gcount()) + " of 65536 bytes)");
    return;
  }
  RandomTableLoaded = true;
}

namespace {

std::unique_ptr<Tgk_MrgFile> OpenBattleArchive(const std::string& name) {
  try {
    return std::make_unique<Tgk_MrgFile>(name);
  } catch (const GameError& e) {
    // A missing archive is skipped; its pictures come from the later ones.
    WriteErrorLog(std::string("battle pictures: ") + e.what());
    return nullptr;
  }
}

// Slot order: FightPic, FightP2, Chip2g, Fight3t, FightP3, FightM, Tenth,
// FightN, Twelve, FightO.
BattlePictureSources LookupOrder(const std::array<std::unique_ptr<Tgk_MrgFile>, 10>& a, Tgk_MrgFile* artPics,
                                 Tgk_MrgFile* artPics3) {
  // The order decides which archive supplies a name held by several: FightP2 first, then the art
  // and scene pictures, then slots 9 down to 2, with FightPic last. The pointers are borrowed and
  // may be null, so the archives must stay open while the order is in use.
  BattlePictureSources s;
  Tgk_MrgFile* scenePic = VRN_SceneHandle::ScenePicArchive.get();
  s.Order = {a[1].get(), artPics,       scenePic,     a[9].get(), a[8].get(), a[7].get(), a[6].get(),
             a[5].get(), a[4].get(),    a[3].get(),   a[2].get(), artPics3,   a[0].get()};
  s.Fallback = scenePic;
  return s;
}

}  // namespace

void TBX::LoadBattlePictures() {
  for (size_t i = 0; i < kBattleArchiveFiles.size(); ++i) BattleArchives[i] = OpenBattleArchive(DataDir + kBattleArchiveFiles[i]);
  // Must follow the opening loop, because the order copies the pointers as they are at this
  // moment.
  BattlePictureSources sources = LookupOrder(BattleArchives, ArtPictureArchive, ArtPictureArchive3);
  ActivePictureSources = &sources;
  Pictures.Clear();
  for (const std::string& name : BattlePictureNames()) Pictures.ByName[name] = std::make_unique<TMyImage>(name, 1);
  // Fills the fixed positions: 0 is t00923, 1 to 6 the nBArt pictures, 7 and 8 Twelve1 and
  // Twelve2, 9 to 16 Twelve13 to Twelve20, 17 Twelve12, and 18 to 22 Twelve21 to Twelve25.
  Pictures.Indexed[0] = Pictures.Get("t00923");
  for (int k = 1; k <= 6; ++k) Pictures.Indexed[static_cast<size_t>(k)] = Pictures.Get("nBArt" + std::to_string(k));
  for (int k = 1; k <= 2; ++k) Pictures.Indexed[static_cast<size_t>(k + 6)] = Pictures.Get("Twelve" + std::to_string(k));
  for (int k = 21; k <= 25; ++k) Pictures.Indexed[static_cast<size_t>(k - 3)] = Pictures.Get("Twelve" + std::to_string(k));
  for (int k = 13; k <= 20; ++k) Pictures.Indexed[static_cast<size_t>(k - 4)] = Pictures.Get("Twelve" + std::to_string(k));
  Pictures.Indexed[17] = Pictures.Get("Twelve12");
  // Reset before the local order goes out of scope, and before the archives it points to are
  // closed.
  ActivePictureSources = nullptr;
  for (auto& a : BattleArchives) a.reset();
}

void TBX::LoadMonsterPictures() {
  // After LoadBattlePictures all slots are closed, so just FightM is opened again; the search then
  // covers it and the art and scene archives.
  if (BattleArchives[5] == nullptr) BattleArchives[5] = OpenBattleArchive(DataDir + kBattleArchiveFiles[5]);
  BattlePictureSources sources = LookupOrder(BattleArchives, ArtPictureArchive, ArtPictureArchive3);
  ActivePictureSources = &sources;
  // Names already loaded are kept, so a repeated call reads nothing twice and pointers handed out
  // earlier stay valid.
  for (const char* name : kMonsterPictureNames)
    if (MonsterPictures.Get(name) == nullptr) MonsterPictures.ByName[name] = std::make_unique<TMyImage>(name, 1);
  ActivePictureSources = nullptr;
  BattleArchives[5].reset();
}

void TBX::FreeBattlePictures() {
  // Destroys the images of both sets, so pointers obtained through Get or Indexed must not be used
  // afterwards.
  Pictures.Clear();
  MonsterPictures.Clear();
}

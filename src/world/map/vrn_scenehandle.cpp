/*
 * Loads scene maps by number or battle name into one reusable scene object and answers questions
 * about its walk grid and battle fields. LoadScene maps the number to a scene, finds the entry in
 * the archives and lets StageScene parse all of it into staging structs; the live members are
 * overwritten only after that succeeds, so a refused entry leaves the old scene in place. The
 * grid, elements and field cells are allocated once at full capacity and refilled on each load.
 * IsBlocked, FindFreeCell, SetBlocked and BlockFootprint work on that same grid. The picture
 * archives are static, shared by all handles and counted by PicArchiveUsers.
 */
#include "world/map/vrn_scenehandle.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "battle/bx_fight.h"
#include "chars/gk_man.h"
#include "chars/gk_role.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/gk_memsur.h"
#include "res/scramble_keys.h"
#include "res/table_file.h"
#include "windows/gk_controlform.h"
#include "world/gk_scenectrl.h"
#include "world/map/groundhandle.h"
#include "world/overlays/b_weathermanager.h"

VRN_SceneHandle* SceneMap = nullptr;

// TElmHandle::LoadPicture searches these in index order, so the order of opening decides which
// archive wins when a name occurs twice.
std::array<std::unique_ptr<Tgk_MrgFile>, VRN_SceneHandle::PicArchiveCount> VRN_SceneHandle::ScenePicArchives;
std::unique_ptr<Tgk_MrgFile> VRN_SceneHandle::ScenePicArchive;
int32_t VRN_SceneHandle::PicArchiveUsers = 0;

namespace {

// The rows of the remapping the program knows; the remapping file adds the
// rest of the game's rows behind them.
const VRN_SceneHandle::RemapRow kKnownRemapRows[] = {
    {67, 69, 15},          {15319, 15320, 15028}, {15321, 15321, 15025}, {15354, 15354, 10209},
    {10804, 10804, 10802}, {11311, 11311, 1802},  {11314, 11314, 1807},  {13076, 13076, 4703},
    {16003, 16003, 4703},  {17176, 17195, 17152}, {17196, 17215, 17153}, {17362, 17362, 15810},
    {17393, 17393, 17122}, {21001, 21009, 21000}, {22001, 22006, 22000},
    // Members of the two largest groups.
    {2465, 2465, 2410},    {17012, 17090, 2410},  {15904, 15933, 15599},
};

// The figures whose footprint blocks cells: columns from..to of rows 0..7.
constexpr int32_t kFootprint[8][2] = {{-6, 5}, {-6, 5}, {-7, 5}, {-7, 6}, {-8, 7}, {-6, 5}, {-4, 3}, {-1, 0}};

// A minus sign is accepted, so callers check the range themselves.
bool SceneDecimal(std::string_view text, int64_t& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, value);
  return r.ec == std::errc() && r.ptr == end;
}

// A bounded little-endian reader over an entry: every read past the end
// fails the whole entry.
class SceneReader {
 public:
  SceneReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Ok() const { return ok_; }
  // Hands out a pointer into the entry without copying. A failure sticks, so a run of reads can be
  // checked with one Ok afterwards. The subtraction cannot wrap, because pos_ never passes size_.
  bool Take(size_t n, const uint8_t*& at) {
    if (!ok_ || size_ - pos_ < n) {
      ok_ = false;
      return false;
    }
    at = data_ + pos_;
    pos_ += n;
    return true;
  }
  // A failed read also gives 0, so only Ok tells it from a real zero.
  uint8_t Byte() {
    const uint8_t* p = nullptr;
    return Take(1, p) ? p[0] : 0;
  }
  uint16_t Word() {
    const uint8_t* p = nullptr;
    return Take(2, p) ? static_cast<uint16_t>(p[0] | (p[1] << 8)) : 0;
  }
  // A name field: length byte, then 50 bytes; longer lengths are clipped.
  std::string Name() {
    const uint8_t* p = nullptr;
    if (!Take(51, p)) return {};
    // The field takes 51 bytes whatever its length byte says; a length of 60 yields 50 characters.
    return std::string(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], 50));
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

struct StagedElement {
  uint16_t Interval = 0;
  std::string Name;
  uint16_t FrameWidth = 0, FrameHeight = 0, X = 0, Y = 0;
  int16_t BaseRow = 0;
  uint8_t AnimationMode = 0, FrameCount = 0, MaskWidth = 0, MaskHeight = 0;
};

struct StagedField {
  int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t GridSize = 0;
  // Points into the entry's bytes, as WalkBits does below: the buffer must outlive the staged
  // scene.
  const uint8_t* Cells = nullptr;
};

struct StagedScene {
  std::string Background;
  uint16_t PixelWidth = 0, PixelHeight = 0, RowCount = 0, ColumnCount = 0;
  const uint8_t* WalkBits = nullptr;
  size_t RowBytes = 0;
  std::array<std::vector<StagedElement>, VRN_SceneHandle::LayerCount> Layers;
  std::vector<StagedField> Fields;
};

// Reads and checks the whole entry before anything of the scene changes.
bool StageScene(const uint8_t* data, size_t size, StagedScene& s, std::string& why) {
  SceneReader in(data, size);
  s.Background = in.Name();
  s.PixelWidth = in.Word();
  s.PixelHeight = in.Word();
  s.RowCount = in.Word();
  s.ColumnCount = in.Word();
  if (!in.Ok()) return why = "shorter than its header", false;
  // The live grid has a fixed size, so a larger map has to be refused before its cells are copied.
  if (s.RowCount > VRN_SceneHandle::MaxRows || s.ColumnCount > VRN_SceneHandle::MaxColumns)
    return why = "grid of " + std::to_string(s.RowCount) + " x " + std::to_string(s.ColumnCount) + " cells", false;
  // There is one byte more than the columns fill when they divide by 8: 80 columns take 11 bytes,
  // just as 83 do. Rounding differently would shift each following row.
  s.RowBytes = static_cast<size_t>(s.ColumnCount / 8 + 1);
  if (!in.Take(s.RowBytes * s.RowCount, s.WalkBits)) return why = "shorter than its walk grid", false;
  std::array<uint16_t, VRN_SceneHandle::LayerCount> counts{};
  // The counts of all layers stand together ahead of the first element.
  for (auto& c : counts) c = in.Word();
  if (!in.Ok()) return why = "shorter than its layer counts", false;
  for (size_t layer = 0; layer < counts.size(); ++layer) {
    if (counts[layer] > VRN_SceneHandle::LayerSlots)
      return why = std::to_string(counts[layer]) + " elements in layer " + std::to_string(layer + 2), false;
    auto& list = s.Layers[layer];
    list.resize(counts[layer]);
    for (StagedElement& e : list) {
      e.Interval = in.Word();
      e.Name = in.Name();
      e.FrameWidth = in.Word();
      e.FrameHeight = in.Word();
      e.X = in.Word();
      e.Y = in.Word();
      // This word is read only to keep the fields after it in place.
      in.Word();
      e.BaseRow = static_cast<int16_t>(in.Word());
      e.AnimationMode = in.Byte();
      e.FrameCount = in.Byte();
      e.MaskWidth = in.Byte();
      e.MaskHeight = in.Byte();
      const uint8_t* mask = nullptr;
      // The mask bytes are stepped over and not kept; only the two sizes go into the element.
      // Without this step the next element would begin inside the mask.
      in.Take(static_cast<size_t>(e.MaskWidth) * e.MaskHeight, mask);
      if (!in.Ok()) return why = "shorter than its elements", false;
    }
  }
  // One unused byte lies between the elements and the battle-field count.
  in.Byte();
  const uint8_t fields = in.Byte();
  if (!in.Ok()) return why = "shorter than its battle-field count", false;
  if (fields > VRN_SceneHandle::MaxBattleFields) return why = std::to_string(fields) + " battle fields", false;
  s.Fields.resize(fields);
  for (StagedField& f : s.Fields) {
    f.Left = static_cast<int16_t>(in.Word());
    f.Top = static_cast<int16_t>(in.Word());
    f.Right = static_cast<int16_t>(in.Word());
    f.Bottom = static_cast<int16_t>(in.Word());
    f.GridSize = in.Byte();
    if (!in.Ok()) return why = "shorter than its battle fields", false;
    if (f.GridSize > VRN_SceneHandle::MaxFieldGrid) return why = "battle-field grid " + std::to_string(f.GridSize), false;
    // A cell has 4 bytes, so a grid of 10 takes 400. The grid limit is checked first because the
    // live fields hold MaxFieldGrid cells a side.
    if (!in.Take(static_cast<size_t>(f.GridSize) * f.GridSize * 4, f.Cells))
      return why = "shorter than its battle fields", false;
  }
  return true;
}

}  // namespace

std::vector<VRN_SceneHandle::RemapRow> VRN_SceneHandle::RemapRows(std::begin(kKnownRemapRows),
                                                                   std::end(kKnownRemapRows));

VRN_SceneHandle::VRN_SceneHandle() {
  SortLayer3 = 1;
  // Only the first handle opens the shared archives, and the destructor of the last one closes
  // them.
  if (PicArchiveUsers++ == 0) {
    // Searched from Scene12 down to Scene2.
    for (int32_t n = 12, i = 0; n >= 2; --n, ++i)
      ScenePicArchives[static_cast<size_t>(i)] =
          OpenOptionalArchive("pic\\Scene" + std::to_string(n) + ".mrg", "scene pictures");
    ScenePicArchive = OpenOptionalArchive("pic\\ScenePic.mrg", "scene pictures");
  }
  Background = std::make_unique<TGroundHandle>();
  for (int32_t n = 0; n < MapArchiveCount; ++n) {
    // Index 0 is WSG.dat, 1 to 10 are WSG2.dat to WSG11.dat, and 11 is WSG99.dat. LoadScene relies
    // on this numbering for its search order.
    const std::string name = n == 0 ? "dat\\WSG.dat" : n == 11 ? "dat\\WSG99.dat" : "dat\\WSG" + std::to_string(n + 1) + ".dat";
    mapArchives_[static_cast<size_t>(n)] = OpenOptionalArchive(name, "scene maps");
  }
  // The row stride is GridSide for each map, whatever its column count, so code that indexes the
  // grid directly must multiply by GridSide.
  WalkGrid.assign(static_cast<size_t>(GridSide) * GridSide, 0);
  for (SceneBattleField& f : BattleFields)
    f.Cells = ZeroedArray<BattleFieldCell>(static_cast<size_t>(MaxFieldGrid) * MaxFieldGrid);
  // All slots get their element here and keep it; loading a scene only rewrites the contents, so
  // Layers holds no null pointer afterwards.
  for (auto& layer : Layers)
    for (auto& e : layer) e = std::make_unique<TElmHandle>();
}

VRN_SceneHandle::~VRN_SceneHandle() {
  if (--PicArchiveUsers == 0) {
    for (auto& a : ScenePicArchives) a.reset();
    ScenePicArchive.reset();
  }
}

int32_t VRN_SceneHandle::OwnMapNumber() {
  if (MapCharacters == nullptr || MapCharacters->OwnMan == nullptr) return 0;
  return MapCharacters->OwnCharacter().MapNumber;
}

// The first matching row wins, so the built-in rows go before those of the file. The result is not
// mapped again. Number 17180 falls in 17176 to 17195 and becomes 17152; a number without a row
// stays as it is.
void VRN_SceneHandle::RemapSceneNumber(int32_t& n) {
  if (n < 67 || n > 22006) return;
  for (const RemapRow& r : RemapRows)
    if (n >= r.First && n <= r.Last) {
      n = r.Scene;
      return;
    }
}

void VRN_SceneHandle::ResetRemapRows() { RemapRows.assign(std::begin(kKnownRemapRows), std::end(kKnownRemapRows)); }

VRN_SceneHandle::RemapLoadResult VRN_SceneHandle::LoadRemapRows(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) {
    // Without the file the built-in rows still apply, and rows from an earlier load are dropped.
    ResetRemapRows();
    return {};
  }
  return LoadRemapRowsFromBytes(*bytes);
}

VRN_SceneHandle::RemapLoadResult VRN_SceneHandle::LoadRemapRowsFromBytes(const std::vector<uint8_t>& bytes) {
  // Starting from the built-in rows keeps a repeated load from piling up duplicates.
  ResetRemapRows();
  RemapLoadResult result;
  result.Found = true;
  for (const std::string& line : table_file::ScrambledLines(bytes, scramble::kSceneRemapKey)) {
    if (line.empty()) continue;
    const size_t c1 = line.find(',');
    const size_t c2 = c1 == std::string::npos ? std::string::npos : line.find(',', c1 + 1);
    int64_t first = 0, last = 0, scene = 0;
    const std::string_view v(line);
    // A line must read first,last,scene with nothing else: a fourth part makes the last number
    // unreadable and the line is skipped. The bounds 67 and 22006 are those of the early exit in
    // RemapSceneNumber.
    if (c2 == std::string::npos || !SceneDecimal(v.substr(0, c1), first) ||
        !SceneDecimal(v.substr(c1 + 1, c2 - c1 - 1), last) || !SceneDecimal(v.substr(c2 + 1), scene) || first < 67 ||
        last > 22006 || first > last || scene < 0 || scene > 65535) {
      ++result.Skipped;
      continue;
    }
    RemapRows.push_back({static_cast<int32_t>(first), static_cast<int32_t>(last), static_cast<int32_t>(scene)});
    ++result.Applied;
  }
  return result;
}

void VRN_SceneHandle::LoadScene(const std::string& requested) {
  std::string name = requested;
  // Battle scenes have names beginning with g; they are neither remapped nor recorded in
  // LoadedMap.
  const bool battleName = !name.empty() && name[0] == 'g';
  if (!battleName) {
    int64_t value = 0;
    if (!SceneDecimal(name, value) || value < 0 || value > 0x7FFFFFFF) {
      WriteErrorLog("scene map \"" + requested + "\": no map number");
      return;
    }
    int32_t n = static_cast<int32_t>(value);
    // LoadedMap keeps the number asked for, before remapping, and is set even if the scene then
    // fails to load.
    LoadedMap = n;
    RemapSceneNumber(n);
    name = std::to_string(n);
  } else {
    // Battles of kind 3 numbered 5609 to 5708 take the name as given; in the others g11311 and
    // g11314 change places.
    const bool keep = CurrentFight != nullptr && CurrentFight->BattleKind == 3 && CurrentFight->BattleNumber >= 5609 &&
                      CurrentFight->BattleNumber <= 5708;
    if (!keep) {
      if (name == "g11314")
        name = "g11311";
      else if (name == "g11311")
        name = "g11314";
    }
  }
  // The weather rule of the festival maps, only outside a fight.
  if (CurrentFight == nullptr && GameScene != nullptr) {
    const int32_t m = OwnMapNumber();
    if (m >= 10804 && m <= 10852 && OwnRole != nullptr && OwnRole->CountItem(60547) >= 1) {
      // The switch is noted before it is overwritten below: 1 for on, 2 for off, which leaves 0 to
      // mean that no weather is forced.
      GameScene->ForcedWeather = GameScene->WeatherSwitch != 0 ? 1 : 2;
      if (SeasonWeather == nullptr) SeasonWeather = new TB_WeatherManager();
      GameScene->WeatherSwitch = 1;
      SeasonWeather->SetWeather(1, 3);
    } else if (GameScene->ForcedWeather != 0) {
      // The switch is put back first, so that UpdateSeasonWeather runs with the restored setting.
      GameScene->WeatherSwitch = GameScene->ForcedWeather == 1 ? 1 : 0;
      UpdateSeasonWeather(m);
      GameScene->ForcedWeather = 0;
    }
  }
  // This stands ahead of the early return for an unchanged scene, so the contest slots are cleared
  // on that path too.
  if (ControlBar != nullptr)
    for (size_t k = 1; k <= 22; ++k) ControlBar->ContestSlotFlags[k] = 0;
  // Scene 15 is looked up as "0015".
  if (!name.empty() && name.size() < 4) name.insert(0, 4 - name.size(), '0');
  // Asking for the scene already loaded changes nothing further: moved elements and blocked cells
  // stay as they are.
  if (name == SceneName) return;

  // WSG99 first, then WSG11 down to WSG2, then WSG.
  Tgk_MrgFile* archive = nullptr;
  int32_t index = -1;
  for (int32_t n : {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}) {
    Tgk_MrgFile* a = mapArchives_[static_cast<size_t>(n)].get();
    if (a == nullptr) continue;
    index = a->IndexOf(name);
    if (index >= 0) {
      archive = a;
      break;
    }
  }
  if (archive == nullptr) {
    ResetElements();
    return;
  }
  // The staged scene points into these bytes, so they must live until the battle-field cells have
  // been copied.
  const std::vector<uint8_t> bytes = archive->ReadEntryBytes(index);
  std::string why;
  StagedScene staged;
  if (!StageScene(bytes.data(), bytes.size(), staged, why)) {
    WriteErrorLog("scene map " + name + " refused: " + why);
    return;
  }
  // LoadPicture keeps the old picture when a name is not found; clearing them all first prevents a
  // picture of the previous scene from showing up in this one.
  ResetElements();
  SceneName = name;
  BackgroundName = staged.Background;
  PixelWidth = staged.PixelWidth;
  PixelHeight = staged.PixelHeight;
  RowCount = staged.RowCount;
  ColumnCount = staged.ColumnCount;
  for (int32_t r = 0; r < RowCount; ++r) {
    const uint8_t* row = staged.WalkBits + static_cast<size_t>(r) * staged.RowBytes;
    // The lowest bit is the leftmost column: column 10 is bit 2 of byte 1. A set bit means
    // blocked.
    for (int32_t c = 0; c < ColumnCount; ++c) Cell(r, c) = (row[c / 8] >> (c % 8)) & 1;
  }
  for (int32_t layer = 0; layer < LayerCount; ++layer) {
    const auto& list = staged.Layers[static_cast<size_t>(layer)];
    LayerCounts[static_cast<size_t>(layer)] = static_cast<uint16_t>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      const StagedElement& s = list[i];
      TElmHandle& e = *Layers[static_cast<size_t>(layer)][i];
      e.Interval = s.Interval;
      e.Name = s.Name;
      e.FrameWidth = s.FrameWidth;
      e.FrameHeight = s.FrameHeight;
      e.X = s.X;
      e.Y = s.Y;
      e.BaseRow = s.BaseRow;
      e.AnimationMode = s.AnimationMode;
      e.FrameCount = s.FrameCount;
      e.MaskWidth = s.MaskWidth;
      e.MaskHeight = s.MaskHeight;
      e.LoadPicture(e.Name);
    }
  }
  // This must come before the new grid sizes are stored, because it uses each field's old GridSize
  // to know how many cells to reset.
  ClearBattleFields();
  BattleFieldCount = static_cast<int32_t>(staged.Fields.size());
  for (size_t i = 0; i < staged.Fields.size(); ++i) {
    const StagedField& s = staged.Fields[i];
    SceneBattleField& f = BattleFields[i];
    f.Left = s.Left;
    f.Top = s.Top;
    f.Right = s.Right;
    f.Bottom = s.Bottom;
    f.GridSize = s.GridSize;
    const uint8_t* p = s.Cells;
    for (int32_t a = 0; a < s.GridSize; ++a)
      for (int32_t b = 0; b < s.GridSize; ++b, p += 4) std::memcpy(f.Cell(a, b).Bytes.data(), p, 4);
  }
  Background->Open(BackgroundName);
  Loaded = 1;
  // The fixes shift positions relative to the record, so they run once, right after the records
  // were copied in.
  ApplyPostFixes();
}

// Checks an entry with the same parser as LoadScene but leaves the scene untouched. On success the
// reason is an empty text.
bool VRN_SceneHandle::ReadSceneBytes(const uint8_t* data, size_t size, std::string* why) {
  StagedScene staged;
  std::string reason;
  const bool ok = StageScene(data, size, staged, reason);
  if (why != nullptr) *why = reason;
  return ok;
}

// Corrects element positions and sets strip heights for a few backgrounds, chosen by the
// background's number and not by the map's. Battle backgrounds and names that are not numbers are
// left alone.
void VRN_SceneHandle::ApplyPostFixes() {
  if (!BackgroundName.empty() && BackgroundName[0] == 'g') return;
  int64_t bg = 0;
  if (!SceneDecimal(BackgroundName, bg)) return;
  if (bg >= 9900 && bg <= 9904) {
    for (auto& layer : Layers)
      for (auto& e : layer) {
        if (e->Name == "990009" && bg == 9900) e->Y = static_cast<uint16_t>(e->Y - 20);
        e->PartHeight = e->FrameHeight;
        // Names beginning with 9901 are cut into quarters, 990107 into halves: a frame height of
        // 200 gives strips of 50 or 100. Draw uses PartHeight to pick the strip for its modes.
        if (e->Name.compare(0, 4, "9901") == 0)
          e->PartHeight = static_cast<uint16_t>(e->Name == "990107" ? e->PartHeight / 2 : e->PartHeight / 4);
      }
  } else if ((bg >= 21000 && bg <= 21009) || (bg >= 22000 && bg <= 22006)) {
    for (auto& layer : Layers)
      for (auto& e : layer) {
        if (e->Name == "2100008") {
          e->X = static_cast<uint16_t>(e->X - 60);
          e->Y = static_cast<uint16_t>(e->Y + 20);
        } else if (e->Name == "2100602") {
          e->X = static_cast<uint16_t>(e->X + 7);
          e->Y = static_cast<uint16_t>(e->Y + 2);
        }
      }
  }
}

// Cells outside the map count as blocked, so callers need no bounds check of their own. With a
// grid of 0 rows the answer is true everywhere.
bool VRN_SceneHandle::IsBlocked(int32_t row, int32_t column) const {
  if (row < 0 || row > RowCount - 1 || column < 0 || column > ColumnCount - 1) return true;
  return WalkGrid[static_cast<size_t>(row) * GridSide + static_cast<size_t>(column)] == 1;
}

// Sizes beyond the limits are clamped, and the whole grid becomes free, including cells outside
// the new size.
void VRN_SceneHandle::SetWalkGrid(int32_t rows, int32_t columns) {
  RowCount = static_cast<uint16_t>(std::clamp(rows, 0, MaxRows));
  ColumnCount = static_cast<uint16_t>(std::clamp(columns, 0, MaxColumns));
  std::fill(WalkGrid.begin(), WalkGrid.end(), uint8_t{0});
}

void VRN_SceneHandle::SetBlocked(int32_t row, int32_t column, bool blocked) {
  // The bound is the grid's capacity, not the map's size. A cell outside the map can be stored,
  // but IsBlocked still answers true for it.
  if (row < 0 || column < 0 || row >= GridSide || column >= GridSide) return;
  Cell(row, column) = blocked ? 1 : 0;
}

// Moves a point off a blocked cell by probing eight points on each of a series of growing rings.
// The first free probe wins, which need not be the nearest free cell. If none is found, the point
// stays where it is.
void VRN_SceneHandle::FindFreeCell(int32_t& x, int32_t& y) const {
  // Without any scene map (its file missing) the map's size is unknown:
  // the point stays where it is.
  if (Loaded == 0) return;
  // A coordinate outside the map is replaced by 200 before the search, and that change stays even
  // when no free cell is found.
  if (x >= PixelWidth - 1 || x < 0) x = 200;
  if (y >= PixelHeight - 1 || y < 0) y = 200;
  if (!IsBlocked(y / CellSize, x / CellSize)) return;
  // Beyond the ring whose probes lie wholly outside the map (and its grid)
  // no free cell can come.
  const int32_t extent = std::max({int32_t{PixelWidth}, int32_t{PixelHeight}, RowCount * CellSize,
                                   ColumnCount * CellSize, std::abs(x), std::abs(y)});
  const int32_t lastRing = extent / (2 * CellSize) + 2;
  // Each step below sets only one of px and py and takes the other from the step before, so the
  // order of the cases matters. In ring 0 the probes go one cell left, then also one up, then to
  // one cell right at that height, and on round the point.
  int32_t px = x, py = y, r = -1;
  for (int32_t i = 0;; ++i) {
    const int32_t d = i % 8;
    // The ring number goes up only when d is 0, that is once every eight probes; starting at -1
    // makes the first ring 0.
    if (d == 0 && ++r > lastRing) return;
    const int32_t s = 2 * r + 1;
    switch (d) {
      case 0: px = x - CellSize; break;
      case 1: py = y - s * CellSize; break;
      case 2: px = x + s * CellSize; break;
      case 3: px = x + (s + 1) * CellSize; break;
      case 4: py = y + s * CellSize; break;
      case 5: py = y + (s + 1) * CellSize; break;
      case 6: px = x - s * CellSize; break;
      default: px = x - (s + 1) * CellSize; break;
    }
    if (!IsBlocked(py / CellSize, px / CellSize)) {
      x = px;
      y = py;
      return;
    }
  }
}

// Measures the horizontal plus vertical distance to each field's Left and Top corner. Among equal
// distances the later field wins. The answer is also 0 when there are no fields or none lies
// within 100000, so callers that care must check BattleFieldCount.
int32_t VRN_SceneHandle::NearestBattleField(int32_t x, int32_t y) const {
  int64_t best = 100000;
  int32_t answer = 0;
  for (int32_t i = 0; i < BattleFieldCount && i < MaxBattleFields; ++i) {
    const SceneBattleField& f = BattleFields[static_cast<size_t>(i)];
    const int64_t d = std::abs(int64_t{x} - f.Left) + std::abs(int64_t{y} - f.Top);
    if (d <= best) {
      best = d;
      answer = i;
    }
  }
  return answer;
}

void VRN_SceneHandle::BlockFootprint(int32_t figure, int32_t x, int32_t y) {
  // Other figures block nothing.
  if (figure < 41378 || figure > 41390) return;
  const int32_t c = x / CellSize;
  const int32_t r = y / CellSize;
  for (int32_t k = 0; k < 8; ++k)
    for (int32_t j = kFootprint[k][0]; j <= kFootprint[k][1]; ++j) {
      // Cells beyond the grid have no place: the footprint is clipped.
      const int32_t row = r + k, column = c + j;
      if (row < 0 || column < 0 || row >= GridSide || column >= GridSide) continue;
      Cell(row, column) = 1;
    }
}

bool VRN_SceneHandle::InSquare(int32_t size, int32_t x, int32_t y, int32_t x0, int32_t y0) {
  // The anchor (0, 0) means the headquarters picture cache has none yet.
  if (x0 == 0 && y0 == 0) return false;
  const int64_t dx = int64_t{x} - x0, dy = int64_t{y} - y0;
  // Both edges are included, so a size of 48 covers 49 positions each way.
  return dx >= 0 && dx <= size && dy >= 0 && dy <= size;
}

// Only state and picture are reset; names, positions and sizes stay until a load overwrites them.
void VRN_SceneHandle::ResetElements() {
  for (auto& layer : Layers)
    for (auto& e : layer) {
      e->State = 0;
      e->ClearPicture();
    }
}

void VRN_SceneHandle::ClearBattleFields() {
  BattleFieldCount = 0;
  for (SceneBattleField& f : BattleFields) {
    f.Left = f.Top = f.Right = f.Bottom = 0;
    // Only the cells in use are reset, which spares the rest of the full-size array. GridSize
    // itself is left as it was.
    const int32_t n = std::clamp(f.GridSize, 0, MaxFieldGrid);
    for (int32_t a = 0; a < n; ++a)
      for (int32_t b = 0; b < n; ++b) f.Cell(a, b).Bytes = {0, 0, 0, 1};
  }
}

// The ground map: creation, map files, sea masks, object descriptors and
// terrain textures.
#include "world/ground/tev_draw.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>

#include "platform/random.h"
#include "platform/show_message.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/gk_file.h"
#include "res/ijl_jpgtobmp.h"
#include "res/lzss.h"
#include "res/table_file.h"

// Builds the ground map and loads what a scene needs from archives: sea mask, coast and relief
// sheets, packed cells with object lists and walk mask, and terrain textures. The constructor
// opens the archives, fills the fixed pictures and object descriptors, and ties the tile cache to
// its pictures. LoadMap then drives each scene change: it picks file names through aliases, reads
// the map, and rebuilds textures from the terrain codes found in the cells. Refused map data ends
// in EmptyMap, so later steps see a map of zero width. Functions that change what the ground is
// composed from call GroundChanged, so a kept picture is not reused.
TTev_Draw* GroundMap = nullptr;

namespace {

// Order matters here and in kMapArchives: the search runs from first to last and stops at the
// first archive holding the entry, so an earlier archive overrides a later one.
constexpr const char* kObjectArchives[] = {"pic\\Tev_Com12.mrg", "pic\\Tev_Com11.mrg", "pic\\Tev_Com10.mrg",
                                           "pic\\Tev_Com8.mrg",  "pic\\Tev_Com7.mrg",  "pic\\Tev_Com6.mrg",
                                           "pic\\Tev_Com5.mrg",  "pic\\Tev_Com4.mrg",  "pic\\Tev_Com3.mrg",
                                           "pic\\Tev_Com2.mrg",  "pic\\Tev_Com.mrg"};
constexpr const char* kMapArchives[] = {"pic\\MapMrg15.mrg", "pic\\MapMrg14.mrg", "pic\\MapMrg13.mrg",
                                        "pic\\MapMrg12.mrg", "pic\\MapMrg11.mrg", "pic\\MapMrg10.mrg",
                                        "pic\\MapMrg9.mrg",  "pic\\MapMrg8.mrg",  "pic\\MapMrg7.mrg",
                                        "pic\\MapMrg6.mrg",  "pic\\MapMrg5.mrg"};
constexpr const char* kOtherArchives[] = {"pic\\Tev_J5.mrg", "pic\\Tev_J4.mrg", "pic\\Tev_J.mrg",
                                          "pic\\workpic2.mrg", "dat\\SeaBK.mrg", "dat\\SeaBK1.mrg"};
constexpr const char* kObjectIndexFile = "pic\\Comt2.Pos";
constexpr const char* kObjectPackFile = "Pic\\S02.pak";
constexpr const char* kSpecialSeaFile = "dat\\9857.sbk";
// The decode buffer of one texture's rows.
constexpr size_t kDecodeBytes = 737290;
// The largest unpacked map entry the format allows.
constexpr int64_t kMaxMapBytes = 6 + int64_t{TTev_Draw::CellBytes} * TTev_Draw::MaxColumns * TTev_Draw::MaxRows +
                                 4 * (4 + 12 * int64_t{TTev_Draw::MaxListObjects}) + 8 + TTev_Draw::WalkMaskBytes;
// The object pack record's fixed part.
constexpr size_t kPackHead = 124;

// The position in this list is the index in FixedPictures, so reordering names changes which
// picture an index gives.
const char* const kFixedComNames[14] = {"DropStone", "farm1", "farm2", "farm3", "farm4",  "farm5", "fruit",
                                        "Mayn",      "My",    "Rice",  "Vigitable", "Ma", "KTree", "KSTree"};

// Little-endian read; the top byte is widened to unsigned first so that a value of 0x80 or more is
// not shifted into the sign bit of an int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Returns -1 for empty text, a non-digit or more than nine digits. Nine digits reach at most
// 999,999,999, which fits the 32-bit result.
int32_t NumberOf(const std::string& text) {
  int64_t v = 0;
  if (text.empty() || text.size() > 9) return -1;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return static_cast<int32_t>(v);
}

void LogError(const std::string& text) {
  if (ErrorLog != nullptr) ErrorLog->WriteError(text);
}

}  // namespace

const std::array<TTev_Draw::Terrain, 35> TTev_Draw::TerrainTable = {{
    {0, "Dirt1", 0, 0},        {1, "Poison", 1, -1},      {2, "Blood", 1, -1},      {3, "FireSt", 1, -1},
    {10, "GWater2", 1, -1},    {4, "Dirt2", 0, 0},        {8, "Dirt4", 0, 0},       {12, "Dirt3", 0, 1},
    {20, "Road1", 0, -1},      {24, "StonePlace1", 0, 0}, {30, "MudPlace1", 0, 4},  {34, "Desert2", 0, 4},
    {35, "Desert3", 0, -1},    {36, "Desert4", 0, -1},    {37, "DRoad", 0, -1},     {38, "Desert1", 0, 4},
    {40, "Leave", 0, 2},       {44, "Grass1", 0, 2},      {48, "Grass2", 0, 2},     {52, "Grass3", 0, 2},
    {54, "Grass4", 0, 2},      {56, "Grass5", 0, -1},     {60, "SnowGround", 0, 3}, {62, "Ice1", 0, 3},
    {64, "Snow1", 0, 3},       {80, "Water1", 2, -1},     {84, "Water2", 3, -1},    {88, "Water3", 3, -1},
    {90, "Water4", 2, -1},     {92, "Water5", 3, -1},     {94, "Water6", 3, -1},    {96, "GWater1", 0, -1},
    {98, "water13", 2, -1},    {99, "water14", 3, -1},    {100, "water15", 3, -1},
}};

// The order is a contract: SlotTexture is indexed by it, and LoadTextures names the water slots by
// number (18 to 20, 23 to 25, 32 to 34). It differs from the order of TerrainTable.
const std::array<const char*, 35> TTev_Draw::SlotTextures = {
    "Dirt1",   "Poison",  "Blood",   "FireSt",      "GWater2",   "Dirt2",  "Dirt3",      "Road1",   "Desert1",
    "Leave",   "Grass1",  "Grass2",  "Grass3",      "Desert2",   "StonePlace1", "MudPlace1", "Ice1", "Snow1",
    "Water1",  "Water2",  "Water3",  "Dirt4",       "SnowGround", "Water4", "Water5",     "Water6",  "Grass4",
    "Grass5",  "GWater1", "Desert3", "Desert4",     "DRoad",     "water13", "water14",    "water15"};

const TTev_Draw::Terrain* TTev_Draw::TerrainOf(int32_t code) {
  for (const Terrain& t : TerrainTable)
    if (t.Code == code) return &t;
  return nullptr;
}

// Goes from code to texture name to position in SlotTextures. Code 80 gives "Water1", which sits
// at slot 18. The comparison is case-sensitive, so a name must be spelled alike in both tables.
int32_t TTev_Draw::SlotOfCode(int32_t code) {
  const Terrain* t = TerrainOf(code);
  if (t == nullptr) return -1;
  for (size_t i = 0; i < SlotTextures.size(); ++i)
    if (std::strcmp(SlotTextures[i], t->Texture) == 0) return static_cast<int32_t>(i);
  return -1;
}

// The three tiles start fully zeroed, so a cache cell holds defined pixels before its first
// drawing.
TTev_CahPic::TTev_CahPic() {
  for (Tgk_PlainPic& p : Pictures) {
    p.SetSize(TTev_Draw::TileSize, TTev_Draw::TileSize);
    std::fill_n(p.Pixels, static_cast<size_t>(TTev_Draw::TileSize) * TTev_Draw::TileSize, uint16_t{0});
  }
}

// Archives are opened before the pictures that are read from them, and decodeBuffer_ is sized
// before the first LoadTexture, which decodes into it.
TTev_Draw::TTev_Draw() {
  WaterPhaseTick = FrameNow;
  Cells = ZeroedArray<Cell>(static_cast<size_t>(MaxColumns) * MaxRows);
  WalkMask.assign(WalkMaskBytes, 0);
  SeaMask.assign(SeaMaskBytes, 0);
  Descriptors.resize(DescriptorCount);
  decodeBuffer_.resize(kDecodeBytes);
  Scratch.SetSize(TileSize, TileSize);
  for (const char* a : kObjectArchives) Archive(a);
  for (const char* a : kMapArchives) Archive(a);
  for (const char* a : kOtherArchives) Archive(a);
  MaskSheet = std::make_unique<Tgk_Mem8bit>();
  ReliefSheet = std::make_unique<Tgk_Mem8bit>();
  CoastSheet = std::make_unique<Tgk_Mem8bit>();
  LoadPalettePicture(*MaskSheet, {"pic\\Tev_Com5.mrg"}, "Mask3");
  LoadPalettePicture(*ReliefSheet, {"pic\\Tev_Com.mrg"}, "Mt1");
  for (int i = 0; i < 14; ++i) LoadPalettePicture(FixedPictures[i], {"pic\\Tev_Com.mrg"}, kFixedComNames[i]);
  const char* const workNames[] = {"44218", "44219", "44220", "44221", "55001", "55002", "55003"};
  // The seven names land on indexes 18 to 24, directly before the numbered run that starts at 25.
  // That run maps 25 to "55028" and 45 to "55048".
  for (int i = 0; i < 7; ++i) LoadPalettePicture(FixedPictures[18 + i], {"pic\\workpic2.mrg"}, workNames[i]);
  for (int i = 25; i <= 45; ++i)
    LoadPalettePicture(FixedPictures[i], {"pic\\workpic2.mrg"}, std::to_string(55028 + (i - 25)));
  // Runs after all the loads and covers every fixed picture, including indexes for which nothing
  // was loaded.
  for (Tgk_Mem8bit& p : FixedPictures) {
    p.SetTransparent(1);
    p.SetColorKey(0);
  }
  SlotTexture.fill(-1);
  // Gives the object one valid texture before any map is loaded, so DefaultTexture 0 has an
  // element behind it. If the load fails, the picture is still full size and black.
  auto dirt = std::make_unique<Tgk_PlainPic>();
  LoadTexture(*dirt, {"pic\\Tev_J.mrg"}, "Dirt1");
  Textures.push_back(std::move(dirt));
  TextureNames.push_back("Dirt1");
  DefaultTexture = 0;
  TileCache.SetSize(CacheRows, CacheColumns);
  // TileCache receives raw pointers into this one block, so the array must not be replaced while
  // the cache uses it. Cells lie row by row: row 1, column 2 is element 22.
  CachePictures = std::make_unique<TTev_CahPic[]>(static_cast<size_t>(CacheRows) * CacheColumns);
  for (int32_t j = 0; j < CacheRows; ++j)
    for (int32_t i = 0; i < CacheColumns; ++i)
      TileCache.SetObject(j, i, &CachePictures[static_cast<size_t>(j) * CacheColumns + i]);
  for (PictureSlot& s : PictureCache) {
    s.Number = -1;
    s.Picture = std::make_unique<Tgk_Mem8bit>();
    s.Picture->SetTransparent(1);
  }
  MaskSheet->SetTransparent(1);
  MaskSheet->SetColorKey(0xFFFF);
  Scratch.SetTransparent(1);
  Scratch.SetColorKey(0);
  ResetView();
  const auto index = table_file::Read(kObjectIndexFile);
  const auto pack = table_file::Read(kObjectPackFile);
  // The two files are useful only together, since the index holds offsets into the pack. Without
  // either one, the descriptors keep their defaults, with picture number -1.
  if (index && pack) LoadObjectDescriptors(*index, *pack);
  BattleBackground = 10000;
  WorkTargeting = ChildTargeting = 0;
}

// Defined here because the header only forward-declares Tgk_MrgFile, and destroying the unique_ptr
// members of archives_ needs the complete type.
TTev_Draw::~TTev_Draw() = default;

// Opens each path once and remembers the result, a null included, so an absent archive is not
// tried again. The path must match exactly, letter case included. Returned pointers stay valid
// when archives_ grows, because only the owning unique_ptr moves.
Tgk_MrgFile* TTev_Draw::Archive(std::string_view gamePath) {
  for (OpenArchive& a : archives_)
    if (a.Path == gamePath) return a.File.get();
  archives_.push_back({std::string(gamePath), OpenOptionalArchive(gamePath, "ground map archive")});
  return archives_.back().File.get();
}

bool TTev_Draw::FindEntry(std::initializer_list<const char*> archives, const std::string& entry,
                          Tgk_MrgFile*& archive, int32_t& index) {
  return FindEntryIn(archives.begin(), archives.size(), entry, archive, index);
}

// Writes archive and index only on success; on false they keep the caller's values. Archives that
// could not be opened are skipped.
bool TTev_Draw::FindEntryIn(const char* const* archives, size_t count, const std::string& entry,
                            Tgk_MrgFile*& archive, int32_t& index) {
  for (size_t k = 0; k < count; ++k) {
    const char* name = archives[k];
    Tgk_MrgFile* a = Archive(name);
    if (a == nullptr) continue;
    const int32_t i = a->IndexOf(entry);
    if (i >= 0 && i < a->EntryCount()) {
      archive = a;
      index = i;
      return true;
    }
  }
  return false;
}

bool TTev_Draw::LoadPalettePicture(Tgk_Mem8bit& picture, std::initializer_list<const char*> archives,
                                   const std::string& name) {
  return LoadPaletteFrom(picture, archives.begin(), archives.size(), name);
}

bool TTev_Draw::LoadObjectPicture(Tgk_Mem8bit& picture, const std::string& name) {
  return LoadPaletteFrom(picture, kObjectArchives, std::size(kObjectArchives), name);
}

// False means either that no archive has the entry, which is silent, or that reading it threw,
// which is logged. Exceptions derived from std::exception do not leave this method.
bool TTev_Draw::LoadPaletteFrom(Tgk_Mem8bit& picture, const char* const* archives, size_t count,
                                const std::string& name) {
  Tgk_MrgFile* archive = nullptr;
  int32_t index = -1;
  if (!FindEntryIn(archives, count, name, archive, index)) return false;
  try {
    archive->Seek(index, 0);
    picture.LoadFromMrg(*archive, index);
    return true;
  } catch (const std::exception& e) {
    LogError("ground picture " + name + ": " + e.what());
    return false;
  }
}

// Sizes and blacks the picture first and converts into it last, so a missing or undecodable entry
// leaves a usable black texture of 480 x 384. The decode goes through the shared decodeBuffer_, so
// two loads must not overlap.
bool TTev_Draw::LoadTexture(Tgk_PlainPic& picture, std::initializer_list<const char*> archives,
                            const std::string& name) {
  picture.SetSize(TextureWidth, TextureHeight);
  std::fill_n(picture.Pixels, static_cast<size_t>(TextureWidth) * TextureHeight, uint16_t{0});
  Tgk_MrgFile* archive = nullptr;
  int32_t index = -1;
  if (!FindEntry(archives, name, archive, index)) return false;
  try {
    TIJL_JpgToBmp jpeg;
    jpeg.OpenMrgEntry(index, *archive);
    if (!jpeg.Opened) return false;
    const size_t row = jpeg.RowBytes(TextureWidth);
    jpeg.DecodeRect(decodeBuffer_.data(), decodeBuffer_.size(), 0, 0, TextureWidth, TextureHeight);
    std::vector<uint8_t> bgr(static_cast<size_t>(TextureWidth) * TextureHeight * 3);
    for (int32_t y = 0; y < TextureHeight; ++y) {
      // Source rows are spaced by the decoder's row size while the target is packed at 1440 bytes
      // a row, so the rows are copied one at a time.
      const uint8_t* src = decodeBuffer_.data() + static_cast<size_t>(y) * row;
      uint8_t* dst = bgr.data() + static_cast<size_t>(y) * TextureWidth * 3;
      // A one-channel picture has one byte per pixel, which is repeated into blue, green and red
      // to give the same grey.
      if (jpeg.Channels == 1) {
        for (int32_t x = 0; x < TextureWidth; ++x) dst[x * 3] = dst[x * 3 + 1] = dst[x * 3 + 2] = src[x];
      } else {
        std::memcpy(dst, src, static_cast<size_t>(TextureWidth) * 3);
      }
    }
    picture.LoadFromBGR24(bgr.data(), bgr.size());
    return true;
  } catch (const std::exception& e) {
    LogError("ground texture " + name + ": " + e.what());
    return false;
  }
}

std::string TTev_Draw::SeaFileName(const std::string& name) { return name == "9115" ? "9114" : name; }

// The rules run in sequence on the rewritten name. The last one is a prefix test, so "9517"
// becomes "9501". Names without a rule pass through unchanged.
std::string TTev_Draw::MapFileName(const std::string& name) {
  std::string n = SeaFileName(name);
  if (n == "9853" || n == "9854" || n == "9855" || n == "9856") n = "9120";
  if (n == "9140" || n == "9141") n = "9122";
  if (n == "6457") n = "1000";
  if (n == "8201") n = "9501";
  if (n == "9302") n = "9103";
  if (n == "9301") n = "9104";
  if (n.rfind("95", 0) == 0) n = "9501";
  return n;
}

void TTev_Draw::LoadMap(const std::string& name) {
  GroundChanged();
  // A name that is not a number gives -1, which is raised to 0, the value for no map.
  LoadedMap = std::max<int32_t>(0, NumberOf(name));
  LoadError.clear();
  // Sea mask, under the name before the aliases.
  const std::string seaName = SeaFileName(name);
  std::fill(SeaMask.begin(), SeaMask.end(), uint8_t{0});
  if (seaName == "9857") {
    LoadSpecialSeaMask();
  } else {
    Tgk_MrgFile* archive = nullptr;
    int32_t index = -1;
    if (FindEntry({"dat\\SeaBK1.mrg", "dat\\SeaBK.mrg"}, seaName, archive, index)) {
      const std::vector<uint8_t> bytes = archive->ReadEntryBytes(index);
      ReadSeaMask(bytes.data(), bytes.size());
    }
  }
  const std::string mapName = MapFileName(name);
  const int32_t number = NumberOf(mapName);
  // Coast sheet.
  const bool coast2 = mapName.rfind("98", 0) == 0 || (number >= 9119 && number <= 9120) ||
                      (number >= 9220 && number <= 9223) || (number >= 9136 && number <= 9137) ||
                      (number >= 9314 && number <= 9316);
  // Must be set before LoadTextures below, which reads it to choose the water textures.
  CoastFlag = coast2 ? 1 : 0;
  // A new sheet rather than a reload, so that a failed load leaves an empty picture and not the
  // coast of the previous map. The relief sheet is handled the same way.
  CoastSheet = std::make_unique<Tgk_Mem8bit>();
  if (coast2)
    LoadPalettePicture(*CoastSheet, {"pic\\Tev_Com4.mrg"}, "Coast2");
  else
    LoadPalettePicture(*CoastSheet, {"pic\\Tev_Com.mrg"}, "Coast");
  CoastSheet->SetTransparent(1);
  CoastSheet->SetColorKey(0);
  // Relief sheet.
  const int32_t first4 = NumberOf(mapName.substr(0, 4));
  const bool maze = (first4 >= 9130 && first4 <= 9134) || first4 == 9306 || (first4 >= 9311 && first4 <= 9313);
  MazeFlag = maze ? 1 : 0;
  ReliefSheet = std::make_unique<Tgk_Mem8bit>();
  if (maze)
    LoadPalettePicture(*ReliefSheet, {"pic\\Tev_Com5.mrg"}, "MazRoad");
  else
    LoadPalettePicture(*ReliefSheet, {"pic\\Tev_Com.mrg"}, "Mt1");
  ReliefSheet->SetTransparent(1);
  ReliefSheet->SetColorKey(0);
  // The map itself.
  Tgk_MrgFile* archive = nullptr;
  int32_t index = -1;
  bool loaded = false;
  if (FindEntryIn(kMapArchives, std::size(kMapArchives), mapName, archive, index)) {
    const std::vector<uint8_t> bytes = archive->ReadEntryBytes(index);
    loaded = ReadPackedMap(bytes.data(), bytes.size());
    if (!loaded) LogError("express error: ground map " + mapName + " (" + LoadError + ")");
  } else {
    EmptyMap();
    LoadError = "no such map";
    LogError("ground map " + mapName + ": no such map");
  }
  // Runs for a refused map as well: its width is 0, so no cell is scanned and only the default
  // texture is loaded in place of the old set.
  LoadTextures();
  ResetTileCache();
  if (!loaded) return;
  // These corrections must follow the map read, which overwrites the whole walk mask. This test
  // uses the requested name and the next one the aliased name, so map 6457, read as "1000", is
  // corrected too.
  if (name == "2000") {
    SetWalkBit(8501, 5572, false);
    SetWalkBit(8836, 5751, false);
  }
  if (mapName == "1000") {
    SetWalkBit(9624, 2011, false);
    SetWalkBit(9305, 2200, false);
  }
}

// Leaves the cell array as it is: with Width and Height at 0, InMap rejects every coordinate.
// LoadError is left to the caller.
void TTev_Draw::EmptyMap() {
  GroundChanged();
  Width = Height = 0;
  for (auto& list : Objects) list.clear();
  std::fill(WalkMask.begin(), WalkMask.end(), uint8_t{0});
}

bool TTev_Draw::ReadPackedMap(const uint8_t* data, size_t size) {
  const int32_t expected = LzssUnpackedSize(data, static_cast<int32_t>(std::min<size_t>(size, INT32_MAX)));
  // The size from the header is checked before it is used to allocate. The upper limit works out
  // at 2,056,111 bytes: the 6-byte head, full cells, four full lists, 8 bytes and the walk mask.
  if (expected <= 0 || expected > kMaxMapBytes) {
    EmptyMap();
    LoadError = "unpacked size " + std::to_string(expected) + " outside the format";
    return false;
  }
  // The spare byte gives a stream that runs past its promised size room to produce a count
  // different from expected, which the check below refuses.
  std::vector<uint8_t> out(static_cast<size_t>(expected) + 1);
  const int32_t got =
      LzssDecode(static_cast<int32_t>(size), data, out.data(), static_cast<int32_t>(out.size()));
  if (got != expected) {
    EmptyMap();
    LoadError = "unpacked " + std::to_string(got) + " bytes, header says " + std::to_string(expected);
    return false;
  }
  return ReadMapBytes(out.data(), static_cast<size_t>(expected));
}

// Layout: width and height as 16-bit values, two scroll bytes, five bytes per cell, four object
// lists each led by a 32-bit count, eight bytes, then the walk mask. Each length is checked before
// its bytes are read, and a failure at any point empties the map, including parts already stored.
// Bytes after the walk mask are ignored.
bool TTev_Draw::ReadMapBytes(const uint8_t* data, size_t size) {
  size_t at = 0;
  auto fail = [this](const std::string& why) {
    EmptyMap();
    LoadError = why;
    return false;
  };
  if (size < 6) return fail("short header");
  const int32_t w = U16(data), h = U16(data + 2);
  if (w > MaxColumns || h > MaxRows) return fail("map above 640 x 480");
  const size_t cellBytes = static_cast<size_t>(w) * static_cast<size_t>(h) * CellBytes;
  if (size < 6 + cellBytes) return fail("short cells");
  GroundChanged();
  // Zero bytes are empty cells; a small map writes few of the pages.
  Cells.Clear();
  Width = w;
  Height = h;
  // Must come before the scroll steps and cells are read, because ResetView sets both steps to 1
  // and clears the cells of the new size.
  ResetView();
  // The step is stored with 128 added, so byte 129 means 1 and byte 127 means -1.
  ScrollStepX = static_cast<int32_t>(data[4]) - 128;
  ScrollStepY = static_cast<int32_t>(data[5]) - 128;
  at = 6;
  // Columns form the outer loop because the file stores the cells column by column, as CellAt does
  // in memory.
  for (int32_t x = 0; x < w; ++x) {
    for (int32_t y = 0; y < h; ++y) {
      const uint8_t* c = data + at;
      CellAt(x, y) = Cell{c[0], c[1], c[2], c[3], c[4]};
      at += CellBytes;
    }
  }
  for (auto& list : Objects) {
    list.clear();
    // The offset never passes size, because each advance follows a length check, so this unsigned
    // subtraction cannot wrap.
    if (size - at < 4) return fail("short object list");
    const uint32_t count = U32(data + at);
    at += 4;
    // Limiting the count first also keeps the multiplication by 12 small, at most 43,200.
    if (count > static_cast<uint32_t>(MaxListObjects)) return fail("object list above 3600");
    if (size - at < static_cast<size_t>(count) * 12) return fail("short object list");
    list.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      list.push_back({U32(data + at), static_cast<int32_t>(U32(data + at + 4)), static_cast<int32_t>(U32(data + at + 8))});
      at += 12;
    }
  }
  if (size - at < 8 + static_cast<size_t>(WalkMaskBytes)) return fail("short walk mask");
  // These eight bytes are stepped over without being read.
  at += 8;
  std::memcpy(WalkMask.data(), data + at, WalkMaskBytes);
  return true;
}

// Clearing first means a short entry leaves the rest of the mask zero; a longer one is cut at
// 38,400 bytes.
void TTev_Draw::ReadSeaMask(const uint8_t* data, size_t size) {
  std::fill(SeaMask.begin(), SeaMask.end(), uint8_t{0});
  if (data != nullptr && size > 0) std::memcpy(SeaMask.data(), data, std::min<size_t>(size, SeaMaskBytes));
}

void TTev_Draw::LoadSpecialSeaMask() {
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = table_file::Read(kSpecialSeaFile);
  } catch (const std::exception& e) {
    LogError(std::string("sea mask: ") + e.what());
  }
  // Without the file the mask stays as the caller left it, which in LoadMap is all zero. A read
  // that threw has logged its own message before this one.
  if (!bytes) {
    LogError(std::string("sea mask: missing ") + kSpecialSeaFile);
    return;
  }
  ReadSeaMask(bytes->data(), bytes->size());
  // These bytes are overridden after the copy, since ReadSeaMask rewrites the whole mask.
  SeaMask[8736] = 0;
  for (size_t i = 9216; i <= 9219; ++i) SeaMask[i] = 0;
}

// Folds the sparse object keys into indexes 0 to 3599: key 3200 gives 950 and key 9999 gives 3599.
// Keys between the spans, such as 6000, give -1. Different keys can share an index, for example
// 700 and 2000, and then the later record in LoadObjectDescriptors replaces the earlier one.
int32_t TTev_Draw::DescriptorIndex(int64_t key) {
  struct Span {
    int64_t first, last, minus;
  };
  static constexpr Span kSpans[] = {{0, 999, 0},        {1000, 1999, 500},  {2000, 2199, 1300},
                                    {2200, 2399, 1450}, {2400, 2599, 1600}, {2600, 2999, 1750},
                                    {3000, 3199, 2100}, {3200, 5839, 2250}, {9990, 9999, 6400}};
  for (const Span& s : kSpans)
    if (key >= s.first && key <= s.last) return static_cast<int32_t>(key - s.minus);
  return -1;
}

int32_t TTev_Draw::LoadObjectDescriptors(const std::vector<uint8_t>& index, const std::vector<uint8_t>& pack) {
  int32_t filled = 0;
  // Each index entry is a 32-bit key followed by a 32-bit offset into the pack; a tail shorter
  // than eight bytes is ignored.
  for (size_t at = 0; at + 8 <= index.size(); at += 8) {
    const uint32_t key = U32(&index[at]);
    const uint32_t offset = U32(&index[at + 4]);
    const int32_t d = DescriptorIndex(key);
    // The offset is compared with the pack size before the subtraction, which would otherwise wrap
    // for an offset past the end. The remaining test covers every fixed field read below.
    if (d < 0 || offset > pack.size() || pack.size() - offset < kPackHead) continue;
    const uint8_t* r = pack.data() + offset;
    TTev_Com& com = Descriptors[static_cast<size_t>(d)];
    // The first byte is the name's length, capped at 99 so the name ends before the picture number
    // at byte 100.
    const size_t len = std::min<size_t>(r[0], 99);
    const std::string file(reinterpret_cast<const char*>(r + 1), len);
    const size_t dot = file.find('.');
    // Keeps what precedes the first dot, at most 20 characters: "tree.bmp" gives "tree". A name
    // without a dot gives an empty string.
    com.PictureName = dot == std::string::npos ? std::string() : file.substr(0, std::min<size_t>(dot, 20));
    com.PictureNumber = static_cast<int32_t>(U32(r + 100));
    com.Width = U16(r + 104);
    com.Height = U16(r + 106);
    com.AnchorX = U16(r + 108);
    com.AnchorY = U16(r + 110);
    com.Spare = r[112];
    // The signed cast turns a stored 255 into -1, the mark of a still picture.
    com.FrameCount = static_cast<int8_t>(r[114]);
    com.FrameDelay = static_cast<int8_t>(r[116]);
    com.ExtraByte = r[118];
    com.ExtraValue = static_cast<int32_t>(U32(r + 119));
    com.Source = Rect{0, 0, com.Width, com.Height};
    com.Hidden = 0;
    ++filled;
  }
  return filled;
}

// Marks the slots that the map's terrain uses, numbers them without gaps in slot order, then loads
// them in that same order, so SlotTexture[s] is the index of slot s in Textures.
void TTev_Draw::LoadTextures() {
  GroundChanged();
  std::array<bool, TextureSlots> used{};
  SlotTexture.fill(-1);
  for (int32_t x = 0; x < Width; ++x) {
    for (int32_t y = 0; y < Height; ++y) {
      const int32_t code = CellAt(x, y).Terrain;
      std::array<int32_t, 3> codes = {code, code, code};
      // Animated water needs the textures of all three phases, although the cells hold only the
      // first code.
      if (code == 80) codes = {80, 84, 88};
      if (code == 90) codes = {90, 92, 94};
      if (code == 98) codes = {98, 99, 100};
      for (int32_t c : codes) {
        const int32_t slot = SlotOfCode(c);
        if (slot >= 0) used[static_cast<size_t>(slot)] = true;
      }
    }
  }
  // With slots 0, 10, 18, 19 and 20 in use, they receive 0 to 4 and the default texture becomes 5.
  int32_t n = 0;
  for (int32_t s = 0; s < TextureSlots; ++s)
    if (used[static_cast<size_t>(s)]) SlotTexture[static_cast<size_t>(s)] = n++;
  Textures.clear();
  TextureNames.clear();
  for (int32_t s = 0; s < TextureSlots; ++s) {
    if (!used[static_cast<size_t>(s)]) continue;
    std::string texture = SlotTextures[static_cast<size_t>(s)];
    const bool coastWater = (s >= 18 && s <= 20) || (s >= 23 && s <= 25) || (s >= 32 && s <= 34);
    // On Coast2 maps "Water1" to "Water6" are replaced by "water7" to "water12". The length test
    // keeps "water13" to "water15" under their own names.
    if (CoastFlag && coastWater && texture.size() == 6 && texture.rfind("Water", 0) == 0 && texture[5] >= '1' &&
        texture[5] <= '6')
      texture = "water" + std::to_string(texture[5] - '0' + 6);
    auto picture = std::make_unique<Tgk_PlainPic>();
    // A texture that fails to load is reported but still added as a black picture; skipping it
    // would shift the index of every later slot.
    if (!LoadTexture(*picture, {"pic\\Tev_J5.mrg", "pic\\Tev_J4.mrg"}, texture)) ShowMessage(texture + "缺图");
    Textures.push_back(std::move(picture));
    TextureNames.push_back(texture);
  }
  auto dirt = std::make_unique<Tgk_PlainPic>();
  LoadTexture(*dirt, {"pic\\Tev_J.mrg"}, "Dirt1");
  Textures.push_back(std::move(dirt));
  TextureNames.push_back("Dirt1");
  // The default is added after the n slot textures, so its index is n.
  DefaultTexture = n;
}

// SlotTexture and DefaultTexture keep their old numbers, which refer to nothing until LoadTextures
// runs again.
void TTev_Draw::FreeTextures() {
  GroundChanged();
  Textures.clear();
  TextureNames.clear();
}

// This is destructive: it clears every cell of the current map, so calling it after a map is read
// erases the terrain.
void TTev_Draw::ResetView() {
  GroundChanged();
  // Uses the offsets as they stand on entry, before they are reset below. With an offset of 0 or
  // less this gives 800 / 48 + 2 = 18 columns and 512 / 48 + 2 = 12 rows.
  VisibleColumns = (800 - std::max(0, OffsetX)) / TileSize + 2;
  VisibleRows = (512 - std::max(0, OffsetY)) / TileSize + 2;
  LastColumn = LastRow = -1;
  OffsetX = OffsetY = -16;
  ScrollStepX = ScrollStepY = 1;
  TextureTilesX = 10;
  TextureTilesY = 8;
  FrameCounter = 0;
  for (int32_t x = 0; x < Width; ++x)
    for (int32_t y = 0; y < Height; ++y) CellAt(x, y) = Cell{};
  for (size_t i = 0; i < AnimPhase.size(); ++i) {
    AnimPhase[i] = static_cast<uint8_t>(RandomBelow(8));
    AnimSpeed[i] = static_cast<uint8_t>(RandomBelow(8));
  }
}

void TTev_Draw::ResetTileCache() {
  // New textures or cells make the cached tile pictures stale, and the composed ground built from
  // them as well.
  GroundChanged();
  TileCache.ResetDeep(FirstRow - 1, FirstColumn - 1);
}

// Takes map pixels, not cells. Positions outside the map are ignored, so on an empty map nothing
// is written.
void TTev_Draw::SetWalkBit(int32_t x, int32_t y, bool blocked) {
  // Rounds down for negative values too: -1 gives cell -1, where plain division would give 0 and
  // change a cell on the map edge.
  const int32_t cx = x >= 0 ? x / 16 : -((-x + 15) / 16);
  const int32_t cy = y >= 0 ? y / 16 : -((-y + 15) / 16);
  // A 48-pixel tile spans three 16-pixel walk cells each way, hence the factor 3.
  if (cx < 0 || cy < 0 || cx >= 3 * Width || cy >= 3 * Height) return;
  // The mask is stored in groups of eight cell columns, each group with one byte per cell row and
  // the leftmost column in the highest bit. Pixel (8501, 5572) is cell (531, 348): group 66, byte
  // 66 * 1441 + 348 = 95454, bit 0x10.
  uint8_t& byte = WalkMask[static_cast<size_t>(cx / 8) * WalkGroupBytes + static_cast<size_t>(cy)];
  const uint8_t bit = static_cast<uint8_t>(0x80 >> (cx % 8));
  byte = blocked ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

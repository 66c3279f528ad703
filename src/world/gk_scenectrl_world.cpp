// World set-up and tear-down, and the per-map rules of the scene controller.
#include <algorithm>

#include "chars/gk_huntermanager.h"
#include "chars/gk_man.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/vy_airlightmanager.h"
#include "features/events/event_windows.h"
#include "features/arts/qel_highlevelskill.h"
#include "features/dov_kdraw.h"
#include "features/family/child_route.h"
#include "features/family/family_windows.h"
#include "features/family/mir_childmanager.h"
#include "features/family/mir_kidmanager.h"
#include "features/fireworks/particlesystem.h"
#include "features/housing/dov_kbuildingnpc.h"
#include "features/housing/qel_homehandle.h"
#include "features/housing/tev_kdraw.h"
#include "features/housing/tev_work.h"
#include "features/orgs/gk_factionmanager.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/orgs/org_windows.h"
#include "games/mini_game.h"
#include "features/orgs/gk_partymanager.h"
#include "features/ships/mir_boatmanager.h"
#include "features/ships/mir_cartmanager.h"
#include "features/ships/mir_ctrlboat.h"
#include "features/ships/ship_windows.h"
#include "res/const_texts.h"
#include "res/scramble_keys.h"
#include "res/table_file.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "ui/gk_cursor.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/school_texts.h"
#include "world/ground/flashpicmanager.h"
#include "world/ground/gk_finddiamondpath.h"
#include "world/ground/tev_draw.h"
#include "world/map/gk_bodymanager.h"
#include "world/map/gk_gditemmanager.h"
#include "world/map/gk_mapctrl.h"
#include "world/map/tev_objarray.h"
#include "world/map/vrn_scenehandle.h"
#include "world/overlays/b_weathermanager.h"
#include "world/overlays/qel_movingpics.h"

// Optional log of the objects made and freed, in order. While it is null, Note writes nothing; the
// vector belongs to whoever sets it.
std::vector<std::string>* Tgk_SceneCtrl::Record = nullptr;
namespace {

// The rows the program knows, first in the table whatever the file holds.
const std::vector<Tgk_SceneCtrl::WorldOffsetRow> kGivenWorldOffsets = {
    {1000, 0, 0}, {1300, 0, 2400}, {4661, 5760, 0}, {4657, 5760, 720}, {5000, 25600, 0}};

}  // namespace

// Starts with the given rows, and loaded rows are appended behind them. The lookup takes the first
// match, so a file cannot change the offset of a map that is already given.
std::vector<Tgk_SceneCtrl::WorldOffsetRow> Tgk_SceneCtrl::WorldOffsetTable = kGivenWorldOffsets;
std::vector<Tgk_SceneCtrl::MapNameRow> Tgk_SceneCtrl::MapNameRows;

namespace {

// Writes entries such as "+GroundMap" for an object made and "-GroundMap" for one freed.
void Note(char sign, const char* name) {
  if (Tgk_SceneCtrl::Record) Tgk_SceneCtrl::Record->push_back(sign + std::string(name));
}

// Makes a world object into its global. The set-up runs once per game stage,
// after the tear-down of the last one has emptied every global it made; an
// object a caller put there before is replaced and stays the caller's.
template <class T, class Made = T>
void Make(T*& global, const char* name) {
  global = new Made();
  Note('+', name);
}

// Skips a null global, so freeing twice does nothing and leaves no second entry in the record. The
// global is cleared only after the delete and still points to the object while its destructor
// runs.
template <class T>
void Free(T*& global, const char* name) {
  if (global == nullptr) return;
  delete global;
  global = nullptr;
  Note('-', name);
}

// Names count from 1 while the array counts from 0: index 0 is recorded as "PathFinders[1]".
std::string FinderName(size_t i) { return "PathFinders[" + std::to_string(i + 1) + "]"; }

}  // namespace

// Makes only what lives as long as the controller itself; the world objects wait for SetUpWorld.
Tgk_SceneCtrl::Tgk_SceneCtrl() {
  Make(GatheringWork, "GatheringWork");
  Make(Fireworks, "Fireworks");
  // The timed work ends where its time runs out, and a practice effect
  // waiting for it with it.
  Tgk_Cursor::TimedWorkFinisher = [](int32_t) {
    // The callback captures nothing and reaches the controller through the global, which may be
    // null when the time runs out.
    if (GameScene == nullptr) return;
    // Work that was restarted keeps its running mark; the practice effect ends in either case.
    if (GameScene->WorkRestarted == 0) GameScene->WorkRunning = 0;
    GameScene->EndPracticeEffect();
  };
}

Tgk_SceneCtrl::~Tgk_SceneCtrl() {
  // The callback is removed before the objects go, so no timed work can end into a controller that
  // is being destroyed.
  Tgk_Cursor::TimedWorkFinisher = nullptr;
  Free(Fireworks, "Fireworks");
  Free(GatheringWork, "GatheringWork");
}

// Builds the world in a fixed order in which later steps use earlier objects: the ground map
// before its picture budget, the character table before the own man. Objects guarded by a null
// test survive TearDownWorld and are kept for the next stage.
void Tgk_SceneCtrl::SetUpWorld() {
  // The setting's school and art texts (an absent file: none).
  school_texts::Load();
  // Size first, node pool second.
  struct FinderShape {
    bool diamond;
    int32_t columns, rows, nodes;
  };
  // One row per path finder, matched by index, so PathFinders may not hold more than eight.
  // Indexes 4 and 5 are the diamond finders; the rest are plain.
  static constexpr FinderShape kShapes[8] = {{false, 51, 39, 360}, {false, 51, 39, 360}, {false, 41, 31, 288},
                                             {false, 41, 31, 288}, {true, 28, 28, 224},  {true, 28, 28, 224},
                                             {false, 51, 39, 360}, {false, 41, 31, 288}};
  for (size_t i = 0; i < PathFinders.size(); ++i) {
    // The cast gives both branches of the conditional one pointer type, without which the two
    // classes would not compile together.
    PathFinders[i] = kShapes[i].diamond ? static_cast<Tgk_PathFinder*>(new Tgk_FindDiamondPath()) : new Tgk_FindPath();
    PathFinders[i]->SetSize(kShapes[i].columns, kShapes[i].rows);
    PathFinders[i]->SetNodePool(kShapes[i].nodes);
    Note('+', FinderName(i).c_str());
  }
  Make(GroundMap, "GroundMap");
  // Made once: they live until the program ends.
  if (FlashPics == nullptr) {
    // The table is loaded only along with the making; a later set-up finds the object in place and
    // does not read it again.
    Make(FlashPics, "FlashPics");
    FlashPics->LoadTable();
  }
  GroundMap->SetPictureBudget(GroundObjectBudget);
  Make(SceneMap, "SceneMap");
  if (HomeLayout == nullptr) Make(HomeLayout, "HomeLayout");
  Make(HqLayout, "HqLayout");
  Make(PlayerRoster, "PlayerRoster");
  Make(KidInfoTable, "KidInfoTable");
  Make(FactionTable, "FactionTable");
  Make(OrgTable, "OrgTable");
  Make(PartyTable, "PartyTable");
  Make(MapCharacters, "MapCharacters");
  // The own id the login answer left with the stage machine.
  const int32_t ownId = GameStage ? GameStage->OwnId : 0;
  // The own man has to be the first one added, since the next line takes him by index 0. Without a
  // stage machine his id is 0.
  MapCharacters->AddMan(ownId);
  MapCharacters->OwnMan = MapCharacters->GetByIndex(0);
  Make(ChildTable, "ChildTable");
  Make(KidRoutes, "KidRoutes");
  Make(OwnRole, "OwnRole");
  // The role carries the same id as the own man.
  OwnRole->Id = ownId;
  Make(NpcList, "NpcList");
  Make(CreatureList, "CreatureList");
  Make(GroupTable, "GroupTable");
  Make(CartLines, "CartLines");
  Make(MapView, "MapView");
  Make(MapObjects, "MapObjects");
  Make(GroundItems, "GroundItems");
  Make(GroundBodies, "GroundBodies");
  if (SkyLanterns == nullptr) Make(SkyLanterns, "SkyLanterns");
  Make(HouseState, "HouseState");
  Make(AdvancedSkillState, "AdvancedSkillState");
}

// Frees what belongs to one game stage and leaves the long-lived objects alone. Each step skips
// what is already null, so it can run on a world that is only partly built. SeaShips and the ship
// panel are released here too, although SetUpWorld does not make them.
void Tgk_SceneCtrl::TearDownWorld() {
  Free(SceneMap, "SceneMap");
  // The finders go in this fixed order, not by index, and the record shows them as 1, 3, 5, 2, 4,
  // 6, 7, 8.
  for (size_t i : {0, 2, 4, 1, 3, 5, 6, 7}) {
    if (PathFinders[i] == nullptr) continue;
    delete PathFinders[i];
    PathFinders[i] = nullptr;
    Note('-', FinderName(i).c_str());
  }
  Free(GroundMap, "GroundMap");
  Free(HqLayout, "HqLayout");
  Free(GroundBodies, "GroundBodies");
  Free(GroundItems, "GroundItems");
  Free(OwnRole, "OwnRole");
  Free(GroupTable, "GroupTable");
  Free(PartyTable, "PartyTable");
  Free(MapCharacters, "MapCharacters");
  Free(OrgTable, "OrgTable");
  Free(FactionTable, "FactionTable");
  // The organisation, faction, child and wedding windows go with them.
  CloseOrgWindows();
  CloseFamilyWindows();
  CloseEventWindows();
  Free(PlayerRoster, "PlayerRoster");
  Free(NpcList, "NpcList");
  Free(CreatureList, "CreatureList");
  Free(CartLines, "CartLines");
  Free(MapView, "MapView");
  Free(MapObjects, "MapObjects");
  Free(SeaShips, "SeaShips");
  if (ShipPanel != nullptr) {
    // The panel is closed through its own class and not through Free, so its entry in the record
    // is written by hand.
    TMir_CtrlBoat::ClosePanel();
    Note('-', "ShipPanel");
  }
  FreeShipWindows();
  Free(HouseState, "HouseState");
  Free(AdvancedSkillState, "AdvancedSkillState");
  Free(ChildTable, "ChildTable");
  Free(KidInfoTable, "KidInfoTable");
  Free(KidRoutes, "KidRoutes");
}

// Frees what TearDownWorld keeps: the objects SetUpWorld makes only once, and the weather, fog,
// arrow and trap objects that it does not make at all.
void Tgk_SceneCtrl::FreeLongLivedWorld() {
  Free(FlashPics, "FlashPics");
  Free(HomeLayout, "HomeLayout");
  Free(SkyLanterns, "SkyLanterns");
  Free(SeasonWeather, "SeasonWeather");
  Free(BallDrawWeather, "BallDrawWeather");
  Free(BattleFog, "BattleFog");
  Free(FlyingArrows, "FlyingArrows");
  Free(TrapAnim, "TrapAnim");
}

// Finds the zone in three steps: the span table, then the one range below it, then the general
// rule. The first span holding the map wins.
int32_t MapServerZone(int32_t map) {
  struct Span {
    int32_t first, last, zone;
  };
  // Zone -1: the zone is 300 + map mod 100; -2: 220 + map mod 100;
  // -3: 400 + map mod 100.
  static constexpr Span kSpans[] = {
      {1, 1, 101},       {3, 3, 101},       {8, 8, 28},        {15, 15, 102},     {16, 16, 103},
      {17, 17, 104},     {18, 18, 105},     {20, 20, 111},     {25, 26, 111},     {36, 37, 111},
      {46, 47, 111},     {21, 21, 112},     {27, 28, 112},     {38, 39, 112},     {48, 49, 112},
      {22, 22, 113},     {29, 30, 113},     {40, 41, 113},     {50, 51, 113},     {23, 23, 114},
      {31, 32, 114},     {42, 43, 114},     {52, 53, 114},     {24, 24, 115},     {33, 34, 115},
      {44, 45, 115},     {54, 55, 115},     {64, 64, 108},     {1234, 1235, 107}, {9001, 9005, 201},
      {9006, 9010, 202}, {9011, 9015, 203}, {9016, 9020, 204}, {9101, 9101, 211}, {9102, 9102, 212},
      {9103, 9103, 213}, {9104, 9104, 214}, {9105, 9105, 215}, {9106, 9106, 216}, {9111, 9113, 251},
      {9114, 9114, 252}, {9151, 9160, -1},  {9201, 9210, 217}, {9211, 9211, 218}, {9212, 9219, 219},
      {9501, 9517, -2},  {9601, 9601, 121}, {9606, 9606, 121}, {9701, 9701, 121}, {9602, 9602, 122},
      {9607, 9607, 122}, {9702, 9702, 122}, {9603, 9603, 123}, {9608, 9608, 123}, {9612, 9612, 123},
      {9703, 9703, 123}, {9712, 9712, 123}, {9604, 9604, 124}, {9609, 9609, 124}, {9613, 9613, 124},
      {9704, 9704, 124}, {9713, 9713, 124}, {9605, 9605, 125}, {9610, 9611, 125}, {9705, 9705, 125},
      {9711, 9711, 125}, {9851, 9860, -3},
  };
  for (const Span& s : kSpans) {
    if (map < s.first || map > s.last) continue;
    // Negative zones are markers for a computed result: 9151 gives 351, 9501 gives 221 and 9860
    // gives 460.
    if (s.zone == -1) return 300 + map % 100;
    if (s.zone == -2) return 220 + map % 100;
    if (s.zone == -3) return 400 + map % 100;
    return s.zone;
  }
  // Must precede the general rule, which would put 4350 in zone 43 instead of 46.
  if (map >= 4311 && map <= 4399) return 46;
  // Beyond 100 the zone is the map number without its last two digits, so 1300 gives 13. Maps up
  // to 100 that no span lists share zone 106, map 66 among them.
  return map > 100 ? map / 100 : 106;
}

// The order of the tests matters: 9600 to 9799 must be caught as kind 6 before the wide range from
// 9000 would make them 0. Maps 9360 to 9363 are left out of that range and end as kind 1, like any
// map not named here.
int32_t Tgk_SceneCtrl::SceneKindOf(int32_t n) {
  if (n / 100 == 96 || n / 100 == 97) return 6;
  if (n == 9902 || n == 9903) return 0;
  if (n / 1000 == 23 || n / 1000 == 24) return 8;
  if (n == 1000 || n == 2000 || n == 3000 || n == 4000) return 0;
  if (n >= 9000 && n <= 9999 && !(n >= 9360 && n <= 9363)) return 0;
  for (int32_t g : {5000, 6000, 7000, 8000, 6457, 8201, 15046, 7, 61, 109})
    if (n == g) return 0;
  return 1;
}

// Follows SceneKindOf except for maps 6457 and 109, which are kind 0 there and kind 1 here. A map
// added to one list needs a decision for the other.
int32_t Tgk_SceneCtrl::ReloadKindOf(int32_t n) {
  if (n / 100 == 96 || n / 100 == 97) return 6;
  if (n / 1000 == 23 || n / 1000 == 24) return 8;
  if (n == 1000 || n == 2000 || n == 3000 || n == 4000) return 0;
  if (n >= 9000 && n <= 9999 && !(n >= 9360 && n <= 9363)) return 0;
  for (int32_t g : {5000, 6000, 7000, 8000, 8201, 15046, 7, 61})
    if (n == g) return 0;
  return 1;
}

// Picks the music by the own character's map, taking map 0 when there is no character table. Map
// 1350 gives 2 and map 9850 gives 3.
int32_t Tgk_SceneCtrl::MusicKind() const {
  int32_t map = 0;
  if (MapCharacters) map = MapCharacters->OwnCharacter().MapNumber;
  const int32_t d = map / 100;
  if (d == 13 || d == 28 || d == 33 || d == 81 || (map >= 20 && map <= 24) || (map >= 56 && map <= 60)) return 2;
  if (map >= 9801 && map <= 9899) return 3;
  // Other maps get one of two kinds by the lowest bit of the frame time, so two calls on the same
  // map can differ.
  return (FrameNow & 1) != 0 ? 1 : 4;
}

// Turns the kinds 1 to 4 from MusicKind into track names; any other kind gives an empty name.
const char* Tgk_SceneCtrl::MusicName(int32_t kind) {
  switch (kind) {
    case 1:
      return "BAK001";
    case 2:
      return "SCENE1";
    case 3:
      return "sea";
    case 4:
      return "SCENE2";
    default:
      return "";
  }
}

// Takes the first row for the current map, or 0, 0 when there is none, so no offset of an earlier
// map stays behind. Map 1300 gets 0, 2400 from the given rows.
void Tgk_SceneCtrl::LookUpWorldOffset() {
  const auto it = std::find_if(WorldOffsetTable.begin(), WorldOffsetTable.end(),
                               [this](const WorldOffsetRow& r) { return r.Map == MapNumber; });
  WorldOffsetX = it == WorldOffsetTable.end() ? 0 : it->X;
  WorldOffsetY = it == WorldOffsetTable.end() ? 0 : it->Y;
}

void Tgk_SceneCtrl::ResetWorldOffsets() { WorldOffsetTable = kGivenWorldOffsets; }

namespace {

// A decimal field of at most five digits within 0..65535.
bool ParseWord(std::string_view text, uint16_t& out) {
  // Five digits are at most 99999, so the sum cannot overflow before the range test. Signs and
  // spaces are refused, and the output is written only on success.
  if (text.empty() || text.size() > 5) return false;
  uint32_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint32_t>(c - '0');
  }
  if (v > 65535) return false;
  out = static_cast<uint16_t>(v);
  return true;
}

// Reads "1300,0,2400" as map 1300 with X 0 and Y 2400. A fourth field fails because its comma
// stays in the last word, which takes digits only. On failure X or Y may already be written, so
// callers must drop the row.
bool ParseOffsetRow(std::string_view line, Tgk_SceneCtrl::WorldOffsetRow& row) {
  const size_t c1 = line.find(',');
  if (c1 == std::string_view::npos) return false;
  const size_t c2 = line.find(',', c1 + 1);
  if (c2 == std::string_view::npos) return false;
  uint16_t map = 0;
  if (!ParseWord(line.substr(0, c1), map) || !ParseWord(line.substr(c1 + 1, c2 - c1 - 1), row.X) ||
      !ParseWord(line.substr(c2 + 1), row.Y))
    return false;
  row.Map = map;
  return true;
}

}  // namespace

// When the file cannot be read, the table falls back to the given rows and the result keeps its
// default values.
Tgk_SceneCtrl::WorldOffsetLoadResult Tgk_SceneCtrl::LoadWorldOffsets(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) {
    ResetWorldOffsets();
    return {};
  }
  return LoadWorldOffsetsFromBytes(*bytes);
}

Tgk_SceneCtrl::WorldOffsetLoadResult Tgk_SceneCtrl::LoadWorldOffsetsFromBytes(const std::vector<uint8_t>& bytes) {
  // Starting from the given rows keeps a second load from piling up on the first.
  ResetWorldOffsets();
  WorldOffsetLoadResult result;
  result.Found = true;
  for (const std::string& line : table_file::ScrambledLines(bytes, scramble::kWorldOffsetKey)) {
    // Empty lines count neither as applied nor as skipped.
    if (line.empty()) continue;
    WorldOffsetRow row;
    // The limit includes the given rows. Once it is reached, each further line that is not empty
    // counts as skipped.
    if (WorldOffsetTable.size() >= WorldOffsetRowLimit || !ParseOffsetRow(line, row)) {
      ++result.Skipped;
      continue;
    }
    WorldOffsetTable.push_back(row);
    ++result.Applied;
  }
  return result;
}

// Unlike the offsets, the names have no given rows: a file that cannot be read leaves the table
// empty.
Tgk_SceneCtrl::WorldOffsetLoadResult Tgk_SceneCtrl::LoadMapNameRows(std::string_view fileName) {
  const auto bytes = table_file::Read(fileName);
  if (!bytes) {
    MapNameRows.clear();
    return {};
  }
  return LoadMapNameRowsFromBytes(*bytes);
}

Tgk_SceneCtrl::WorldOffsetLoadResult Tgk_SceneCtrl::LoadMapNameRowsFromBytes(const std::vector<uint8_t>& bytes) {
  MapNameRows.clear();
  WorldOffsetLoadResult result;
  result.Found = true;
  for (const std::string& line : table_file::ScrambledLines(bytes, scramble::kMapNameRowKey)) {
    if (line.empty()) continue;
    // The same three decimal words as an offset row.
    WorldOffsetRow r;
    // Here the three words mean first map, last map and index into MapNames. "100,120,7" names
    // maps 100 to 120 with entry 7; a reversed range or an index past the end is skipped.
    if (!ParseOffsetRow(line, r) || r.X < r.Map || r.Y >= MapNames.size()) {
      ++result.Skipped;
      continue;
    }
    MapNameRows.push_back({r.Map, r.X, r.Y});
    ++result.Applied;
  }
  return result;
}

// Returns 1 and shows a notice when the current map forbids the command, otherwise 0. Each bit of
// the mask stands for one kind: 0x20 forbids kind 5 alone, 0x47 forbids kinds 0, 1, 2 and 6. On
// map 17372 kind 6 is refused and kind 3 allowed.
int32_t Tgk_SceneCtrl::CommandForbiddenHere(int32_t kind, const std::string& artName) const {
  // Keeps both the shift and the index into the eight texts within bounds.
  if (kind < 0 || kind > 7) return 0;
  uint32_t mask = 0;
  if (MapNumber >= 15935 && MapNumber <= 15949)
    mask = 0x20;
  else if (MapNumber == 17369)
    mask = 0xFF;
  else if (MapNumber >= 17370 && MapNumber <= 17379)
    mask = 0x47;
  if ((mask & (1u << kind)) == 0) return 0;
  static const char* const kTexts[8] = {"组队", "PK", "切磋", "交易", "使用挪动仪", nullptr, "抓拿公敌", "叫战"};
  // Kind 5 builds its text from the art name; its table entry is null and must not reach the
  // string.
  const std::string what = kind == 5 ? "使用" + artName : kTexts[kind];
  if (MessageLog) MessageLog->ShowNotice("此场景无法" + what, 0);
  return 1;
}

// The computed names come before the loaded rows, so a row cannot rename those maps. Both maze
// ranges count floors from 1: 15904 and 15935 are each floor 1, while 15934 is in neither and goes
// to the rows.
std::string Tgk_SceneCtrl::MapName(int32_t map) {
  if (map >= 15904 && map <= 15933) return "迷宫" + std::to_string(map - 15903) + "层";
  if (map >= 15935 && map <= 15949) return "迷宫" + std::to_string(map - 15934) + "层";
  if (map >= 23001 && map <= 23846) return MapNames[247] + SideLabel(map);
  if (map >= 24001 && map <= 24344) return MapNames[248] + SideLabel(map);
  if (map == 4396) return MapNames[91] + MapNames[92];
  // With overlapping rows the first match wins. The index is tested again before use, and a map
  // without a row gets an empty name.
  for (const MapNameRow& r : MapNameRows)
    if (map >= r.First && map <= r.Last && r.Entry >= 0 && static_cast<size_t>(r.Entry) < MapNames.size())
      return MapNames[static_cast<size_t>(r.Entry)];
  return std::string();
}

// Returns -1 both without an own role and for an art the role does not have. The search stops at
// 50 entries even if the count says more.
int32_t GetOwnArtLevel(uint16_t artId) {
  if (OwnRole == nullptr) return -1;
  const int n = std::min<int>(OwnRole->MartialArtCount, 50);
  for (int i = 0; i < n; ++i)
    if (OwnRole->MartialArts[i].ArtId == artId) return OwnRole->MartialArts[i].Level;
  return -1;
}

// The parameter last is the index of the final item, so the array must hold last + 1 entries. Mode
// 1 asks for every item, mode 2 for at least one. Holding only the second of two items, with last
// 1, gives false in mode 1 and true in mode 2.
bool OwnRoleHasItems(const uint16_t* items, int32_t last, int32_t mode) {
  if (OwnRole == nullptr || items == nullptr || last < 0 || (mode != 1 && mode != 2)) return false;
  for (int32_t i = 0; i <= last; ++i) {
    const bool held = OwnRole->CountItem(items[i]) > 0;
    if (mode == 1 && !held) return false;
    if (mode == 2 && held) return true;
  }
  // Reaching the end means that nothing was missing in mode 1 and nothing was found in mode 2.
  return mode == 1;
}

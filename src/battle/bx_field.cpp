// The battle field set-up: the field of a scene map's battle area or of a
// prepared battle set, the duel talk, and the first commands of the thinker.
#include "battle/bx_field.h"
#include "battle/bx_scene_structures.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_occupancy.h"
#include "battle/bx_sender.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_field.h"
#include "battle/rules/rules_siege.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "platform/errors.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "res/npc_table.h"
#include "ui/gk_cursor.h"
#include "world/map/vrn_scenehandle.h"

// Width takes no part: one grid step is 16 pixels of height, with the remainder dropped, so 1500
// gives 93 and 4015 is the largest height accepted. The result is the last row and column index,
// not a count, which is why callers loop from 0 up to and including it.
uint8_t FieldGridSpan(int32_t width, int32_t height) {
  (void)width;
  const int32_t span = height / 16;
  // The grid has rows and columns 0..250: a larger field is refused.
  if (span < 0 || span > 250) throw RangeError("battle field of " + std::to_string(height) + " pixels is too high");
  return static_cast<uint8_t>(span);
}

// The switch holds the exceptions and goes before the general rule sect * 1000 + 1: sect 11 gives
// 11001, but sect 12 gives 12002. Sect 10 lies outside both ranges and gets a speaker through the
// switch alone. 0 means no speaker.
int32_t SectSpeakerId(int32_t sect) {
  switch (sect) {
    case 10: return 10002;
    case 12: return 12002;
    case 23: return 23005;
    case 25: return 25002;
    default: break;
  }
  if ((sect >= 11 && sect <= 37) || (sect >= 52 && sect <= 55)) return sect * 1000 + 1;
  return 0;
}

// Rows are {sect, text for a different sect, text for the same sect}: sect 12 gives 42213 or
// 42225. A sect inside the ranges without a row, such as 13, gets 42224 whatever sameSect says; 0
// means no text.
int32_t SectTalkId(int32_t sect, bool sameSect) {
  static constexpr int32_t kTable[][3] = {{10, 42211, 42223}, {11, 42212, 42224}, {12, 42213, 42225},
                                          {15, 42214, 42226}, {19, 42215, 42227}, {23, 42216, 42228},
                                          {26, 42218, 42230}, {32, 42219, 42231}, {33, 42220, 42232},
                                          {36, 42221, 42233}};
  for (const auto& row : kTable)
    if (row[0] == sect) return sameSect ? row[2] : row[1];
  if ((sect >= 13 && sect <= 37) || (sect >= 52 && sect <= 55)) return 42224;
  return 0;
}

// The id alone picks the source: npcIndex is read only for ids from 100000000 up, so a person can
// be passed with 0. Row 0 of the NPC table counts as no NPC.
int32_t FighterSect(int32_t id, int32_t npcIndex) {
  if (id < 100000000) {
    if (MapCharacters == nullptr) return 0;
    const Tgk_Man* man = MapCharacters->GetById(id);
    return man != nullptr ? man->FactionMark : 0;
  }
  if (npcIndex <= 0 || npcIndex >= static_cast<int32_t>(kNpcTableSize)) return 0;
  return NpcTable[static_cast<size_t>(npcIndex)].U8(kNpcSectByte);
}

int32_t FighterSpeakerId(int32_t id, int32_t npcIndex) { return SectSpeakerId(FighterSect(id, npcIndex)); }

int32_t FighterTalkId(int32_t id, int32_t npcIndex, bool sameSect) {
  return SectTalkId(FighterSect(id, npcIndex), sameSect);
}

namespace {

bool InKindList(int32_t k, std::initializer_list<int32_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// These numbers make kinds 12 and 13 load the scene named by the whole number: 9601 loads "9601".
// With any other number both kinds drop the last two digits, so 819100 loads "8191".
bool HqBattleNumber(int32_t n) { return n >= 9601 && n <= 9603; }

// The records of the battle file's entry; empty when the archive or the
// entry is missing.
std::vector<uint8_t> BattleSetEntry(const TBX& screen, const char* archive, const std::string& name) {
  std::unique_ptr<Tgk_MrgFile> file;
  try {
    file = std::make_unique<Tgk_MrgFile>(screen.DataDir + archive);
  } catch (const GameError& e) {
    // A failed open is logged and gives no records, so the loaders copy nothing and the set-up
    // goes on. An entry missing from an archive that did open ends the same way, but without a log
    // line.
    WriteErrorLog(std::string("battle set: ") + e.what());
    return {};
  }
  const int32_t index = file->IndexOf(BattleEntryName(name));
  if (index < 0 || index >= file->EntryCount()) return {};
  return file->ReadEntryBytes(index);
}

// Copies the area's cells into the walk grid: area cell (c, r) is walk cell
// (r, c).
void CopyAreaCells(TBX_Fight& f, VRN_SceneHandle::SceneBattleField& area, int32_t extent, bool onlyLineCells) {
  for (int32_t r = 0; r <= extent; ++r)
    for (int32_t c = 0; c <= extent; ++c) {
      // With onlyLineCells the copy is an undo for the deployment cells: LoadBattleArea uses it to
      // bring back the area's own bytes there while the other cells keep their present state.
      if (onlyLineCells && !IsDeploymentCell(f, r, c)) continue;
      WalkCell& w = f.Walk(r, c);
      const auto& bytes = area.Cells.empty() ? VRN_SceneHandle::BattleFieldCell{}.Bytes : area.Cell(c, r).Bytes;
      w.Walkable = bytes[0];
      w.AreaCamp = bytes[1];
      w.FleePoint = bytes[2];
      w.CellLevel = bytes[3];
    }
}

VRN_SceneHandle::SceneBattleField* AreaOf(int32_t slot) {
  // The result points into SceneMap's own array, so load the scene before asking for its area, as
  // both callers do. The slot is range-checked here, so callers can pass SceneSlot as it stands.
  if (SceneMap == nullptr || slot < 0 || slot >= VRN_SceneHandle::MaxBattleFields) return nullptr;
  return &SceneMap->BattleFields[static_cast<size_t>(slot)];
}

// The field size and offsets from the area's header; false (logged) when the
// area does not fit the grid.
bool TakeAreaHeader(TBX_Fight& f, const VRN_SceneHandle::SceneBattleField& area, int32_t grow) {
  const int32_t width = area.Right - area.Left + 100 + grow;
  const int32_t height = area.Bottom - area.Top + 100 + grow;
  // The span is computed just to see whether it throws. The fight's fields are written afterwards,
  // so a refused area leaves the earlier size and offsets in place.
  try {
    (void)FieldGridSpan(width, height);
  } catch (const GameError& e) {
    WriteErrorLog(std::string("battle area refused: ") + e.what());
    return false;
  }
  f.FieldWidth = width;
  f.FieldHeight = height;
  // Negated so that adding the offset to a scene position counts it from the area's corner: with
  // Left at 200, scene x 500 becomes 300.
  f.SceneOffsetX = -area.Left;
  f.SceneOffsetY = -area.Top;
  return true;
}

}  // namespace

// Runs when both flags are set and clears them at once, so later calls do nothing until both are
// raised again. The order matters: the field is loaded first, then prepared for its kind, then
// given its first-frame set-up, and only then are obstacles and fixed cell levels added and
// commands sent.
void TBX::SetUpBattleField() {
  if (BattleStarted == 0 || FightersArrived == 0 || CurrentFight == nullptr) return;
  BattleStarted = 0;
  FightersArrived = 0;
  ++FirstFrameRuns;
  TBX_Fight& f = *CurrentFight;
  const int32_t k = f.BattleKind;
  if (k == 3) {
    const std::string name = "rol\\" + std::to_string(f.BattleNumber) + ".xxx";
    // In this mode the two numbers take only the scene record of the set: no preset fighters,
    // talk, behaviour or end rules are loaded, and the end rule byte is 0 instead of the one
    // LoseRules gives.
    if (AltFieldSetup == 1 && (f.BattleNumber == 19002 || f.BattleNumber == 19003)) {
      LoadSceneRecord(name);
      f.EndRuleByte = 0;
    } else {
      LoadBattleSet(name);
    }
  } else if (k != 0 && k != 2 && k != 16) {
    // Kinds 0, 2 and 16 load no field here but still pass through every step below.
    LoadBattleArea(f.BattleNumber);
  }
  PrepareFieldOfKind(f);
  f.FirstFrameSetup();
  if (k == 13 || k == 14 || k == 20) PrepareExtraFieldOfKind(f);
  if (k == 5 && (f.BattleNumber == 9608 || f.BattleNumber == 9612)) {
    // Written after the area copy, the field preparation and the first-frame set-up, so none of
    // those steps can overwrite the two levels.
    f.Walk(88, 93).CellLevel = 99;
    f.Walk(119, 93).CellLevel = 99;
  }
  const uint8_t v = f.ViewMode;
  // The opening commands go out in the listed order, and only with ThinkerFlag set. View modes 5,
  // 6 and 8 get 238 instead, with or without the flag; modes 14 and 20 get neither.
  if (f.ThinkerFlag != 0 && v != 5 && v != 6 && v != 8 && v != 14 && v != 20)
    for (uint8_t type : {217, 210, 218, 219}) SendBattleCommand(type, 0, 0);
  if (v == 5 || v == 6 || v == 8) SendBattleCommand(238, 0, 0);
  if (GameCursor != nullptr) GameCursor->CancelHeld();
  if (k == 11 || k == 13 || k == 15 || k == 29) SendBattleCommand(227, 0, 0);
}

// The battle kind decides how the digits of number split into scene and area slot. Then come the
// area's header, the screen positions of the cells, the area's bytes and the changes of the kind.
// A missing or refused area ends the work early, with SceneSlot, LastSceneName and the loaded
// scene possibly changed already.
void TBX::LoadBattleArea(int32_t number) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  const int32_t k = f.BattleKind;
  const int32_t c = number % 100;
  // Done before the area is looked up, so a duel has its lines even when no area is found.
  if (k == 6 || k == 9) SetUpDuelTalk();
  std::string scene;
  if (k == 4 || k == 9) {
    SceneSlot = 0;
    // For 10205 the side is 0, the layout 2 and the variant 5. Layout 2 drops the layout digit and
    // loads "g10005"; layout 3 under 10 borrows the maps of 11300, so 10305 loads "g11305". Other
    // numbers are used whole.
    f.FieldSide = static_cast<uint8_t>((number / 1000) % 10);
    f.FieldVariant = c;
    f.FieldLayout = (number / 100) % 10;
    int32_t map = number;
    if (f.FieldLayout == 3) map = number / 1000 == 10 ? 11300 + c : number;
    else if (f.FieldLayout == 2) map = (number / 1000) * 1000 + c;
    scene = "g" + std::to_string(map);
  } else if ((InKindList(k, {1, 6, 7, 8, 10, 12, 14, 29, 31, 32}) || (k >= 17 && k <= 27)) &&
             !HqBattleNumber(number)) {
    // The last two digits are the area slot and the rest is the scene: 990302 means area 2 of
    // scene "9903".
    SceneSlot = static_cast<uint8_t>(c);
    scene = std::to_string(number / 100);
  } else if (k == 5 || k == 11 || k == 15 || (k == 12 && HqBattleNumber(number)) ||
             (k == 13 && HqBattleNumber(number))) {
    f.AreaMapNumber = number / 100;
    scene = std::to_string(number);
  } else if (k == 13) {
    SceneSlot = 0;
    scene = std::to_string(number / 100);
  }
  // A kind that no branch names, such as 28, leaves the name empty. No scene is loaded then, and
  // the area comes from whatever scene is already there.
  LastSceneName = scene;
  if (!scene.empty() && SceneMap != nullptr) SceneMap->LoadScene(scene);
  // The branch that uses the whole number sets no slot. Kind 5 gets area 0 here; the other kinds
  // of that branch use the value SceneSlot already holds.
  if (k == 5) SceneSlot = 0;
  VRN_SceneHandle::SceneBattleField* area = AreaOf(SceneSlot);
  if (area == nullptr) return;
  if (!TakeAreaHeader(f, *area, (k == 14 && number == 819100) ? 30 : 0)) return;
  f.ViewX = f.ViewY = 0;
  f.FieldOriginX = f.FieldWidth / 2 - 96;
  f.FieldOriginY = -(f.FieldHeight / 2);
  f.GridExtent = FieldGridSpan(f.FieldWidth, f.FieldHeight);
  const int32_t n = f.GridExtent;
  for (int32_t r = 0; r <= n; ++r)
    for (int32_t col = 0; col <= n; ++col) {
      FieldGridCell& cell = f.Cell(r, col);
      // A slanted grid: a column step moves 48 right and 16 down, a row step 48 left and 16 down.
      // For a field of 3000 by 1500 the origin is (1404, -750), so row 2, column 5 lies at (1548,
      // -638).
      cell.CellX = f.ViewX + f.FieldOriginX + 48 * col - 48 * r;
      cell.CellY = f.ViewY + f.FieldOriginY + 16 * col + 16 * r;
    }
  CopyAreaCells(f, *area, n, false);
  const bool hq = HqBattleNumber(number);
  for (int32_t r = 0; r <= n; ++r)
    for (int32_t col = 0; col <= n; ++col) {
      WalkCell& w = f.Walk(r, col);
      // Battle kind 20 moves its flee cells, then takes the rules of its
      // group like the other kinds 20..27.
      if (k == 20) {
        // This stands before the deployment test on purpose of reach: it clears and sets flee
        // points on every cell of the grid, not just on deployment cells.
        if (w.FleePoint == 1) w.FleePoint = 0;
        if (r == 90 && col >= 74 && col <= 81) w.FleePoint = 1;
      }
      if (!IsDeploymentCell(f, r, col)) continue;
      if (InKindList(k, {5, 11, 13, 15}) || (k == 12 && hq)) {
        // 3 - camp swaps camps 1 and 2. A cell of camp 0 must be skipped, since it would turn into
        // camp 3.
        if (w.AreaCamp != 0) w.AreaCamp = static_cast<uint8_t>(3 - w.AreaCamp);
        if (r == 20) {
          // On row 20 the camp survives at columns 54..58 and 63..67. The gap 59..62 loses its
          // camp, yet the whole stretch 54..67 becomes flee points.
          if (col < 54 || col > 67 || (col >= 59 && col <= 62)) w.AreaCamp = 0;
          if (col >= 54 && col <= 67) w.FleePoint = 1;
        } else if (r == 93) {
          if (col < 54 || col > 74) w.AreaCamp = 0;
          else w.FleePoint = 1;
        }
      } else if (k == 7) {
        if (w.AreaCamp != 0) w.AreaCamp = static_cast<uint8_t>(3 - w.AreaCamp);
      } else if (k == 8 && number == 990300) {
        if (r == 26 || (r > 42 && col < 40)) w.Walkable = 0;
        if (r == 27 && col >= 31 && col <= 43) w.Walkable = 1;
        if (r == 27 && col == 34) w.AreaCamp = 2;
      } else if ((InKindList(k, {1, 4, 9, 12, 13, 14, 17, 29, 31}) || (k >= 20 && k <= 27)) && !hq) {
        if (f.FieldLayout == 2) {
          if (f.FieldSide == 0 && r == 19 && col == 31) w.Walkable = 0;
          if (f.FieldSide == 1 && r == 31 && col == 19) w.Walkable = 0;
        }
        // The first argument depends only on the cell's place, so cells (4, 3) and (2, 4) both
        // pass 10. For kind 4 a drawn 2 is folded to 0, which keeps FleePoint at 0 or 1 for the
        // two outcomes the count below tells apart.
        if (f.ObjectMode == 2) {
          if ((InKindList(k, {1, 14, 17, 29, 31}) || (k >= 20 && k <= 27)) && w.FleePoint != 0)
            w.FleePoint = f.RandomFromTable(r + 2 * col, 2);
          if (k == 4 && (w.AreaCamp == 1 || w.AreaCamp == 2)) {
            const uint8_t d = f.RandomFromTable(r + 2 * col, 3);
            w.FleePoint = d == 2 ? 0 : d;
          }
        } else if ((k == 4 || k == 9) && (w.AreaCamp == 1 || w.AreaCamp == 2)) {
          w.FleePoint = 1;
        }
      }
    }
  // A field of these kinds must end with more than four flee points on its deployment cells: five
  // are enough, four start the fallback.
  if (InKindList(k, {1, 4, 12, 14, 17, 19}) || (k == 13 && !hq)) {
    int32_t flee = 0;
    for (int32_t r = 0; r <= n; ++r)
      for (int32_t col = 0; col <= n; ++col)
        if (IsDeploymentCell(f, r, col) && f.Walk(r, col).FleePoint == 1) ++flee;
    if (flee <= 4) {
      // The fresh copy also takes back the walkability and camp changes made above on deployment
      // cells. After it, each deployment cell of camp 1 or 2 becomes a flee point.
      CopyAreaCells(f, *area, n, true);
      for (int32_t r = 0; r <= n; ++r)
        for (int32_t col = 0; col <= n; ++col) {
          WalkCell& w = f.Walk(r, col);
          if (IsDeploymentCell(f, r, col) && (w.AreaCamp == 1 || w.AreaCamp == 2)) w.FleePoint = 1;
        }
    }
  }
}

// Kind 9 has two fixed lines. Kind 6 builds its talk from the sects of the two sides: the
// opponent's line, the own line, a closing line without a sect speaker, then an empty line behind
// them. A side without a sect says nothing.
void TBX::SetUpDuelTalk() {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  if (f.BattleKind == 9) {
    f.StoryLines[0] = StoryLine{65535, 50475, {}};
    f.StoryLines[1] = StoryLine{38520, 50476, {}};
    return;
  }
  if (f.BattleKind != 6) return;
  f.RebuildFighterIndex();
  const Human& own = f.Own();
  int32_t a = 0, o = 0, oIndex = 0;
  for (int32_t i = 0; i < f.FighterLimit && i < 2 * TBX_Fight::SlotCount; ++i) {
    const Human& h = f.DrawTable[i];
    if (h.InUse == 0 || h.Number == 0 || h.Number == own.Number || h.Camp == own.Camp) continue;
    // DuelOpponent is an index into DrawTable with 0 meaning not yet chosen, so a value already
    // there is kept.
    if (f.DuelOpponent == 0) f.DuelOpponent = static_cast<uint8_t>(i);
    a = h.Number;
    oIndex = h.RosterIndex;
    o = FighterSect(a, oIndex);
  }
  const int32_t b = own.Number;
  const int32_t m = FighterSect(b, 0);
  const bool same = o == m;
  const auto speaker = [](int32_t id) {
    return static_cast<uint16_t>(id == -1 ? 65535 : id);
  };
  if (o != 0) f.StoryLines[0] = StoryLine{speaker(FighterSpeakerId(a, oIndex)), FighterTalkId(a, oIndex, same), {}};
  if (o == 0 && m != 0) f.StoryLines[0] = StoryLine{speaker(FighterSpeakerId(b, 0)), FighterTalkId(b, 0, same), {}};
  if (o != 0 && m != 0) f.StoryLines[1] = StoryLine{speaker(FighterSpeakerId(b, 0)), FighterTalkId(b, 0, same), {}};
  const int32_t i = (m != 0 ? 1 : 0) - (o == 0 ? 1 : 0) + 2;
  f.StoryLines[i - 1] = StoryLine{65535, same ? 42234 : 42222, {}};
  f.StoryLines[i] = StoryLine{};
}

// Each record has 8 bytes: row, column, a 16-bit id with the low byte first, a value and three
// bytes kept as they are. An incomplete tail is dropped, so 20 bytes give two records, and records
// beyond SlotCount are ignored.
void TBX::LoadPresetFighters(const std::string& name) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  const std::vector<uint8_t> bytes = BattleSetEntry(*this, "rol\\Rol.mrg", name);
  const size_t count = std::min<size_t>(bytes.size() / 8, TBX_Fight::SlotCount);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* r = &bytes[i * 8];
    PresetRecord& p = f.PresetRecords[i];
    p.Row = r[0];
    p.Column = r[1];
    p.PresetId = static_cast<int16_t>(r[2] | r[3] << 8);
    p.Value = r[4];
    std::memcpy(p.Bytes, r + 5, 3);
    // A record with a row or column above 150 stays in PresetRecords but marks no cell. When two
    // records name the same cell, the later one wins there.
    if (p.Row < 151 && p.Column < 151) {
      FieldGridCell& cell = f.Cell(p.Row, p.Column);
      cell.PresetId = static_cast<uint16_t>(p.PresetId);
      cell.PresetValue = p.Value;
    }
  }
}

void TBX::LoadTalkRecords(const std::string& name) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  const std::vector<uint8_t> bytes = BattleSetEntry(*this, "rol\\Tlk.mrg", name);
  const size_t count = std::min<size_t>(bytes.size() / 8, 64);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* r = &bytes[i * 8];
    StoryLine& s = f.StoryLines[i];
    s.SpeakerKindId = static_cast<uint16_t>(r[0] | r[1] << 8);
    // The bytes are widened to unsigned before shifting, so a top byte of 128 or more does not
    // shift into the sign bit of an int.
    s.TextId = static_cast<int32_t>(static_cast<uint32_t>(r[2]) | static_cast<uint32_t>(r[3]) << 8 |
                                    static_cast<uint32_t>(r[4]) << 16 | static_cast<uint32_t>(r[5]) << 24);
    s.Bytes[0] = r[6];
    s.Bytes[1] = r[7];
  }
}

// The record is a length byte, up to ten characters of scene name, and the area slot in byte 11.
// Name and slot are both checked before anything is stored, so a bad record leaves the slot, scene
// number and loaded scene unchanged.
void TBX::LoadSceneRecord(const std::string& name) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  const std::vector<uint8_t> bytes = BattleSetEntry(*this, "rol\\Sce.mrg", name);
  if (bytes.size() < 12) return;
  const size_t length = std::min<size_t>(bytes[0], 10);
  std::string scene(reinterpret_cast<const char*>(&bytes[1]), length);
  // The leading g is dropped only for the number: "g11305" gives SceneNumber 11305 but is loaded
  // under its full name. At most nine digits are let through because std::stoi throws when the
  // value does not fit an int.
  std::string digits = !scene.empty() && scene[0] == 'g' ? scene.substr(1) : scene;
  if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char ch) {
        return ch >= '0' && ch <= '9';
      })) {
    WriteErrorLog("battle scene record of " + BattleEntryName(name) + ": \"" + scene + "\" is no map number");
    return;
  }
  if (bytes[11] >= VRN_SceneHandle::MaxBattleFields) {
    WriteErrorLog("battle scene record of " + BattleEntryName(name) + ": no battle area " + std::to_string(bytes[11]));
    return;
  }
  SceneSlot = bytes[11];
  f.SceneNumber = std::stoi(digits);
  LastSceneName = scene;
  if (SceneMap != nullptr) SceneMap->LoadScene(scene);
  VRN_SceneHandle::SceneBattleField* area = AreaOf(SceneSlot);
  if (area == nullptr || !TakeAreaHeader(f, *area, 0)) return;
  // Here the extent comes from the area's grid size, not from its height. A size of 94 gives last
  // index 93, and a size of 0 is clamped to 0 instead of wrapping in the byte.
  f.GridExtent = static_cast<uint8_t>(std::clamp(area->GridSize - 1, 0, 250));
  CopyAreaCells(f, *area, f.GridExtent, false);
}

void TBX::LoadBehaviourRecords(const std::string& name) {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  const std::vector<uint8_t> bytes = BattleSetEntry(*this, "rol\\Beh.mrg", name);
  const size_t count = std::min<size_t>(bytes.size() / 32, TBX_Fight::SlotCount);
  for (size_t i = 0; i < count; ++i) std::memcpy(f.Behaviour[i].Bytes, &bytes[i * 32], 32);
}

// Each loader looks up the same name, and one that finds nothing does not stop the next.
// EndRuleByte is read from LoseRules last, after LoadBattleEndRules has run.
void TBX::LoadBattleSet(const std::string& name) {
  if (CurrentFight == nullptr) return;
  LoadPresetFighters(name);
  LoadTalkRecords(name);
  LoadSceneRecord(name);
  LoadBehaviourRecords(name);
  LoadBattleEndRules(name);
  CurrentFight->EndRuleByte = CurrentFight->LoseRules.EndRuleByte();
}

TBX::SceneElementPlace TBX::SceneElementOnField(int32_t index) const {
  SceneElementPlace p;
  if (SceneMap == nullptr || CurrentFight == nullptr || index < 0 || index > 200) return p;
  const TBX_Fight& f = *CurrentFight;
  const auto info = SceneMap->GetLayer3Element(0, 0, index);
  p.X = info.OffsetX - (-f.ViewX - f.SceneOffsetX);
  p.Y = info.OffsetY - (-f.ViewY - f.SceneOffsetY);
  p.Count = info.Count;
  int32_t v = 0;
  // Only the leading digits count, so "12005a" gives kind 5 and a name without them gives 0. The
  // modulo keeps v from overflowing on long names and cannot disturb the last three digits,
  // because 1000000 is a multiple of 1000.
  for (char ch : info.Name) {
    if (ch < '0' || ch > '9') break;
    v = (v * 10 + (ch - '0')) % 1000000;
  }
  p.Kind = v % 1000;
  return p;
}

// Kind 13 gets the siege field with any number, kind 12 only with a headquarters number. Kind 8
// reads its structures from the scene elements of the battle screen, so without a screen it is
// left unprepared.
void PrepareFieldOfKind(TBX_Fight& f) {
  const uint8_t k = f.BattleKind;
  if (k == 4) battle_rules::ScatterFieldObjects(f);
  else if (k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && HqBattleNumber(f.BattleNumber)))
    battle_rules::PrepareSiegeField(f);
  else if (k == 8 && BattleScreen != nullptr)
    battle_rules::LoadBattleStructures(f, BattleSceneElements(*BattleScreen));
}

void PrepareExtraFieldOfKind(TBX_Fight& f) {
  if (f.BattleKind == 13 || f.BattleKind == 14 || f.BattleKind == 20) battle_rules::MarkMapObstacles(f);
}

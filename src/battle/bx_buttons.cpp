// The command buttons of a battle: which are offered, their captions, and
// their places from the button layout files (the player's own layout per
// character, the shared one and the shipped default).
#include "battle/bx_buttons.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "battle/bx.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_rules.h"
#include "platform/data_path.h"
#include "platform/errors.h"
#include "platform/show_message.h"
#include "res/filelog.h"
#include "res/gk_file.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"

namespace {

// The caption list of the battle panel, index 0..34.
const char* const kButtonCaptions[TBX_Fight::ButtonCount] = {
    "",           "移动(W)",     "一般攻击(A)", "特殊攻击(S)", "暗器(T)",  "毒术(P)",     "医疗(M)",
    "防御(G)",    "闪躲",        "养精蓄锐(R)", "逃跑(E)",     "自动",     "装备",        "武功",
    "系统",       "属性",        "阵法(D)",     "内功(I)",     "轻功(J)",  "封穴(H)",     "驯服",
    "佣兵",       "提升攻击力",  "提升防御力",  "回复气,内力", "提升闪避率", "",           "绝学(F)",
    "『 人斩数 』", "",          "跌(Z)",       "留(X)",       "召(C)",    "酬(V)",       "和平(L)"};
// In kind 15 these replace the captions of buttons 2, 3 and 4, so index k belongs to button 2 + k.
const char* const kKind15Captions[3] = {"撞击城墙(A)", "放置炸弹(S)", "引爆(T)"};

bool ButtonIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Gives 0 while there is no scene, a number none of the map rules below matches.
int32_t ButtonSceneMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// Both ends of a range count. It can only switch buttons off, so one that must stay offered has to
// be enabled again after the call.
void Off(TBX_Fight& f, std::initializer_list<std::pair<int, int>> ranges) {
  for (const auto& [lo, hi] : ranges)
    for (int i = lo; i <= hi; ++i) f.Tables[i].Enabled = 0;
}

// The battle screen's own folder wins, then the global data folder, and the working directory
// stands in when both are empty.
std::filesystem::path LayoutRoot() {
  if (BattleScreen != nullptr && !BattleScreen->DataDir.empty()) return BattleScreen->DataDir;
  return std::filesystem::path(DataDir.empty() ? std::string(".") : DataDir);
}

std::string OwnLayoutName(int32_t id) { return "prlfile\\Btn" + std::to_string(id) + ".prl"; }

// A missing file gives nullopt, while one that exists but cannot be opened or read throws, so
// callers can treat "no layout" and "broken layout" differently.
std::optional<std::string> ReadWhole(const std::string& gamePath) {
  const auto path = DataPath::Find(LayoutRoot(), gamePath);
  if (!path.has_value() || !std::filesystem::is_regular_file(*path)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) throw FileError("cannot open " + gamePath);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw FileError("cannot read " + gamePath);
  return bytes;
}

// Lays the skill buttons 22..25 in a row at X 30, 70, 110 and 150, with button 26 below them.
void DefaultsA(TBX_Fight& f) {
  for (int k = 0; k < 4; ++k) {
    f.Tables[22 + k].X = 40 * k + 30;
    f.Tables[22 + k].Y = 400;
  }
  f.Tables[26].X = 15;
  f.Tables[26].Y = 440;
}

// Looks at X alone. Callers pass 0 or the owner's id to recognise a layout whose skill records
// hold no real places.
bool SkillButtonsAll(const TBX_Fight& f, int32_t v) {
  for (int i = 22; i <= 25; ++i)
    if (f.Tables[i].X != v) return false;
  return true;
}

}  // namespace

// Works straight on the fight's buttons, so whatever was read before a stop stays in place. 20
// bytes give two records, and the last 4 bytes are left out.
int32_t ReadButtonLayout(std::string_view bytes, TBX_Fight& f, std::optional<int32_t> ownerId) {
  int32_t records = 0;
  for (size_t at = 0; at + 8 <= bytes.size() && records < TBX_Fight::ButtonCount; at += 8, ++records) {
    auto word = [&](size_t o) {
      uint32_t v = 0;
      // Builds the number from the highest byte down: 2C 01 00 00 becomes 300. The cast to uint8_t
      // keeps bytes above 7F from being sign-extended into the higher bits.
      for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + o + static_cast<size_t>(i)]);
      return static_cast<int32_t>(v);
    };
    f.Tables[records].X = word(0);
    f.Tables[records].Y = word(4);
    // Record 0 is already stored when the id is compared. After a refusal Tables[0].X therefore
    // holds the foreign id, which LoadButtonLayout uses to notice that the layout was not taken.
    if (records == 0 && ownerId.has_value() && f.Tables[0].X != *ownerId) return 1;
  }
  return records;
}

std::string WriteButtonLayout(const TBX_Fight& f, int32_t ownerId) {
  std::string out;
  out.reserve(8 * TBX_Fight::ButtonCount);
  for (int32_t i = 0; i < TBX_Fight::ButtonCount; ++i) {
    // The id comes from the argument because Tables[0].X may still hold the value of a default or
    // foreign layout.
    const uint32_t x = static_cast<uint32_t>(i == 0 ? ownerId : f.Tables[i].X);
    const uint32_t y = static_cast<uint32_t>(f.Tables[i].Y);
    // Low byte first, the reverse of the reader: 300 goes out as 2C 01 00 00. The unsigned copy
    // carries negative places through bit by bit.
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>(x >> (8 * b)));
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>(y >> (8 * b)));
  }
  return out;
}

bool ItemAllowed(const TBX_Fight&, int32_t item, uint8_t mask) {
  // The range test also keeps the shift within 0..7. Mask 5 (binary 101) allows items 1 and 3.
  if (item < 1 || item > 8) return false;
  return (mask >> (item - 1) & 1) != 0;
}

uint8_t InnerArtMask(int32_t art) {
  // Without the art data or a record the mask is 0, which allows none of the eight items.
  const KFAtrRecord* atr = art >= 0 && art <= 9998 && KFData != nullptr ? KFData->FindAtrRecord(art) : nullptr;
  return atr != nullptr ? static_cast<uint8_t>(atr->BattleCondition & 0xFF) : 0;
}

uint8_t ControlFormEventFlag = 0;

// Works in layers whose order matters: every button is switched on, single rules switch some off,
// the battle kind then adjusts the result, and the places are loaded last. Index 0 is skipped
// because its record carries the owner id.
void InitTables(TBX_Fight& f) {
  const int32_t map = ButtonSceneMap();
  for (int32_t i = 1; i <= 34; ++i) {
    TableStructure& t = f.Tables[i];
    t.Enabled = 1;
    t.Caption.Set(kButtonCaptions[i]);
    if (i == 4 && f.BattleKind == 10 && (ButtonIn(map, 1706, 1715) || map == 1717 || map == 1718)) t.Enabled = 0;
    if (i == 8 || i == 11 || i == 21) t.Enabled = 0;
    if (ButtonIn(i, 22, 26) && !SectSkillEnabled()) t.Enabled = 0;
    if (i == 27 && !OwnHasArtGroup5500(f)) t.Enabled = 0;
    if ((i == 28 || i == 29) && !OnMap1750Or1751()) t.Enabled = 0;
    // Buttons 30..33 stand for seat commands 1..4.
    if (ButtonIn(i, 30, 33)) t.Enabled = CanUseSeatCommand(f, i - 29) ? 1 : 0;
    if (i == 34 && f.BattleKind != 26) t.Enabled = 0;
  }
  const uint8_t role = f.Own().SiegeRole;
  switch (f.BattleKind) {
    case 5:
      if (role == 1 || role == 2) Off(f, {{2, 2}, {4, 9}, {11, 13}, {15, 21}, {27, 27}});
      break;
    case 6:
      if (map == 64) Off(f, {{1, 1}, {4, 5}, {18, 19}});
      break;
    case 11:
      Off(f, {{5, 5}, {7, 8}, {10, 13}, {15, 21}, {27, 27}});
      break;
    case 12:
      if (map == 2807) Off(f, {{4, 6}, {9, 10}});
      break;
    case 13:
      Off(f, {{5, 5}, {7, 8}, {10, 13}, {15, 21}, {27, 27}});
      if (!ButtonIn(f.BattleNumber, 9601, 9605)) {
        // Button 10 was switched off by the list just above, so this has to come after it.
        f.Tables[10].Enabled = 1;
        Off(f, {{4, 4}, {6, 6}, {22, 26}, {28, 28}});
      }
      break;
    case 14:
      // With the flag set the whole panel goes dark. Without it, buttons 1, 14, 22..26 and 28..34
      // keep what the loop gave them.
      if (f.BattleNumber == 211400) {
        if (ControlFormEventFlag != 0) Off(f, {{1, 34}});
        else Off(f, {{2, 13}, {15, 21}, {27, 27}});
      }
      break;
    case 15:
      Off(f, {{5, 9}, {11, 13}, {15, 21}, {27, 27}});
      // Must follow the loop, which has already set the ordinary captions.
      for (int k = 0; k < 3; ++k) f.Tables[2 + k].Caption.Set(kKind15Captions[k]);
      break;
    case 25:
      Off(f, {{4, 6}});
      break;
    case 32:
      if (map == 2807) Off(f, {{4, 5}, {18, 19}});
      break;
    default:
      break;
  }
  LoadButtonLayout(f);
}

// Tries the own file, or the shared one when there is none, and takes it only if record 0 carries
// the own id. Otherwise the shipped default fills in, and a missing own file is written at the
// end.
void LoadButtonLayout(TBX_Fight& f) {
  const int32_t own = BattleOwnCharId();
  const std::string ownName = OwnLayoutName(own);
  bool ownExists = false;
  try {
    ownExists = DataPath::Find(LayoutRoot(), ownName).has_value();
    std::optional<std::string> bytes = ReadWhole(ownExists ? ownName : "FightDat\\Button.dat");
    if (bytes.has_value()) {
      ReadButtonLayout(*bytes, f, own);
      if (SkillButtonsAll(f, 0) || SkillButtonsAll(f, own)) DefaultsA(f);
    }
  } catch (const std::exception&) {
    // A layout that cannot be read keeps what was read so far.
  }
  // Another id here means that no layout of this character was taken, be it absent, unreadable or
  // someone else's.
  if (f.Tables[0].X != own) {
    try {
      std::optional<std::string> bytes = ReadWhole("FightDat\\BtDefine.dat");
      if (bytes.has_value()) {
        // No owner id is passed, since the default belongs to no character and all its records are
        // wanted.
        ReadButtonLayout(*bytes, f, std::nullopt);
        if (SkillButtonsAll(f, 0)) DefaultsA(f);
        // X = 0 counts as "no place given". Buttons 30..33 then go to X 50, 94, 138 and 182 along
        // the top.
        if (f.Tables[34].X == 0) {
          f.Tables[34].X = 700;
          f.Tables[34].Y = 370;
        }
        for (int k = 0; k < 4; ++k)
          if (f.Tables[30 + k].X == 0) {
            f.Tables[30 + k].X = 44 * k + 50;
            f.Tables[30 + k].Y = 15;
          }
      }
    } catch (const std::exception&) {
      ShowMessage("BtDefine.dat Error");
    }
  }
  // An own file that was found is not rewritten here, even if its contents were refused.
  if (!ownExists) SaveButtonLayout(f);
}

void SaveButtonLayout(TBX_Fight& f) {
  const int32_t own = f.Own().CharId;
  const std::string name = OwnLayoutName(BattleOwnCharId());
  try {
    // WriteReplacing makes the missing prlfile folder and never leaves a
    // half-written layout.
    DataPath::WriteReplacing(LayoutRoot(), name, WriteButtonLayout(f, own));
  } catch (const std::exception& e) {
    WriteErrorLog("button layout " + name + ": " + e.what());
  }
}

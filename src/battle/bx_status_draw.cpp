// The status over the fighters: names in camp colours, owner labels, the
// labels of the Ctrl key, bars, target arrows, rising numbers, floating and
// hit texts, contest marks and the win and loss marks; and the number
// drawer of damage, healing and "Miss".
#include <algorithm>
#include <string>

#include "battle/bx.h"
#include "battle/bx_draw_layers.h"
#include "battle/bx_fighter_draw.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_pictures.h"
#include "battle/bx_role_tables.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "platform/clock.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "res/npc_table.h"
#include "stage/gk_gameset.h"
#include "text/gk_tpu_chin.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

bool StatusIn(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
int32_t Len(const std::string& s) { return static_cast<int32_t>(s.size()); }

// Bounds-checked access to DrawTable, which has room for two full slot ranges. Callers pass a
// MasterSlot of -1 straight in and test for null instead of checking the index themselves.
const Human* Entry(const TBX_Fight& f, int32_t k) {
  return k >= 0 && k < 2 * TBX_Fight::SlotCount ? &f.DrawTable[k] : nullptr;
}

// A hidden or cloaked fighter still counts as seen when it is the own character, or when the first
// person entry has SeeHidden set to 1. Invisibility by status flag 36 is a separate matter, which
// callers test with SeesInvisible.
bool Seen(const TBX_Fight& f, const Human& h) {
  return (h.Hidden == 0 && h.Cloaked == 0) || h.Number == BattleOwnCharId() || f.People[0].SeeHidden == 1;
}

// Flag 35 of the first person entry lets the viewer see fighters that carry flag 36.
bool SeesInvisible(const TBX_Fight& f) { return f.People[0].StatusFlags[35] != 0; }

// The map character of a person's id (own or other); null when unknown.
const Tgk_Man* CharacterOf(int32_t id) {
  // The own character is fetched through OwnCharacter and the others by id, so the own id has to
  // be tested before the lookup.
  if (MapCharacters == nullptr || id == 0) return nullptr;
  if (id == BattleOwnCharId()) return &MapCharacters->OwnCharacter();
  return MapCharacters->GetById(id);
}

// The name field at the start of a role record: a length byte and the
// text in the rest of the field.
std::string RoleName(const uint8_t* record, size_t field) {
  // The length byte is cut to the field's size, so a record with too large a length cannot make
  // the read run into the next field. A field of 8 yields at most 7 bytes of text.
  const size_t n = std::min<size_t>(record[0], field - 1);
  return std::string(reinterpret_cast<const char*>(record + 1), n);
}

int32_t MapNumber() { return GameScene != nullptr ? GameScene->MapNumber : 0; }

// Battle kinds that show organisation labels without Ctrl, start the status labels 8 pixels lower
// and, except for kind 15, move the life text of camp 1 down by 10. Kind 12 belongs here only for
// the battle numbers 9601 to 9603.
bool OwnSideKinds(const TBX_Fight& f) {
  const int32_t k = f.BattleKind;
  return k == 5 || k == 11 || k == 13 || k == 15 || (k == 12 && StatusIn(f.BattleNumber, 9601, 9603));
}

}  // namespace

// Digit sheets indexed by the colour set of DrawNumber, which reads entries 1 to 14 and passes
// null for a set outside that range.
std::array<TMyImage*, 15> DigitPictures{};

// ---- the number drawer ----

bool ShowBattleNumbers() { return GameSettings == nullptr || GameSettings->ShowBattleNumbers() != 0; }
// Without settings this falls back to text digits, while ShowBattleNumbers falls back to showing
// the numbers.
bool PictureDigits() { return GameSettings != nullptr && GameSettings->PictureDigits != 0; }

// The text colour of a set as 16-bit 5-6-5 RGB: 0x07E0 is green, 0xF800 red, 0xFFE0 yellow and
// 0x001F blue. It matters only for text digits, since picture digits have their colour in the
// sheet.
uint16_t NumberColour(int32_t set) {
  switch (set) {
    case 3: case 9: return 0x07E0;
    case 4: case 7: case 14: return 0xF800;
    case 5: case 8: return 0xFFE0;
    case 6: case 10: return 0x001F;
    case 11: case 12: case 13: return 0xFFFF;
    default: return 0;
  }
}

// Kind 0 draws a number without its leading minus, kind 100 keeps the minus, kind 1 draws a lone
// sign (plus for empty text, minus for any other) and kind 2 draws the miss mark. Other kinds draw
// nothing, and so does every kind when battle numbers are switched off.
void DrawNumber(int32_t x, int32_t y, int32_t kind, std::string_view text, int32_t set) {
  if (!ShowBattleNumbers()) return;
  const uint16_t colour = NumberColour(set);
  TMyImage* digits = set >= 1 && set <= 14 ? DigitPictures[static_cast<size_t>(set)] : nullptr;
  BattleDrawSink& draw = BattleDraw();
  if (!PictureDigits()) {
    if (kind == 0 || kind == 100) {
      const int32_t n = text.empty() ? 0 : static_cast<int32_t>(text.size()) - 1;
      // Text digits are centred by moving the start left 4 pixels for each character after the
      // first. For "125" in set 4 at x = 100 the start becomes 100 + 13 - 8 = 105, and the digits
      // land at 115, 125 and 135.
      x += (set == 3 || set == 9 ? 21 : 13) - 4 * n;
    } else if (kind == 1 && text.empty()) {
      x += 26;
    } else if (kind == 2) {
      x += 4;
    }
  }
  const std::string name = "digits" + std::to_string(set);
  switch (kind) {
    case 0:
    case 100: {
      std::string t(text);
      if (kind == 0 && !t.empty() && t[0] == '-') t.erase(0, 1);
      for (size_t i = 0; i < t.size(); ++i) {
        // Counting from 1 leaves the first cell free, so in picture mode a sign drawn by kind 1 at
        // the same x stands directly before the digits.
        const int32_t at = static_cast<int32_t>(i) + 1;
        const char c = t[i];
        if (PictureDigits()) {
          // The sheet is a column of 15-pixel rows: plus at 0, minus at 15, then the digits from
          // 30, so '7' sits at 135. A character without a row is skipped but still takes up its
          // cell.
          int32_t row = -1;
          if (c == '@' || c == '-') row = 15;
          else if (c >= '0' && c <= '9') row = 30 + 15 * (c - '0');
          if (row >= 0) draw.Picture(digits, name, 0, 0, 0, row, 15, 15, x + 15 * at, y, 0, 0);
        } else {
          // '@' stands for a minus that kind 0 does not strip, because only a leading '-' is
          // erased above.
          draw.Text(0, x + 10 * at, y, c == '@' ? std::string("-") : std::string(1, c), colour);
        }
      }
      break;
    }
    case 1:
      if (PictureDigits()) draw.Picture(digits, name, 0, 0, 0, text.empty() ? 0 : 15, 15, 15, x, y, 0, 0);
      else draw.Text(0, x, y, text.empty() ? "+" : "-", colour);
      break;
    case 2:
      if (PictureDigits()) draw.Picture(digits, name, 0, 0, 0, 0, 0, 0, x, y, 0, 0);
      else draw.Text(0, x, y, "Miss", colour);
      break;
    default: break;
  }
}

// The bar grows 7 pixels a second from a base of 5 and is full at 40, which it reaches after 5
// seconds; 3 seconds give 26.
int32_t ReloadBarWidth(int32_t seconds) { return std::min(5 + 7 * seconds, 40); }

// ---- labels ----

std::string SectName(int32_t sect) {
  // Two separate id ranges share one table: 10 to 37 fill entries 0 to 27, and 52 to 55 follow at
  // 28 to 31, so id 53 reads entry 29. Other ids have no name here and return empty text.
  if (StatusIn(sect, 10, 37)) return SectNames[static_cast<size_t>(sect - 10)];
  if (StatusIn(sect, 52, 55)) return SectNames[static_cast<size_t>(sect - 52 + 28)];
  return std::string();
}

// For an NPC the sect comes from its table record, where index 0 counts as no record. For a person
// it comes from the map character's player data, so someone who is not among the map characters
// gets no label.
std::string FighterSectName(int32_t charId, int32_t npcIndex) {
  if (charId > 99999999) {
    if (npcIndex <= 0 || npcIndex >= static_cast<int32_t>(kNpcTableSize)) return std::string();
    return SectName(NpcTable[static_cast<size_t>(npcIndex)].U8(82));
  }
  const Tgk_Man* man = CharacterOf(charId);
  if (man == nullptr) return std::string();
  const Tgk_Player* p = man->Player();
  if (p == nullptr) return std::string();
  std::string name = SectName(p->FactionId);
  // A faction id outside the fixed sect ranges gives an empty name, and the player's own faction
  // name is used instead.
  if (name.empty()) name = p->GetFactionName();
  return name;
}

void DrawSectLabel(TBX&, TBX_Fight& f, int32_t k, int32_t x, int32_t y) {
  const Human* h = Entry(f, k);
  if (h == nullptr || f.BattleKind == 13 || f.BattleKind == 19 || f.BattleKind == 26 || !Seen(f, *h)) return;
  const std::string name = FighterSectName(h->CharId, h->RosterIndex);
  // Len counts bytes, and 4 pixels per byte is half the assumed text width, so the label is
  // centred on x. A 6-byte name starts 24 pixels to the left.
  if (!name.empty()) BattleDraw().Text(1, x - 4 * Len(name), y - 147, name, 0x07E0);
}

void DrawOrganisationLabel(TBX&, TBX_Fight& f, int32_t k, int32_t x, int32_t y) {
  const Human* h = Entry(f, k);
  // NPCs are turned away here because the organisation is read from player data.
  if (h == nullptr || f.BattleKind == 19 || f.BattleKind == 26 || h->CharId > 100000000 || !Seen(f, *h)) return;
  const Tgk_Man* man = CharacterOf(h->CharId);
  const Tgk_Player* p = man != nullptr ? man->Player() : nullptr;
  if (p == nullptr || p->OrgId == 0 || p->OrgName.empty()) return;
  BattleDraw().Text(1, x - 4 * Len(p->OrgName), y - 108, p->OrgName, 0xF81F);
}

// Lists the non-zero status values in index order, 17 pixels apart and at most five of them. With
// the usual offset of 38 the first line stands at y - 38 and the second at y - 21.
void DrawStatusLabels(TBX&, TBX_Fight& f, int32_t k, int32_t x, int32_t y) {
  const Human* h = Entry(f, k);
  if (h == nullptr || !Seen(f, *h)) return;
  const int32_t e = OwnSideKinds(f) ? 30 : 38;
  int32_t line = 0;
  for (int32_t i = 1; i <= 27 && line < 5; ++i) {
    const int32_t level = h->StatusValues[i];
    if (level == 0) continue;
    const int32_t ly = y + 17 * line - e;
    ++line;
    std::string text;
    int32_t lx = 0;
    // The own role's poison values: the item-poison value is its status
    // counter 14 ("中了物品毒"), the poison degree its counter 13.
    if (i == 13) {
      text = "中物品毒" + std::to_string(OwnRole != nullptr ? OwnRole->StatusCounters[14] : 0) + "等";
      lx = x - 40;
    } else if (i == 14) {
      text = "中毒程度" + std::to_string(OwnRole != nullptr ? OwnRole->StatusCounters[13] : 0);
      lx = x - 40;
    } else if (i == 23) {
      // The level chooses the wording and the bounds are inclusive, so 50 still reads as the
      // lightest band and 51 as the next.
      if (StatusIn(level, 1, 50)) text = "重创「轻伤」";
      else if (StatusIn(level, 51, 150)) text = "重创「重伤」";
      else if (StatusIn(level, 151, 250)) text = "重创「骨折」";
      lx = x - 4 * Len(text);
    } else {
      text = ConditionNames[static_cast<size_t>(i)];
      lx = x - 4 * Len(text);
    }
    if (!text.empty()) BattleDraw().Text(1, lx, ly, text, 0x07E0);
  }
}

// Takes the place of DrawStatusLabels in battle kind 19 and reads flags instead of values. It does
// not use Seen: a hidden fighter gets no labels, and an invisible one gets them only if the viewer
// sees invisible fighters.
void DrawFlagLabels(TBX&, TBX_Fight& f, int32_t k, int32_t x, int32_t y) {
  const Human* h = Entry(f, k);
  if (h == nullptr || h->Hidden != 0 || (h->StatusFlags[36] != 0 && !SeesInvisible(f))) return;
  static constexpr struct {
    int32_t Flag;
    const char* Name;
  } kFlags[] = {{7, "无敌"},    {8, "中毒"},     {12, "内力盾"}, {15, "封穴"},          {16, "爆击"},
                {35, "看隐形"}, {36, "本身隐形"}, {37, "抗魔法"}, {47, "中毒后持续扣内力"}};
  int32_t line = 0;
  for (const auto& flag : kFlags) {
    if (line >= 9) break;
    if (h->StatusFlags[flag.Flag] == 0) continue;
    const std::string name = flag.Name;
    BattleDraw().Text(1, x - 4 * Len(name), y + 17 * line - 38, name, 0x07E0);
    ++line;
  }
}

// Writes life and maximum life over a fighter. The text is chosen first, with exceptions by NPC
// number, and empty text means that nothing is written; the place and the visibility rule follow
// from the kind of fighter.
void DrawLifeLabel(TBX&, TBX_Fight& f, int32_t k, int32_t x, int32_t y) {
  const Human* h = Entry(f, k);
  if (h == nullptr) return;
  const bool npc = h->CharId > 100000000;
  const int32_t n = h->Number;
  std::string text = std::to_string(h->Life) + "/" + std::to_string(h->MaxLife);
  if (OwnSideKinds(f) && f.BattleKind != 15 && h->Camp == 1) y += 10;
  // These owned NPCs count up instead of down: 30 life out of 100 reads "70/100".
  if (npc && (n == 60236 || n == 60237) && h->OwnerId > 0)
    text = std::to_string(h->MaxLife - h->Life) + "/" + std::to_string(h->MaxLife);
  if (npc && StatusIn(n, 38699, 38701)) text.clear();
  if (npc && (StatusIn(n, 44009, 44013) || StatusIn(n, 44019, 44021))) text = "生命值/最大生命值";
  BattleDrawSink& draw = BattleDraw();
  if (!text.empty() && Seen(f, *h)) {
    const int32_t lx = x - 4 * Len(text);
    if (npc) {
      // NPCs 60328 to 60332 have their life text, bars and, in battle kind 19, their name moved 48
      // pixels left, and all of these sit 20 pixels higher than usual. A change to one of these
      // offsets has to be made in NameLabels and Bars too.
      if (StatusIn(n, 60328, 60332)) draw.Text(1, lx - 48, y - 75, text, 0xF800);
      else if (h->StatusFlags[36] != 1 || SeesInvisible(f)) draw.Text(1, lx, y - 55, text, 0xF800);
    } else if (f.BattleKind != 19) {
      draw.Text(1, lx, y - 55, text, 0xF800);
    } else {
      // In battle kind 19 a person wearing item 4167 or 4222 keeps life, name and bars from other
      // players; only the wearer sees their own.
      const bool hero = WearsHeroItem(f, k, 4167) || WearsHeroItem(f, k, 4222);
      if (!hero || h->CharId == BattleOwnCharId()) draw.Text(1, lx, y - 55, text, 0xF800);
    }
  }
  if (h->MountSprite != 0 && h->MountLife > 0) {
    const std::string mount = "Life:" + std::to_string(h->MountLife);
    draw.Text(1, x - 4 * Len(mount) + 10, y - 20, mount, 0xFFE0);
  }
}

// The current life comes from one fighter and the maximum from another, as Bars needs for NPC
// 38520 and its master. Note that y comes before x here, unlike in the other label functions.
void DrawLinkedLifeLabel(TBX&, TBX_Fight& f, int32_t lifeIndex, int32_t maxIndex, int32_t y, int32_t x) {
  const Human* a = Entry(f, lifeIndex);
  const Human* b = Entry(f, maxIndex);
  if (a == nullptr || b == nullptr) return;
  const std::string text = std::to_string(a->Life) + "/" + std::to_string(b->MaxLife);
  BattleDraw().Text(1, x - 4 * Len(text), y - 55, text, 0xF800);
}

// ---- the status pass ----

namespace {

void Centred(const std::string& text, int32_t ax, int32_t y, int32_t colour, int32_t kind = 1) {
  BattleDraw().Text(kind, ax - 4 * Len(text), y, text, colour);
}

// Cycles through three frames with the fight's blink counter, so the marks drawn in one pass show
// the same frame.
void TigerFrame(TBX& screen, const TBX_Fight& f, int32_t x, int32_t y) {
  BattleDraw().Picture(screen.Pictures.Get("Tiger"), "Tiger", 0, f.BlinkCounter % 3, 0, 0, 29, 33, x, y, 0, 0);
}

// Writes the texts above a standing fighter. The early returns matter: NPCs that stand for or
// belong to a master are finished with the master's name, and the labels below apply only to
// fighters that pass Seen.
void NameLabels(TBX& screen, TBX_Fight& f, int32_t i, const Human& h, int32_t ax, int32_t ly) {
  BattleDrawSink& draw = BattleDraw();
  const bool npc = h.CharId > 100000000;
  const int32_t n = h.Number;
  // A filter below 2 means that all fighters are labelled; any other value is the one fighter id
  // whose labels remain. Bars applies the same rule to the gauge and the life bar.
  const bool filterPass = f.TargetIdFilter < 2 || f.TargetIdFilter == h.CharId;
  const Human* master = npc ? Entry(f, h.MasterSlot) : nullptr;
  // Only a test character sees ids. For NPCs 38179 and 38520 the master's id is shown, matching
  // the name they carry.
  if (OwnIsTestCharacter() && filterPass) {
    if (!npc) Centred("ID:" + std::to_string(h.CharId), ax, ly - 73, 0x07E0);
    else if ((n == 38179 || n == 38520) && master != nullptr)
      Centred("ID:" + std::to_string(master->CharId), ax, ly - 73, 0x07E0);
  }
  if (!filterPass) return;
  if ((h.Hidden == 1 || h.Cloaked == 1) && n == BattleOwnCharId()) draw.Text(1, ax - 20, ly - 35, "隐身中", 0x001F);
  // These two NPCs appear under their master's name and camp colour, and their own name is not
  // drawn.
  if (npc && (n == 38179 || n == 38520)) {
    if (master != nullptr) Centred(master->ShortName.Str(), ax, ly - 131, CampColour(f, master->Camp));
    return;
  }
  if (npc && h.MasterSlot != -1 &&
      (n == 44001 || n == 44002 || n == 44008 || n == 40027 || n == 40035 || n == 38286 || n == 45030)) {
    // Without a master entry the owner part stays empty, and the rest of the label is still drawn.
    const std::string owner = master != nullptr ? master->ShortName.Str() : std::string();
    Centred(owner + "的" + (n == 45030 ? std::string("小鬼") : h.ShortName.Str()), ax, ly - 131, CampColour(f, h.Camp));
    return;
  }
  if (!Seen(f, h)) return;
  const uint16_t camp = CampColour(f, h.Camp);
  const int32_t k = f.BattleKind;
  if (k == 13 && !npc && StatusIn(f.BattleNumber, 9601, 9613) && (h.Camp == 1 || h.Camp == 2)) {
    const std::string left = "剩余人斩量:" + std::to_string(h.RoleByte);
    // Only the digits vary in width, so the words take a fixed 40 pixels: a count of 25 starts at
    // ax - 48.
    draw.Text(0, ax - 4 * Len(std::to_string(h.RoleByte)) - 40, ly - 164, left, h.Camp == 1 ? 0x001F : 0xF800,
              0x07E0);
    draw.Picture(screen.Pictures.Get("Beast1"), "Beast1", 0, h.Camp == 1 ? 0 : 1, 0, 0, 36, 36, ax - 18, ly - 75, 11,
                 0);
  }
  // The index is checked against the table's real size as well as 36, so a shorter table is not
  // read past its end.
  if (k == 11 && StatusIn(h.RoleIndex, 1, 36) && h.RoleIndex <= static_cast<int32_t>(FamousFightRoleTable.size())) {
    const bool god = h.Number == f.GoalHolder1 || h.Number == f.GoalHolder2;
    // A goal holder's role name moves down to 71, because ContestMarks puts the guardian text and
    // the 33-pixel tiger picture where the name would otherwise stand.
    Centred(RoleName(FamousFightRoleAt(h.RoleIndex).data(), 8), ax, ly - (god ? 71 : 146), camp);
  }
  if (k == 13 && !npc && StatusIn(h.RoleIndex, 1, 23) && h.RoleIndex <= static_cast<int32_t>(RoleBattleTable.size()))
    Centred(RoleName(RoleBattleRoleAt(h.RoleIndex).data(), 10), ax, ly - 146, camp);
  if (npc && (n == 60236 || n == 60237) && h.Life > 0 && master != nullptr)
    Centred(master->ShortName.Str(), ax, ly - 148, camp);
  // The name label.
  const std::string name = h.ShortName.Str();
  if (k == 19 && npc && StatusIn(n, 60328, 60332)) {
    draw.Text(1, ax - 4 * Len(name) - 48, ly - 151, name, camp);
  } else if (k == 19 && npc) {
    if (h.StatusFlags[36] == 0 || SeesInvisible(f)) Centred(name, ax, ly - 131, camp);
  } else if (k == 19) {
    const bool hero = WearsHeroItem(f, i, 4167) || WearsHeroItem(f, i, 4222);
    if (!hero || h.CharId == BattleOwnCharId()) Centred(name, ax, ly - 131, camp);
  } else if (k == 26 && !npc) {
    // The lookup goes by Number, and a person missing from the roster gets only the fixed label
    // below.
    if (PlayerRoster != nullptr)
      if (const Tgk_Player* p = PlayerRoster->GetById(h.Number)) Centred("[" + p->GetName() + "]", ax, ly - 151, camp);
    draw.Text(1, ax - 24, ly - 131, "蒙面人", camp);
  } else {
    Centred(name, ax, ly - 131, camp);
  }
  if (h.MountSprite != 0 && h.MountLife > 0) {
    // The mount's sprite number is used as an NPC id; an index of 0 means that the table has no
    // such NPC, so no name is written.
    const uint16_t index = NpcIdIndex[static_cast<uint16_t>(h.MountSprite)];
    if (index != 0) Centred(NpcTable[index].Name(), ax + 10, ly - 41, 0xFFE0);
  }
  // Camps 1 and 2 take frames 0 and 1, other camps share frame 2, and camp 0 has no mark.
  if ((MapNumber() == 1750 || MapNumber() == 1751) && h.Camp != 0)
    draw.Picture(screen.Pictures.Get("Beast1"), "Beast1", 0, h.Camp == 1 ? 0 : (h.Camp == 2 ? 1 : 2), 0, 0, 36, 36,
                 ax - 18, ly - 75, 11, 0);
  auto& show = screen.LearnPointShow;
  if (show.On != 0 && !npc && h.Number == show.CharId) {
    draw.Text(4, ax - 4 * Len(show.Text) - 10, ly - 5 * show.Step - 50, "+" + show.Text, 0xFFFF);
    // Start is not renewed, so after the first 200 ms the text climbs one step, or 5 pixels, in
    // each pass that labels this fighter, and it ends at step 25. The state belongs to the screen,
    // so there is one such text at a time.
    if (CurrentClock().MonotonicMs() - show.Start > 200 && ++show.Step > 24) {
      show.On = 0;
      show.Step = 0;
    }
  }
}

// Draws the marks that depend on the battle kind or number: carried tallies, goal holders and
// scores. It also ends the timed effects of kind 28, so it changes screen state as well as
// drawing.
void ContestMarks(TBX& screen, TBX_Fight& f, const Human& h, int32_t ax, int32_t ly) {
  const int32_t k = f.BattleKind;
  const bool npc = h.CharId > 100000000;
  BattleDrawSink& draw = BattleDraw();
  if ((k == 5 || k == 7) && h.Down == 0 && (h.HoldsTally != 0 || (npc && h.Number == 22074))) {
    if (k == 5) {
      draw.Text(1, ax - 35, ly - 147, "虎", 0x001F);
      draw.Text(1, ax + 17, ly - 147, "符", 0x001F);
    }
    TigerFrame(screen, f, ax - 16, ly - 166);
  }
  if (k == 28 && h.TallyFlag2 != 0 && h.Down == 0 && (h.CharId == BattleOwnCharId() || h.Hidden != 1 || h.NotDrawn != 0))
    TigerFrame(screen, f, ax - 16, ly - 166);
  if (k == 28) {
    // An effect timer that ran 30 s ends with its notice.
    static constexpr const char* kNames[6] = {"无敌", "超狂暴", "超铁甲", "双倍", "狂暴", "铁甲"};
    const uint32_t now = static_cast<uint32_t>(CurrentClock().MonotonicMs());
    for (size_t i = 0; i < 6; ++i) {
      int32_t& timer = screen.StatusScratch[i];
      // A timer holds its start tick, and 0 means off. The unsigned difference stays right when
      // the 32-bit tick wraps, and clearing the timer before the notice makes the notice appear
      // once although this runs for each fighter.
      if (timer == 0 || now - static_cast<uint32_t>(timer) <= 30000) continue;
      timer = 0;
      if (MessageLog != nullptr) MessageLog->ShowNotice(std::string(kNames[i]) + "效果结束", 0);
    }
  }
  if (k == 3 && StatusIn(f.BattleNumber, 5601, 5603) && npc && StatusIn(h.Number, 57039, 57072) && h.Down == 0)
    TigerFrame(screen, f, ax - 16, ly - 166);
  if (npc && (h.Number == 60236 || h.Number == 60237) && h.Life < 2 && h.Down == 0) {
    TMyImage* p = screen.Pictures.Get("Status9");
    // Halving the counter holds each 80-pixel frame for two counts: counter 5 gives frame 2, at
    // 160 in the sheet.
    draw.Picture(p, "Status9", 0, 0, (p != nullptr ? p->FrameCounter / 2 : 0) * 80, 0, 80, 60, ax - 32, ly - 120, 0, 0);
  }
  if (h.HoldsTally != 0 && (f.BattleNumber == 19002 || f.BattleNumber == 19003)) {
    // Both pictures follow the frame counter of "Twelve1", also in battle 19002, which draws
    // "Twelve2".
    TMyImage* counter = screen.Pictures.Get("Twelve1");
    const char* name = f.BattleNumber == 19002 ? "Twelve2" : "Twelve1";
    draw.Picture(screen.Pictures.Get(name), name, 0, counter != nullptr ? counter->FrameCounter : 0, 0, 0, 64, 58,
                 ax - 32, ly - 180, 0, 0);
  }
  if (k == 11 && h.Down == 0) {
    const bool two = h.Number == f.GoalHolder2, one = h.Number == f.GoalHolder1;
    // One fighter can hold both goals and then carries two marks side by side, 40 pixels apart;
    // red belongs to the second goal and green to the first.
    if (two && one) {
      draw.Text(1, ax - 52, ly - 187, "守 护 神", 0xF800);
      TigerFrame(screen, f, ax - 36, ly - 166);
      draw.Text(1, ax - 12, ly - 187, "守 护 神", 0x07E0);
      TigerFrame(screen, f, ax + 4, ly - 166);
    } else if (two || one) {
      draw.Text(1, ax - 32, ly - 187, "守 护 神", two ? 0xF800 : 0x07E0);
      TigerFrame(screen, f, ax - 16, ly - 166);
    }
  }
  if ((k == 6 || k == 10 || k == 18 || k == 32) && (h.Camp == 1 || h.Camp == 2)) {
    // The scores stand at fixed places on the screen, one for each camp, and not over the fighter.
    const int32_t x = h.Camp == 1 ? 650 : 30;
    draw.Text(0, x, 10, h.ShortName.Str(), h.Camp == 1 ? 0xFFE0 : 0xFC00);
    draw.Text(0, x, 22, std::to_string(h.StatusMark) + " 分", 0xFFFF);
  }
}

// Draws the labels, the gauge and life bars, the reload bar, the target arrow and the tally icon.
// Most of these have their own visibility rule, because NPCs, invisible fighters and masked heroes
// are hidden in different ways.
void Bars(TBX& screen, TBX_Fight& f, int32_t i, const Human& h, int32_t ax, int32_t ay, int32_t ly) {
  BattleDrawSink& draw = BattleDraw();
  const bool npc = h.CharId > 100000000;
  const int32_t n = h.Number;
  const int32_t k = f.BattleKind;
  const bool guardian = npc && (n == 38179 || n == 38520);
  // NPCs 38179 and 38520 stand for their master, so the labels are read from the master's entry
  // and drawn at the NPC's place.
  const int32_t labelled = guardian && h.MasterSlot >= 0 ? h.MasterSlot : i;
  if (h.Down == 0) {
    if (f.CtrlHeld != 0) {
      DrawSectLabel(screen, f, labelled, ax, ly);
      DrawOrganisationLabel(screen, f, labelled, ax, ly);
      if (k == 19) DrawFlagLabels(screen, f, labelled, ax, ly);
      else DrawStatusLabels(screen, f, labelled, ax, ly);
      // View mode 6 withholds the life figures, though not the other Ctrl labels, from anyone but
      // a test character.
      if (f.ViewMode != 6 || OwnIsTestCharacter()) {
        if (npc && n == 38520) DrawLinkedLifeLabel(screen, f, i, h.MasterSlot, ly, ax);
        else DrawLifeLabel(screen, f, labelled, ax, ly);
      }
    } else if (OwnSideKinds(f)) {
      DrawOrganisationLabel(screen, f, i, ax, ly);
    } else if (k == 6 || k == 18 || k == 32) {
      DrawSectLabel(screen, f, i, ax, ly);
    }
  }
  const bool visible = Seen(f, h);
  const bool filterPass = f.TargetIdFilter < 2 || f.TargetIdFilter == h.CharId;
  const bool unseenInvisible = h.StatusFlags[36] == 1 && !SeesInvisible(f);
  const bool hero = k == 19 && (WearsHeroItem(f, i, 4167) || WearsHeroItem(f, i, 4222));
  const bool own = h.CharId == BattleOwnCharId();
  // A fallen fighter gets none of the bars, arrows or icons below; its labels were already skipped
  // above.
  if (h.Down != 0) return;
  // The gauge (the lower, blue bar) and the life (the upper, red bar).
  if (filterPass && h.NotDrawn == 0 && visible && n != 42102 && !(npc && StatusIn(n, 60028, 60043))) {
    // The first argument is the full value: 35 for the gauge here, and the maximum life for the
    // life bars below.
    if (npc && StatusIn(n, 60328, 60332)) draw.Gauge(35, 1, ax - 48, ly - 20, h.Gauge);
    else if (npc) {
      if (!unseenInvisible) draw.Gauge(35, 1, ax, ly, h.Gauge);
    } else if (!hero || own) {
      draw.Gauge(35, 1, ax, ly, h.Gauge);
    }
  }
  // Life.
  if (filterPass) {
    const Human* master = Entry(f, h.MasterSlot);
    if (npc && n == 38179) {
      // NPC 38179 shows its master's life, while 38520 shows its own life measured against the
      // master's maximum; without a master neither has a bar.
      if (h.NotDrawn == 0 && master != nullptr) draw.Gauge(master->MaxLife, 0, ax, ly, master->Life);
    } else if (npc && n == 38520) {
      if (h.NotDrawn == 0 && master != nullptr) draw.Gauge(master->MaxLife, 0, ax, ly, h.Life);
    } else if (npc && StatusIn(n, 60328, 60332)) {
      draw.Gauge(h.MaxLife, 0, ax - 48, ly - 20, h.Life);
    } else if (npc) {
      if (!unseenInvisible) draw.Gauge(h.MaxLife, 0, ax, ly, h.Life);
    } else if (h.NotDrawn == 0 && visible) {
      draw.Gauge(h.MaxLife, 0, ax, ly, h.Life);
    }
  }
  // The musket's reload bar.
  if (own && StatusIn(h.WeaponItemId, 14901, 14911) && h.ActionTimer != 0 && h.NotDrawn == 0 && visible) {
    if (const KTime* t = f.TimerOf(h.ActionTimer)) {
      // The 500 rounds to the nearest second: 2600 ms count as 3, giving a width of 26, of which
      // 21 pixels are drawn because the sheet is read from 5 onwards.
      const int32_t seconds = static_cast<int32_t>((t->Elapsed() - t->Mark + 500) / 1000);
      const int32_t width = ReloadBarWidth(seconds);
      draw.Picture(screen.Pictures.Get("TalkWin2"), "TalkWin2", 0, 0, 5, 0, width - 5, 5, ax - 18, ay - 108, 0, 0);
    }
  }
  // The target arrow.
  if ((h.OnHoverCell != 0 || h.AreaHit != 0) && h.NotDrawn == 0) {
    // With Ctrl held these labels were drawn above, so a targeted fighter gets them here only
    // without Ctrl.
    if (f.CtrlHeld == 0) {
      const int32_t who = npc && n == 38179 && h.MasterSlot >= 0 ? h.MasterSlot : i;
      if (k == 5 || k == 11 || k == 13 || k == 15) DrawOrganisationLabel(screen, f, who, ax, ly);
      else DrawSectLabel(screen, f, who, ax, ly);
    }
    if (visible && !(npc && unseenInvisible) && !(k == 19 && !npc && hero)) {
      TMyImage* arrow = screen.Pictures.Get("arrow1");
      // Fighters of the first person's camp get the arrow's frame set 0, others set 1.
      if (h.Camp == f.People[0].Camp) {
        if (npc && StatusIn(n, 60328, 60332))
          draw.Picture(arrow, "arrow1", 0, f.BlinkCounter % 6, 0, 0, 28, 27, ax - 63, ly - 132, 0, 0);
        else
          draw.Picture(arrow, "arrow1", 0, f.BlinkCounter % 6, 0, 0, 28, 27, ax - 15, ly - 112, 0, 0);
      } else {
        draw.Picture(arrow, "arrow1", 1, f.BlinkCounter % 6, 0, 0, 28, 27, ax - 15, ly - 112, 0, 0);
      }
    }
  }
  // The tally icon of battle kind 5.
  if (k == 5 && h.Camp == 1 && visible &&
      !(npc && (StatusIn(n, 44003, 44007) || StatusIn(n, 44009, 44999) || StatusIn(n, 41391, 41399) ||
                StatusIn(n, 45023, 45029) || n == 45010))) {
    int32_t c = 0;
    // The linked NPC kind selects the icon for the whole camp; 44003, for instance, gives frame 3,
    // and a kind not listed gives frame 0.
    switch (f.LinkedNpcKind) {
      case 44003: c = 3; break;
      case 44004: c = 2; break;
      case 44005: c = 1; break;
      case 44007: c = 4; break;
      case 41391: c = 5; break;
      case 41392: c = 7; break;
      case 41393: c = 6; break;
      default: c = 0;
    }
    draw.Picture(screen.Pictures.Get("Beast1"), "Beast1", 0, c, 0, 0, 36, 36, ax - 18, ly - 75, 11, 0);
  }
}

// The colour cycles every 12 phases, with bands of three, and becomes steady after phase 35. For
// texts 1 to 3, phase 14 falls at 2 in the cycle and is red, while phase 40 is plain white; the
// fourth text has its own colours and ends in green.
uint16_t FloatColour(int32_t phase, bool fourth) {
  const int32_t p = phase % 12;
  if (fourth) {
    if (p <= 2 && phase <= 35) return 0xFC00;
    if (p <= 5 && phase <= 35) return 0x8410;
    if (p >= 9 && phase <= 35) return 0x07FF;
    return 0x07E0;
  }
  if (phase > 35) return 0xFFFF;
  if (p <= 2) return 0xF800;
  if (p <= 5) return 0;
  if (p >= 9) return 0xFFE0;
  return 0xFFFF;
}

// Draws the texts that float near a fighter. The frames, phases and positions are only read here
// and must be advanced elsewhere; the one thing changed is the move name on maps 1750 and 1751.
void RisingTexts(TBX_Fight& f, Human& h) {
  BattleDrawSink& draw = BattleDraw();
  const int32_t bx = h.PosX + f.ViewX, by = h.PosY + f.ViewY;
  if (h.MountSprite != 0 && h.MountLife > 0 && h.EffectValueF2 > 0)
    draw.Text(1, bx + 126, by - h.EffectFrameF + 60, "-" + std::to_string(h.EffectValueF2), 0xFFE0);
  if (h.EffectFrameG != 0) {
    // A value below 1 shows the counter-attack word in place of a loss.
    if (h.EffectValueG < 1) draw.Text(5, bx + 120, by - h.EffectFrameG + 60, "反击", 0xFFFF);
    else draw.Text(5, bx + 120, by - h.EffectFrameG + 60, "-" + std::to_string(h.EffectValueG), 0x07E0);
  }
  if (h.HitTextOn != 0 && !h.HitText.Empty()) {
    const std::string t = h.HitText.Str();
    if (t != "Miss") draw.Text(1, h.HitTextX + f.ViewX, h.HitTextY + f.ViewY, t, 0xFFFF);
    else DrawNumber(h.HitTextX + f.ViewX, h.HitTextY + f.ViewY - 20, 2, "", 13);
  }
  // A view of one text for the loop below. Bytes points into the fighter, so an entry must not
  // outlive this call.
  struct Float {
    const char* Bytes;
    size_t Length;
    int32_t X, Y;
    uint8_t Phase;
    int32_t Index;
  };
  const Float floats[4] = {{h.FloatText1.Bytes, h.FloatText1.Length, h.FloatText1X, h.FloatText1Y, h.FloatText1Phase, 1},
                           {h.FloatText2.Bytes, h.FloatText2.Length, h.FloatText2X, h.FloatText2Y, h.FloatText2Phase, 2},
                           {h.FloatText3.Bytes, h.FloatText3.Length, h.FloatText3X, h.FloatText3Y, h.FloatText3Phase, 3},
                           {h.FloatText4.Bytes, h.FloatText4.Length, h.FloatText4X, h.FloatText4Y, h.FloatText4Phase, 4}};
  for (const Float& t : floats) {
    // Phase 0 means that the text is off, even if its bytes are still filled.
    if (t.Phase == 0 || t.Length == 0) continue;
    const std::string text(t.Bytes, t.Length);
    const uint16_t colour = FloatColour(t.Phase, t.Index == 4);
    if (t.Index <= 2) draw.Text(1, t.X + f.ViewX, t.Y + f.ViewY, text, colour);
    else draw.Text(6, t.X + f.ViewX - 30, t.Y + f.ViewY - 30, text, colour, 0x07E0);
  }
  if (h.CharId > 100000000 && (MapNumber() == 1750 || MapNumber() == 1751) && h.MoveNameTimer != 0 &&
      !h.MoveName.Empty() && MasterArtNameOf) {
    // The art id without its last two digits is the lookup code, so 120304 asks for 1203. An empty
    // answer keeps the present name, and a found one is written back to the fighter.
    const std::string art = MasterArtNameOf(h.ShownArtId / 100);
    if (!art.empty()) h.MoveName.Set(art);
  }
  const bool npc = h.CharId > 100000000;
  if (!h.MoveName.Empty() && (!npc || (h.Number != 44008 && !StatusIn(h.ShownArtId, 800000, 900000))))
    draw.Text(1, h.MoveNameX + f.ViewX, h.MoveNameY + f.ViewY, h.MoveName.Str(), BlinkColour(f));
}

// Ends one of the four absorb displays for every person in use and for the fighter given. That
// fighter is cleared on its own because it may be an NPC, which the loop over People does not
// reach.
void ClearAbsorbed(TBX_Fight& f, Human& h, int32_t which) {
  auto clear = [which](Human& r) {
    uint8_t* phases[4] = {&r.EffectFrameA, &r.EffectFrameB, &r.EffectFrameC, &r.EffectFrameD};
    *phases[which] = 0;
    r.AbsorbAmount[which] = 0;
  };
  for (int32_t s = 0; s < f.PeopleHighWater && s < TBX_Fight::SlotCount; ++s)
    if (f.People[s].InUse != 0) clear(f.People[s]);
  clear(h);
}

// Draws the rising damage, healing and absorb numbers, and the sprite over the fighter. It is not
// purely drawing: an absorb display that reaches its last phase is cleared here.
void Numbers(TBX& screen, TBX_Fight& f, Human& h, int32_t ax, int32_t ly) {
  const bool npc = h.CharId > 100000000;
  auto column = [&](const Human& source, bool twoHits) {
    if (source.LifeChanged == 0) return;
    // The index is the height: the value in entry j stands 3 * j pixels above the base, so entries
    // filled together form a column. Positive values are losses in red, negative ones gains in
    // green, and 0 is an empty entry.
    for (int32_t j = 0; j <= 28; ++j) {
      const int32_t v = source.ShownValue[j];
      const int32_t y = ly - 3 * j - 65;
      if (v > 0) {
        if (twoHits && source.HitState == 20) {
          // Hit state 20 splits the loss into two numbers 25 pixels apart. The second is the
          // remainder, so the parts add up: 7 is shown as 3 and 4.
          DrawNumber(ax - 27, y, 0, std::to_string(v / 2), 4);
          DrawNumber(ax - 27, ly - 3 * j - 40, 0, std::to_string(v - v / 2), 4);
        } else {
          DrawNumber(ax - 30, y, 0, std::to_string(v), 4);
        }
      } else if (v < 0) {
        // Widening before the negation keeps the lowest 32-bit value from overflowing.
        const std::string digits = std::to_string(-static_cast<int64_t>(v));
        if (!twoHits || PictureDigits()) DrawNumber(ax - 30, y, 1, "", 3);
        else DrawNumber(ax - 4 * Len(std::to_string(v)) - 30, y, 1, "", 3);
        DrawNumber(ax - 30, y, 0, digits, 3);
      }
    }
  };
  if (npc && h.Number == 38179) {
    // This NPC shows its master's numbers as plain single values and has no absorb numbers or
    // sprite of its own.
    if (const Human* master = Entry(f, h.MasterSlot)) column(*master, false);
    return;
  }
  // The four arrays share one order with AbsorbOn and AbsorbAmount, and ClearAbsorbed uses the
  // same index. The phases are copied, so clearing one display does not disturb this loop.
  const uint8_t phases[4] = {h.EffectFrameA, h.EffectFrameB, h.EffectFrameC, h.EffectFrameD};
  static constexpr int32_t kSets[4] = {5, 12, 6, 12};
  static constexpr int32_t kLift[4] = {45, 30, 10, 10};
  for (int32_t w = 0; w < 4; ++w) {
    if (phases[w] == 0 || h.AbsorbOn[w] == 0) continue;
    // Each phase lifts the number by 3 pixels: phase 10 of the first display stands at ly - 30 -
    // 45 = ly - 75.
    DrawNumber(ax - 30, ly - 3 * phases[w] - kLift[w], 0, std::to_string(h.AbsorbAmount[w]), kSets[w]);
    // The amount is drawn once more at phase 28 before it is cleared, so the order of these two
    // lines matters.
    if (phases[w] == 28) ClearAbsorbed(f, h, w);
  }
  column(h, true);
  // Sprite 6 stays in place for as long as it is set, while the others rise with EffectCounterE
  // and vanish when it is 0.
  if (h.SpriteShow == 6) {
    BattleDraw().Picture(screen.Pictures.Get("Thirteen6s"), "Thirteen6s", 0, 0, 0, 0, 0, 0, ax - 30, ly - 67, 0, 0);
  } else if (h.SpriteShow >= 1 && h.SpriteShow <= 7 && h.EffectCounterE != 0) {
    const std::string name = "Thirteen" + std::to_string(h.SpriteShow) + "s";
    BattleDraw().Picture(screen.Pictures.Get(name), name, 0, 0, 0, 0, 0, 0, ax - 30, ly - h.EffectCounterE - 67, 0,
                         0);
  }
}

// Shows a loss or win mark over fighters when the fight's rule mode is 1. The mark blinks, showing
// for five of every seven counts.
void WinLossMark(TBX_Fight& f, const Human& h, int32_t ax, int32_t ly) {
  if (f.LoseRules.RuleMode() != 1 || f.BlinkCounter % 7 > 4) return;
  const int32_t r = f.ResultCode;
  const bool ownCamp = h.Camp == f.People[0].Camp;
  // While a fighter has more than 1 life, only a listed result code can give it a mark; at 1 life
  // or less it counts as beaten whatever the result.
  if (h.Life > 1 && !(r == 1 || r == 11 || r == 22 || r == 101 || r == 111 || r == 222)) return;
  const bool lost = h.Life <= 1 || (r == 1 && h.CharId == f.People[0].CharId) ||
                    ((r == 11 || r == 111) && ownCamp) || ((r == 22 || r == 222) && !ownCamp);
  const bool won = ((r == 11 || r == 111) && !ownCamp) || ((r == 22 || r == 222) && ownCamp);
  // Loss is tested first, so a beaten fighter of the winning camp still gets the loss mark.
  if (lost) BattleDraw().Text(1, ax - 8, ly - 115, "负", 0xFFFF);
  else if (won) BattleDraw().Text(1, ax - 8, ly - 115, "胜", 0xFFFF);
}

}  // namespace

// Optional lookup that RisingTexts uses to replace NPC move names; while it is empty the names
// stay as they are, and it must be tested before the call.
std::function<std::string(int32_t code)> MasterArtNameOf;

// The status pass over all drawn fighters. For each one on the screen it works out the anchor
// points and then hands them to the helpers above; the gain text and the tigers lying on the field
// follow once per pass.
void TBX::DrawFighterStatus() {
  if (CurrentFight == nullptr) return;
  TBX_Fight& f = *CurrentFight;
  // While this counter runs the whole pass is skipped, which also holds back the timers and steps
  // that advance during drawing.
  if (f.ReanchorCounter != 0) return;
  for (int32_t i = 0; i < f.FighterLimit && i < 2 * TBX_Fight::SlotCount; ++i) {
    Human& h = f.DrawTable[i];
    if (h.InUse == 0) continue;
    const int32_t fx = h.PosX + f.ViewX, fy = h.PosY + f.ViewY;
    if (!f.PointOnScreen(fx, fy)) continue;
    const bool npc = h.CharId > 100000000;
    const int32_t ax = fx + 130;
    // The anchor follows a jump upwards. NPCs numbered 40000 to 40999, apart from 40022, are
    // anchored 20 pixels lower than other fighters.
    const int32_t ay = fy - (h.Jumping != 0 ? h.JumpHeight : 0) +
                       (npc && h.Number / 1000 == 40 && h.Number != 40022 ? 120 : 100);
    int32_t ly = ay;
    if (npc && h.Number / 1000 == 40 && h.Number != 40022) {
      ly = ay + 30;
      const int32_t r = h.Row + 1, c = h.Column + 1;
      // For those NPCs the label line depends on the next cell diagonally. With fy = 200 and no
      // jump, ay is 320 and ly is 350, or 310 when that cell's preset is 99 or more. The limits
      // are tested first because the neighbour may lie outside the grid.
      if (r <= f.GridExtent && c <= f.GridExtent && f.Cell(r, c).PresetId >= 99) ly = ay - 10;
    }
    if (h.Down == 0 && h.CharId != 0 && h.NotDrawn == 0) NameLabels(*this, f, i, h, ax, ly);
    ContestMarks(*this, f, h, ax, ly);
    // Both heights are passed on, because the reload bar is placed from ay and the rest from ly.
    Bars(*this, f, i, h, ax, ay, ly);
    if (h.NotDrawn == 0 && h.Down == 0) RisingTexts(f, h);
    // Down is not tested here, so the number of the blow that felled a fighter can still rise.
    if (h.NotDrawn == 0) Numbers(*this, f, h, ax, ly);
    WinLossMark(f, h, ax, ly);
    if (GainShown != 0 && h.CharId == GainFighterId && h.CharId != 0)
      BattleDraw().Text(1, fx + 126, fy + 60 - 5 * GainStep, "+" + GainText, 0x07E0);
  }
  // The gain text rises a step each frame once 200 ms have passed, and goes
  // after 24 steps.
  if (GainShown != 0 && FrameNow - GainStartTick >= 200 && ++GainStep >= 24) GainShown = 0;
  const auto tiger = [&](int32_t column, int32_t row) {
    // Column and row both 0 mean that there is no place to mark. The grid limits have to be
    // checked before the cell is read, and a cell without an item gets no picture.
    if ((column == 0 && row == 0) || row > f.GridExtent || column > f.GridExtent) return;
    const FieldGridCell& cell = f.Cell(row, column);
    if (cell.CellItem == 0) return;
    TigerFrame(*this, f, cell.FieldX + f.ViewX + 33, cell.FieldY + f.ViewY - 50);
  };
  if (f.BattleKind == 5 || f.BattleKind == 7) tiger(f.TallyColumn, f.TallyRow);
  // Battle kind 11 has two goals, each with its own place on the field.
  if (f.BattleKind == 11) {
    tiger(f.GoalColumn1, f.GoalRow1);
    tiger(f.GoalColumn2, f.GoalRow2);
  }
}

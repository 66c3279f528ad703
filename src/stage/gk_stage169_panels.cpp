// Type 169, the values the control bar draws (stamp marks, item values, the
// board event's mark lists, boss announcements, the activity values), the
// headquarters' holy beasts, the top-organisation ranking and the own role's
// event values.
#include <cstdint>
#include <cstdio>
#include <string>

#include "chars/gk_manmanager.h"
#include "chars/gk_role.h"
#include "features/orgs/gk_orgmanager.h"
#include "features/pets/dov_newholy.h"
#include "platform/errors.h"
#include "res/const_texts.h"
#include "res/frame_now.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/mir_form.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"

namespace {

// Without a MessageLog the notice is dropped silently, so callers need no check of their own. The
// kind is handed on unchanged and is 0 when a caller gives none.
void PnNotice(const std::string& text, int kind = 0) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

void PnClearList(Tgk_ControlForm::MarkList& list) { list = {}; }

// The row of BossAnnouncements of a sub-code.
size_t PnBossRow(uint8_t sub) {
  // Sub-code 182 has no case of its own and reaches row 6 through the default. Any new sub-code
  // passed in here would share that row until it gets a case.
  switch (sub) {
    case 133: return 0;
    case 135: return 1;
    case 136: return 2;
    case 140: return 3;
    case 141: return 4;
    case 181: return 5;
    default: return 6;
  }
}

}  // namespace

// Each case reads its fields in message order and then stores them if the bar exists. A missing
// bar only discards the values.
void Tgk_StageCtrl::HandleBoardPanel(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  Tgk_ControlForm* bar = ControlBar;
  switch (sub) {
    case 98: {
      if (bar == nullptr) return;
      // The message lists just the marks that are set, so all 18 are zeroed first. A body of 3, 7
      // leaves marks 3 and 7 at 1 and the rest at 0. Marks count from 1, and numbers outside 1..18
      // are skipped.
      for (size_t k = 1; k <= 18; ++k) bar->EventMarks[k] = 0;
      while (!r.AtEnd()) {
        const uint8_t k = r.U8();
        if (k >= 1 && k <= 18) bar->EventMarks[k] = 1;
      }
      return;
    }
    case 110: {
      // Separate declarators are evaluated left to right, which keeps the reads in message order.
      // Folding them into the arguments of one call would lose that guarantee.
      const auto a = static_cast<uint32_t>(r.I32()), b = static_cast<uint32_t>(r.I32()),
                 c = static_cast<uint32_t>(r.I32());
      const uint8_t d = r.U8(), e = r.U8(), f = r.U8();
      if (bar == nullptr) return;
      bar->DamageValue = a;
      bar->DamageMax = b;
      bar->AttributeValue = c;
      bar->ExtraState = d;
      bar->ItemOptionA = e == 1;
      bar->ItemOptionB = f == 1;
      return;
    }
    case 111: {
      const uint8_t e = r.U8(), f = r.U8();
      if (bar == nullptr) return;
      bar->ItemOptionA = e == 1;
      bar->ItemOptionB = f == 1;
      return;
    }
    case 116: {
      const uint16_t a = r.U16(), b = r.U16(), c = r.U16();
      if (CommandBar != nullptr) CommandBar->EventValues = {a, b, c};
      return;
    }
    case 117:
    case 121:
    case 122: {
      const uint8_t v = r.U8();
      // One byte, three targets: 117 goes to PanelByte, 121 to BoardByte1 and 122 to BoardByte2.
      if (bar == nullptr) return;
      (sub == 117 ? bar->PanelByte : sub == 121 ? bar->BoardByte1 : bar->BoardByte2) = v;
      return;
    }
    case 123: {
      const uint16_t v = r.U16();
      if (bar != nullptr) bar->BoardValue = v;
      return;
    }
    case 124: {
      const uint8_t mode = r.U8();
      if (bar == nullptr) return;
      // Any mode resets the board and its lists A, B and C; only mode 1 then activates it again,
      // with a zero counter and a new roll. MarkListD belongs to the boss messages and is left
      // alone.
      bar->BoardActive = 0;
      PnClearList(bar->MarkListA);
      PnClearList(bar->MarkListB);
      PnClearList(bar->MarkListC);
      bar->BoardMode = mode;
      if (mode == 1) {
        bar->BoardActive = 1;
        bar->BoardCounter = 0;
        // The remainder keeps the roll in 0..19, so BoardRoll ends up in 1..20. Without a Random
        // source the frame time stands in: FrameNow 47 gives 7 and a BoardRoll of 8.
        const uint32_t roll = Random ? Random(20) % 20 : static_cast<uint32_t>(FrameNow % 20);
        bar->BoardRoll = static_cast<uint8_t>(1 + roll);
      }
      return;
    }
    case 125:
      while (!r.AtEnd()) {
        // Both bytes are read even without a bar, because only reading moves the loop towards
        // AtEnd.
        const uint8_t a = r.U8(), b = r.U8();
        if (bar != nullptr) Tgk_ControlForm::AddMark(bar->MarkListA, a, b);
      }
      return;
    case 126: {
      const uint8_t a = r.U8(), b = r.U8();
      if (bar == nullptr) return;
      // The entry is reset in place, so the other marks keep their positions. The search stops at
      // the first match, and a second equal pair would stay.
      for (auto& m : bar->MarkListA)
        if (m.A == a && m.B == b) {
          m = {};
          break;
        }
      return;
    }
    case 127: {
      const uint8_t a = r.U8(), b = r.U8();
      if (bar == nullptr) return;
      // Lists A and C are emptied but B is added to, so its marks gather until a 124 or 129 clears
      // them.
      PnClearList(bar->MarkListA);
      PnClearList(bar->MarkListC);
      Tgk_ControlForm::AddMark(bar->MarkListB, a, b);
      return;
    }
    case 128: {
      const uint8_t a = r.U8(), b = r.U8();
      if (bar != nullptr) Tgk_ControlForm::AddMark(bar->MarkListC, a, b);
      return;
    }
    case 129:
      if (bar == nullptr) return;
      PnClearList(bar->MarkListB);
      bar->BoardTime = FrameNow;
      bar->BoardActive = 0;
      return;
    default: {  // 180
      const uint16_t a = r.U16(), b = r.U16(), c = r.U16();
      if (bar != nullptr) bar->ActivityValues = {a, b, c};
      // The sum is taken as int, so two 16-bit values can't wrap. The argument is always 61..64: b
      // = 5 and c = 6 give 11 % 4 = 3, hence 64.
      if (GameScene != nullptr) GameScene->StartActivity(61 + (b + c) % 4);
      return;
    }
  }
}

void Tgk_StageCtrl::HandleBossAnnouncement(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  Tgk_ControlForm* bar = ControlBar;
  switch (sub) {
    case 133:
    case 135:
    case 136:
    case 140:
    case 141:
      if (bar == nullptr) return;
      // Of the announcements shown on the bar, only 135 also ends the boss list that 134 or 137
      // filled.
      if (sub == 135) {
        PnClearList(bar->MarkListD);
        bar->BossMode = 0;
      }
      bar->BossText = BossAnnouncements[PnBossRow(sub)];
      bar->BossShow = 2;
      bar->BossTime = FrameNow;
      return;
    case 134:
    case 137:
      // The new list replaces the old one. With an empty body the list stays empty and BossMode
      // stays 0, while BossMode2 and BossListTime keep their former values.
      if (bar != nullptr) {
        PnClearList(bar->MarkListD);
        bar->BossMode = 0;
      }
      while (!r.AtEnd()) {
        const uint8_t a = r.U8(), b = r.U8();
        // The skip comes after the two reads, otherwise the loop would never reach the end of the
        // body.
        if (bar == nullptr) continue;
        Tgk_ControlForm::AddMark(bar->MarkListD, a, b);
        bar->BossMode = bar->BossMode2 = sub == 134 ? 1 : 2;
        bar->BossListTime = FrameNow;
      }
      return;
    case 138:
      if (bar != nullptr) bar->BoardTime2 = FrameNow;
      return;
    case 142: PnNotice("玄武施展气疗术", 1); return;
    case 143: PnNotice("朱雀施展重生术", 1); return;
    case 144: PnNotice("白虎施展狂怒吼", 1); return;
    case 145: PnNotice("青龙施展金钟铁甲", 1); return;
    case 146: PnNotice("麒麟施展定身术", 1); return;
    case 147: PnNotice("风怪无敌开始", 1); return;
    case 148: PnNotice("风怪无敌时间结束", 1); return;
    // These two use the same text table as the announcements above, but go to the message log and
    // leave the bar's BossText untouched.
    case 181:
    case 182: PnNotice(BossAnnouncements[PnBossRow(sub)], 1); return;
    default: return;
  }
}

// ---- holy beasts -------------------------------------------------------------

void Tgk_StageCtrl::UpdateHolyBeastFigure(int slot) {
  // Works out SpriteId from the record's Line and Level, so it has to run after both are stored.
  // Slots count from 1, and one outside 1..8 is ignored here.
  if (slot < 1 || slot > 8) return;
  HolyBeastRecord& b = HolyBeastTable[static_cast<size_t>(slot)];
  // Indexed by slot - 1. The numbers don't rise evenly with the slot (slot 5 has 41052), so a
  // formula can't replace the table.
  static constexpr int32_t kResting[] = {41051, 41053, 41054, 41056, 41052, 41391, 41392, 41393};
  if (b.Line == 0) {
    b.SpriteId = kResting[slot - 1];
    return;
  }
  if (slot <= 5) {
    const int step = b.Level + (b.Line - 1) * 5;
    if (step > 255) throw RangeError("type 169: holy beast growth beyond its figures");
    b.SpriteId = 44000 + (slot - 1) * 15 + step;
    return;
  }
  // For slots 6..8 a non-zero line no longer matters, only the level does, in bands of three
  // neighbouring figures. Slot 7 at level 3 gets 41394 + 1 = 41395. A level above 5 leaves the
  // previous figure standing.
  if (b.Level <= 1) b.SpriteId = 41391 + (slot - 6);
  else if (b.Level <= 3) b.SpriteId = 41394 + (slot - 6);
  else if (b.Level <= 5) b.SpriteId = 41397 + (slot - 6);
}

void Tgk_StageCtrl::HandleHolyBeasts(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  if (sub == 51) {
    while (!r.AtEnd()) {
      const uint8_t slot = r.U8(), line = r.U8(), level = r.U8();
      // Checked before the table is indexed. Triples handled earlier in the same message stay
      // applied when this throws.
      if (slot < 1 || slot > 8) throw RangeError("type 169/51: beast slot outside 1..8");
      HolyBeastTable[slot].Line = line;
      HolyBeastTable[slot].Level = level;
      UpdateHolyBeastFigure(slot);
    }
    return;
  }
  if (sub == 52) {
    const uint8_t n = r.U8();
    // A number beyond the name table is ignored without a notice.
    if (n >= SkillMasterNames.size()) return;
    PnNotice("『" + SkillMasterNames[n] + "』技能师,条件或所携物品不符", 2);
    return;
  }
  // 53 and 54: a feeding.
  const int32_t fed = r.I32();
  const int32_t total = r.I32();
  LastFeedValue = fed;
  // The message doesn't name the beast; it follows from the map the own character stands on.
  // Without MapCharacters the number is 0 and no record changes.
  const int32_t map = MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0;
  if (map >= 9601 && map <= 9613) {
    int slot = map % 9600;
    // Maps 9601..9605 and 9606..9610 both lead to slots 1..5, and 9611..9613 to slots 6..8. Map
    // 9607 gives 7 and then 2; map 9612 gives 12 and then 7.
    if (slot > 5) slot -= 5;
    HolyBeastTable[static_cast<size_t>(slot)].FeedValue = total;
    UpdateHolyBeastFigure(slot);
    if (HolyBeastWindow != nullptr) HolyBeastWindow->FeedValue = total;
  }
  // Sub-code 53 updates the values silently. The notices of 54 appear on any map, even where no
  // slot was found.
  if (sub == 54) {
    PnNotice("此次贡献喂养值:" + std::to_string(fed), 2);
    PnNotice("圣兽累计喂养值:" + std::to_string(total), 2);
  }
}

// ---- the top-organisation ranking ----------------------------------------------

namespace {

std::string PnOrgNameOrDash(int32_t org) {
  // Organisation 0, a missing table and an empty name all end as "-", so the name column is never
  // blank.
  std::string name = org != 0 && OrgTable != nullptr ? PlainPlayerText(OrgTable->NameOf(org)) : std::string();
  return name.empty() ? "-" : name;
}

std::string PnPadded(const char* format, const std::string& a, const std::string& b) {
  // The format must take exactly two strings. Its widths count bytes, not characters, and snprintf
  // cuts anything beyond the buffer.
  char buf[160];
  std::snprintf(buf, sizeof buf, format, a.c_str(), b.c_str());
  return buf;
}

}  // namespace

void Tgk_StageCtrl::HandleOrgRanking(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  const uint8_t kind = r.U8();
  if (kind == 0) return;  // the war-god ranks of the event fights
  if (sub == 149 && kind != 1) return;
  if (kind == 1) {
    struct Leader {
      std::string Rank, Value, Name;
    };
    Leader leaders[3];
    std::string own;
    // The two layouts differ: 149 sends the own value first and then rank, value and name per
    // leader. Otherwise each leader is an organisation number and a value, the rank is counted
    // here, the name is looked up, and the own value comes last.
    if (sub == 149) {
      own = std::to_string(static_cast<uint32_t>(r.I32()));
      for (Leader& l : leaders) {
        l.Rank = std::to_string(r.U8());
        l.Value = std::to_string(static_cast<uint32_t>(r.I32()));
        l.Name = PlainPlayerText(r.ShortString());
        if (l.Name.empty()) l.Name = "-";
      }
    } else {
      int rank = 1;
      for (Leader& l : leaders) {
        const int32_t org = r.NonNegative();
        l.Value = std::to_string(r.NonNegative());
        l.Rank = std::to_string(rank++);
        l.Name = PnOrgNameOrDash(org);
      }
      own = std::to_string(r.NonNegative());
    }
    TMir_Form* list = OptionListForm;
    if (list == nullptr) return;
    // An open list is closed before its bounds, texts and rows are replaced.
    if (list->Showing) list->CloseList();
    list->SetBounds(280, 150, 217, 353);
    list->PictureKey = "amuse21";
    list->Caption = "天下第一帮 - 举荐值排名";
    list->Header1 = "   名次      举荐值  组织名称";
    list->Header1Color = 0xF800;
    list->CaptionColor = 31;
    list->BigCaption = true;
    list->RowColor = 2113;
    list->RowLeft = 20;
    list->Header1Left = 20;
    list->ClearRows();
    // The name is appended after the padding, so the buffer limit can't shorten it. Rank 1 with
    // value 250 gives "1" filled to ten places and "250" filled to eight.
    for (const Leader& l : leaders) list->AddRow("   " + PnPadded("%-10s%-8s", l.Rank, l.Value) + l.Name);
    const int32_t ownOrg = OwnRole != nullptr ? OwnRole->GetOrganisationId() : 0;
    list->AddRow("   " + PnPadded("%-10s%-8s", "所属组织", own) + PnOrgNameOrDash(ownOrg));
    list->ShowList(1);
    return;
  }
  const uint8_t v = r.U8();
  if (kind == 2) {
    if (v == 0) PnNotice("没有组织不能使用");
    // This answer alone carries a further byte. to_string takes it as an int and so prints a
    // number, not a character.
    if (v == 1) PnNotice("使用成功，当前组织举荐值为：" + std::to_string(r.U8()));
    if (v == 2) PnNotice("不是投票时间");
    return;
  }
  if (kind == 3) {
    static constexpr const char* kJoin[] = {"不是排名前三的组织", "天下第一帮活动尚未开启", "天下第一帮开始时间未到",
                                            "实战经验不足",       "金钱不足",               "不能组队",
                                            "没有组织",           "不能参加战斗",           "没有帮派参与，活动结束",
                                            "参战时间已过",       "参战失败！"};
    // The index is unsigned, so the upper bound is enough; it must grow with the table. Higher
    // codes are ignored.
    if (v <= 10) PnNotice(kJoin[v]);
    return;
  }
  if (kind == 4) {
    static constexpr const char* kEnd[] = {"战斗还有10分钟结束", "战斗还有5分钟结束",
                                           "战斗结束，接下来发送获胜组织的奖励"};
    if (v <= 2) PnNotice(kEnd[v]);
  }
}

// ---- the own role's event values ---------------------------------------------

namespace {

// v x 5.1 seconds in whole seconds, a half to the even neighbour, in integers.
int64_t PnRemainingSeconds(uint32_t v) {
  // Tenths keep the sum exact, and 64 bits hold 51 times any 32-bit value. v = 5 gives 255 tenths,
  // and 25.5 goes up to 26; v = 15 gives 765, and 76.5 stays at 76.
  const uint64_t tenths = static_cast<uint64_t>(v) * 51;
  uint64_t s = tenths / 10;
  const uint64_t rest = tenths % 10;
  if (rest > 5 || (rest == 5 && s % 2 == 1)) ++s;
  return static_cast<int64_t>(s);
}

std::string PnDurationText(int64_t s) {
  std::string out;
  const int64_t parts[] = {s / 86400, s / 3600 % 24, s / 60 % 60, s % 60};
  static constexpr const char* kUnits[] = {"天", "小时", "分", "秒"};
  // Parts that are zero are left out: 3605 seconds become "1小时5秒". Zero seconds give an empty
  // text.
  for (int i = 0; i < 4; ++i)
    if (parts[i] != 0) out += std::to_string(parts[i]) + kUnits[i];
  return out;
}

}  // namespace

void Tgk_StageCtrl::HandleRoleEventValues(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  Tgk_Role* role = OwnRole;
  switch (sub) {
    case 59: {
      const uint16_t v = r.U16();
      if (role != nullptr) role->ContestValue = v;
      return;
    }
    case 94: {
      const uint16_t a = r.U16(), b = r.U16();
      const uint8_t c = r.U8();
      if (role != nullptr) role->EventRecord = {a, b, c};
      return;
    }
    case 150: {
      const int32_t a = r.I32();
      const uint8_t b = r.U8();
      const int32_t c = r.I32();
      if (role != nullptr) role->EventTriple = {a, b, c};
      return;
    }
    case 192:
    case 204: {
      // 204 fills entry 0 of EventEntries, which 214 can't reach because it accepts only entries
      // 1..5.
      const uint16_t v = r.U16();
      if (role == nullptr) return;
      (sub == 192 ? role->EventValue2 : role->EventEntries[0].Value) = v;
      return;
    }
    case 206: {
      // Read as unsigned so that large values don't turn negative. v = 720 is 3672 seconds and
      // shows as "1小时1分12秒".
      const auto v = static_cast<uint32_t>(r.I32());
      PnNotice("剩余有效时间 " + PnDurationText(PnRemainingSeconds(v)));
      return;
    }
    default: {  // 214
      const uint8_t n = r.U8();
      for (uint8_t i = 0; i < n; ++i) {
        const uint8_t entry = r.U8();
        const int32_t value = r.I32();
        // The inner call reads the length first, then that many bytes follow. The text is taken
        // before the checks and before the role test, so the reader always stands at the next
        // entry.
        std::string text = r.Bytes(r.U16());
        if (entry < 1 || entry > 5) throw RangeError("type 169/214: entry outside 1..5");
        if (value < 0 || value > 0xFFFF) throw RangeError("type 169/214: value beyond 16 bits");
        // Entries are still read and checked without a role; only the storing is skipped.
        if (role == nullptr) continue;
        role->EventEntries[entry].Value = static_cast<uint16_t>(value);
        role->EventEntries[entry].Text = std::move(text);
      }
      return;
    }
  }
}

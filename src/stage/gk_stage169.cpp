// Type 169, the contests and timed events. The stage machine's entry keeps
// sub-codes 1 and 2 and hands every other payload here whole; byte 0 is the
// sub-code and each row of the table gets the rest. The tournaments (3..24)
// and the item gush (211) are handled here, the contest events in
// gk_stage169_events, gk_stage169_panels and gk_stage169_rewards, the event
// fights (with their headquarters objects 72, 73 and 75) in
// gk_stage169_fights. Sub-codes 0..2, 11 and those above 215 are ignored.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "chars/gk_role.h"
#include "features/orgs/race_windows.h"
#include "platform/errors.h"
#include "res/const_texts.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/color_markup.h"
#include "ui/form_closing.h"
#include "ui/gk_menuhandler.h"
#include "windows/gk_noteform.h"
#include "world/gk_scenectrl.h"
#include "world/overlays/wyl_gushitemmrg.h"

namespace {

using S = Tgk_StageCtrl;

// Each row gives a first and last sub-code, the handler and its name as text; the rows for 149 and
// 215 carry HandleEventFightMarks as a second handler. One handler may serve several rows: 5, 8
// and 14..19 all reach HandleRaceSchedule, which branches on the sub-code again. Widening a row is
// therefore not enough, the handler needs a branch for the new value too. Some numbers between the
// rows, such as 50, 61..69 and 155..169, have no row.
constexpr S::SubCodeRow kRows169[] = {
    {3, 4, &S::HandleRaceSignUp, "HandleRaceSignUp"},
    {5, 5, &S::HandleRaceSchedule, "HandleRaceSchedule"},
    {6, 6, &S::HandleRaceHistory, "HandleRaceHistory"},
    {7, 7, &S::HandlePrizeChoice, "HandlePrizeChoice"},
    {8, 8, &S::HandleRaceSchedule, "HandleRaceSchedule"},
    {9, 9, &S::HandleRaceHistory, "HandleRaceHistory"},
    {10, 10, &S::HandleFullStateRestored, "HandleFullStateRestored"},
    {12, 13, &S::HandleRaceSignUp, "HandleRaceSignUp"},
    {14, 19, &S::HandleRaceSchedule, "HandleRaceSchedule"},
    {20, 20, &S::HandleNpcRaceCounts, "HandleNpcRaceCounts"},
    {21, 22, &S::HandleTeamRoles, "HandleTeamRoles"},
    {23, 23, &S::HandleHeroTaken, "HandleHeroTaken"},
    {24, 24, &S::HandleTeamRoles, "HandleTeamRoles"},
    {25, 30, &S::HandleEventFightGrid, "HandleEventFightGrid"},
    {31, 31, &S::HandleEventFightStates, "HandleEventFightStates"},
    {32, 32, &S::HandleEventFightGrid, "HandleEventFightGrid"},
    {33, 36, &S::HandleSparring, "HandleSparring"},
    {37, 38, &S::HandleEventFightMarks, "HandleEventFightMarks"},
    {39, 39, &S::HandleEventClosed, "HandleEventClosed"},
    {40, 42, &S::HandleEventFightGrid, "HandleEventFightGrid"},
    {43, 43, &S::HandleEventFightStates, "HandleEventFightStates"},
    {44, 44, &S::HandleEventReward, "HandleEventReward"},
    {45, 45, &S::HandleEventFightStates, "HandleEventFightStates"},
    {46, 47, &S::HandleEventNpcs, "HandleEventNpcs"},
    {48, 49, &S::HandleEventFightMarks, "HandleEventFightMarks"},
    {51, 54, &S::HandleHolyBeasts, "HandleHolyBeasts"},
    {55, 55, &S::HandleEventFightStates, "HandleEventFightStates"},
    {56, 56, &S::HandleSmallEventCommand, "HandleSmallEventCommand"},
    {57, 57, &S::HandleEventFightStates, "HandleEventFightStates"},
    {58, 58, &S::HandleEventFightStates, "HandleEventFightStates"},
    {59, 59, &S::HandleRoleEventValues, "HandleRoleEventValues"},
    {60, 60, &S::HandleEventFightStates, "HandleEventFightStates"},
    {70, 70, &S::HandleEventFightStates, "HandleEventFightStates"},
    {71, 71, &S::HandleEventClosed, "HandleEventClosed"},
    {72, 73, &S::HandleEventHqObjects, "HandleEventHqObjects"},
    {75, 75, &S::HandleEventHqObjects, "HandleEventHqObjects"},
    {80, 80, &S::HandleEventClosed, "HandleEventClosed"},
    {81, 86, &S::HandleHorseRace, "HandleHorseRace"},
    {90, 93, &S::HandleRingAndSummons, "HandleRingAndSummons"},
    {94, 94, &S::HandleRoleEventValues, "HandleRoleEventValues"},
    {97, 97, &S::HandleSmallEventCommand, "HandleSmallEventCommand"},
    {98, 98, &S::HandleBoardPanel, "HandleBoardPanel"},
    {99, 104, &S::HandleEventNpcs, "HandleEventNpcs"},
    {109, 109, &S::HandleEventNpcs, "HandleEventNpcs"},
    {110, 111, &S::HandleBoardPanel, "HandleBoardPanel"},
    {112, 113, &S::HandleEventNpcs, "HandleEventNpcs"},
    {114, 115, &S::HandleSmallEventCommand, "HandleSmallEventCommand"},
    {116, 117, &S::HandleBoardPanel, "HandleBoardPanel"},
    {118, 119, &S::HandleEventFightStates, "HandleEventFightStates"},
    {120, 120, &S::HandleSmallEventCommand, "HandleSmallEventCommand"},
    {121, 129, &S::HandleBoardPanel, "HandleBoardPanel"},
    {130, 132, &S::HandleEventFightMarks, "HandleEventFightMarks"},
    {133, 138, &S::HandleBossAnnouncement, "HandleBossAnnouncement"},
    {140, 148, &S::HandleBossAnnouncement, "HandleBossAnnouncement"},
    {149, 149, &S::HandleOrgRanking, "HandleOrgRanking", &S::HandleEventFightMarks},
    {150, 150, &S::HandleRoleEventValues, "HandleRoleEventValues"},
    {151, 151, &S::HandleEventCommand, "HandleEventCommand"},
    {152, 152, &S::HandleEventFightMarks, "HandleEventFightMarks"},
    {153, 154, &S::HandleSmallEventCommand, "HandleSmallEventCommand"},
    {170, 172, &S::HandleKingTeams, "HandleKingTeams"},
    {173, 174, &S::HandleEventNpcs, "HandleEventNpcs"},
    {175, 176, &S::HandleKingTeams, "HandleKingTeams"},
    {177, 179, &S::HandleStorageBox, "HandleStorageBox"},
    {180, 180, &S::HandleBoardPanel, "HandleBoardPanel"},
    {181, 182, &S::HandleBossAnnouncement, "HandleBossAnnouncement"},
    {183, 183, &S::HandleEventNpcs, "HandleEventNpcs"},
    {184, 184, &S::HandleSmallEventCommand, "HandleSmallEventCommand"},
    {185, 185, &S::HandleEventNpcs, "HandleEventNpcs"},
    {186, 186, &S::HandleSmallEventCommand, "HandleSmallEventCommand"},
    {187, 188, &S::HandleEventNpcs, "HandleEventNpcs"},
    {189, 190, &S::HandleEventFightMarks, "HandleEventFightMarks"},
    {191, 191, &S::HandleEventFightStates, "HandleEventFightStates"},
    {192, 192, &S::HandleRoleEventValues, "HandleRoleEventValues"},
    {193, 195, &S::HandleSmallEventCommand, "HandleSmallEventCommand"},
    {196, 197, &S::HandleEventFightStates, "HandleEventFightStates"},
    {198, 198, &S::HandleEventNpcs, "HandleEventNpcs"},
    {200, 202, &S::HandleEventFightMarks, "HandleEventFightMarks"},
    {203, 203, &S::HandleEventNpcs, "HandleEventNpcs"},
    {204, 204, &S::HandleRoleEventValues, "HandleRoleEventValues"},
    {205, 205, &S::HandleEventNpcs, "HandleEventNpcs"},
    {206, 206, &S::HandleRoleEventValues, "HandleRoleEventValues"},
    {207, 207, &S::HandleEventFightMarks, "HandleEventFightMarks"},
    {208, 210, &S::HandleSmallEventCommand, "HandleSmallEventCommand"},
    {211, 211, &S::HandleItemGush, "HandleItemGush"},
    {212, 212, &S::HandleSmallEventCommand, "HandleSmallEventCommand"},
    {213, 213, &S::HandleEventNpcs, "HandleEventNpcs"},
    {214, 214, &S::HandleRoleEventValues, "HandleRoleEventValues"},
    {215, 215, &S::HandleOrgRanking, "HandleOrgRanking", &S::HandleEventFightMarks},
};
// Evaluated at compile time, so a new row put in the wrong place stops the build instead of
// misrouting messages at run time.
static_assert(S::RowsInOrder(kRows169));

// Without a message log the notice is dropped, so the handlers below can call this without testing
// for one.
void Notice169(const std::string& text, int kind = 0) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

// The notice of a result byte, nothing for a value outside the texts.
void ResultNotice169(uint8_t result, std::initializer_list<const char*> texts, uint8_t first) {
  // first is the result byte that selects the first text. With first 1 and three texts, results
  // 1..3 pick indexes 0..2, while 0 and 4 return silently. Adding or removing a text moves the
  // accepted range with it.
  if (result < first || static_cast<size_t>(result - first) >= texts.size()) return;
  Notice169(texts.begin()[result - first]);
}

// HandleTeamRoles uses a record's position as its index into the scene's TeamRoleTable, so this
// cap also bounds that index.
constexpr size_t kTeamSlots = 10;
// Shared by the sign-up, schedule and history answers, which report this case under different
// result values.
constexpr const char* kNoRace = "目前未办比赛或报名结束";

struct TeamRecord {
  int32_t Id;
  uint8_t Role;
};

// Records of 5 bytes (id, role), at most ten; a negative id or a short
// record ends the message before anything is stored.
std::vector<TeamRecord> ReadTeamRecords(MessageReader& r) {
  std::vector<TeamRecord> out;
  // Stops after ten records even when bytes remain; an eleventh record is left unread and does not
  // count as an error.
  while (!r.AtEnd() && out.size() < kTeamSlots) {
    // The reader moves on with each call, so the id has to be taken before the role byte that
    // follows it.
    const int32_t id = r.Id();
    out.push_back({id, r.U8()});
  }
  return out;
}

}  // namespace

// The span only points at the table; that is sound because kRows169 lives as long as the program.
std::span<const S::SubCodeRow> Tgk_StageCtrl::ContestSubCodes() { return kRows169; }

void Tgk_StageCtrl::HandleContestEvent(const std::string& payload) { RunSubCodeTable(169, payload); }

// Sub-codes 3 and 4 carry one byte ahead of the result, 12 and 13 start with the result itself.
// Each text list follows the order of the result values, so the texts cannot be rearranged.
void Tgk_StageCtrl::HandleRaceSignUp(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  switch (sub) {
    case 3:
      r.Skip(1);
      // The only list here that counts from 0: result 2 reports success and 5 or more shows
      // nothing.
      ResultNotice169(r.U8(), {"您的实战不满足要求, 报名失败", kNoRace, "报名成功", "参赛名额已满", "已经报名过"}, 0);
      return;
    case 4:
      r.Skip(1);
      // Counts from 1, so result 0 stays silent and 2 confirms the cancellation.
      ResultNotice169(r.U8(), {kNoRace, "取消报名成功", "你未参加比赛"}, 1);
      return;
    case 12:
      ResultNotice169(r.U8(),
                   {"非报名时间", "报名成功", "报名额满", "有队友已报过名", "资格不符小队非五人", "小队名字已有人使用"}, 1);
      return;
    case 13:
      ResultNotice169(r.U8(), {"非报名时间", "删除成功", "找不到", "人数不对"}, 1);
      return;
    default:
      return;
  }
}

// Three answer layouts meet here. Sub-codes 5 and 8 have a header that is taken off before the
// rest goes to a window; 14..19 pass the body on whole.
void Tgk_StageCtrl::HandleRaceSchedule(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  if (sub == 5) {
    r.Skip(1);
    const uint8_t result = r.U8();
    const std::string data = r.Rest();
    // Tested before the window, so the player gets this notice even when the window was never
    // opened.
    if (result == 0) {
      Notice169(kNoRace);
      return;
    }
    // Answers for a window never opened are dropped.
    if (WugonRaceWindow == nullptr) return;
    // The result picks the view that receives the remaining bytes; a value above 4 changes
    // nothing.
    if (result == 1) WugonRaceWindow->ShowOwnSchedule(data);
    if (result == 2) WugonRaceWindow->ShowPlayerSchedule(data);
    if (result == 3) WugonRaceWindow->ShowTopEight(data);
    if (result == 4) WugonRaceWindow->ShowResults(data);
    return;
  }
  if (sub == 8) {
    // Here the result follows a two-byte faction id, where sub-code 5 has a single skipped byte.
    const uint16_t faction = r.U16();
    const uint8_t result = r.U8();
    const std::string data = r.Rest();
    if (result == 0) {
      Notice169("未有比赛或查无此人");
      return;
    }
    // An answer for another faction than the one the window holds is dropped, so a late reply
    // cannot overwrite the schedule on display. The notice for result 0 above is shown whatever
    // the faction.
    if (FactionRaceWindow == nullptr || FactionRaceWindow->FactionId != faction) return;
    if (result == 1) FactionRaceWindow->ShowOwnSchedule(data);
    if (result == 2) FactionRaceWindow->ShowPlayerSchedule(data);
    if (result == 3) FactionRaceWindow->ShowResults(data);
    return;
  }
  // 14..19: the NPC-team tournament's answers, by sub-code.
  if (NpcRaceWindow == nullptr) return;
  switch (sub) {
    case 14: NpcRaceWindow->ShowOwnSchedule(body); return;
    case 15: NpcRaceWindow->ShowOtherSchedule(body); return;
    case 16: NpcRaceWindow->ShowTopEight(body); return;
    case 17: NpcRaceWindow->ShowResults(body); return;
    case 18: NpcRaceWindow->ShowMembers(body); return;
    case 19: NpcRaceWindow->ShowTeam(body); return;
    default: return;
  }
}

void Tgk_StageCtrl::HandleRaceHistory(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  // Only sub-code 9 starts with a faction id. Reading it for 6 as well would take the held count
  // as the faction and shift every later field.
  const uint16_t faction = sub == 9 ? r.U16() : 0;
  const uint16_t held = r.U16();
  const uint16_t edition = r.U16();
  // Has to come before the comparison below: with held 0 and edition 1 that test would also match
  // and show the other notice.
  if (held == 0) {
    Notice169(kNoRace);
    return;
  }
  // With 3 editions held, asking for the 5th ends here, while asking for the 3rd goes on to the
  // names.
  if (held < edition) {
    Notice169("欲查询届数尚未举办");
    return;
  }
  const std::string names = r.Rest();
  if (sub == 6) {
    // Unlike the schedule answers, a history answer does not need its window to be open already.
    EnsureHeldForm(WugonHistoryWindow)->ShowEdition(held, edition, names);
    return;
  }
  EnsureHeldForm(FactionHistoryWindow)->ShowEdition(faction, held, edition, names);
}

// Statuses 9 and 10 are refusals that end the message; any other status goes on to the prize list.
void Tgk_StageCtrl::HandlePrizeChoice(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t grade = r.U8();
  const uint8_t status = r.U8();
  if (status == 9) {
    Notice169("选择奖品之时限已过");
    return;
  }
  if (status == 10) {
    Notice169("你不是前三名");
    return;
  }
  std::vector<uint16_t> ids;
  while (!r.AtEnd()) {
    // Tested before the read, so exactly MaxPrizes ids pass and one more raises the error. The
    // window is opened only after this loop, so a refused message leaves it untouched.
    if (ids.size() == Tgk_PrizeForm::MaxPrizes) throw RangeError("type 169/7: a ninth prize");
    ids.push_back(r.U16());
  }
  Tgk_PrizeForm* window = OpenPrizeWindow();
  window->ClearImages();
  window->FillPrizes(grade, ids);
  window->Visible = 1;
  if (GameMenuHandler != nullptr) GameMenuHandler->SetFocus(window);
}

// The message has no fields to read; its arrival alone triggers the restore.
void Tgk_StageCtrl::HandleFullStateRestored(uint8_t, const std::string&) {
  if (OwnRole != nullptr) OwnRole->RestoreAll();
}

// Passed on whole, and dropped when the window does not exist.
void Tgk_StageCtrl::HandleNpcRaceCounts(uint8_t, const std::string& body) {
  if (NpcRaceWindow != nullptr) NpcRaceWindow->ShowEditions(body);
}

// Sub-codes 21 and 24 fill the table by record position, 22 changes roles by id, and only 21 can
// open the choice window.
void Tgk_StageCtrl::HandleTeamRoles(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  // Sub-code 24 has one byte before the records; left in place, it would put every id and role one
  // byte off.
  if (sub == 24) r.Skip(1);
  // Read before the scene is tested, so a malformed message is caught even without a scene.
  const std::vector<TeamRecord> records = ReadTeamRecords(r);
  if (GameScene == nullptr) return;
  auto& slots = GameScene->TeamRoleTable;
  if (sub == 22) {
    // A record whose id stands in no slot is skipped.
    for (const TeamRecord& rec : records)
      for (auto& slot : slots)
        if (slot.Id == rec.Id) {
          slot.Role = rec.Role;
          // Only the first slot with a matching id takes the role.
          break;
        }
    return;
  }
  // Empties the slots beyond the last record. Sub-code 21 does not clear, so slots past its
  // records keep what they held.
  if (sub == 24) slots = {};
  int named = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    slots[i] = {records[i].Id, records[i].Role};
    // A record with id 0 still takes its slot but does not count as a named member.
    if (records[i].Id != 0) ++named;
  }
  // With the choice window already there, sub-code 21 still updates the table but does not run
  // ShowChoice again.
  if (sub != 21 || RoleChoiceWindow != nullptr) return;
  Tdov_SelectNpcRole* window = EnsureHeldForm(RoleChoiceWindow);
  // Set before ShowChoice runs. Records with ids 7, 0 and 0 give named 1 and so Solo; two nonzero
  // ids do not.
  window->Solo = named == 1;
  window->ShowChoice();
}

void Tgk_StageCtrl::HandleHeroTaken(uint8_t, const std::string& body) {
  MessageReader r(body);
  const uint8_t hero = r.U8();
  // Heroes count from 1 and the table from 0, so hero 1 is entry 0 and a 0 must be stopped before
  // the subtraction below. The limit follows the table's size, but the 36 in the error text is
  // fixed.
  if (hero < 1 || hero > HeroTableNames.size()) throw RangeError("type 169/23: a hero outside 1..36");
  Notice169("选择 " + PlainPlayerText(HeroTableNames[hero - 1]) + "失败,已有人使用", 2);
}

// The three sub-codes share only this entry; each target gets the body whole and does its own
// parsing.
void Tgk_StageCtrl::HandleStorageBox(uint8_t sub, const std::string& body) {
  if (sub == 177) ShowStorageList(body);
  if (sub == 178) HandleItemsWithdrawn(body);
  if (sub == 179) HandleItemsStored(body);
}

void Tgk_StageCtrl::HandleItemGush(uint8_t, const std::string& body) {
  // A shower of items bursts out of one point of the map.
  if (GushItems == nullptr) GushItems = new TWyl_GushItemMrg();
  // The object made for the first burst is used again by later ones for as long as the pointer
  // stays set.
  GushItems->Start(body);
}

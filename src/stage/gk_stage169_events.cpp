// Type 169, the player-to-player contest questions (sparring, rings,
// summons, closed events), the horse race and the event NPCs of the map:
// gates, guards, statues, treasure NPCs, event talks and switches.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>

#include "chars/gk_hunter.h"
#include "chars/gk_huntermanager.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "chars/gk_npc.h"
#include "chars/gk_npcmanager.h"
#include "chars/gk_player.h"
#include "chars/gk_role.h"
#include "chars/role/role_place_lists.h"
#include "features/orgs/gk_groupmanager.h"
#include "features/orgs/org_windows.h"
#include "platform/errors.h"
#include "requests/gk_msgsender.h"
#include "res/const_texts.h"
#include "res/filelog.h"
#include "res/frame_now.h"
#include "res/table_file.h"
#include "stage/gk_stagectrl.h"
#include "stage/message_reader.h"
#include "ui/byte_packers.h"
#include "ui/gk_cursor.h"
#include "ui/gk_okcancelform.h"
#include "ui/mir_form.h"
#include "ui/mir_okcancelform.h"
#include "windows/gk_commandform.h"
#include "windows/gk_controlform.h"
#include "windows/gk_noteform.h"
#include "windows/mir_drillwugon.h"
#include "world/gk_scenectrl.h"

namespace {

using S = Tgk_StageCtrl;

constexpr int32_t kChallengeSeconds = 60;
// HandleSparring sets the Cancel button to this left edge each time it asks, because the countdown
// box is shared and its layout can't be assumed.
constexpr int32_t kChallengeCancelLeft = 100;
// Rider ids above this are NPC horses.
constexpr int32_t kLastPlayerId = 99999999;
// Every NPC horse in a race slot is stored under one of these two ids, chosen by the slot number:
// slots 1, 3, 5 and 7 take the odd one, slots 2, 4 and 6 the even one. Several slots therefore
// share an id, so a RiderId alone does not identify an NPC horse.
constexpr int32_t kOddHorse = 100020708;
constexpr int32_t kEvenHorse = 100020709;
// Taken from Attr88 once for each race start message, and only if that much is there: 300 becomes
// 0, while 299 stays 299.
constexpr int32_t kRaceCost = 300;

void EvNotice(const std::string& text, int kind = 0) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, kind);
}

// An id that is not on the roster gives an empty string, so callers can build their notice without
// a test; the text then starts without a name.
std::string EvRosterName(int32_t id) {
  const Tgk_Player* p = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  return p != nullptr ? p->GetName() : std::string();
}

Tgk_Man* EvOwnMan() { return MapCharacters != nullptr ? &MapCharacters->OwnCharacter() : nullptr; }
int32_t EvOwnId() { return OwnRole != nullptr ? OwnRole->Id : 0; }
// Falls back to 0 without a scene. This is the scene's map number, used by the sparring code; the
// NPC handlers use the own character's map number from EvOwnMap instead.
int32_t EvSceneMap() { return GameScene != nullptr ? GameScene->MapNumber : 0; }
int32_t EvOwnMap() { return MapCharacters != nullptr ? MapCharacters->OwnCharacter().MapNumber : 0; }
bool EvOwnIsMerchant() {
  const Tgk_Man* own = EvOwnMan();
  return own != nullptr && Tgk_SceneCtrl::IsMerchantFigure(own->GetFigure());
}

// n counts from 1, as EvFirstNpcOfKind shows. The result can be null, so callers test it or pass
// it to EvShowNpc, which ignores null.
Tgk_NPC* EvNthNpcOfKind(int32_t kind, int32_t n) {
  return NpcList != nullptr ? NpcList->At(NpcList->IndexOfNthKind(kind, n)) : nullptr;
}
Tgk_NPC* EvFirstNpcOfKind(int32_t kind) { return EvNthNpcOfKind(kind, 1); }

void EvShowNpc(Tgk_NPC* npc, bool shown) {
  if (npc != nullptr) npc->SetShown(shown ? 1 : 0);
}

// Puts an NPC at (x, y), where it is also drawn.
void EvPlaceNpc(Tgk_NPC& npc, int32_t x, int32_t y) {
  // Current, target, start and home position all get the same value, so nothing of the old place
  // is left behind after the move.
  npc.X = npc.TargetX = npc.StartX = npc.HomeX = x;
  npc.Y = npc.TargetY = npc.StartY = npc.HomeY = y;
}

// "yyyy/m/d , hh:mm:ss" of a day count since 1899-12-30; a value that is no
// date ends the handling of the message.
std::string EvFormatDayCount(double value) {
  // The finite test comes first because the casts below are undefined for NaN or infinity. Day
  // 2958465 is 9999-12-31, so the upper limit is the first day of year 10000.
  if (!std::isfinite(value) || value < 0 || value >= 2958466.0) throw RangeError("type 169: not a date");
  const auto days = static_cast<int64_t>(value);
  // The fraction of the day becomes milliseconds, rounded to the nearest: 0.5 gives 43200000,
  // which is 12:00:00. A fraction just below 1 can round up to a full 86400000, which the carry
  // below turns into midnight of the next day.
  int64_t ms = std::llround((value - static_cast<double>(days)) * 86400000.0);
  // 25569 is the day count of 1970-01-01 and 719468 moves the origin to 0000-03-01. Years that
  // begin in March have the leap day last, which keeps the month arithmetic regular. As value is
  // not negative, z is at least 693899 and the plain divisions below need no care for negative
  // numbers.
  int64_t z = days - 25569 + 719468;  // days from 0000-03-01
  if (ms >= 86400000) {
    ms -= 86400000;
    ++z;
  }
  // An era is 400 years, or 146097 days. For day count 25569, z is 719468, which gives era 4, doe
  // 135080, yoe 369 and doy 306; then mp is 10, d is 1 and m is 1.
  const int64_t era = z / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the March-based year before, so they add one. In the example
  // above this is 369 + 1600 + 1 = 1970.
  const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  const int64_t secs = ms / 1000;
  char buf[96];
  // Year, month and day are printed without padding, the time with two digits each: day count
  // 25569.5 reads "1970/1/1 , 12:00:00".
  std::snprintf(buf, sizeof buf, "%lld/%lld/%lld , %02lld:%02lld:%02lld", static_cast<long long>(y),
                static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(secs / 3600),
                static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60));
  return buf;
}

}  // namespace

// ---- sparring, rings, summons ----------------------------------------------

void Tgk_StageCtrl::HandleSparring(uint8_t sub, const std::string& body) {
  // Sub-codes 33 and 35 are invitations, which open the countdown box and leave through
  // OnSparringAnswer. The other sub-codes report how the other side answered an own challenge.
  // Both forms begin with the id of the other player.
  MessageReader r(body);
  const int32_t id = r.Id();
  const std::string name = EvRosterName(id);
  if (sub == 33 || sub == 35) {
    std::string text = name;
    if (sub == 33) {
      text += "邀请你单人切磋";
      if (EvSceneMap() == 2807) text += "，需扣除一张生死帖";
      // SparringKind remembers which invitation is being asked about. The box hands back only the
      // inviter's id, so OnSparringAnswer reads this field to choose between commands 21 and 24.
      if (CommandBar != nullptr) CommandBar->SparringKind = 0;
    } else {
      const Tgk_Man* own = EvOwnMan();
      if (own != nullptr && own->Group != nullptr) {
        const Tgk_Group* group = GroupTable != nullptr ? GroupTable->OwnGroup : nullptr;
        // The team wording needs an own group with at least one member in GroupTable; a missing or
        // empty group falls back to the single wording.
        text += group == nullptr || group->Members.empty() ? "邀请你单人切磋" : "邀请你团体切磋";
      }
      if (CommandBar != nullptr) CommandBar->SparringKind = 1;
    }
    // With a merchant figure the question is never shown and no reply is sent from here.
    // SparringKind has already been set by then.
    if (EvOwnIsMerchant()) return;
    TMir_OKCancelForm* box = SharedCountdownConfirmBox;
    if (box != nullptr) {
      box->CancelButton->SetLeft(kChallengeCancelLeft);
      box->OkButton->SetVisible(true);
      box->ShowCountdown = 1;
      // The id goes along as the tag and comes back as the inviter argument of OnSparringAnswer.
      box->AskWithCountdown(id, text, OnSparringAnswer, kChallengeSeconds, this);
      box->Visible = 1;
    }
    if (OptionListForm != nullptr && OptionListForm->Showing) OptionListForm->CloseList();
    return;
  }
  // 34 and 36: the answer to the own challenge.
  const uint8_t code = r.U8();
  // Indexed by code - 1, so code 1 is the first text and code 7 the seventh. The two null entries
  // belong to codes 5 and 6, which have notices of their own without the name; those branches must
  // stay ahead of the table, since a null pointer can't be appended to a string.
  static constexpr const char* kAnswers[] = {"不同意切磋", "不在线上", "切磋叫战开关关闭", "取消切磋", nullptr,
                                             nullptr,      "没有生死帖，不能进行生死擂台", "取消比武", "不同意比武"};
  if (code == 5) {
    EvNotice("对方状态忙碌中,稍后再试");
  } else if (code == 6) {
    EvNotice("开战");
  } else if (code >= 1 && code <= 9) {
    EvNotice(name + kAnswers[code - 1]);
  }
  // This runs for whatever code arrived, even one that shows no notice. The flag is cleared before
  // the button is pressed, so code reached through the press already finds it at 0.
  if (AwaitingSparringReply) {
    // The waiting box is pressed as the player would (its answer sends the
    // withdrawal of its tag).
    AwaitingSparringReply = 0;
    if (SharedCountdownConfirmBox != nullptr && SharedCountdownConfirmBox->Visible)
      SharedCountdownConfirmBox->CancelButton->MouseDown(0, 0, 0);
  }
}

// Called by the countdown box with the player's choice and the inviter's id. A yes can still be
// turned into a no by the two tests below, but a no is never turned into a yes.
void Tgk_StageCtrl::OnSparringAnswer(void*, bool ok, int32_t inviter) {
  bool accept = ok;
  if (inviter == EvOwnId() && EvOwnIsMerchant()) accept = false;
  if (InIdRanges(role_lists::kNoSparringMaps, static_cast<uint32_t>(EvSceneMap()))) accept = false;
  std::string data = IntToBytes4(inviter);
  // The answer byte after the id is 1 for yes and 2 for no. A refusal is sent as well, so the
  // inviter's side gets a reply either way.
  data += static_cast<char>(accept ? 1 : 2);
  const uint8_t kind = CommandBar != nullptr ? CommandBar->SparringKind : 0;
  // Without a command bar the kind counts as 0. A kind above 1 has no command here and sends
  // nothing.
  if (GameSender == nullptr || kind > 1) return;
  GameSender->SendContestCommand(kind == 0 ? 21 : 24, data);
}

void Tgk_StageCtrl::HandleEventClosed(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  // The date is formatted before the first notice, so a value that is no date throws while nothing
  // has been shown yet.
  const std::string when = EvFormatDayCount(r.Double());
  EvNotice("启动与加入时间不对");
  // Sub-code 80 puts the line about resting horses in front; the other sub-codes show just the
  // next opening time.
  EvNotice(std::string(sub == 80 ? "马匹正在休息中.." : "") + "下次开启时间为: " + when);
}

void Tgk_StageCtrl::HandleRingAndSummons(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  const int32_t id = r.Id();
  const Tgk_Player* player = PlayerRoster != nullptr ? PlayerRoster->GetById(id) : nullptr;
  // The two questions, 90 and 92, are asked even if the player is not on the roster, with an empty
  // name between the brackets. The two answer cases drop the message instead.
  const std::string name = player != nullptr ? player->GetName() : std::string();
  switch (sub) {
    case 90: {
      const uint16_t ring = r.U16();
      // The ring number is put into the cursor before the question opens, because the box carries
      // only the asker's id as its tag.
      if (GameCursor != nullptr) GameCursor->PendingRingItem = ring;
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(id, "『" + name + "』" + "询问你是否愿意接受他的对戒", Tgk_Role::OnRingAnswer,
                                     OwnRole);
      return;
    }
    case 91: {
      const uint8_t answer = r.U8();
      if (player == nullptr) return;
      if (answer == 1) EvNotice("『" + name + "』" + "同意收下你的对戒", 2);
      if (answer == 2) EvNotice("『" + name + "』" + "拒绝收下你的对戒", 2);
      return;
    }
    case 92: {
      const Tgk_Man* own = EvOwnMan();
      // An open drill or organisation talk window, an own group, or bit 8 of the state flags
      // counts as busy. The summons is then answered at once with 3, the value for which the
      // default case below shows the busy notice, and the player is not asked.
      const bool busy = DrillWugonForm != nullptr || OrgTalkWindow != nullptr ||
                        (own != nullptr && (own->Group != nullptr || (own->StateFlags & 8) != 0));
      if (busy) {
        std::string data = IntToBytes4(id);
        data += static_cast<char>(3);
        if (GameSender != nullptr) GameSender->SendContestCommand(54, data);
        return;
      }
      if (SharedConfirmBox != nullptr)
        SharedConfirmBox->AskWithTag(id, "是否愿意接受『" + name + "』" + "的召唤", Tgk_Role::OnSummonAnswer, OwnRole);
      return;
    }
    default: {
      const uint8_t answer = r.U8();
      if (player == nullptr) return;
      if (answer == 2) EvNotice("『" + name + "』" + "不同意被召唤", 2);
      if (answer == 3) EvNotice("『" + name + "』" + "忙碌中...", 2);
      // This answer concerns the place, so the notice leaves out the name; like the others it
      // still needs the player to be on the roster.
      if (answer == 4) EvNotice("场景位置不对");
      return;
    }
  }
}

// ---- the horse race ----------------------------------------------------------

void Tgk_StageCtrl::HandleHorseRace(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  Tgk_Role* role = OwnRole;
  switch (sub) {
    case 81: {
      // The message holds seven records of id, speed and rank for slots 1 to 7; entry 0 of
      // RaceSlots is not touched. All three values are read before anything is skipped, so the
      // reader stays in step with the records.
      for (size_t k = 1; k <= 7; ++k) {
        const int32_t id = r.Id();
        const uint8_t speed = r.U8();
        const uint8_t rankByte = r.U8();
        // The rank is 1-based on the wire.
        if (rankByte == 0) throw RangeError("type 169/81: rank 0");
        // Rank 1 on the wire is stored as 0. The zero test above keeps the subtraction from
        // wrapping to 255; slots filled before such a throw stay filled.
        const auto rank = static_cast<uint8_t>(rankByte - 1);
        if (role == nullptr) continue;
        if (id > kLastPlayerId) {
          role->RaceSlots[k] = {k % 2 == 1 ? kOddHorse : kEvenHorse, speed, rank};
        } else if (Tgk_Man* rider = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr) {
          role->RaceSlots[k] = {id, speed, rank};
          // The move clock is settled before the new speed is set, the same order as in sub-code
          // 84.
          rider->SettleMoveClock();
          rider->SetSpeed(speed);
        }
        role->InRace = 1;
        role->RaceOver = 0;
      }
      // The cost stands outside the loop, so it is taken once per message and not once per slot.
      if (role != nullptr && role->Attr88 >= kRaceCost) role->Attr88 -= kRaceCost;
      return;
    }
    case 82:
      if (role != nullptr) role->SprintReady = r.U8();
      return;
    case 83: {
      const uint8_t v = r.U8();
      if (role == nullptr) return;
      role->RaceValue = v;
      // Marks the own role as racing and sets both race flags, while a sprint left over from
      // before is dropped in the next line.
      role->InRace = role->RaceFlag1 = role->RaceFlag2 = 1;
      role->Sprinting = 0;
      return;
    }
    case 84: {
      const int32_t id = r.Id();
      const uint8_t speed = r.U8();
      if (id > kLastPlayerId || MapCharacters == nullptr) return;
      Tgk_Man* rider = MapCharacters->GetById(id);
      if (rider == nullptr) return;
      // A rider in no race slot is compared with its walking speed now.
      int32_t old = rider->GetSpeed();
      // A slot's speed is the one given by sub-code 81; this case does not write the new speed
      // back. With a slot speed of 10, a message with 14 is a sprint, a following 12 is still a
      // sprint, and 10 or less is the return to normal speed.
      if (role != nullptr)
        for (size_t k = 1; k <= 7; ++k)
          if (role->RaceSlots[k].RiderId == id) {
            old = role->RaceSlots[k].Speed;
            break;
          }
      if (id == EvOwnId() && role != nullptr) {
        const std::string own = rider->GetName();
        if (speed > old) {
          role->Sprinting = 1;
          // The sprint is now in use, so it is no longer on offer. Falling back to normal speed
          // leaves SprintReady alone; sub-code 82 sets it again.
          role->SprintReady = 0;
          EvNotice(own + "加速冲刺");
        } else {
          role->Sprinting = 0;
          EvNotice(own + "恢复一般速度");
        }
      }
      // Applied to whichever rider was named; the block above, with its flags and notices,
      // concerns the own character alone.
      rider->SettleMoveClock();
      rider->SetSpeed(speed);
      return;
    }
    case 85: {
      std::string text = "赛马目前领先名次:";
      for (int k = 1; k <= 3; ++k) {
        // The ids of the three leading places can be negative here, which leaves the place blank
        // after its number. An id above the player range takes the table name of the place, entry
        // k - 1, and others take the roster name.
        const int32_t id = r.I32();
        text += " " + std::to_string(k) + ".";
        if (id > kLastPlayerId || id < 0) {
          if (id > kLastPlayerId) text += HeroTableNames[static_cast<size_t>(k - 1)];
        } else {
          text += EvRosterName(id);
        }
      }
      EvNotice(text);
      const uint8_t rank = r.U8();
      // The own rank is 1-based, so rank 1 uses the first numeral. A value outside 1 to 7 shows no
      // second notice.
      if (rank >= 1 && rank <= 7) EvNotice("您目前排名第" + std::string(ChineseNumerals[rank - 1]), 2);
      return;
    }
    default: {  // 86
      const int32_t id = r.Id();
      const uint16_t sx = r.U16(), sy = r.U16(), tx = r.U16(), ty = r.U16();
      // NPC horses and the own character are not moved by this message; for other riders the walk
      // runs from (sx, sy) to (tx, ty).
      if (id > kLastPlayerId || id == EvOwnId() || MapCharacters == nullptr) return;
      if (Tgk_Man* rider = MapCharacters->GetById(id)) rider->WalkFromTo(sx, sy, tx, ty);
      return;
    }
  }
}

// ---- event NPCs, talks and switches -------------------------------------------

namespace {

// The gates (kind 60007) of the four towns: the gate that shows while the
// counter is off, and the one that shows for the counter mode k.
struct EvGatePair {
  int32_t Map;
  int32_t OpenX, OpenY;      // shown at k 0
  int32_t ClosedX, ClosedY;  // hidden at k 0
  uint8_t Mode;              // the mode that swaps them
};
// Each town has two gates at fixed places. In the first row, map 1300 shows the gate at (140, 460)
// while the counter is off, and the one at (320, 400) instead in mode 2.
constexpr EvGatePair EvkGates[] = {
    {1300, 140, 460, 320, 400, 2},
    {2800, 420, 1400, 540, 1420, 3},
    {3300, 920, 520, 1000, 480, 1},
    {8100, 780, 460, 920, 400, 4},
};
constexpr int32_t EvkGateKind = 60007;

// All gates have the same kind, so a gate is recognised by its exact coordinates. With mode 0 on
// map 2800 the gate at (420, 1400) is shown and the one at (540, 1420) hidden; mode 3 does the
// reverse. Gates at other coordinates are left as they are.
void EvSetGates(int32_t map, uint8_t mode) {
  if (NpcList == nullptr) return;
  for (int32_t i = 0; i < NpcList->Count; ++i) {
    Tgk_NPC* npc = NpcList->At(i);
    if (npc == nullptr || npc->NpcId != EvkGateKind) continue;
    for (const EvGatePair& g : EvkGates) {
      // At k 0 each town shows its own gates; a mode swaps the gates of the
      // town it names wherever the own character stands among the towns.
      if (mode == 0 ? g.Map != map : g.Mode != mode) continue;
      if (npc->X == g.OpenX && npc->Y == g.OpenY) npc->SetShown(mode == 0 ? 1 : 0);
      if (npc->X == g.ClosedX && npc->Y == g.ClosedY) npc->SetShown(mode == 0 ? 0 : 1);
    }
  }
}

// A switch byte: 1 sets, 2 clears, others leave it.
void EvApplySwitch(uint8_t& sw, uint8_t v, bool clears = true) {
  // Passing false for clears makes a switch that can be turned on but not off again through this
  // function.
  if (v == 1) sw = 1;
  if (v == 2 && clears) sw = 0;
}

struct EvSwitchRow {
  uint8_t Sub;
  uint8_t Index;  // NpcSwitch index
  int32_t Map;
  int32_t Kind;
};
// Each row ties a sub-code to a switch of the command bar and to the NPC that follows it. Sub-code
// 183, for example, changes NpcSwitch[1] and, while the own character is on map 66, shows or hides
// the first NPC of kind 60913.
constexpr EvSwitchRow EvkSwitchRows[] = {{183, 1, 66, 60913},   {185, 2, 1300, 60916}, {198, 3, 3300, 60935},
                                     {203, 4, 2800, 60967}, {205, 5, 1300, 60983}, {213, 6, 2801, 38414}};

}  // namespace

// The table is read on first use and then returned from memory. The flag is set before the
// attempt, so a failed read is logged once and not tried again with each treasure message.
const std::vector<TreasurePosition>& Tgk_StageCtrl::LoadTreasurePositions() {
  if (TreasurePositionsRead) return TreasurePositions;
  TreasurePositionsRead = true;
  const std::string shown = table_file::DisplayName(kTreasurePositionsFile);
  std::string error;
  try {
    const auto bytes = table_file::Read(kTreasurePositionsFile);
    // The positions are the server's: without a file of ours none is known,
    // and that is no fault.
    if (bytes) ReadTreasurePositions(bytes->data(), bytes->size(), shown, TreasurePositions, error);
  } catch (const std::exception& e) {
    // An exception while reading becomes a log line, so the message that needed the table can
    // still be handled with what is there.
    error = e.what();
  }
  if (!error.empty() && ErrorLog != nullptr) ErrorLog->WriteError("treasure positions " + error);
  return TreasurePositions;
}

void Tgk_StageCtrl::HandleEventNpcs(uint8_t sub, const std::string& body) {
  MessageReader r(body);
  const int32_t map = EvOwnMap();
  switch (sub) {
    case 46: {
      const uint8_t base = r.U8();
      const uint8_t selector = r.U8();
      if (OrgTalkWindow) return;
      // The selector picks a step that is added to the base to give the talk kind: base 40 with
      // selector 3 gives 40 + 19 = 59.
      static constexpr int kSteps[] = {15, 17, 19, 21, 23, 26, 28, 33, 35, 37};
      if (selector < 1 || selector > 10) return;
      // Summed as int so that an overflow is seen instead of wrapping: base 230 with selector 10
      // gives 267, which is rejected below before the cast to a byte.
      const int kind = base + kSteps[selector - 1];
      if (kind > 255) throw RangeError("type 169/46: talk kind above 255");
      if (!TMir_NpcTalk::IsStory(static_cast<uint8_t>(kind))) return;
      OpenNpcTalk(static_cast<uint8_t>(kind), std::string(), 0);
      return;
    }
    case 47: {
      // One byte serves two switches: 1 and 2 set and clear the first, 3 and 4 set and clear the
      // second, and other values change nothing.
      const uint8_t v = r.U8();
      if (v == 1) EventSwitch1 = 1;
      if (v == 2) EventSwitch1 = 0;
      if (v == 3) EventSwitch2 = 1;
      if (v == 4) EventSwitch2 = 0;
      return;
    }
    case 99: {
      const uint8_t v = r.U8();
      Tgk_Man* own = EvOwnMan();
      if (own == nullptr) return;
      EvApplySwitch(own->EventFlag, v);
      // On this map the NPC follows the flag after every such message, even when the value left
      // the flag unchanged.
      if (map == 15000) EvShowNpc(EvFirstNpcOfKind(40210), own->EventFlag != 0);
      return;
    }
    case 100: {
      const uint8_t k = r.U8();
      const uint8_t first = r.U8();
      const uint8_t second = r.U8();
      Tgk_ControlForm* bar = ControlBar;
      if (k == 0) {
        // Mode 0 ends the event: the counters go to 0, the gates of the own town return to their
        // normal state, and the event NPCs are hidden. The two value bytes are read but not used.
        if (bar != nullptr) {
          bar->CounterValue1 = bar->CounterValue2 = 0;
          bar->CounterCount = 0;
        }
        EvSetGates(map, 0);
        if (NpcList == nullptr) return;
        const bool counting = bar != nullptr && bar->IsEventCountMap();
        for (int32_t i = 0; i < NpcList->Count; ++i) {
          Tgk_NPC* npc = NpcList->At(i);
          if (npc == nullptr) continue;
          if ((npc->NpcId >= 60028 && npc->NpcId <= 60063) || npc->NpcId == 60862) npc->SetShown(0);
          // Kinds 55001 to 55004 are hidden on a counting map alone; the kinds in the test above
          // are hidden on whichever map the character is.
          if (counting && npc->NpcId >= 55001 && npc->NpcId <= 55004) npc->SetShown(0);
        }
        return;
      }
      if (k > 4) return;
      if (bar != nullptr) {
        bar->CounterOn = 1;
        bar->CounterMode = k;
        bar->CounterValue1 = first;
        bar->CounterValue2 = second;
      }
      // The three branches exclude one another and their order matters: with a second value of 3
      // on map 3300 the NPC 60862 appears and the gates stay as they are, although 3300 is also
      // one of the gate towns below.
      if (second == 3 && map == 3300) {
        EvShowNpc(EvFirstNpcOfKind(60862), true);
      } else if (bar != nullptr && bar->IsEventCountMap()) {
        // The costume event: everyone but the beasts and the four judges
        // wears one of four costumes.
        if (NpcList != nullptr)
          for (int32_t i = 0; i < NpcList->Count; ++i) {
            Tgk_NPC* npc = NpcList->At(i);
            // Dividing by 1000 picks out sprites 41000 to 41999, which keep their look, as do the
            // four kinds from 55001 to 55004.
            if (npc == nullptr || npc->DisplaySprite / 1000 == 41 || (npc->NpcId >= 55001 && npc->NpcId <= 55004))
              continue;
            npc->DisplaySprite = static_cast<uint16_t>(10664 + NpcList->Roll(4));
          }
        if (CreatureList != nullptr)
          for (int32_t i = 0; i < CreatureList->Count; ++i) {
            Tgk_Hunter* c = CreatureList->GetByIndex(i);
            if (c == nullptr || c->DisplaySprite / 1000 == 41 || (c->Kind >= 55001 && c->Kind <= 55004)) continue;
            // The creatures draw from the NPC list's Roll as well; without that list they all get
            // costume 10664.
            c->DisplaySprite = 10664 + static_cast<int32_t>(NpcList != nullptr ? NpcList->Roll(4) : 0);
          }
      } else if (map == 1300 || map == 2800 || map == 3300 || map == 8100) {
        EvSetGates(map, k);
      }
      return;
    }
    case 101: {
      // A count is followed by records of kind, x, y and op. Each record is read whole before it
      // can be skipped, so the next one starts at the right byte.
      const uint16_t n = r.U16();
      for (uint16_t i = 0; i < n; ++i) {
        const uint16_t kind = r.U16(), x = r.U16(), y = r.U16();
        const uint8_t op = r.U8();
        if (NpcList == nullptr) continue;
        if (ControlBar != nullptr && ControlBar->IsEventCountMap()) {
          // A counting map can show several NPCs of one kind at once, so the list places copies.
          // On other maps the first NPC of the kind is moved and shown instead.
          NpcList->PlaceCopy(kind, x, y, op);
          continue;
        }
        Tgk_NPC* npc = EvFirstNpcOfKind(kind);
        if (npc == nullptr) continue;
        // Showing applies to a hidden NPC, hiding to one that stands exactly at the named place. A
        // hide for (100, 200) thus leaves alone an NPC that is now shown elsewhere. EventByte,
        // which sub-code 104 sets, is reset so that the next appearance starts without the old
        // mark.
        if (op == 1 && !npc->Shown) {
          EvPlaceNpc(*npc, x, y);
          npc->SetShown(1);
        } else if (op == 2 && npc->Shown && npc->X == x && npc->Y == y) {
          npc->EventByte = 0;
          npc->SetShown(0);
        }
      }
      return;
    }
    case 102: {
      const uint16_t v = r.U16();
      if (ControlBar != nullptr) ControlBar->CounterCount = v;
      return;
    }
    case 103: {
      const uint8_t mode = r.U8();
      const uint8_t on = r.U8();
      if (ControlBar == nullptr) return;
      // Sets mode and on-state exactly as sent, whereas a running mode in sub-code 100 always
      // turns the counter on.
      ControlBar->CounterMode = mode;
      ControlBar->CounterOn = on;
      return;
    }
    case 104: {
      const uint16_t n = r.U16();
      for (uint16_t i = 0; i < n; ++i) {
        const uint16_t kind = r.U16(), x = r.U16(), y = r.U16();
        const uint8_t v = r.U8();
        if (NpcList == nullptr) continue;
        if (Tgk_NPC* npc = NpcList->At(NpcList->IndexOfKindAt(kind, x, y))) npc->EventByte = v;
      }
      return;
    }
    case 109:
    case 187:
    case 188:
      // These lists carry no count and run to the end of the body. The three sub-codes share one
      // layout and differ in the byte of the character they write; ids that are not on the map are
      // passed over.
      while (!r.AtEnd()) {
        const int32_t id = r.Id();
        const uint8_t v = r.U8();
        Tgk_Man* man = MapCharacters != nullptr ? MapCharacters->GetById(id) : nullptr;
        if (man == nullptr) continue;
        (sub == 109 ? man->EventByteA : sub == 187 ? man->EventByteB : man->EventByteC) = v;
      }
      return;
    case 112:
      while (!r.AtEnd()) {
        const int32_t kind = r.I32();
        const uint16_t x = r.U16(), y = r.U16();
        const uint8_t op = r.U8();
        // Clearing comes before the table lookup, so a slot is freed even if the position is not
        // in the table.
        if (op == 2 && PlayerRoster != nullptr)
          for (auto& slot : PlayerRoster->EventNpcSlots)
            if (slot.NpcId == kind && slot.X == x && slot.Y == y) slot = {};
        // The message names no map, so the map number comes from the treasure table by position.
        // Without an entry there is nothing more to do for the record.
        const TreasurePosition* found = FindTreasurePosition(LoadTreasurePositions(), x, y);
        if (found == nullptr) continue;
        if (op == 1) {
          // The kind becomes an index just below, 60234 for slot 0 and 60235 for slot 1, so other
          // kinds must be stopped here.
          if (kind != 60234 && kind != 60235) throw RangeError("type 169/112: not a treasure NPC");
          if (PlayerRoster != nullptr)
            PlayerRoster->EventNpcSlots[static_cast<size_t>(kind - 60234)] = {static_cast<uint16_t>(kind), found->Map,
                                                                                x, y};
        }
        // The slots above keep treasures of other maps too; the NPC itself is moved and shown or
        // hidden only if the treasure lies on the own character's map.
        if (found->Map == map)
          if (Tgk_NPC* npc = EvFirstNpcOfKind(kind)) {
            EvPlaceNpc(*npc, x, y);
            npc->SetShown(op == 1 ? 1 : 0);
          }
      }
      return;
    case 113:
      if (GameScene == nullptr) return;
      GameScene->EffectDone();
      return;
    case 173: {
      const uint8_t e = r.U8();
      Tgk_ControlForm* bar = ControlBar;
      // A missing control bar counts as stage 0, which matches none of the stages below, but the
      // statue NPCs are still shown.
      const uint8_t stage = bar != nullptr ? bar->StatueStage : 0;
      if (bar != nullptr && ((stage >= 1 && stage <= 4) || stage == 6 || stage == 7) && e >= 1 && e <= 22)
        bar->EventMarks[18 + e] = 1;
      struct Shown173 {
        int32_t Kind, Nth;
      };
      // Read with e - 13, so e 13 is the first row and e 20 the last. Nth tells apart statues of
      // the same kind: e 14 shows the second NPC of kind 60777.
      static constexpr Shown173 kStatues[] = {{60777, 1}, {60777, 2}, {60778, 1}, {60779, 1},
                                              {60780, 1}, {60780, 2}, {60781, 1}, {60781, 2}};
      if (e >= 13 && e <= 20) EvShowNpc(EvNthNpcOfKind(kStatues[e - 13].Kind, kStatues[e - 13].Nth), true);
      // Stage 5 marks entries 19 and 20 and counts on from 20 instead of 18. With e at most 20 the
      // highest entry is 40, the same as 18 + 22 above.
      if (bar != nullptr && stage == 5 && e <= 20) {
        bar->EventMarks[19] = bar->EventMarks[20] = 1;
        bar->EventMarks[20 + e] = 1;
      }
      return;
    }
    case 174: {
      const uint8_t t = r.U8();
      if (t < 1 || t > 7) return;
      if (ControlBar != nullptr) ControlBar->StatueStage = t;
      // Indexed by t - 1 and passed along with the kind 41268 + t: t 1 looks up kind 41269 with
      // number 6, and t 7 kind 41275 with number 8.
      static constexpr int32_t kNumber[] = {6, 9, 7, 10, 11, 12, 8};
      if (map == 2806 && NpcList != nullptr)
        EvShowNpc(NpcList->At(NpcList->IndexOfKind(41268 + t, kNumber[t - 1])), true);
      return;
    }
    default: {
      const uint8_t v = r.U8();
      // The remaining switch sub-codes are looked up in the row table; one without a row does
      // nothing.
      for (const EvSwitchRow& row : EvkSwitchRows) {
        if (row.Sub != sub) continue;
        if (CommandBar == nullptr) return;
        uint8_t& sw = CommandBar->NpcSwitch[row.Index];
        // The row with index 6 can be set but not cleared here. The NPC below follows the switch
        // even if this message did not change it.
        EvApplySwitch(sw, v, row.Index != 6);
        if (map == row.Map) EvShowNpc(EvFirstNpcOfKind(row.Kind), sw != 0);
        return;
      }
      return;
    }
  }
}

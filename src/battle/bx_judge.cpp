// The judgement of the battle's result and its report to the server.
#include <algorithm>
#include <initializer_list>

#include "battle/bx_fight.h"
#include "battle/bx_sender.h"
#include "chars/gk_man.h"
#include "chars/gk_manmanager.h"
#include "requests/gk_msgsender.h"

namespace {

bool KindIn(int32_t k, std::initializer_list<int32_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

bool KindInRange(int32_t k, int32_t lo, int32_t hi) { return k >= lo && k <= hi; }

// Kinds whose standing counts are not computed; their result comes from the
// exit cells, the escorted NPCs and the server (a zero count there would be
// a false wipe or loss).
bool UncountedKind(int32_t k) { return KindIn(k, {5, 7, 11, 13, 15}); }

// Kinds in which wiping out the other side wins.
bool WipeWinKind(int32_t k) { return !KindIn(k, {5, 7, 19, 20, 21, 31}) && !KindInRange(k, 23, 29); }

// The maps of battle kind 19 on which no result is reported.
bool NoReportMap() {
  if (MapCharacters == nullptr) return false;
  const int32_t m = MapCharacters->OwnCharacter().MapNumber;
  return m == 17128 || m == 17129 || KindInRange(m, 17164, 17172) || m == 17174 || m == 17175 ||
         KindInRange(m, 17316, 17333) || KindInRange(m, 17339, 17341);
}

}  // namespace

// Counts who is still standing, by camp. For an uncounted kind it returns false before touching
// out, so callers must check the answer before they trust zeros.
bool TBX_Fight::CountStanding(Standing& out) const {
  if (UncountedKind(BattleKind)) return false;
  out = Standing{};
  const uint8_t mode = LoseRules.RuleMode();
  const uint8_t ownCamp = People[0].Camp;
  // The draw table holds people and NPCs together, hence the two high-water marks added up and the
  // bound of twice the slot count.
  const int32_t end = std::min<int32_t>(PeopleHighWater + NpcHighWater, 2 * SlotCount);
  for (int32_t k = 0; k < end; ++k) {
    const Human& h = DrawTable[k];
    if (h.InUse == 0 || h.NotDrawn == 1) continue;
    // Rule mode 1 treats a fighter with 1 life as beaten, in line with the own-life test in
    // JudgeResult; other modes go by the Down flag.
    const bool present = mode == 1 ? h.Life > 1 : h.Down == 0;
    if (!present) continue;
    // Camps 1 and 2 have their own counts, and higher camps are split into the own one and the
    // rest. With own camp 4, fighters of camps 1, 4, 4 and 5 give C1 1, OwnHigh 2 and Other 1.
    // Camp 0 is counted nowhere.
    if (h.Camp == 1) ++out.C1;
    else if (h.Camp == 2) ++out.C2;
    else if (h.Camp >= 3 && h.Camp == ownCamp) ++out.OwnHigh;
    else if (h.Camp >= 3) ++out.Other;
  }
  return true;
}

// True when the own camp has exactly one person and the other camp counts are zero. JudgeResult
// then reports with command 229 in place of 230.
bool TBX_Fight::IsSoleCampFighter() const {
  const uint8_t camp = People[0].Camp;
  if (camp == 1) return CampPeople1 == 1 && CampPeople2 == 0 && CampPeopleHigh == 0;
  if (camp == 2) return CampPeople2 == 1 && CampPeople1 == 0 && CampPeopleHigh == 0;
  if (camp >= 3) return CampPeopleHigh == 1 && CampPeople1 == 0 && CampPeople2 == 0;
  return false;
}

void TBX_Fight::ResetWaitState(uint8_t camp) {
  // Takes back a standing result and starts the wait afresh, but only for a camp other than the
  // own fighter's.
  if (ResultCode == 0 || camp == People[0].Camp) return;
  PrevResultCode = 0;
  ResultCode = 0;
  WaitClock.Restart();
}

namespace {

// The four rule tests of both end-rule records, each overriding the last.
void RuleTests(TBX_Fight& f, uint16_t& code) {
  const EndRules& lose = f.LoseRules;
  const EndRules& win = f.WinRules;
  const Human& own = f.People[0];
  const int32_t npcs = std::min<int32_t>(f.NpcHighWater, TBX_Fight::SlotCount);
  if (lose.FallKindId() != 0 || win.FallKindId() != 0) {
    bool lost = false, won = false;
    for (int32_t j = 0; j < npcs; ++j) {
      const Human& n = f.Npcs[j];
      if (n.InUse == 0 || n.Down == 0) continue;
      // Flags are gathered over all NPCs first, so the outcome does not depend on which slot is
      // met first.
      if (lose.FallKindId() != 0 && n.Number == lose.FallKindId()) lost = true;
      else if (win.FallKindId() != 0 && n.Number == win.FallKindId()) won = true;
    }
    if (lost) code = 11;
    else if (won) code = 22;
  }
  const uint32_t elapsed = f.BattleClock.ElapsedMs();
  // Limits are in seconds and 0 means none. A limit of 300 takes effect once more than 300000 ms
  // have passed.
  if (lose.TimeLimit() != 0 && elapsed > lose.TimeLimit() * 1000u) code = 11;
  else if (win.TimeLimit() != 0 && elapsed > win.TimeLimit() * 1000u) code = 22;
  if (own.Arrived != 0) {
    // Row 0 with column 0 stands for no cell set, so a rule record left empty cannot be met by
    // standing there.
    if ((lose.CellRow() != 0 || lose.CellColumn() != 0) && own.Row == lose.CellRow() && own.Column == lose.CellColumn())
      code = 11;
    else if ((win.CellRow() != 0 || win.CellColumn() != 0) && own.Row == win.CellRow() &&
             own.Column == win.CellColumn())
      code = 22;
  }
  bool weakLost = false, weakWon = false;
  for (int32_t j = 0; j < npcs; ++j) {
    const Human& n = f.Npcs[j];
    // Only NPCs with Hurt set are looked at. FallNpc clears that flag, so one that was knocked out
    // is left to the fall test above.
    if (n.InUse == 0 || n.Hurt == 0) continue;
    if (lose.WeakKindId() != 0 && n.Number == lose.WeakKindId() && n.Life <= lose.WeakLife()) weakLost = true;
    else if (win.WeakKindId() != 0 && n.Number == win.WeakKindId() && n.Life <= win.WeakLife()) weakWon = true;
  }
  if (weakLost) code = 11;
  else if (weakWon) code = 22;
}

void WipeWin(const TBX_Fight& f, const TBX_Fight::Standing& s, uint16_t& code) {
  const uint8_t camp = f.People[0].Camp;
  // Camps 1 and 2 win when the opposite camp and all foreign higher camps are gone. A higher camp
  // needs both 1 and 2 empty as well, and at least one of its own still standing.
  if ((s.Other == 0 && s.C1 == 0 && camp == 2) || (s.Other == 0 && s.C2 == 0 && camp == 1) ||
      (s.C1 == 0 && s.C2 == 0 && s.Other == 0 && s.OwnHigh > 0))
    code = 22;
}

// The counts come in by value, so the corrections below affect this test alone.
void LossTest(const TBX_Fight& f, TBX_Fight::Standing s, uint16_t& code) {
  const Human& own = f.People[0];
  if (f.BattleNumber == 16013 || f.BattleNumber == 16014) {
    // In these two battles an own fighter who is still up counts as standing even if the count
    // came out at zero, so the loss is not declared over its head.
    if (own.Down == 0 && own.Camp == 1 && s.C1 < 1) s.C1 = 1;
    if (own.Down == 0 && own.Camp == 2 && s.C2 < 1) s.C2 = 1;
  }
  if ((s.C1 == 0 && own.Camp == 1) || (s.C2 == 0 && own.Camp == 2) || (own.Down != 0 && own.Camp >= 3)) code = 11;
}

void LeaveForms(const TBX_Fight& f, uint16_t& code, bool kind29) {
  if (code == 22 && f.LeaveRequested != 0) code = 222;
  // Must come before the next two lines: in kind 29 a loss becomes 33, which is reported without a
  // wait, and no longer matches 1 or 11.
  if (kind29 && (code == 1 || code == 11)) code = 33;
  if (code == 1 && f.LeaveRequested != 0) code = 101;
  if (code == 11 && f.LeaveRequested != 0) code = 111;
}

}  // namespace

// Works out the result code, lets it stand for a while and then reports it once. Within rule mode
// 0 the later tests win: wipe, rule records, own fall, then the loss of the whole camp. With the
// own fighter down in camp 2 and an ally standing, code 1 stays 1, and a leave request makes it
// 101.
void TBX_Fight::JudgeResult() {
  // Codes from 1000 up mark a result already reported, so it can be neither judged nor sent again.
  if (ResultCode >= 1000) return;
  // For the first five seconds a battle is judged only when JudgeNow asks for it. The request is
  // used up by one pass.
  if (JudgeNow == 0 && BattleClock.ElapsedMs() <= 5000) return;
  JudgeNow = 0;
  Standing s;
  const bool counted = CountStanding(s);
  PrevResultCode = static_cast<uint8_t>(ResultCode);
  const int32_t k = BattleKind;
  Human& own = People[0];
  uint16_t code = ResultCode;

  // Code 3 is the spectator's end: no foreign higher camp is left and camp 1 or camp 2 is empty.
  // Uncounted kinds are kept out because their zeros mean nothing.
  if (!UncountedKind(k) && ViewMode == 6 && s.Other == 0 && (s.C1 == 0 || s.C2 == 0)) code = 3;

  const uint8_t mode = LoseRules.RuleMode();
  if (mode == 0) {
    if (counted && WipeWinKind(k) && WinRules.WipeWinRule() != 0) WipeWin(*this, s, code);
    if (k == 11 && own.Arrived != 0) {
      if (own.CharId == GoalHolder1 && own.Row == 26 && own.Column == 66 && own.Camp == 1) {
        if (GameSender != nullptr) GameSender->SendContestCommand(17, std::string());
        code = 11;
      }
      // The camp-2 goal is held by GoalHolder2, as the move messages keep it.
      if (own.CharId == GoalHolder2 && own.Row == 83 && own.Column == 66 && own.Camp == 2) {
        if (GameSender != nullptr) GameSender->SendContestCommand(17, std::string());
        code = 11;
      }
    }
    if (!KindIn(k, {5, 7, 11, 13, 15, 28, 29})) RuleTests(*this, code);
    if (LoseRules.OwnFallRule() != 0 && own.Down != 0) code = 1;
    // A loss in kind 25 asks to leave by itself, which brings the wait down to one second.
    if (k == 25 && (code == 1 || code == 11)) LeaveRequested = 1;
    if (counted && !KindIn(k, {5, 7, 28, 29})) LossTest(*this, s, code);
    LeaveForms(*this, code, k == 29);
  } else if (mode == 1 && !KindIn(k, {5, 7, 11, 13, 15, 19, 31}) && !KindInRange(k, 22, 26)) {
    // Rule mode 1 wins by a wipe without the rule byte, in the same kinds.
    if (counted && WipeWinKind(k)) WipeWin(*this, s, code);
    RuleTests(*this, code);
    if (own.Life <= 1) code = 1;
    if (counted) LossTest(*this, s, code);
    LeaveForms(*this, code, false);
  }
  ResultCode = code;
  // The clock starts only when a result first appears. A later change, such as 11 to 111, keeps
  // the time already waited.
  if (PrevResultCode == 0 && ResultCode != 0) WaitClock.Restart();

  if (ResultCode == 0) return;
  const uint32_t wait = WaitClock.ElapsedMs();
  // Fifteen seconds without a request, one second with it, and no wait at all for codes 6 and 33.
  if (!(wait > 15000 || (LeaveRequested != 0 && wait > 1000) || ResultCode == 6 || ResultCode == 33)) return;
  const uint16_t c = ResultCode;
  if (!KindIn(k, {5, 7, 11, 13, 15, 31}) && !KindInRange(k, 20, 29) && IsSoleCampFighter() &&
      KindIn(c, {6, 11, 22, 101, 111, 222})) {
    if (k == 19 && NoReportMap()) return;
    SendBattleCommand(229, 0, 0);
    ResultCode = static_cast<uint16_t>(c + 1000);
    return;
  }
  // Codes 1 and 11 are not in this list, so such a loss stays unreported here until a leave
  // request has turned it into 101 or 111.
  if (!KindIn(c, {3, 6, 22, 33, 101, 111, 222})) return;
  LeaveRequested = 0;
  if ((k == 13 && c == 222) || (KindIn(k, {14, 20, 27}) && (c == 22 || c == 222)) || (k == 19 && NoReportMap())) return;
  SendBattleCommand(230, 0, 0);
  // Adding 1000 keeps the original code readable, 222 becoming 1222, and stops further judging at
  // the top of this method.
  ResultCode = static_cast<uint16_t>(c + 1000);
}

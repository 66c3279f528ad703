// Issuing the player's battle commands: the command chosen on the panel is
// checked, opens its sub-menu, acts at once or prepares the marks of its
// target; the own move is sent from here.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/bx.h"
#include "battle/bx_commands.h"
#include "battle/bx_fight.h"
#include "battle/bx_msg_common.h"
#include "battle/bx_sender.h"
#include "battle/bx_steps.h"
#include "battle/rules/rules_costs.h"
#include "battle/rules/rules_marks.h"
#include "battle/rules/rules_paths.h"
#include "battle/rules/rules_zones.h"
#include "chars/gk_role.h"
#include "chars/role/role_battle_rules.h"
#include "net/gk_commute.h"
#include "windows/gk_noteform.h"
#include "windows/vrn_kfmanager.h"
#include "world/gk_scenectrl.h"

namespace {

void IssueNotice(const char* text) {
  if (MessageLog != nullptr) MessageLog->ShowNotice(text, 0);
}

bool IssueIn(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

void AttackMarks(TBX_Fight& f) {
  battle_rules::MarkBattleCells(f, 2, 0);
  battle_rules::MarkBattleCells(f, 5, 0);
}

// The art of the button's last list entry becomes the own move.
void MoveOfLastEntry(TBX_Fight& f, int32_t cmd) {
  const TableStructure& b = f.Tables[cmd];
  const int32_t art = b.Entries[b.EntryCount < 17 ? b.EntryCount : 16].ArtId;
  Human& own = f.Own();
  own.MoveId = VRN_KFManager::GetOwnMoveGrade(art) + art * 100;
  own.MoveLevel = OwnRole != nullptr ? OwnRole->GetMartialArtLevel(static_cast<uint16_t>(art)) : 0;
}

void ActAtOnce(TBX_Fight& f, uint8_t result) {
  f.Own().ActionResult = result;
  SendBattleCommand(222, 0, 0);
  FinishOwnCommand(f, 1);
}

void IssueRest(TBX_Fight& f, bool show) {
  if (f.BattleKind == 12 && f.ViewMode == 3 && f.BattleNumber == 100) {
    if (show && GameScene != nullptr && GameScene->MapNumber == 2807) IssueNotice("生死擂台无法休息");
    return;
  }
  if (f.BattleKind != 11 && f.BattleKind != 13 && f.BattleKind != 15) {
    const Tgk_Role* r = OwnRole;
    const double jing = r != nullptr && r->EssenceMax > 0 ? double(r->Essence) / r->EssenceMax : 0;
    const double shen = r != nullptr && r->SpiritMax > 0 ? double(r->Spirit) / r->SpiritMax : 0;
    if (jing < 0.2 || shen < 0.2) {
      IssueNotice("精或神不足无法休息");
      return;
    }
  }
  ActAtOnce(f, 9);
}

void IssueFlee(TBX_Fight& f) {
  if (f.IsRobberWithLoot()) {
    IssueNotice("你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!");
    return;
  }
  Human& own = f.Own();
  const bool isOwn = own.Number == BattleOwnCharId();
  if (isOwn && f.BattleKind == 13 && f.BattleNumber != 9601) {
    if ((own.Row == 27 && own.Column == 32) || (own.Row == 26 && own.Column == 20)) {
      if (GameLink != nullptr) GameLink->QueueMessage(std::string("\x9B\x1B", 2));
    } else {
      IssueNotice("此处非逃离点");
    }
  } else {
    // The worn item that lets one flee anywhere sits in an equipment place
    // the role does not keep yet; only the flee cell counts until it does.
    const bool exitCell = f.Walk(own.Row, own.Column).FleePoint == 1;
    const int32_t level = OwnRole != nullptr ? OwnRole->GetMartialArtLevel(OwnRole->LightBodyArt) : 0;
    if (exitCell || level >= 20) SendBattleCommand(249, 0, 0);
    else IssueNotice("此处非逃离点");
  }
  FinishOwnCommand(f, 1);
  own.ActionResult = 0;
}

void AttributeWeapon(TBX_Fight& f, int32_t cmd) {
  f.Own().ActionResult = static_cast<uint8_t>(cmd);
  const uint16_t w = OwnRole != nullptr ? OwnRole->WornSlots[5].ItemId : 0;
  const bool elemental = IssueIn(w, 11180, 11184) || IssueIn(w, 12181, 12185) || IssueIn(w, 13105, 13109) ||
                         IssueIn(w, 14095, 14099) || IssueIn(w, 15119, 15123) || IssueIn(w, 18120, 18124);
  const char n = static_cast<char>(cmd - 29);
  if (GameLink != nullptr) {
    if (elemental) GameLink->QueueMessage(std::string{'\x31', '\x73', n});
    else if (IssueIn(w, 15901, 15906)) GameLink->QueueMessage(std::string{'\x31', '\x37', n});
  }
  FinishOwnCommand(f, 1);
}

}  // namespace

void CancelContinuousAction(TBX_Fight& f) {
  if (f.ContinuousAction == 0) return;
  f.ContinuousAction = 0;
  f.CtrlMark = 0;
  if (MessageLog != nullptr) MessageLog->ShowNotice("取消连续动作", 0);
}

void IssueBattleCommand(TBX_Fight& f, bool show) {
  Human& own = f.Own();
  CommandMenuState& m = f.CommandState;
  const int32_t cmd = m.ChosenCommand;
  if (IsLockstepFight() && !IssueIn(cmd, 12, 15) && own.CommandReady == 0) return;
  if (own.SectSkillPoints == 50) own.SectSkillCharging = 0;
  bool musketShot = false;
  if (own.CharId == BattleOwnCharId() && IssueIn(own.WeaponItemId, 14901, 14911)) {
    if (cmd == 3) {
      own.SectSkillCharging = 0;
      musketShot = true;
    } else if (cmd == 2) {
      IssueNotice("火枪,无法用于(一般攻击)");
      return;
    }
  }
  if (own.SectSkillCharging == 1 && !musketShot) {
    IssueNotice("门技集气状态中..");
    return;
  }
  if (f.BattleKind == 19 && IssueIn(cmd, 12, 33)) return;
  m.OwnActionMode() = static_cast<uint8_t>(cmd);
  if (!CanUseCommand(f)) {
    CancelContinuousAction(f);
    m.OwnActionMode() = 0;
    m.RepeatPending = 0;
    return;
  }
  if (cmd >= 0 && cmd < TBX_Fight::ButtonCount && f.Tables[cmd].EntryCount > 1) {
    ++m.CommandMenuLevel;
    return;
  }
  m.CommandMenuOpen = 0;
  m.RepeatBlocked = 0;
  switch (cmd) {
    case 1:
      MarkMoveCells(f);
      break;
    case 2:
      own.MoveId = WeaponMoveId(false, OwnRole != nullptr ? OwnRole->WornSlots[5].ItemId : 0);
      own.MoveStyle = 7;
      own.StyleBase = 2;
      own.StyleBase2 = 0;
      AttackMarks(f);
      break;
    case 3: case 5: case 6: case 19: case 27:
      if (cmd == 19 && IssueIn(own.WeaponItemId, 14901, 14908)) break;
      MoveOfLastEntry(f, cmd);
      AttackMarks(f);
      break;
    case 7: case 8:
      ActAtOnce(f, static_cast<uint8_t>(cmd));
      break;
    case 9:
      IssueRest(f, show);
      break;
    case 10:
      IssueFlee(f);
      break;
    case 11:
      own.ActionResult = 11;
      f.AutoActionOn = 1;
      SendBattleCommand(222, 0, 0);
      FinishOwnCommand(f, 1);
      IssueNotice("自动功能开启");
      break;
    case 18:
      SetJumpRange(f, false);
      battle_rules::MarkCellsAround(f, own.Row, own.Column, own.Camp, own.Range, 1);
      battle_rules::MarkBattleCells(f, 8, 0);
      break;
    case 30: case 31: case 32: case 33:
      AttributeWeapon(f, cmd);
      break;
    default:
      break;
  }
  if (IssueIn(cmd, 2, 6) || cmd == 17 || cmd == 19 || cmd == 20 || IssueIn(cmd, 22, 25) || cmd == 27) UpdateTargetFlags(f);
  if (m.RepeatPending == 0) CenterViewOnOwnFighter(f, own.PosX, own.PosY);
}

void RequestOwnMove(TBX_Fight& f, int32_t row, int32_t column) {
  f.MoveRequested = 1;
  Human& own = f.Own();
  const uint8_t jump =
      (f.CommandState.OwnActionMode() == 18 || own.Jumping != 0) ? (OwnRole != nullptr && OwnRole->LightBodyArt == 1005 ? 2 : 1) : 0;
  battle_rules::CheckZoneOnMove(f, row, column);
  battle_rules::MoveFighterTo(f, 0, row, column, own.Row, own.Column, 1, 0);
  BattleCellDestination(f, row, column, own.DestX, own.DestY);
  own.Jumping = jump;
  if (jump != 0) {
    own.MoveFlag = 0;
    const double dx = static_cast<double>(own.DestX) - own.RestX, dy = static_cast<double>(own.DestY) - own.RestY;
    own.MoveDistance = static_cast<int32_t>(std::min(std::sqrt(dx * dx + dy * dy) + 0.5, 2147483647.0));
  }
  own.ActionResult = 0;
  FinishOwnCommand(f, 1);
  own.ActionCode = 1;
  SendBattleCommand(211, static_cast<uint8_t>(row), column);
}
